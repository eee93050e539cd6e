// Files as the wizard handles them: a directory search whose name pattern
// matches without regard to case (the folder part is taken as it is), and
// removing and renaming with a result instead of an exception. A rename
// never replaces a file that exists.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace nlui {

class FileFind {
public:
    // Starts a search for pattern: a folder, "/", and a name pattern with
    // "*" and "?" (without a "/" the current directory). false when nothing
    // matches or the folder cannot be read.
    bool FindFile(const std::string& pattern);
    // Moves to the next entry; the entry moved to stays readable. false when
    // it was the last one (it is still readable then). Entries come in name
    // order.
    bool FindNextFile();
    bool IsDots() const;
    bool IsDirectory() const;
    std::string GetFileName() const;
    std::string GetFilePath() const;
    std::time_t GetLastWriteTime() const;
    void Close();

private:
    struct Entry {
        std::string name;
        bool directory = false;
        std::time_t written = 0;
    };
    const Entry* Current() const;

    std::string folder_;
    std::vector<Entry> entries_;
    std::size_t next_ = 0;  // index of the next entry FindNextFile moves to
};

// The clean absolute form of a folder path: a relative path lies in base
// (itself taken from the current directory when it is relative), "." and
// ".." parts are resolved by name (links are not followed), and repeated
// and trailing "/" are dropped. An empty path names base.
std::string CleanFolderPath(const std::string& path, const std::string& base);

// The folder a typed path names, clean and absolute: a leading "~" is the
// home folder, a relative path lies in shown (the folder the user sees; the
// current directory when it is empty), "." and ".." are resolved, and a
// trailing "/" is dropped.
std::string TypedFolder(const std::string& typed, const std::string& shown);
// path is a folder (a link to one counts).
bool IsFolder(const std::string& path);
// What the user is told of a path that names no folder: a file, or nothing
// at all.
std::string NotAFolderText(const std::string& path);

// Removes path; false when it was not there or could not be removed.
bool RemoveFile(const std::string& path);
// Renames from to to; false when to exists or the rename failed.
bool RenameFileNoReplace(const std::string& from, const std::string& to);

}  // namespace nlui
