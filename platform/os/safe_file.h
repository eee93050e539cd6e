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
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
    std::string label_;
    bool failed_ = false;
};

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
