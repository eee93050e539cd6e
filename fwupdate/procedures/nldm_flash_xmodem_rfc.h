// The RFC update over the bootloader terminal: after the flash-loader start
// (0x55) the RFC's bootloader speaks raw bytes on the reader's serial line
// or USB channel. The procedure wakes its terminal, types "FLASHALL", sends
// the image as XModem-CRC blocks, ends the transfer, types "RESET", resets
// the reader and waits for it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "fwupdate/procedures/nldm_flash_engine.h"
#include "fwupdate/procedures/nldm_xmodem.h"

namespace nlfl {

// Results of SendXModemBlock.
enum : int {
    kXModemBlockTaken = 0,
    kXModemStop = -1,
    // The terminal dialogue starts again: after a port error or an answer
    // that is no handshake, and after the receiver cancelled.
    kXModemRestart = -2,
    kXModemRestartAfterCancel = -3,
};

class XModemRfcUpdate {
public:
    explicit XModemRfcUpdate(FwUpdFlashHost& host);

    // The whole procedure; its outcome is the module's last error and error
    // flag.
    void Run();

    // One raw exchange on the reader's port: data out, the answer into
    // reply (kRawBufferSize bytes, zero-filled by the caller). timeout is
    // the serial port's "Timeout" for this exchange (ms as text). False when
    // the port library reported an error (a silent line included).
    bool TransceiveRaw(const std::uint8_t* data, int length, std::uint8_t* reply, const char* timeout);
    // Sends the block of the current package number and handles its
    // answer: kXModemBlockTaken, kXModemStop or a restart.
    int SendXModemBlock(std::span<const std::uint8_t> image);

    static constexpr int kRawBufferSize = 256;

private:
    enum class DialogueEnd { Transferred, Stopped, Ended };
    enum class BlocksEnd { Done, Stopped, Restart };

    bool Silent();
    bool Wizard();
    bool AskYesNo(const std::string& text);
    void TellOk(const std::string& text);
    // The procedure failed with code; a later failure keeps the first code.
    void Fail(int code);

    // --- raw traffic of the port ---
    // Writes a text without its end.
    int Write(const char* text);
    void ClearBuffer();
    // What arrived as text: the first count bytes up to a zero byte.
    std::string BufferText(int count, int from = 0) const;
    // A terminal command (FLASHALL, RESET) without its CR; false when the
    // port failed or a character was not answered within timeout.
    bool TypeCommand(const char* command, const char* timeout);
    void SendCr();
    // "CAN" typed count times, 200 ms apart.
    void SendCanTexts(int count);

    // --- the port's settings ---
    // False, with the refusal, on a port the terminal cannot be reached
    // through (TCP/IP).
    bool PortServed();
    void SetUpPort();
    void RestorePort();

    // --- the steps ---
    bool StartFlashLoader();
    DialogueEnd Dialogue();
    bool WakeTerminal();
    bool SendFlashAll();
    bool RestartAfterFlashAllFailure();
    bool WaitForC();
    bool RestartAfterNoC();
    BlocksEnd SendBlocks();
    bool AskCancel();
    int ReceiverCancelled(int result);
    int UnexpectedAnswer(int result);
    // Reads what else the terminal says (at most 11 reads while bytes come)
    // into the buffer from keep on; the text that came.
    std::string ReadMoreText(int keep, const char* timeout);
    bool SendEot();
    void SendCancel();
    void FlashWait();
    bool SendReset();
    void ResetReader();
    void WaitForReboot();
    void NotifyRestart(const char* text);

    FwUpdFlashHost& host_;
    FlashEngine engine_;
    std::span<const std::uint8_t> image_;
    // The kind of the port the update started on (NLDM_PORT_*).
    int kind_ = 0;
    int packageNumber_ = 0;
    int packageCount_ = 0;
    std::uint8_t buffer_[kRawBufferSize] = {};
    int lastResult_ = 0;
    int failedReads_ = 0;
    bool autoRestarted_ = false;
    bool userCancelled_ = false;
    bool failed_ = false;
    // The port's settings before the terminal's, given back at the end.
    FlashPort::Settings saved_;
};

// Every reader type whose RFC has no flash-loader procedure of its own.
void UpdateRFC_XModem(FwUpdFlashHost& host);

}  // namespace nlfl
