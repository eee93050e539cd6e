/*
 * Builds the Summary page's text and the controllers' short names for a list of update codes.
 * SummarizeUpdates walks the codes, picks each code's item from the multimap, and asks LineOf for
 * one line. LineOf reads the reader's current versions and peripheral counts out of the
 * information record through LineContext, and turns an invalid section into an error line. The
 * summary collects the text and a name per update numbered from 1. Its possible flag turns false
 * on any error line, an impossible line, a repeat of a code that may not repeat, or too many
 * updates.
 */
#include "app/wizard/nldm_fwupd_summary_lines.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "datamodel/nldm_convert.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"

namespace {

// Positions in the reader information record.
constexpr int kRfcAt = 0;
constexpr int kAccAt = 20;
constexpr int kAccEmbeddedAt = 24;
constexpr int kFpgaAt = 31;
constexpr int kBootloaderAt = 48;
constexpr int kKeyboardAt = 52;
constexpr int kWlanAt = 79;
constexpr int kPeripheralCountAt = 344;
constexpr int kPeripheralListAt = 345;
// Peripheral device types of the gate controllers.
constexpr unsigned char kPeripheralGpc = 1;
constexpr unsigned char kPeripheralLedc = 3;
constexpr unsigned char kPeripheralUpc = 4;
// Reader types whose bootloader update only starts the new bootloader.
constexpr unsigned kStartBootloaderTypes[] = {84, 100};

// vsnprintf cuts the text at 511 characters.
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

struct LineContext {
    const NLDM_ReaderInfoRecord& info;
    unsigned type;
    int Byte(int at) const { return info.data[at]; }
    // The trailing space lets the following to version text follow it directly.
    std::string Version3(int at) const { return Format("%d.%d.%d ", Byte(at), Byte(at + 1), Byte(at + 2)); }
    // "(Bank n) " for an item that names its bank, else "from version a.b.c ".
    std::string BankOrFrom(const NLDM_FwUpdItem& item, int at) const {
        if (item.bankNumberGiven) return Format("(Bank %u) ", item.bankNumber);
        return "from version " + Version3(at);
    }
    int Devices(unsigned char deviceType) const {
        // The count byte is capped at NLDM_RDINFO_MAX_PERIPHERALS. Each device takes two bytes
        // from 345 with its type first, so a count of 3 with types 1, 3, 1 gives 2 for
        // kPeripheralGpc.
        const int count = std::min<int>(Byte(kPeripheralCountAt), NLDM_RDINFO_MAX_PERIPHERALS);
        int found = 0;
        for (int i = 0; i < count; ++i) found += Byte(kPeripheralListAt + 2 * i) == deviceType ? 1 : 0;
        return found;
    }
};

struct Line {
    bool ok = true;
    std::string name;
    std::string text;         // the line, or the error line
    bool impossible = false;  // written, but the update cannot be made
};

// The first two numbers of a version text "a.b.c".
void MajorMinor(const std::string& version, int& major, int& minor) {
    // Numbers the text lacks stay 0: 3 gives major 3 and minor 0.
    int patch = 0;
    major = minor = 0;
    std::sscanf(version.c_str(), "%d.%d.%d", &major, &minor, &patch);
}

Line LineOf(int code, const NLDM_FwUpdItem& item, const LineContext& c) {
    const std::string to = "to version " + item.firmwareVersion;
    const NLDM_ReaderInfoRecord& info = c.info;
    // Module bank codes are decided before the switch and need no valid section.
    if (IsModuleBankCode(code))
        return {true, "C2",
                Format("Firmware Update of QDS.C2 (Bank %d) ", static_cast<int>(item.controllerSubType)) + to};
    switch (code) {
    case NLDM_CTRL_FPGA:
        // These two types update RFC and FPGA together, so the line checks and shows the RFC
        // section instead of the FPGA one.
        if (c.type == NLDM_RT_ARL_W620_1 || c.type == NLDM_RT_ARL_W930) {
            if (!info.IsValid(NLDM_RDINFO_RFC_FIRMWARE))
                return {false, "", "Error: Update RFC-Firmware and FPGA-Firmware not possible!\n"};
            return {true, "RFC/FPGA", "Firmware Update of RFC/FPGA " + c.BankOrFrom(item, kRfcAt) + to};
        }
        if (!info.IsValid(NLDM_RDINFO_FPGA_FIRMWARE)) return {false, "", "Error: Update FPGA-Firmware not possible!\n"};
        return {true, "FPGA", "Firmware Update of FPGA " + c.BankOrFrom(item, kFpgaAt) + to};
    case NLDM_CTRL_RFC: {
        if (!info.IsValid(NLDM_RDINFO_RFC_FIRMWARE)) return {false, "", "Error: Update RFC-Firmware not possible!\n"};
        Line line{true, "RFC", "Firmware Update of RFC " + c.BankOrFrom(item, kRfcAt) + to};
        // A reader of type 11 takes only firmware of its own major number.
        if (c.type == NLDM_RT_ARL_K10 && !item.firmwareVersion.empty() &&
            HexCharsToByte('0', item.firmwareVersion[0]) != info.data[kRfcAt]) {
            // The line is still written but is marked impossible, which makes the whole summary
            // impossible.
            line.text += " not possible!";
            line.impossible = true;
        }
        return line;
    }
    case NLDM_CTRL_ACC: {
        if (!info.IsValid(NLDM_RDINFO_ACC_FIRMWARE)) return {false, "", "Error: Update ACC-Firmware not possible!\n"};
        Line line{true, "ACC", "Firmware Update of ACC from version " + c.Version3(kAccAt) + to};
        // The embedded application version is added only when one of its three bytes is non-zero.
        if (c.Byte(kAccEmbeddedAt) || c.Byte(kAccEmbeddedAt + 1) || c.Byte(kAccEmbeddedAt + 2))
            line.text += Format("\nACC Embedded Application is version %d.%d.%d", c.Byte(kAccEmbeddedAt),
                                c.Byte(kAccEmbeddedAt + 1), c.Byte(kAccEmbeddedAt + 2));
        return line;
    }
    case NLDM_CTRL_BL: {
        // For these types the line is made before the bootloader section is checked, so an invalid
        // section gives no error.
        if (std::find(std::begin(kStartBootloaderTypes), std::end(kStartBootloaderTypes), c.type) !=
            std::end(kStartBootloaderTypes))
            return {true, "BL", "Start Bootloader version " + item.firmwareVersion};
        if (!info.IsValid(NLDM_RDINFO_BOOTLOADER)) return {false, "", "Error: Update BL-Firmware not possible!\n"};
        int major = 0, minor = 0;
        // Only major and minor are shown, on both sides; a new version 2.5.1 shows as 2.5.
        MajorMinor(item.firmwareVersion, major, minor);
        return {true, "BL",
                Format("Firmware Update of BL from version %d.%d to version %d.%d", c.Byte(kBootloaderAt),
                       c.Byte(kBootloaderAt + 1), major, minor)};
    }
    case NLDM_CTRL_KB: {
        if (!info.IsValid(NLDM_RDINFO_KEYBOARD))
            return {false, "", "Error: Update Firmware of Keyboard Controller not possible!\n"};
        int major = 0, minor = 0;
        MajorMinor(item.firmwareVersion, major, minor);
        return {true, "KB",
                Format("Firmware Update of Keyboard Controller from version %d.%d to version %d.%d",
                       c.Byte(kKeyboardAt), c.Byte(kKeyboardAt + 1), major, minor)};
    }
    case NLDM_CTRL_GPC:
        if (!info.IsValid(NLDM_RDINFO_PERIPHERAL_DEVICES))
            return {false, "", "Error: Update Firmware of Gate People Counter Controller not possible!\n"};
        // The count is the number of peripherals of that type the reader lists, which may be 0;
        // the line ends with a line feed of its own.
        return {true, "GPC",
                Format("Firmware Update of %d Gate People Counter Controller ", c.Devices(kPeripheralGpc)) + to + "\n"};
    case NLDM_CTRL_WLAN: {
        if (!info.IsValid(NLDM_RDINFO_WIFI_MODULE)) return {false, "", "Error: Update WLAN-Module not possible!\n"};
        std::string from;
        if (c.type == NLDM_RT_ARL_H40) {
            // The H40 keeps three 16-bit big-endian numbers from byte 79; for example, bytes 1, 2
            // give 258.
            auto word = [&](int at) { return (c.Byte(at) << 8) | c.Byte(at + 1); };
            from = Format("%d.%d.%d", word(kWlanAt), word(kWlanAt + 2), word(kWlanAt + 4));
        } else {
            from = Format("%u.%u.%u", static_cast<unsigned>(c.Byte(kWlanAt)),
                          static_cast<unsigned>(c.Byte(kWlanAt + 1)), static_cast<unsigned>(c.Byte(kWlanAt + 2)));
        }
        return {true, "WLAN", "Firmware Update of WLAN-Module from version " + from + " " + to};
    }
    case NLDM_CTRL_LEDC:
        if (!info.IsValid(NLDM_RDINFO_PERIPHERAL_DEVICES))
            return {false, "", "Error: Update Firmware of Gate LED-Controller not possible!\n"};
        return {true, "LEDC",
                Format("Firmware Update of %d Gate LED-Controller ", c.Devices(kPeripheralLedc)) + to + "\n"};
    case NLDM_CTRL_UPC:
        if (!info.IsValid(NLDM_RDINFO_PERIPHERAL_DEVICES))
            return {false, "", "Error: Update Firmware of UHF People Counter Controller not possible!\n"};
        return {true, "UPC",
                Format("Firmware Update of %d UHF People Counter Controller ", c.Devices(kPeripheralUpc)) + to + "\n"};
    default:
        // SCR, BC and unknown codes are performed without a line.
        return {true, "", ""};
    }
}

}  // namespace

