/*
 * Updates a reader's barcode engine as a flash procedure. MakeBarcode builds the descriptor once;
 * its flow, BarcodeFlow, reads the installed version from the reader's barcode section and skips
 * the update when the item's version equals it. Otherwise, over USB only, BarcodeFlow activates,
 * negotiates, erases, uploads one image record per frame and starts the internal update. It then
 * waits for the reader to return, resets the engine configuration and reads back the new state.
 * Failures go through engine.Fail or host.SetLastError, and a run that ends with no error flag
 * reports 0.
 */
#include "fwupdate/procedures/nldm_flash_barcode.h"

#include <algorithm>
#include <cstring>

#include "datamodel/nldm_shown_text.h"
#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_numbers.h"
#include "fwupdate/procedures/nldm_image_reader.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/records/nldm_reader_info.h"

namespace nlfl {

namespace {

// The flash loader's packet length is only compared with this: the
// packages are the image's records.
constexpr int kBarcodePacketLimit = 4000;
// Reader firmware from which the section holds numbers instead of a text.
constexpr int kNumbersFromMajor = 1;
// Reader firmware below 1.99.0 keeps the version as text; from 1.99.0 on it keeps three numbers.
constexpr int kNumbersFromMinor = 99;
// Section bytes: the offset of the numbers, and where the text or the
// numbers start.
constexpr int kOffsetByte = 3;
constexpr int kVersionByte = 4;
// The numbers are three big-endian 16-bit words.
constexpr int kVersionWords = 3;
// Waits.
constexpr unsigned kBeforeActivateMs = 1000;
constexpr unsigned kRebootPauseMs = 4000;
constexpr int kReopenTries = 6;
constexpr char kReconnectedTimeout[] = "5000";
constexpr unsigned kAfterReconnectMs = 3000;
constexpr unsigned kAfterConfigurationResetMs = 500;
// The engine's configuration reset (0x8C): the barcode engine, one block,
// its layout, from the start.
constexpr unsigned char kResetDevice = NLDM_FWUPD_TARGET_BARCODE;
constexpr unsigned char kResetBlocks = 1;
constexpr unsigned char kResetLayout = 0x41;
// Internal errors, byte 0: the barcode engine reports an error.
constexpr unsigned char kDiagBarcodeError = 0x04;

// The NUL-ended text of a section from a byte on, never beyond it.
std::string SectionText(const unsigned char* section, int length, int from) {
    // A start at or past the section end gives an empty text.
    if (from >= length) return {};
    const auto* begin = reinterpret_cast<const char*>(section + from);
    // The reader's text is shown and logged: its control characters replaced.
    return NLDM_ShownText(std::string_view(begin, strnlen(begin, static_cast<std::size_t>(length - from))));
}

// "S%d-%d-R%d" as decimal numbers.
bool ReadVersionText(std::string_view text, int& major, int& minor, int& patch) {
    std::size_t pos = 0;
    const auto literal = [&](std::string_view word) {
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    };
    // For example, "S2-14-R3" gives 2, 14 and 3. On a mismatch the result is false and the outputs
    // may be partly set, so the caller must ignore them.
    return literal("S") && ScanInt(text, pos, major) && literal("-") && ScanInt(text, pos, minor) && literal("-R") &&
           ScanInt(text, pos, patch);
}

// The records, one in each upload frame, numbered. False when the procedure
// ended.
bool UploadRecords(FlashEngine& engine, std::span<const std::uint8_t> image, int count) {
    FwUpdFlashHost& host = engine.Host();
    NLDM_ARLReaderModule& reader = host.Reader();
    const int readerHandle = reader.GetReaderHnd();
    // Protocol logging is off for the whole loop and is restored on success and on failure alike.
    const std::string savedLogprot = ProtocolLogOff(readerHandle);
    engine.Text("3. Step: Upload and flash Data...");
    engine.Show(false);
    engine.Log();

    NLDM_FwUpdImageReader records(image.data(), static_cast<int>(image.size()));
    std::vector<std::uint8_t> frame;
    std::string failure;
    int number = 0;
    // The loop ends at the first empty record or right after the first failed record.
    for (std::vector<std::uint8_t> record = records.FirstRecord(); !record.empty() && failure.empty();
         record = records.NextRecord()) {
        ++number;
        host.SetPackageNumber(number);
        host.NotifyProgress();
        engine.Text(FormatText("Upload Package %u...", static_cast<unsigned>(number)));
        engine.Log(false);
        frame.resize(nlfl::kHeaderSize + record.size());
        const int length =
            nlfl::BuildRequest(frame.data(), reader.GetBusAddress(), NLDM_FWUPD_TARGET_BARCODE, NLDM_FWUPD_SUB_UPLOAD,
                               number < count ? NLDM_FWUPD_UPLOAD_MORE : 0x00, static_cast<std::uint16_t>(number),
                               record.data(), static_cast<int>(record.size()));
        // A negative result, a reply shorter than a status reply, or a nonzero status byte each
        // fail the upload.
        const int result = engine.Send(frame.data(), length, nlfl::kReplySize);
        if (result < 0) {
            failure = FormatText("failed (error code = %d - %s)", result, engine.ReaderErrorText(result).c_str());
        } else if (result < nlfl::kMinStatusReply) {
            failure = FormatText("failed: too less chars received (%d)", result);
        } else if (engine.Reply()[nlfl::kReplyStatusPos] != 0) {
            failure = FormatText("failed (status byte = 0x%02X)", engine.Reply()[nlfl::kReplyStatusPos]);
        }
    }
    ProtocolLogBack(readerHandle, savedLogprot);
    if (!failure.empty()) {
        // An engine that took part of its image must not be told to flash it.
        engine.ShowLog(failure);
        engine.RestoreTimeout();
        engine.Fail(NLDM_FWUPD_ERR_UPLOAD);
        return false;
    }
    engine.Text("OK");
    engine.Show();
    return true;
}

bool InternalUpdate(FlashEngine& engine) {
    engine.ShowLogNoEnd("4. Step: Start internal Update...");
    // The internal update is started with the reset sub-command.
    if (engine.InternalUpdateDone(engine.StartInternalUpdate(NLDM_FWUPD_SUB_RESET))) return true;
    // A status other than 0 fails the step without the error flag.
    engine.ShowLog("Update failed");
    engine.RestoreTimeout();
    engine.Host().SetLastError(NLDM_FWUPD_ERR_RESET);
    return false;
}

// The engine's new version and state, as the reader reports them.
void ReadBackBarcodeState(FlashEngine& engine) {
    unsigned char info[FlashEngine::kModuleStateSize];
    unsigned char diag[FlashEngine::kModuleStateSize];
    if (engine.ReadModuleState(NLDM_RDINFO_BARCODE_MODULE, info, diag) != 0) {
        engine.ShowLog("Cannot read barcode info");
        return;
    }
    // The new version is shown as the text from kVersionByte on, whatever firmware the reader
    // runs.
    const std::string text = SectionText(info, NLDM_RDINFO_MODE_DATA_SIZE, kVersionByte);
    engine.ShowLog(FormatText("New version of Barcode Engine: V%s\nState: %s", text.c_str(),
                              (diag[0] & kDiagBarcodeError) != 0 ? "Error" : "Ok"));
}

void BarcodeFlow(FlashEngine& engine, const NLDM_FwUpdItem& item) {
    FwUpdFlashHost& host = engine.Host();
    const NLDM_ReaderInfoRecord& info = host.ReaderInfo();
    if (info.IsValid(NLDM_RDINFO_DEVICE_ID)) {
        std::uint32_t id = 0;
        // The four bytes form a big-endian id; for example, 00 01 02 03 gives 0x00010203.
        for (int i = 0; i < 4; ++i) id = id << 8 | engine.ReaderInfoByte(NLDM_RDINFO_DEVICE_ID, i);
        engine.Port().SetDeviceId(id);
    }
    // The reader's RFC firmware bytes 0..2 make a release version, with no suffix, for the
    // text-or-numbers choice.
    const NLDM_FwUpdVersion readerFirmware(engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, 0),
                                           engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, 1),
                                           engine.ReaderInfoByte(NLDM_RDINFO_RFC_FIRMWARE, 2), "");
    unsigned char section[NLDM_RDINFO_MODE_DATA_SIZE];
    for (int i = 0; i < NLDM_RDINFO_MODE_DATA_SIZE; ++i) {
        section[i] = engine.ReaderInfoByte(NLDM_RDINFO_BARCODE_MODULE, i);
    }
    const NLDM_FwUpdVersion installed = InstalledBarcodeVersion(section, NLDM_RDINFO_MODE_DATA_SIZE, readerFirmware);
    // The update is skipped only when the installed version was read and equals the item's version
    // in numbers and rank. For example, "2.1.0" against an installed 2.1.0 is skipped, while
    // "2.1.0-rc1" ranks lower and is flashed.
    if (installed.major >= 0 && !(NLDM_FwUpdVersion(item.firmwareVersion) != installed)) {
        engine.ShowLog("No update required");
        host.SetLastError(0);
        return;
    }
    const std::span<const std::uint8_t> image = ItemImage(item);
    // The record count drives the progress range and the MORE flag. A count of 0 or less means the
    // image cannot be converted.
    const int count = NLDM_FwUpdImageReader(image.data(), static_cast<int>(image.size())).CountRecords();
    if (count <= 0) {
        engine.ShowLog("Corrupt update image");
        engine.Fail(NLDM_FWUPD_ERR_FILE_CORRUPTION);
        return;
    }
    // The engine restarts the reader on the USB bus, and only there can it
    // be waited for: on another port nothing is begun.
    if (engine.Port().Kind() != NLDM_PORT_USB) {
        engine.ShowLog("The barcode engine can only be updated over USB");
        engine.Fail(NLDM_FWUPD_ERR_PORT_TYPE);
        return;
    }
    host.SetPackageCount(count);
    host.SetPackageNumber(0);
    host.NotifyRange();
    nlos::SleepMs(kBeforeActivateMs);
    // When a step returns false, the flow returns without setting an error of its own.
    if (!engine.Activate() || !engine.Negotiate(image.size(), count) || !engine.Erase()) return;
    if (!UploadRecords(engine, image, count) || !InternalUpdate(engine)) return;

