#include "platform/os/safe_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace nlos {

namespace {

// Tries of the open: a name that vanishes between the exclusive create and
// the open of the existing file is tried once more.
constexpr int kOpenAttempts = 2;
// Permissions of a new file before the umask (as any file the user makes).
constexpr mode_t kNewFileMode = 0666;

constexpr const char* kNotRegularFile = "it is not a regular file";

thread_local std::string t_lastRefusal;

std::mutex g_failuresMutex;
std::vector<std::string> g_failures;

std::string ErrorText(int error) { return std::strerror(error); }

// Makes an open file ready for writing through its name: "" when it may be
// written, else why not (with errno set).
std::string Prepare(int fd, bool empty, bool held) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ErrorText(errno);
    errno = EPERM;
    if (!S_ISREG(st.st_mode)) return kNotRegularFile;
    if (st.st_uid != ::geteuid()) return "it belongs to another user";
    if (st.st_nlink != 1) return "it has more than one name (hard link)";
    if (held && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) return ErrorText(errno);
        return kFileInUse;
    }
    if (empty && ::ftruncate(fd, 0) != 0) return ErrorText(errno);
    // Writes block as for any file from here on.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return ErrorText(errno);
    return {};
}

// Opens the name without following a link: the fd, or -1 with why set.
int OpenName(const std::string& path, FileMode mode, bool& created, std::string& why) {
    // Non-blocking, so that a pipe planted at the name cannot hold the open.
    int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    if (mode == FileMode::kAppend || mode == FileMode::kAppendHeld) flags |= O_APPEND;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, kNewFileMode);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno != EEXIST || mode == FileMode::kCreateNew) break;
        fd = ::open(path.c_str(), flags);
        if (fd >= 0) {
            created = false;
            return fd;
        }
        if (errno != ENOENT) break;
    }
    const int error = errno;
    why = error == ELOOP ? "it is a symbolic link" : ErrorText(error);
    // A pipe or a socket at the name fails the non-blocking open with an
    // errno that names no cause a user would see ("No such device or
    // address").
    struct stat st {};
    if (error != ELOOP && error != EEXIST && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISDIR(st.st_mode))
        why = kNotRegularFile;
    errno = error;
    return -1;
}

void NoteWriteFailure(const std::string& label, const std::string& path, int error) {
    const std::string text = label + " " + path + ": " + ErrorText(error);
    {
        std::lock_guard<std::mutex> lock(g_failuresMutex);
        g_failures.push_back(text);
    }
    std::fprintf(stderr, "Cannot write the %s; the update goes on\n", text.c_str());
}

}  // namespace

SafeFile::SafeFile(SafeFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), label_(std::move(other.label_)), failed_(other.failed_) {
    other.fd_ = -1;
}

SafeFile& SafeFile::operator=(SafeFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        label_ = std::move(other.label_);
        failed_ = other.failed_;
        other.fd_ = -1;
    }
    return *this;
}

bool SafeFile::Open(const std::string& path, FileMode mode, const std::string& label, std::string* why) {
    Close();
    std::string refusal;
    bool created = false;
    int fd = OpenName(path, mode, created, refusal);
    if (fd >= 0) {
        refusal = Prepare(fd, mode == FileMode::kReplace && !created, mode == FileMode::kAppendHeld);
        if (!refusal.empty()) {
            const int error = errno;
            ::close(fd);
            errno = error;
            fd = -1;
        }
    }
    t_lastRefusal = refusal;
    if (fd < 0) {
        if (why) *why = refusal;
        return false;
    }
    fd_ = fd;
    path_ = path;
    label_ = label;
    failed_ = false;
    return true;
}

bool SafeFile::Write(std::string_view text) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        // A write of nothing at all is a full device too.
        const int error = written < 0 ? errno : ENOSPC;
        if (!failed_) NoteWriteFailure(label_, path_, error);
        failed_ = true;
        return false;
    }
    return true;
}

void SafeFile::Close() {
    if (fd_ < 0) return;
    // Data that the file system could only place at the close (quota, a
    // network folder) fail here.
    if (::close(fd_) != 0 && errno != EINTR && !failed_) NoteWriteFailure(label_, path_, errno);
    fd_ = -1;
}

bool SafeFile::IsAt(const std::string& path) const {
    const FileIdentity open = Identity();
    return open.valid && WhyNotSame(path, open).empty();
}

FileIdentity SafeFile::Identity() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return {};
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino), true};
}

FileIdentity IdentityAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino), true};
}

bool NameTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string WhyNotSame(const std::string& path, const FileIdentity& identity) {
    const FileIdentity now = IdentityAt(path);
    if (!now.valid) return NameTaken(path) ? "it is no longer a regular file" : ErrorText(ENOENT);
    if (!identity.valid || now.device != identity.device || now.inode != identity.inode)
        return "another file was put in its place";
    return {};
}

bool SameFileAt(const std::string& path, const FileIdentity& identity) { return WhyNotSame(path, identity).empty(); }

bool RenameIfSame(const std::string& from, const FileIdentity& identity, const std::string& to, std::string* why) {
    std::string refusal = WhyNotSame(from, identity);
    if (refusal.empty() && ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        refusal = errno == EEXIST ? to + " exists already" : ErrorText(errno);
    if (why) *why = refusal;
    return refusal.empty();
}

bool RemoveIfSame(const std::string& path, const FileIdentity& identity, std::string* why) {
    std::string refusal = WhyNotSame(path, identity);
    if (refusal.empty() && ::unlink(path.c_str()) != 0) refusal = ErrorText(errno);
    if (why) *why = refusal;
    return refusal.empty();
}

std::string LastOpenRefusal() { return t_lastRefusal; }

std::vector<std::string> WriteFailures() {
    std::lock_guard<std::mutex> lock(g_failuresMutex);
    return g_failures;
}

void ClearWriteFailures() {
    std::lock_guard<std::mutex> lock(g_failuresMutex);
    g_failures.clear();
}

}  // namespace nlos