FwUpdSummary SummarizeUpdates(const std::vector<int>& codes, const NLDM_FwUpdItemMap& items,
                              const NLDM_ReaderInfoRecord& info) {
    FwUpdSummary summary;
    // names starts with one empty entry so that names[k] belongs to update k, counted from 1.
    summary.names.assign(1, std::string());
    const LineContext context{info, info.GetReaderType()};
    std::map<int, std::size_t> taken;  // items of a repeated code used so far
    for (const int code : codes) {
        const auto [first, last] = items.equal_range(code);
        const auto count = static_cast<std::size_t>(std::distance(first, last));
        // A code without an item is skipped and gets no number.
        if (count == 0) continue;
        auto item = first;
        if (count > 1) {
            // Only FPGA, RFC and ACC may repeat when a code has several items, each repeat taking
            // the next item in the range. Codes RFC, RFC with two RFC items use the first item,
            // then the second; a third RFC returns at once with the text so far plus the error.
            // Any other code with two items fails at its first occurrence.
            const bool mayRepeat = code == NLDM_CTRL_FPGA || code == NLDM_CTRL_RFC || code == NLDM_CTRL_ACC;
            std::size_t& counter = taken[code];
            if (!mayRepeat || counter >= count) {
                summary.text += "Error: Update Firmware for multiple banks not possible!\n";
                summary.possible = false;
                return summary;
            }
            std::advance(item, static_cast<std::ptrdiff_t>(counter));
            ++counter;
        }
        const int k = ++summary.updateCount;
        // The prefix Update k: appears only when more than one code was given, even if only one of
        // them had an item.
        if (codes.size() > 1) summary.text += "Update " + std::to_string(k) + ": ";
        const Line line = LineOf(code, *item->second, context);
        // An error line adds an empty name, so names stay aligned with the update numbers.
        summary.names.push_back(line.ok ? line.name : std::string());
        summary.text += line.text;
        if (!line.ok || line.impossible) summary.possible = false;
        // Error lines already end in a line feed and other lines get one here. A code without a
        // line, such as an unknown code, still counts and leaves an empty line.
        if (line.ok && (line.text.empty() || line.text.back() != '\n')) summary.text += "\n";
    }
    // The count check comes after all lines are built, so those lines still appear above the
    // error.
    if (summary.updateCount > kFwUpdMaxShownUpdates) {
        summary.text += "Error: Update of more than " + std::to_string(kFwUpdMaxShownUpdates) +
                        " controllers in one run not possible!\n";
        summary.possible = false;
    }
    return summary;
}
