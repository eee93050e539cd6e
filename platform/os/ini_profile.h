// Ini files with the semantics of the Windows private-profile functions:
// "[Section]" headers and "Key=Value" lines; section and key names compare
// case-insensitively, values are trimmed and lose one pair of surrounding
// quotes; writing creates the file and the
// section on first use and keeps every other line as it was.
#pragma once

#include <string>

#include "platform/os/safe_read.h"

namespace nlos {

// Files are read under rule (a regular file of at most
// kMaxSettingsFileSize bytes; with kOwnFileNoLink also the user's own and no
// link); a file that is refused reads as missing.

// The value of key in section of the file at path, or fallback when the file,
// the section or the key is missing.
std::string ProfileGetString(const std::string& section, const std::string& key, const std::string& fallback,
                             const std::string& path, ReadRule rule = ReadRule::kRegularFile);

// The same as read into a buffer of bufferSize characters (its terminating
// zero included): cut to bufferSize - 1 characters ("" for a size of 0).
std::string ProfileGetString(const std::string& section, const std::string& key, const std::string& fallback,
                             std::size_t bufferSize, const std::string& path, ReadRule rule = ReadRule::kRegularFile);

// True when key was found (value then holds it).
bool ProfileLookup(const std::string& section, const std::string& key, const std::string& path, std::string& value,
                   ReadRule rule = ReadRule::kRegularFile);

// Why the file at path is not read under rule; "" when it is read or simply
// missing.
std::string ProfileReadRefusal(const std::string& path, ReadRule rule);

// Writes key=value into section; false when the file cannot be written or
// its name is a symbolic link or not a plain file of the user's own, or
// when an existing file cannot be read back (its other lines would be lost).
bool ProfileWriteString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& path);

// The folder of the running program (no trailing "/"); "." if unknown.
std::string ProgramDirectory();

}  // namespace nlos
