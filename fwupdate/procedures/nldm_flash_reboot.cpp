// The reader's reboot after an update, as the flash-loader engine waits for
// it: closing the port, polling or reconnecting per port type within a
// deadline, the re-login.
#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_engine.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/nldm_key_login.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Port "Timeout" of the serial reboot poll.
constexpr char kRebootPollTimeout[] = "1000";
// Version value 3.0.0 (its reboot takes longer).
constexpr std::uint32_t kVersion300 = 0x030000;

}  // namespace

// --- the reboot wait ---

bool FlashEngine::WantsRebootWait() {
    switch (procedure_.reboot.when) {
    case FlashWaitWhen::Never: return false;
    case FlashWaitWhen::OnFlag: return host_.WaitForRebootFlag();
    case FlashWaitWhen::Always: return true;
    }
    return false;
}

bool FlashEngine::RebootWait(const FlashRebootWait& wait) {
    NLDM_ARLReaderModule& reader = host_.Reader();
    const int port = port_.Kind();
    // What the wait does with this port: close it first, then poll it or
    // open it again.
    const bool close = (port == NLDM_PORT_TCP && wait.closeTcp) || (port == NLDM_PORT_USB && wait.closeUsb);
    const bool poll = port == NLDM_PORT_SERIAL && wait.pollSerial;
    const bool reopen = (port == NLDM_PORT_TCP && wait.reconnectTcp) || (port == NLDM_PORT_USB && wait.reopenUsb);
    if (close) port_.Close();
    if (wait.internalUpdateMs > 0) {
        ShowLogNoEnd("Waiting for end of internal Update...");
        nlos::SleepMs(wait.internalUpdateMs);
        ShowLog("OK");
    }

    // The window asks the user for what the reader needs to come back; it
    // goes when the wait ends. It comes first so that a console line of it
    // does not break the line of the wait's text and its outcome.
    std::unique_ptr<nlos::InfoWindow> window;
    if (wait.infoWindow != nullptr) window = host_.ShowInfo(wait.infoWindow->caption, wait.infoWindow->text);
    Text(wait.text);
    Show(wait.textLineEnd);
    Log(wait.textLineEnd);
    const unsigned seconds =
        wait.secondsAfter300 != 0 && versionValue_ == kVersion300 ? wait.secondsAfter300 : wait.seconds;
    if (wait.announceSeconds) ShowLog(FormatText("Reboot can take up to %u seconds", seconds));
    const std::int64_t deadline = nlos::WallSeconds() + seconds;
    nlos::SleepMs(wait.pauseMs);

    bool back = true;
    if (poll) {
        SetPortTimeoutText(kRebootPollTimeout);
        // A reader that demands a login answers its baud-rate probe with
        // 0x19: it is back, and is logged in again below.
        back = RetryUntil(deadline, [&] {
            const int status = reader.SendProtocol(NLDM_CMD_GET_BAUD);
            return status == NLDM_STATUS_OK || status == NLDM_STATUS_AUTH_REQUIRED;
        });
    } else if (reopen) {
        back = port_.ReopenUntil(deadline);
    }
    window.reset();
    if (!back) {
        ShowLog(wait.failText != nullptr ? std::string(wait.failText)
                                         : FormatText("failed after %us elapsed.", seconds));
        Fail(port == NLDM_PORT_USB ? NLDM_FWUPD_ERR_ENUMERATION : NLDM_FWUPD_ERR_RECONNECT);
        return true;
    }
    nlos::SleepMs(wait.pauseAfterMs);
    // The reader rebooted and has forgotten any login, whether or not its
    // port had to be opened again: with a key given, it is logged in again
    // before the next frame.
    if (!Relogin()) return false;
    ShowLog("reconnected successful");
    return true;
}

bool FlashEngine::Relogin() {
    if (!host_.KeyGiven()) return true;
    const std::string& key = host_.Key();
    const int keyType = host_.KeyType();
    std::string failure;
    if (!nlfl::KeyMatchesType(key, keyType)) {
        // Never send a key of the wrong size: refused before anything goes
        // out, and the key itself is not named.
        failure = "failed (the login key does not match its key type)";
    } else {
        const int result = NLDM_LoginWithKey(host_.Reader(), keyType, key);
        if (result == 0) return true;
        failure = FormatText("failed (error code = %d - %s)", result, ReaderErrorText(result).c_str());
    }
    RestoreTimeout();
    Text(failure);
    Log();
    Show();
    // The reader is back but not opened for us: the procedure failed.
    Fail(NLDM_FWUPD_ERR_RECONNECT);
    return false;
}
