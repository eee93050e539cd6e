// Files the program writes (its logs), opened the safe way and written with
// every failure noticed.
//
// The program often runs in a working folder that other users share, so a
// name it writes may have been planted there by someone else. Open never
// follows a symbolic link at the name, takes only a regular file of the user
// with no second name (hard link), and creates a new file exclusively; it
// refuses anything else with a reason. Write checks every write: the first
// failure of a file is said on the error output at once (which file, why),
// and the process keeps a list of the files that failed, so that the end of
// a run can say it again. The write itself never stops the caller's work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nlos {

enum class FileMode {
    kAppend,     // a new file, or the existing one appended to
    kCreateNew,  // a new file only: an existing name is refused (errno EEXIST)
    kReplace,    // a new file, or the existing one emptied
    // As kAppend, and held with an exclusive lock while open: a file that
    // another open holds this way is refused (kFileInUse, errno EWOULDBLOCK),
    // so that two runs never write into one log.
    kAppendHeld,
};

// The refusal of a kAppendHeld file that another open holds.
constexpr const char* kFileInUse = "it is in use by another run";

// Which file a name stands for (device and inode), to tell later whether
// the name still stands for the same file.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool valid = false;
};

class SafeFile {
public:
    SafeFile() = default;
    ~SafeFile() { Close(); }
    SafeFile(SafeFile&& other) noexcept;
    SafeFile& operator=(SafeFile&& other) noexcept;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Opens path for writing (closing what was open). label names the file in
    // reports ("protocol log"). false when the name is refused or the file
    // cannot be opened: why (when given) says which, errno is kept, and
    // LastOpenRefusal() of this thread has the reason too.
    bool Open(const std::string& path, FileMode mode, const std::string& label, std::string* why = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    // Writes all of text; false when any of it could not be written (the
    // failure is reported as said above).
    bool Write(std::string_view text);
    void Close();
    // Whether path still names this very file (and not one put in its place).
    bool IsAt(const std::string& path) const;
    // The open file (invalid when none is open).
    FileIdentity Identity() const;
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
    std::string label_;
    bool failed_ = false;
};

// The regular file at path itself (no link followed); invalid when there is
// none.
FileIdentity IdentityAt(const std::string& path);
// Whether anything (a file, a link, a folder) is at path.
bool NameTaken(const std::string& path);
// "" while path still stands for identity, else why not ("another file was
// put in its place", "it is no longer a regular file", or that there is
// nothing at path).
std::string WhyNotSame(const std::string& path, const FileIdentity& identity);
// Whether path still stands for identity (the same regular file, no link).
bool SameFileAt(const std::string& path, const FileIdentity& identity);
// Renames from to to, only while from still stands for identity and never
// over an existing file at to; false otherwise, why (when given) says which.
bool RenameIfSame(const std::string& from, const FileIdentity& identity, const std::string& to,
                  std::string* why = nullptr);
// Deletes path only while it still stands for identity.
bool RemoveIfSame(const std::string& path, const FileIdentity& identity, std::string* why = nullptr);

// Why the last Open of this thread refused its name or failed ("it is a
// symbolic link", "Permission denied"); "" after a successful one.
std::string LastOpenRefusal();

// The files whose writing failed in this process, one text each
// ("the update log run.txt: No space left on device"), in the order of
// their first failure.
std::vector<std::string> WriteFailures();
// Forgets them (tests, and a program that runs several updates).
void ClearWriteFailures();

}  // namespace nlos