    // The reader reboots, so the port is closed first and then reopened with up to six tries after
    // the pause.
    engine.Port().Close();
    engine.ShowLogNoEnd("Waiting for reboot of Reader...");
    nlos::SleepMs(kRebootPauseMs);
    if (!engine.Port().ReopenTries(kReopenTries)) {
        engine.ShowLog("... timed out.");
        host.SetLastError(NLDM_FWUPD_ERR_RECONNECT);
        return;
    }
    engine.SetPortTimeoutText(kReconnectedTimeout);
    engine.ShowLog("reconnected successful");
    nlos::SleepMs(kAfterReconnectMs);

    NLDM_ARLReaderModule& reader = host.Reader();
    const int reset = nldm::HostProtocol().NLARL_0x8C_ResetConfiguration(
        reader.GetReaderHnd(), reader.GetBusAddress(), kResetDevice, kResetBlocks, kResetLayout, 0, 0);
    // A failed configuration reset is only logged and does not fail the update.
    engine.ShowLog(reset == 0 ? std::string("Barcode engine configuration reset")
                              : FormatText("Error %d on reset barcode engine configuration", reset));
    nlos::SleepMs(kAfterConfigurationResetMs);
    ReadBackBarcodeState(engine);
    // The run reports 0 only when no step raised the error flag.
    if (!host.ErrorFlag()) host.SetLastError(0);
}

