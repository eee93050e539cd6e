// One update run: the file's controllers in file order, each converted and
// handed to its procedure by controller code and reader type; then the
// reader's result text, the notes some readers need, and the beeps.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_shown_text.h"
#include "fwupdate/engine/nldm_fwupd_dispatch.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_converters.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_status.h"

namespace {

// The pause after the Bluetooth handheld's message box.
constexpr std::uint64_t kBluetoothNotePauseMs = 1000;
// The end-of-run beeps: three tones of this length.
constexpr unsigned kBeepFrequenciesHz[] = {220, 440, 880};
constexpr unsigned kBeepDurationMs = 100;
// The reader's result text: reader diagnostic mode 0x20, 31 bytes.
constexpr unsigned char kResultTextMode = 0x20;
constexpr int kResultTextLength = 31;
// The configuration block the Bluetooth handheld reads after its update.
constexpr unsigned char kBluetoothNoteBlock = 1;

// Request and reply fields in the reader's protocol memory.
constexpr const char* kDiagModeField = "03 10 07 00 01 00 00";
constexpr const char* kDiagTextField = "03 10 07 01 31 00 00";
constexpr const char* kConfBlockField = "03 10 01 02 01 00 00";

// Reader types whose result text is not read after a run.
constexpr unsigned kNoResultTextTypes[] = {20, 80, 81, 82, 83, 84, 85, 86, 89, 100, 111, 113, 115, 120};

// Bytes of the reader information that the run reads.
constexpr int kRfcFeatureByte = 3;
constexpr unsigned char kRfcFeatureBinaryImage = 0x80;
constexpr int kRfcVariantByte = 13;
constexpr int kHardwarePortByte = 7;
constexpr unsigned char kHardwarePortBluetooth = 0x20;

bool Contains(const auto& list, unsigned value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Byte of a section of an information record (0 for a mode without one).
unsigned char SectionByte(const NLDM_ReaderInfoRecord& info, unsigned char mode, int byte) {
    const NLDM_RecordSection* section = NLDM_FindReaderInfoSection(mode);
    if (!section || byte >= section->length) return 0;
    return info.data[section->pos + byte];
}

// Major and minor number of a version text "a.b.c"; missing numbers are 0.
std::pair<int, int> MajorMinor(const std::string& version) {
    int major = 0, minor = 0;
    std::sscanf(version.c_str(), "%d.%d", &major, &minor);
    return {major, minor};
}

}  // namespace

int NLDM_FwUpdModule::FailRun(int code, std::string message) {
    Notify(message, true, NLDM_FWUPD_NOTIFY_PROGRESS);
    WriteLog(message, true);
    errorFlag = true;
    return SetLastError(code);
}

bool NLDM_FwUpdModule::BootloaderUpdateNeeded(const NLDM_FwUpdItem& item) const {
    if (mainDialog && mainDialog->IsExpert()) return true;
    const auto [itemMajor, itemMinor] = MajorMinor(item.firmwareVersion);
    const std::pair<int, int> readerBootloader{SectionByte(readerInfo, NLDM_RDINFO_BOOTLOADER, 0),
                                               SectionByte(readerInfo, NLDM_RDINFO_BOOTLOADER, 1)};
    if (readerBootloader < std::pair(itemMajor, itemMinor)) return true;
    const std::pair<int, int> readerRfc{SectionByte(readerInfo, NLDM_RDINFO_RFC_FIRMWARE, 0),
                                        SectionByte(readerInfo, NLDM_RDINFO_RFC_FIRMWARE, 1)};
    return readerRfc < std::pair(1, 1);
}

int NLDM_FwUpdModule::Convert(const FwUpdDispatchRow& row, int code, const NLDM_FwUpdItem& item) {
    FwUpdConverter converter = row.converter;
    if (row.rule == FwUpdRowRule::NoConversionOnRfcBit7 &&
        (SectionByte(readerInfo, NLDM_RDINFO_RFC_FIRMWARE, kRfcFeatureByte) & kRfcFeatureBinaryImage)) {
        converter = FwUpdConverter::None;
    }
    const bool bank = row.withBank && item.bankNumberGiven;
    const int number = row.withBank ? static_cast<int>(item.bankNumber) : 0;
    switch (converter) {
    case FwUpdConverter::S2: return ConvertS2RecordsToBinary(code, bank, number);
    case FwUpdConverter::S3: return ConvertS3RecordsToBinary(code, bank, number);
    case FwUpdConverter::IntelHex: return ConvertIntelHexToBinary(code);
    case FwUpdConverter::None: break;
    }
    return 0;
}

int NLDM_FwUpdModule::RunUpdates() {
    const int itemCount = static_cast<int>(items.size());
    if (itemCount > 1) severalUpdatesFlag = true;
    updateNumber = 0;
    // Occurrence counters of FPGA, RFC and ACC items (by code).
    int occurrence[NLDM_CTRL_ACC + 1] = {};
    bool bootloaderDecided = false;
    // The connected reader's type drives the dispatch.
    const unsigned readerType = reader ? reader->GetReaderType() : 0;
    SetLastError(0);

    for (const int code : controllerCodes) {
        bankFlag = false;
        bankNumber = 0;

        const auto [first, last] = items.equal_range(code);
        const auto count = std::distance(first, last);
        if (count == 0) continue;

        NLDM_FwUpdItem* item = nullptr;
        const bool bankedCode = code == NLDM_CTRL_FPGA || code == NLDM_CTRL_RFC;
        if (count == 1) {
            item = first->second.get();
        } else if (bankedCode || code == NLDM_CTRL_ACC) {
            const int position = occurrence[code]++;
            if (position >= count)
                return FailRun(NLDM_FWUPD_ERR_MULTIPLE_BANKS, ErrorText(NLDM_FWUPD_ERR_MULTIPLE_BANKS));
            item = std::next(first, position)->second.get();
            if (code == NLDM_CTRL_ACC) {
                item->bankNumber = static_cast<std::uint32_t>(occurrence[code]);
                bankNumber = occurrence[code];
            }
        } else {
            return FailRun(NLDM_FWUPD_ERR_MULTIPLE_BANKS, ErrorText(NLDM_FWUPD_ERR_MULTIPLE_BANKS));
        }
        if (bankedCode) {
            bankNumber = static_cast<int>(item->bankNumber);
            bankFlag = item->bankNumberGiven;
        }

        waitForRebootFlag = false;
        std::string line;
        WriteLog(line, true);
        ++updateNumber;
        if (updateNumber > 1) {
            line.clear();
            Notify(line, true, NLDM_FWUPD_NOTIFY_PROGRESS);
            WriteLog(line, true);
        }
        if (controllerCodes.size() > 1) {
            line = "Update " + std::to_string(updateNumber) + ":";
            Notify(line, true, NLDM_FWUPD_NOTIFY_PROGRESS);
            WriteLog(line, true);
        }

        if (!IsKnownControllerCode(code))
            return FailRun(NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER, ErrorText(NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER));
        const FwUpdDispatchRow* row = FindDispatchRow(dispatchRows, code, readerType, item->partitioned);
        if (!row) {
            // A known controller this reader type has no procedure for (an
            // SCR, a WLAN module of a type without one) is left as it is and
            // the run goes on; the line says so, so that the run's success
            // is not read as an update of it.
            line = "Update of " + std::string(ControllerName(code)) + " skipped: no update procedure for reader type " +
                   std::to_string(readerType);
            Notify(line, true, NLDM_FWUPD_NOTIFY_PROGRESS);
            WriteLog(line, true);
            continue;
        }

        if (row->rule == FwUpdRowRule::BootloaderRule) {
            if (!bootloaderDecided && !BootloaderUpdateNeeded(*item)) {
                line = "Firmware Update of BL not nessesary";
                Notify(line, true, NLDM_FWUPD_NOTIFY_PROGRESS);
                WriteLog(line, true);
                continue;
            }
            bootloaderDecided = true;
        }

        // Of several items of an FPGA or RFC code, one without a bank number
        // cannot be told apart from the others: every procedure refuses it,
        // and a conversion would take the first item of the code instead.
        if (bankedCode && count > 1 && !item->bankNumberGiven) {
            return FailRun(NLDM_FWUPD_ERR_MULTIPLE_BANKS, "Multiple firmware banks not supported");
        }

        if (!skipConversionFlag) {
            if (const int converted = Convert(*row, code, *item); converted < 0)
                return FailRun(converted, ErrorText(converted));
        }

        if (row->rule != FwUpdRowRule::NoWaitRule) {
            waitForRebootFlag = alwaysWaitFlag || (severalUpdatesFlag && updateNumber < itemCount);
            if (code == NLDM_CTRL_ACC && (readerType == 44 || readerType == 94) && !severalUpdatesFlag)
                waitForRebootFlag = true;
        }

        FwUpdProcedure procedure = row->procedure;
        if (row->rule == FwUpdRowRule::ReaderVariant) {
            const unsigned char variant =
                reader ? SectionByte(ReaderRecord(), NLDM_RDINFO_RFC_FIRMWARE, kRfcVariantByte) : 0;
            if (variant == 0) {
                procedure = row->variant0;
            } else if (variant != 1) {
                return FailRun(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, ErrorText(NLDM_FWUPD_ERR_DEVICE_REQUIREMENT));
            }
            // Variant 0 of this reader has no bootloader of its own to update.
            if (!procedure.name) continue;
        }
        if (row->rule == FwUpdRowRule::ModuleBank) bankCode = code;

        const NLDM_FwUpdProcedureFn* fn = procedures.Find(procedure.name);
        if (!fn) {
            return FailRun(NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER,
                           std::string("Update procedure ") + procedure.name + " is not available");
        }
        SetLastError(0);
        (*fn)(this);
        if (GetLastError() != 0) return GetLastError();
    }

    EndOfRun(readerType);
    return SetLastError(0);
}

void NLDM_FwUpdModule::EndOfRun(unsigned readerType) {
    if (!Contains(kNoResultTextTypes, readerType)) {
        const bool bluetoothHandheld =
            (readerType == 62 || readerType == 63) && readerInfo.IsValid(NLDM_RDINFO_HARDWARE) &&
            (SectionByte(readerInfo, NLDM_RDINFO_HARDWARE, kHardwarePortByte) & kHardwarePortBluetooth);
        if (bluetoothHandheld && mode == NLDM_FWUPD_MODE_WIZARD) {
            const std::string text = "The Handheld-Reader " + ReaderName() +
                                     "-B with Bluetooth interface\n"
                                     "is now updated.\n\n"
                                     "To finish the update process press the button at the Reader shortly,\n"
                                     "wait until the Reader is reconnected and then close this message dialog.";
            Dialogs().MessageBox(text, "", nlos::BoxButtons::Ok, nlos::BoxIcon::Information);
            nlos::SleepMs(kBluetoothNotePauseMs);
            reader->SetData(kConfBlockField, kBluetoothNoteBlock);
            if (reader->SendProtocol(NLDM_CMD_READ_CONF_BLOCK) == NLDM_STATUS_EEPROM_ERROR) factoryDefaultFlag = true;
        }
        ReadResultText();
    }

    if (factoryDefaultFlag) {
        if (reader) reader->SendProtocol(NLDM_CMD_CPU_RESET);
        if (mode == NLDM_FWUPD_MODE_CONSOLE && callback) {
            const char* note =
                "\n\n"
                "###############################################################\n"
                "              I M P O R T A N T   N O T E !!\n"
                "Due to the significant Firmware Version step,\n"
                "all Configuration Parameters of the Reader are set\n"
                "to factory default values.\n"
                "The Reader was resetted with command CPU-Reset.\n"
                "###############################################################\n\n"
                "\n";
            callback(userData, 0, NLDM_FWUPD_CB_TEXT, 0, 0, note);
        } else if (mode == NLDM_FWUPD_MODE_WIZARD) {
            Dialogs().MessageBox(
                "             I M P O R T A N T   N O T E !!\n\n"
                "Due to the significant Firmware Version step,\n"
                "all Configuration Parameters of the Reader are set to\n"
                "factory default values.\n\n"
                "The Reader was resetted with command CPU-Reset.\n",
                "", nlos::BoxButtons::Ok, nlos::BoxIcon::Warning);
        }
    }

    for (const unsigned frequency : kBeepFrequenciesHz) Dialogs().Beep(frequency, kBeepDurationMs);
}

void NLDM_FwUpdModule::ReadResultText() {
    if (!reader) return;
    reader->SetData(kDiagModeField, kResultTextMode);
    if (reader->SendProtocol(NLDM_CMD_RD_DIAG) != 0) return;
    // The reader's text ends at its first zero byte or after its 31 bytes.
    unsigned char bytes[kResultTextLength + 1] = {};
    if (reader->GetData(kDiagTextField, bytes, kResultTextLength) != 0) return;
    const auto* text = reinterpret_cast<const char*>(bytes);
    std::string line =
        "\n>> Result of Firmware Update: " + NLDM_ShownText(std::string_view(text, strnlen(text, kResultTextLength)));
    Notify(line, true, NLDM_FWUPD_NOTIFY_PROGRESS);
    WriteLog(line, true);
}

int NLDM_FwUpdModule::ConvertS2RecordsToBinary(int controllerCode, bool namesBank, int bank) {
    return ConvertItemS2Records(items, controllerCode, namesBank, bank);
}

int NLDM_FwUpdModule::ConvertS3RecordsToBinary(int controllerCode, bool namesBank, int bank) {
    return ConvertItemS3Records(items, controllerCode, namesBank, bank);
}

int NLDM_FwUpdModule::ConvertIntelHexToBinary(int controllerCode) { return ConvertItemIntelHex(items, controllerCode); }
