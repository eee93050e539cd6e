// Files the program reads whole (firmware files, settings and ini files),
// opened so that what lies at a name cannot hold or swamp the program.
//
// Only a regular file is read: a pipe at the name would block the open and
// the first read for ever, a device such as /dev/zero would never end. Each
// kind of file has a size cap well above any real one. The open does not
// block, and a file that grows past its cap while it is read is refused too.
#pragma once

#include <cstdint>
#include <string>

namespace nlos {

// Caps of the files read whole.
constexpr std::uint64_t kMaxFirmwareFileSize = 256ull * 1024 * 1024;
constexpr std::uint64_t kMaxSettingsFileSize = 1024 * 1024;

enum class ReadRule {
    kRegularFile,  // any regular file the user may read, through links too
    // A regular file of the user's own, its name no symbolic link: for files
    // in a folder others may share, which the program also writes.
    kOwnFileNoLink,
};

// Opens path for reading: a descriptor (blocking reads, closed on exec) that
// the caller closes, or -1 with errno set and why (when given) saying the
// cause ("No such file or directory", "it is not a regular file", "it is
// larger than 1048576 bytes", "it is a symbolic link", "it belongs to
// another user").
int OpenFileToRead(const std::string& path, std::uint64_t maxSize, ReadRule rule, std::string* why = nullptr);

// Reads all of the file at path into content, under the same rules; false
// with errno and why as above (also when a read fails or the file grows
// past maxSize meanwhile).
bool ReadWholeFile(const std::string& path, std::uint64_t maxSize, ReadRule rule, std::string& content,
                   std::string* why = nullptr);

// What a file held when it was read: its size and a 64-bit digest of its
// bytes. Two reads of a file that give the same one read the same content
// (a copy of another file over its name changes it).
struct FileDigest {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileDigest&) const = default;
};

// Reads the file at path under the same rules and gives its digest; false
// with errno and why as ReadWholeFile.
bool DigestFile(const std::string& path, std::uint64_t maxSize, ReadRule rule, FileDigest& digest,
                std::string* why = nullptr);

}  // namespace nlos