// The descriptor gives the texts and failure patterns for the activate and erase steps;
// BarcodeFlow calls those steps itself.
FlashProcedure MakeBarcode() {
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_BC;
    p.target = NLDM_FWUPD_TARGET_BARCODE;
    p.packetLimit = kBarcodePacketLimit;
    p.activate.text = "1. Step: Activate File Upload...";
    p.activate.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.erase.text = "2. Step: Delete Flash...";
    p.erase.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.flow = &BarcodeFlow;
    return p;
}

}  // namespace

NLDM_FwUpdVersion InstalledBarcodeVersion(const unsigned char* section, int sectionLength,
                                          const NLDM_FwUpdVersion& readerFirmware) {
    NLDM_FwUpdVersion installed;
    int major = -1, minor = -1, patch = -1;
    // The reader firmware carries the release rank, so 1.98.x reads the text form and 1.99.0 reads
    // the numbers.
    if (readerFirmware < NLDM_FwUpdVersion(kNumbersFromMajor, kNumbersFromMinor, 0, "")) {
        if (!ReadVersionText(SectionText(section, sectionLength, kVersionByte), major, minor, patch)) return installed;
    } else {
        // The offset byte is added to kVersionByte. For example, an offset of 2 puts the words at
        // bytes 6..11 and needs a section of at least 12 bytes. A section of 3 bytes or fewer
        // pushes the start past its end, so nothing is read.
        const int at = kVersionByte + (sectionLength > kOffsetByte ? section[kOffsetByte] : sectionLength);
        if (at + 2 * kVersionWords > sectionLength) return installed;
        // Each number is a big-endian 16-bit word.
        major = section[at] << 8 | section[at + 1];
        minor = section[at + 2] << 8 | section[at + 3];
        patch = section[at + 4] << 8 | section[at + 5];
    }
    installed.major = major;
    installed.minor = minor;
    installed.patch = patch;
    return installed;
}

const FlashProcedure& BarcodeProcedure() {
    // The descriptor is built once, on the first call.
    static const FlashProcedure procedure = MakeBarcode();
    return procedure;
}

void UpdateBC_Palmo_compact_vK(FwUpdFlashHost& host) { RunFlashProcedure(host, BarcodeProcedure()); }

}  // namespace nlfl
