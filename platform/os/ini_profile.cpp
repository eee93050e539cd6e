/*
 * Settings are read by loading the whole file under a read rule, splitting it into lines and
 * scanning its section headers and key lines. A lookup returns the first matching key in any
 * section whose name matches. A write reads the lines back under the own-file rule, changes or
 * adds one entry, and rewrites every line with CRLF endings through SafeFile in replace mode.
 */
#include "platform/os/ini_profile.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sstream>
#include <vector>

#include "platform/os/safe_file.h"

namespace nlos {

namespace {

std::string Trim(const std::string& text) {
    // A line of only blanks, tabs or line ends trims to "".
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char keeps tolower defined for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The lines of the file; false (no lines) when it is missing or refused.
bool ReadLines(const std::string& path, ReadRule rule, std::vector<std::string>& lines) {
    lines.clear();
    std::string text;
    if (!ReadWholeFile(path, kMaxSettingsFileSize, rule, text)) return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The trailing CR is stripped so CRLF and LF files parse alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// "[Name]" gives Name; anything else gives false.
bool SectionName(const std::string& line, std::string& name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    // For example, "  [ Reader ]  " gives "Reader", and "[]" gives an empty name.
    name = Trim(t.substr(1, t.size() - 2));
    return true;
}

// "Key=Value" gives both, trimmed; comments (";", "#") and other lines false.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
    const std::string t = Trim(line);
    // A comment is recognised only at the start of the line, so a ";" inside a value stays part of
    // it.
    if (t.empty() || t[0] == ';' || t[0] == '#') return false;
    // The line is split at its first "=", so "a=b=c" gives key "a" and value "b=c".
    const auto eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    // Quotes are removed only when both ends carry the same one, so "'x'" gives x while "'x\""
    // stays as written.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

}  // namespace

bool ProfileLookup(const std::string& section, const std::string& key, const std::string& path, std::string& value,
                   ReadRule rule) {
    bool inSection = false;
    std::vector<std::string> lines;
    // The result is ignored on purpose: an unreadable file leaves no lines, so the lookup returns
    // false.
    ReadLines(path, rule, lines);
    for (const auto& line : lines) {
        std::string name, k, v;
        if (SectionName(line, name)) {
            // Every header recomputes inSection, so a section that is repeated later in the file
            // is searched as well.
            inSection = EqualNoCase(name, section);
        } else if (inSection && KeyValue(line, k, v) && EqualNoCase(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

std::string ProfileReadRefusal(const std::string& path, ReadRule rule) {
    std::string why;
    const int fd = OpenFileToRead(path, kMaxSettingsFileSize, rule, &why);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    // A missing file is not reported as a refusal.
    return errno == ENOENT ? std::string() : why;
}

std::string ProfileGetString(const std::string& section, const std::string& key, const std::string& fallback,
                             const std::string& path, ReadRule rule) {
    std::string value;
    return ProfileLookup(section, key, path, value, rule) ? value : fallback;
}

std::string ProfileGetString(const std::string& section, const std::string& key, const std::string& fallback,
                             std::size_t bufferSize, const std::string& path, ReadRule rule) {
    if (bufferSize == 0) return {};
    std::string value = ProfileGetString(section, key, fallback, path, rule);
    // For example, a bufferSize of 4 and a value of "abcdef" gives "abc".
    if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
    return value;
}

bool ProfileWriteString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& path) {
    // The file is written only as the user's own; one that cannot be read
    // back (too large, not a file) is left alone rather than cut to one key.
    std::vector<std::string> lines;
    // Only a missing file starts from no lines; any other read failure returns false before the
    // existing lines could be overwritten.
    if (!ReadLines(path, ReadRule::kOwnFileNoLink, lines) && errno != ENOENT) return false;
    const std::string entry = key + "=" + value;
    bool sectionFound = false;
    bool replaced = false;
    std::size_t sectionEnd = lines.size();
    // Only the first matching key of the first matching section is replaced.
    for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
        std::string name, k, v;
        if (SectionName(lines[i], name)) {
            if (sectionFound) {
                // sectionEnd marks the next header after the first matching section, so later
                // duplicates of that section are left untouched.
                sectionEnd = i;
                break;
            }
            sectionFound = EqualNoCase(name, section);
        } else if (sectionFound && KeyValue(lines[i], k, v) && EqualNoCase(k, key)) {
            lines[i] = entry;
            replaced = true;
        }
    }
    if (!sectionFound) {
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    } else if (!replaced) {
        // After the last non-empty line of the section.
        std::size_t at = sectionEnd;
        while (at > 0 && Trim(lines[at - 1]).empty()) --at;
        // For example, with the lines "[A]", "x=1", "" and "[B]", sectionEnd is 3 and at moves
        // back to 2, so the blank line separating the sections stays after the new entry.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
    // The file often sits in a working folder others share: it is written
    // the safe way (no link or foreign file planted at its name followed).
    std::string text;
    // Every line is written with CRLF, including lines that came from an LF-only file.
    for (const auto& line : lines) text += line + "\r\n";
    SafeFile out;
    // In replace mode an existing file is emptied only after SafeFile has checked it, so a refused
    // file keeps its contents.
    if (!out.Open(path, FileMode::kReplace, "ini file")) return false;
    return out.Write(text);
}

std::string ProgramDirectory() {
    char buffer[4096];
    // readlink writes no terminating zero, so the string is built from the returned length; a
    // failure gives ".".
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    // A program at the root, such as "/tool", gives "/" rather than an empty string.
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

}  // namespace nlos
