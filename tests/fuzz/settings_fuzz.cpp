// Any settings file: the settings of [Keys] read as a text or a start value
// or refused, the ini lookups of every section and key the text names, and
// a written value that reads back as written while the rest of the file
// stays readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/base/nldm_settings.h"
#include "platform/os/ini_profile.h"
#include "tests/fuzz/input_file.h"

namespace {

// Names taken from the text for lookups, so that one input cannot run long.
constexpr std::size_t kMaxNames = 16;

void Require(bool condition) {
    if (!condition) std::abort();
}

// "[section]" headings and "key=" names of the text, in order.
std::vector<std::pair<std::string, std::string>> NamesOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    std::size_t start = 0;
    while (start < text.size() && names.size() < kMaxNames) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '[') {
            section = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            names.emplace_back(section, line.substr(0, eq));
        }
        start = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzzfile::InputFile(data, size);

    nldm::SetSettingsFilePath(path);
    for (const char* name :
         {nldm::kSettingDefaultLoginKey, nldm::kSettingFirmwareFileKey, nldm::kSettingMasterDatabaseKey}) {
        std::string value, error;
        const int result = nldm::ReadKeySetting(name, value, &error);
        Require(result == 0 || result == NLDM_ERR_OPEN_FILE);
    }
    for (const char* name : {nldm::kSettingFirmwareFileStart, nldm::kSettingMasterDatabaseStart}) {
        std::uint16_t value = 0;
        const int result = nldm::ReadStartValueSetting(name, value);
        Require(result == 0 || result == NLDM_ERR_OPEN_FILE);
    }
    nldm::SetSettingsFilePath("");

    const auto names = NamesOf(text);
    for (const auto& [section, key] : names) {
        std::string value;
        nlos::ProfileLookup(section, key, path, value);
    }
    Require(nlos::ProfileWriteString("Fuzz Section", "FuzzKey", "value 1", path));
    Require(nlos::ProfileGetString("fuzz section", "FUZZKEY", "-", path) == "value 1");
    for (const auto& [section, key] : names) nlos::ProfileGetString(section, key, "-", path);
    return 0;
}
