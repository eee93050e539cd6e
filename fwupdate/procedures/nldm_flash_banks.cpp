#include "fwupdate/procedures/nldm_flash_banks.h"

#include "fwupdate/procedures/nldm_flash_rfc.h"

namespace nlfl {

namespace {

// Packages both loaders take at most.
constexpr int kBankPacketLimit = 4000;
// The W410 family allows half as long again as its loader announces.
constexpr int kW410TimeoutPercent = 150;
// The reconnection after the flash-loader start: a pause before it, and
// one after it before the activate step.
constexpr unsigned kW410StartPauseMs = 3000;
constexpr unsigned kW410AfterStartMs = 5000;
// A failed transfer is repeated after this pause.
constexpr unsigned kW410RetryPauseMs = 5000;
// The reboot wait.
constexpr unsigned kW410RebootSeconds = 60;
constexpr unsigned kW410RebootPauseMs = 5000;

// The RFC of the W410 family: one item as a whole (the 10- or 11-byte
// activate), or the item of the bank the run asks for (the 7-byte activate).
FlashProcedure MakeRfcW410() {
    FlashProcedure p = RfcFlashLoaderBase();
    p.packetLimit = kBankPacketLimit;
    p.itemChoice = FlashItemChoice::Bank;
    p.bankTitleFormat = "Firmware Update of RFC (Bank %u) to V%s";
    p.start.reconnect = TimedReconnect(kW410StartPauseMs, true);
    p.start.reconnect.afterPauseMs = kW410AfterStartMs;
    p.activateForm = FlashActivateForm::RevisionAssembly;
    p.bankActivateForm = FlashActivateForm::Bank;
    p.maxTimeoutPercent = kW410TimeoutPercent;
    p.upload.numberPackages = true;
    p.upload.retryPauseMs = kW410RetryPauseMs;
    p.reboot.seconds = kW410RebootSeconds;
    p.reboot.pauseMs = kW410RebootPauseMs;
    p.updateCheck = FlashUpdateCheck::ConfBlock;
    return p;
}

// A firmware bank of the module reader: its loader needs no start, writes
// the bank as the last package arrives, and the reader goes on running.
FlashProcedure MakeBankQdsC2() {
    FlashProcedure p;
    p.target = NLDM_FWUPD_TARGET_RFC;
    p.packetLimit = kBankPacketLimit;
    p.itemChoice = FlashItemChoice::BankCode;
    p.titleFormat = "Firmware Update of QDS.C2 (Bank %d) to V%s";
    p.titleForm = FlashTitleForm::SubType;
    p.activate.text = "1. Step: Activate File Upload...";
    p.activate.statusPattern = FlashFailurePattern::ErrorTextAfter;
    p.activateForm = FlashActivateForm::ModuleBank;
    p.upload.text = "2. Step: Upload and flash Data...";
    p.upload.failureShownFirst = true;
    p.upload.errorCodeText = RfcFlashLoaderBase().upload.errorCodeText;
    return p;
}

}  // namespace

const FlashProcedure& RfcW410Procedure() {
    static const FlashProcedure procedure = MakeRfcW410();
    return procedure;
}

const FlashProcedure& BankQdsC2Procedure() {
    static const FlashProcedure procedure = MakeBankQdsC2();
    return procedure;
}

void UpdateRFC_ARL_W410(FwUpdFlashHost& host) { RunFlashProcedure(host, RfcW410Procedure()); }
void UpdateBank_QDS_C2(FwUpdFlashHost& host) { RunFlashProcedure(host, BankQdsC2Procedure()); }

}  // namespace nlfl
