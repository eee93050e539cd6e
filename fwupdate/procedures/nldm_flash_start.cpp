// The flash-loader start (host command 0x55) and the reconnection that
// readers need after it: the reader restarts into its flash loader and, by
// its family, leaves the USB bus or drops its TCP/IP connection for a while.
#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_engine.h"
#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_status.h"

namespace {

// The flash loader also answers its start with 0x10.
constexpr int kStartedWithEepromStatus = NLDM_STATUS_EEPROM_ERROR;

}  // namespace

bool FlashEngine::StartFlashLoader(const FlashStartStep& step) {
    ShowLogNoEnd(step.text);
    const int result = host_.Reader().SendProtocol(NLDM_CMD_START_FLASH_LOADER);
    if (result != NLDM_STATUS_OK && result != kStartedWithEepromStatus) {
        ShowLog("failed");
        Text(host_.ErrorText(result));
        Log();
        Fail(NLDM_FWUPD_ERR_ACTIVATE_UPLOAD);
        return false;
    }
    ShowLog("OK");
    return ReconnectAfterStart(step.reconnect);
}

bool FlashEngine::ReconnectAfterStart(const FlashReconnect& reconnect) {
    const int port = port_.Kind();
    const bool tcp = port == NLDM_PORT_TCP && reconnect.reconnectTcp;
    const bool usb = port == NLDM_PORT_USB && reconnect.reopenUsb;
    if (tcp || usb) {
        port_.Close();
        ShowLogNoEnd(usb ? "Waiting for new enumeration of Reader..." : "Waiting for reconnection to Reader...");
    }

    // A failure gives the saved port timeout back and ends the procedure.
    const auto fail = [&](unsigned seconds) {
        RestoreTimeout();
        ShowLog(FormatText("failed after %us elapsed.", seconds));
        Fail(usb ? NLDM_FWUPD_ERR_ENUMERATION : NLDM_FWUPD_ERR_RECONNECT);
        return false;
    };
    if (usb && reconnect.usbTries > 0) {
        // A fixed number of tries, each a pause and an open.
        if (!port_.ReopenTries(reconnect.usbTries)) return fail(static_cast<unsigned>(reconnect.usbTries));
        if (!Relogin()) return false;
        ShowLog("OK");
    } else {
        nlos::SleepMs(reconnect.pauseMs);
        if (reconnect.pollTimeoutMs > 0) SetPortTimeout(reconnect.pollTimeoutMs);
        const std::int64_t deadline = nlos::WallSeconds() + reconnect.seconds;
        if (usb || tcp) {
            if (!port_.ReopenUntil(deadline)) return fail(reconnect.seconds);
            // A new connection is not logged in: with a key the reader is
            // opened again before its loader is spoken to.
            if (!Relogin()) return false;
            ShowLog("OK");
        }
    }
    if (reconnect.activateTimeoutMs > 0) {
        // Kept for the activate step, whose every outcome gives the saved
        // timeout back (or replaces it with the flash loader's).
        SetPortTimeout(reconnect.activateTimeoutMs);
    } else {
        RestoreTimeout();
    }
    nlos::SleepMs(reconnect.afterPauseMs);
    return true;
}
