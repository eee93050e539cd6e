// Settings of the system that must not be compiled in: the default login key
// and the keys and start values of the keyed file checksums. They are read
// from the settings file beside the program (section [Keys]); the repository
// ships the file with the project's values.
#pragma once

#include <cstdint>
#include <string>

namespace nldm {

constexpr const char* kSettingsFileName = "NOLTFirmwareUpdateTool.conf";
constexpr const char* kKeysSection = "Keys";

// Names of the settings in [Keys].
constexpr const char* kSettingDefaultLoginKey = "DefaultLoginKey";
constexpr const char* kSettingFirmwareFileKey = "FirmwareFileChecksumKey";
constexpr const char* kSettingFirmwareFileStart = "FirmwareFileChecksumStart";
constexpr const char* kSettingMasterDatabaseKey = "MasterDatabaseChecksumKey";
constexpr const char* kSettingMasterDatabaseStart = "MasterDatabaseChecksumStart";

// The settings file in use: the program's folder, unless a test chose another.
std::string SettingsFilePath();
// Points the settings at another file ("" goes back to the default).
void SetSettingsFilePath(const std::string& path);

// Why the settings file cannot be read ("No such file or directory", "it is
// not a regular file", "it is larger than 1048576 bytes"); "" when it can.
std::string SettingsFileRefusal();

// Reads a text setting of [Keys]. On failure (no readable file, or no such
// setting or an empty one) returns NLDM_ERR_OPEN_FILE and, when error is
// given, writes a text that names the file (its control characters escaped)
// and the setting.
int ReadKeySetting(const char* name, std::string& value, std::string* error = nullptr);

// Reads a 16-bit start value of [Keys] ("0x1D0F" or decimal): the errors of
// ReadKeySetting, also for a value that is no 16-bit number (its text names
// the setting and says so).
int ReadStartValueSetting(const char* name, std::uint16_t& value, std::string* error = nullptr);

}  // namespace nldm
