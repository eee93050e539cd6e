/*
 * Builds fixed FlashProcedure descriptions for ACC, FPGA and keyboard controller updates. Each one
 * is a table of target, packet limits, step texts, failure patterns and reboot rules, and the
 * matching Update function hands it to RunFlashProcedure. Variants copy a base and override
 * fields: the plain ACC table underlies the W620-1 ACC table, which in turn underlies the
 * per-partition one. Each table is built once on first use and shared by reference. The one code
 * hook is ResetRfcAndWait, set as afterReset of the W620-2 FPGA procedure; it restarts the
 * reader's CPU and waits for it to answer again.
 */
#include "fwupdate/procedures/nldm_flash_procedures.h"

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"

namespace nlfl {

namespace {

// ACC and FPGA flash loaders take at most this much in one package on a
// serial port; the keyboard controller's loader never more than 256.
constexpr int kSerialClamp = 1024;
// Used for both packetLimit and serialClamp of the keyboard procedure, so its packages stay within
// 256 bytes on a serial port as well.
constexpr int kKeyboardPacketLimit = 256;
// Reboot waits.
constexpr unsigned kRebootSeconds = 60;
// Given as reboot.secondsAfter300 to the ACC-partitions and W620-1 FPGA procedures; the others
// keep only the 60 s wait.
constexpr unsigned kRebootSecondsAfter300 = 180;
// Pauses in ms for the reboot wait: 5000 for plain ACC, 10000 for the W620-1 ACC variants, and
// 5000 for the W620-1 FPGA.
constexpr unsigned kAccRebootPauseMs = 5000;
constexpr unsigned kW620_1RebootPauseMs = 10000;
constexpr unsigned kFpgaW620_1RebootPauseMs = 5000;
// The FPGA of the W620-2 family: after the CPU reset the reader is polled
// with reader information mode 0x00 for this long.
constexpr unsigned kCpuResetWaitSeconds = 30;
constexpr unsigned kCpuResetPauseMs = 1000;
// Given as text because port timeouts are set as parameter strings.
constexpr char kCpuResetPollTimeout[] = "1000";

constexpr char kActivateText[] = "1. Step: Activate File Upload...";
// The %d takes the count of bytes received; both FPGA procedures use this as their reset step's
// short-reply text.
constexpr char kTooLessReceive[] = "failed: too less receive chars (%d)";

// The base ACC table: the RF is turned off, the port timeout is restored after the reset, and the
// reboot wait runs only on a flag, for 60 s with a 5 s pause.
FlashProcedure MakeAcc() {
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_ACC;
    p.target = NLDM_FWUPD_TARGET_ACC;
    p.serialClamp = kSerialClamp;
    p.titleFormat = "Firmware Update of ACC from V%d.%d.%d to V%s";
    p.titleSection = NLDM_RDINFO_ACC_FIRMWARE;
    p.rfOff = true;
    p.activate.text = kActivateText;
    p.upload.text = "2. Step: Upload Data...";
    p.updateFlash.text = "3. Step: Update Flash...";
    p.reset.text = "4. Step: Reset ACC...";
    p.reset.failedLine = false;
    p.restoreTimeoutAfterReset = true;
    p.reboot.when = FlashWaitWhen::OnFlag;
    p.reboot.seconds = kRebootSeconds;
    p.reboot.pauseMs = kAccRebootPauseMs;
    return p;
}

// The W620-1 family: the ACC resets only when the item asks for it, and the
// reader is opened again on every port and logged in after its reboot.
FlashProcedure MakeAccW620_1() {
    // Copies the base, so the RF setting, step texts, 60 s wait and flag rule carry over; only the
    // listed fields change.
    FlashProcedure p = MakeAcc();
    p.titleFormat = "Firmware Update of ACC from V%02d.%02d.%02d to V%s";
    p.readDeviceId = true;
    p.resetRule = FlashResetRule::WithAccReset;
    p.restoreTimeoutAfterReset = false;
    p.reboot.closeUsb = true;
    p.reboot.reopenUsb = true;
    p.reboot.pauseMs = kW620_1RebootPauseMs;
    return p;
}

// Built on the W620-1 table, so the ACC-reset rule, USB close and reopen, and the 10 s pause carry
// over. Only the first three step texts and the upload package text get the tab indent.
FlashProcedure MakeAccPartitionsW620_1() {
    FlashProcedure p = MakeAccW620_1();
    p.itemChoice = FlashItemChoice::SingleOrBank;
    p.perPartition = true;
    p.lineIndent = "\t";
    p.activate.text = "\t1. Step: Activate File Upload...";
    p.upload.text = "\t2. Step: Upload Data...";
    p.upload.packageText = "\tUpload Package %d...";
    p.updateFlash.text = "\t3. Step: Update Flash...";
    p.reboot.textLineEnd = true;
    p.reboot.announceSeconds = true;
    p.reboot.secondsAfter300 = kRebootSecondsAfter300;
    p.reboot.versionSource = FlashVersionSource::ItemVersion;
    return p;
}

// CPU reset of the reader after the FPGA's reset, then reader information
// mode 0x00 until the reader answers, then a new TCP/IP connection and the
// login when a key is given.
bool ResetRfcAndWait(FlashEngine& engine, const NLDM_FwUpdItem& item) {
    // An item that does not ask for an RFC reset counts as success, with no reset and no wait.
    if (!item.rfcReset) return true;
    FwUpdFlashHost& host = engine.Host();
    NLDM_ARLReaderModule& reader = host.Reader();
    engine.ShowLogNoEnd("5. Step: Reset RFC...");
    const int result = reader.SendProtocol(NLDM_CMD_CPU_RESET);
    // A negative result is the failure. The port timeout is restored before the error is recorded
    // and logged with the host's text for the code.
    if (result < 0) {
        engine.RestoreTimeout();
        engine.Fail(NLDM_FWUPD_ERR_RESET);
        engine.ShowLog("failed");
        engine.Text(host.ErrorText(result));
        engine.Log();
        return false;
    }
    engine.ShowLog("OK");

    engine.ShowLogNoEnd("Waiting for reboot of Reader...");
    // Each reader-information poll then runs under the 1000 ms port timeout.
    engine.SetPortTimeoutText(kCpuResetPollTimeout);
    // The 30 s window starts before the 1 s pause, so the pause counts against it.
    const std::int64_t deadline = nlos::WallSeconds() + kCpuResetWaitSeconds;
    nlos::SleepMs(kCpuResetPauseMs);
    const auto failed = [&] {
        engine.ShowLog("failed after 30s elapsed.");
        engine.Fail(NLDM_FWUPD_ERR_RECONNECT);
    };
    // The mode field is set again before every send, so each attempt asks for the RFC firmware
    // section.
    const bool answered = engine.RetryUntil(deadline, [&] {
        reader.SetData(NLDM_FIELD_READER_INFO_MODE, static_cast<unsigned char>(NLDM_RDINFO_RFC_FIRMWARE));
        return reader.SendProtocol(NLDM_CMD_READER_INFO) >= 0;
    });
    // A missed answer records the reconnect error but does not return; the TCP/IP reopen and the
    // deadline check below still run.
    if (!answered) failed();
    // A TCP/IP reader drops its connection when it restarts.
    if (engine.Port().Kind() == NLDM_PORT_TCP) {
        // Close records the TCP/IP kind, so ReopenUntil connects to the host's address and port
        // within the same 30 s deadline.
        engine.Port().Close();
        if (!engine.Port().ReopenUntil(deadline)) failed();
    }
    // The login runs only while still inside the window. Example: if the reader answers after 12
    // s, it is logged in again; past 30 s, the function returns true and only the recorded
    // reconnect error remains.
    if (nlos::WallSeconds() <= deadline) {
        // Back after its reboot: logged in again before the next frame.
        if (!engine.Relogin()) return false;
        engine.ShowLog("reconnected successful");
    }
    return true;
}

// The W620-2 FPGA has no update-flash step; its activate, erase and reset steps show the error
// text after the status, and the RFC reset and wait follow the target reset.
FlashProcedure MakeFpgaW620_2() {
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_FPGA;
    p.target = NLDM_FWUPD_TARGET_FPGA;
    p.serialClamp = kSerialClamp;
    p.titleFormat = "Firmware Update of FPGA from V%d.%d.%d to V%s";
    p.titleSection = NLDM_RDINFO_FPGA_FIRMWARE;
    p.activate.text = kActivateText;
    p.activate.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.erase.text = "2. Step: Delete target memory...";
    p.erase.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.upload.text = "3. Step: Upload data...";
    p.reset.text = "4. Step: Reset target memory...";
    p.reset.shortText = kTooLessReceive;
    p.reset.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.afterReset = &ResetRfcAndWait;
    return p;
}

// The W620-1 family's FPGA sits behind its RFC: the image is flashed, the
// target reset even when flashing failed, and the reader always restarts.
FlashProcedure MakeFpgaW620_1() {
    // Built from scratch rather than from the W620-2 table. It always waits for a reboot, takes
    // the version for the wait from the file's ACC item, and checks the update through the
    // configuration block.
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_FPGA;
    p.target = NLDM_FWUPD_TARGET_FPGA;
    p.serialClamp = kSerialClamp;
    p.titleFormat = "Firmware Update of RFC/FPGA from V%02d.%02d.%02d to V%s";
    p.titleSection = NLDM_RDINFO_RFC_FIRMWARE;
    p.readDeviceId = true;
    p.activate.text = kActivateText;
    p.erase.text = "2. Step: Delete target memory...";
    p.upload.text = "3. Step: Upload data...";
    p.updateFlash.text = "4. Step: Update Flash...";
    p.updateFlash.failureGoesOn = true;
    p.reset.text = "5. Step: Reset target memory...";
    p.reset.shortText = kTooLessReceive;
    p.reboot.when = FlashWaitWhen::Always;
    p.reboot.closeUsb = true;
    p.reboot.reopenUsb = true;
    p.reboot.textLineEnd = true;
    p.reboot.announceSeconds = true;
    p.reboot.seconds = kRebootSeconds;
    p.reboot.secondsAfter300 = kRebootSecondsAfter300;
    p.reboot.versionSource = FlashVersionSource::FileAccItem;
    p.reboot.pauseMs = kFpgaW620_1RebootPauseMs;
    p.updateCheck = FlashUpdateCheck::ConfBlock;
    return p;
}

// The keyboard title uses the two-part version form; the reset reads a long reply, and both the
// upload and reset failures print the status byte with an error code.
FlashProcedure MakeKeyboardSfd35() {
    FlashProcedure p;
    p.controllerCode = NLDM_CTRL_KB;
    p.target = NLDM_FWUPD_TARGET_KB;
    p.packetLimit = kKeyboardPacketLimit;
    p.serialClamp = kKeyboardPacketLimit;
    p.titleFormat = "Firmware Update of Keyboard Controller from V%d.%d to V%d.%d";
    p.titleSection = NLDM_RDINFO_KEYBOARD;
    p.titleForm = FlashTitleForm::Keyboard;
    p.activate.text = kActivateText;
    p.activate.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.erase.text = "2. Step: Delete Flash...";
    p.erase.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.upload.text = "3. Step: Upload and flash Data...";
    p.upload.failureShownFirst = true;
    p.upload.errorCodeText = "failed (status byte = 0x%02X, keyboard controller error code = %d)";
    p.reset.text = "4. Step: Reset keyboard controller...";
    p.reset.replySize = kLongReplySize;
    p.reset.errorTextAfterShort = true;
    p.reset.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.reset.errorCodeText = "failed (status byte = 0x%02X, bootloader error code = %d)";
    return p;
}

}  // namespace

// A function-local static is built on the first call, and its initialization is thread-safe in
// C++11 and later; the reference stays valid for the program's lifetime.
const FlashProcedure& AccProcedure() {
    static const FlashProcedure procedure = MakeAcc();
    return procedure;
}

const FlashProcedure& AccW620_1Procedure() {
    static const FlashProcedure procedure = MakeAccW620_1();
    return procedure;
}

const FlashProcedure& AccPartitionsW620_1Procedure() {
    static const FlashProcedure procedure = MakeAccPartitionsW620_1();
    return procedure;
}

const FlashProcedure& FpgaW620_2Procedure() {
    static const FlashProcedure procedure = MakeFpgaW620_2();
    return procedure;
}

const FlashProcedure& FpgaW620_1Procedure() {
    static const FlashProcedure procedure = MakeFpgaW620_1();
    return procedure;
}

const FlashProcedure& KeyboardSfd35Procedure() {
    static const FlashProcedure procedure = MakeKeyboardSfd35();
    return procedure;
}

// Each entry point runs the shared description that matches its controller and reader family.
void UpdateACC(FwUpdFlashHost& host) { RunFlashProcedure(host, AccProcedure()); }
void UpdateACC_ARL_W620_1(FwUpdFlashHost& host) { RunFlashProcedure(host, AccW620_1Procedure()); }
void UpdateACCPartitions_ARL_W620_1(FwUpdFlashHost& host) { RunFlashProcedure(host, AccPartitionsW620_1Procedure()); }
void UpdateFPGA_ARL_W620_2(FwUpdFlashHost& host) { RunFlashProcedure(host, FpgaW620_2Procedure()); }
void UpdateFPGA_ARL_W620_1(FwUpdFlashHost& host) { RunFlashProcedure(host, FpgaW620_1Procedure()); }
void UpdateKB_SFD35(FwUpdFlashHost& host) { RunFlashProcedure(host, KeyboardSfd35Procedure()); }

}  // namespace nlfl
