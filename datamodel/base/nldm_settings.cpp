#include "datamodel/base/nldm_settings.h"

#include <cstdlib>
#include <unistd.h>

#include <mutex>

#include "datamodel/base/nldm_errors.h"
#include "platform/os/ini_profile.h"
#include "platform/os/safe_read.h"
#include "platform/os/shown_text.h"

namespace nldm {

namespace {

std::mutex g_pathMutex;
std::string g_pathOverride;

}  // namespace

std::string SettingsFilePath() {
    {
        std::lock_guard<std::mutex> lock(g_pathMutex);
        if (!g_pathOverride.empty()) return g_pathOverride;
    }
    return nlos::ProgramDirectory() + "/" + kSettingsFileName;
}

void SetSettingsFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_pathMutex);
    g_pathOverride = path;
}

std::string SettingsFileRefusal() {
    std::string why;
    const int fd =
        nlos::OpenFileToRead(SettingsFilePath(), nlos::kMaxSettingsFileSize, nlos::ReadRule::kRegularFile, &why);
    if (fd < 0) return why;
    ::close(fd);
    return {};
}

namespace {

// The settings file's path as its errors name it: control characters
// escaped, so that they cannot act on the terminal that shows the error.
std::string ShownPath() { return nlos::ShownText(SettingsFilePath()); }

}  // namespace

int ReadKeySetting(const char* name, std::string& value, std::string* error) {
    const std::string path = SettingsFilePath();
    if (std::string why = SettingsFileRefusal(); !why.empty()) {
        if (error) *error = "Settings file " + ShownPath() + " cannot be read: " + why + " (setting " + name + ")";
        return NLDM_ERR_OPEN_FILE;
    }
    // A file without the setting cannot serve the program any more than a
    // missing file: the same error, not that of a malformed argument.
    if (!nlos::ProfileLookup(kKeysSection, name, path, value) || value.empty()) {
        if (error) *error = "Setting " + std::string(name) + " is missing in section [Keys] of " + ShownPath();
        return NLDM_ERR_OPEN_FILE;
    }
    return 0;
}

int ReadStartValueSetting(const char* name, std::uint16_t& value, std::string* error) {
    std::string text;
    if (const int rc = ReadKeySetting(name, text, error); rc != 0) return rc;
    char* end = nullptr;
    const unsigned long number = std::strtoul(text.c_str(), &end, 0);
    // A value that is no number serves the program no more than a missing
    // one: the same error.
    if (end == text.c_str() || *end != '\0' || number > 0xFFFF) {
        if (error) *error = "Setting " + std::string(name) + " in " + ShownPath() + " is no 16-bit number";
        return NLDM_ERR_OPEN_FILE;
    }
    value = static_cast<std::uint16_t>(number);
    return 0;
}

}  // namespace nldm
