/*
 * FileFind reads the whole directory at once in FindFile: it keeps each entry whose name matches,
 * stats it for its kind and time, and sorts by name. FindNextFile then only moves an index, and
 * the getters read the entry before it, so FindNextFile must be called once before the first entry
 * can be read. The other functions wrap POSIX calls and std::filesystem to clean paths, check
 * folders, remove files and rename without overwriting.
 */
#include "platform/ui/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace nlui {

bool FileFind::FindFile(const std::string& pattern) {
    Close();
    const auto slash = pattern.find_last_of('/');
    folder_ = slash == std::string::npos ? "." : pattern.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    DIR* dir = opendir(folder_.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        // Without FNM_PERIOD "*" also matches "." and "..", which IsDots lets callers skip.
        if (fnmatch(name.c_str(), entry->d_name, FNM_CASEFOLD) != 0) continue;
        Entry found{entry->d_name, false, 0};
        struct stat info {};
        // stat follows links, so a link to a folder counts as a directory; when stat fails the
        // entry is kept as a file with time 0.
        if (stat((folder_ + "/" + found.name).c_str(), &info) == 0) {
            found.directory = S_ISDIR(info.st_mode);
            found.written = info.st_mtime;
        }
        entries_.push_back(std::move(found));
    }
    closedir(dir);
    // Names compare byte by byte, so "B" sorts before "a".
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    if (slash == std::string::npos) folder_.clear();
    return !entries_.empty();
}

bool FileFind::FindNextFile() {
    // With two entries the calls give true (first entry), then false (second entry), then false
    // again with the second entry still current.
    if (next_ < entries_.size()) ++next_;
    return next_ < entries_.size();
}

const FileFind::Entry* FileFind::Current() const {
    // Null before the first FindNextFile and after Close, so the getters give empty, false or 0.
    return next_ > 0 && next_ <= entries_.size() ? &entries_[next_ - 1] : nullptr;
}

bool FileFind::IsDots() const {
    const Entry* e = Current();
    return e && (e->name == "." || e->name == "..");
}

bool FileFind::IsDirectory() const {
    const Entry* e = Current();
    return e && e->directory;
}

std::string FileFind::GetFileName() const {
    const Entry* e = Current();
    return e ? e->name : std::string();
}

std::string FileFind::GetFilePath() const {
    const Entry* e = Current();
    if (!e) return {};
    if (folder_.empty()) return e->name;
    // Keeps the root from turning into "//name".
    return folder_ == "/" ? "/" + e->name : folder_ + "/" + e->name;
}

std::time_t FileFind::GetLastWriteTime() const {
    const Entry* e = Current();
    return e ? e->written : 0;
}

void FileFind::Close() {
    entries_.clear();
    next_ = 0;
    folder_.clear();
}

// If current_path fails, a relative base stays relative and so does the result; an absolute path
// replaces base.
std::string CleanFolderPath(const std::string& path, const std::string& base) {
    namespace fs = std::filesystem;
    fs::path folder(base);
    if (folder.is_relative()) {
        std::error_code error;
        const fs::path current = fs::current_path(error);
        if (!error) folder = current / folder;
    }
    // For example base "/home/u" and path "../x/" give "/home/x"; the size check keeps "/" itself.
    folder = (folder / path).lexically_normal();
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string TypedFolder(const std::string& typed, const std::string& shown) {
    std::string folder = typed;
    const char* home = std::getenv("HOME");
    // Only "~" and "~/..." are expanded; "~name", or any "~" when HOME is unset or empty, stays a
    // relative name under shown.
    if (home && *home && (folder == "~" || folder.rfind("~/", 0) == 0)) folder = home + folder.substr(1);
    return CleanFolderPath(folder, shown);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string NotAFolderText(const std::string& path) {
    struct stat info {};
    // Any successful stat counts as a file, and any stat failure, a denied one included, reads as
    // a missing folder.
    if (stat(path.c_str(), &info) == 0) return path + " is a file, not a folder.";
    return "The folder " + path + " does not exist.";
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RenameFileNoReplace(const std::string& from, const std::string& to) {
    // EINVAL and ENOSYS mean the kernel or the file system lacks RENAME_NOREPLACE; any other error
    // fails at once.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a new link fails when to exists.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

}  // namespace nlui
