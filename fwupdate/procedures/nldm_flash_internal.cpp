// The start of a target's internal update: modules that flash themselves
// after their upload (a WLAN module, a barcode engine) answer busy while
// they copy the image, and the frame is sent again until they are done.
#include <algorithm>

#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/procedures/nldm_flash_engine.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_host_protocol.h"

namespace {

// Status of a module that is still copying its image.
constexpr unsigned kInternalBusyStatus = 0xFF;
// Pause between two busy replies.
constexpr unsigned kInternalBusyPauseMs = 5000;
// The busy replies end the step after this long, as every busy loop does.
constexpr unsigned kBusyCapSeconds = 600;
constexpr int kInternalBusyPolls = static_cast<int>(kBusyCapSeconds * 1000 / kInternalBusyPauseMs);
// Diagnostic mode of the reader's internal errors.
constexpr unsigned char kDiagInternalErrors = 0x04;

}  // namespace

int FlashEngine::StartInternalUpdate(std::uint8_t sub) {
    int busy = 0;
    for (;;) {
        const int result = SendSimple(sub, nlfl::kLongReplySize);
        if (result < nlfl::kMinStatusReply || reply_[nlfl::kReplyStatusPos] != kInternalBusyStatus) return result;
        ShowLog("busy");
        if (++busy == kInternalBusyPolls) {
            // A module that never finishes would hold the update for ever.
            // The member says that the step failed.
            ShowLog(FormatText("still busy after %d polls", busy));
            return result;
        }
        nlos::SleepMs(kInternalBusyPauseMs);
    }
}

bool FlashEngine::InternalUpdateDone(int result) {
    if (result < 0) {
        ShowLog("failed");
    } else if (result < nlfl::kMinStatusReply) {
        Text(FormatText("failed: too less chars received (%d)", result));
        Show();
        message_ += nlfl::ByteDump(reply_.data(), result);
        Log();
    } else {
        if (reply_[nlfl::kReplyStatusPos] != 0) return false;
        ShowLog("OK");
        return true;
    }
    host_.SetErrorFlag();
    return false;
}

int FlashEngine::ReadModuleState(unsigned char mode, unsigned char* info, unsigned char* diag) {
    std::fill_n(info, kModuleStateSize, 0);
    std::fill_n(diag, kModuleStateSize, 0);
    NLDM_ARLReaderModule& reader = host_.Reader();
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    const int result = library.NLARL_0x66_ReaderInfo(reader.GetReaderHnd(), reader.GetBusAddress(), mode, info, 0);
    if (result != 0) return result;
    return library.NLARL_0x6E_RdDiag(reader.GetReaderHnd(), reader.GetBusAddress(), kDiagInternalErrors, diag);
}
