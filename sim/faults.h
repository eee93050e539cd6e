// Faults the simulated reader injects on request.
//
// A rule acts on the frames it matches. Written as text (command line,
// description file):  ACTION[:ARG][@MATCH]
//   actions  drop                  the request is lost: not handled, no reply
//            corrupt               handled, the reply's checksum is broken
//            delay:MS              handled, the reply comes MS later
//            status:HH[+DATA]      not handled, answered with status HH (and data)
//            short:N               handled, the reply keeps only N data bytes
//            disconnect            the connection is closed (serial: no reply)
//            hangup                the connection is closed; a serial line goes dead
//                                  for good (nothing more is heard on it)
//            garbage:HEX           these bytes go out before the reply
//            mute                  handled, but the reply is lost on its way back
//            noise[:HEX]           handled, but bytes that are no frame go out instead
//                                  of the reply (default 3F 23 7F 7E)
//   match    frame=N  cmd=HH  target=HH  sub=HH  pn=N  mode=HH   (all given must hold)
//            pkg=N   an upload's place in its transfer (1 = the first package
//                    after the activate, whatever its package number)
//            attempt=N   the target's N-th activate, and the frames after it
//            nth=N   the first matching frame to act on (default 1)
//            times=N|all   how many matching frames from there (default 1)
// Example:  status:18+07@cmd=0F,target=03,sub=03,pn=2
//           drop@cmd=0F,sub=03,pkg=3,attempt=1      (the third package of the first transfer)
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/kermit_receiver.h"
#include "sim/wire.h"

namespace nlsim {

struct FrameMatch {
    int frame = 0;  // 1-based index of the received frame; 0 = any
    int command = -1;
    int target = -1;
    int sub = -1;
    int number = -1;
    int mode = -1;
    int package = -1;
    int attempt = -1;
    int nth = 1;
    int times = 1;  // -1 = every one
};

enum class FaultAction { Drop, Corrupt, Delay, Status, Short, Disconnect, Garbage, Mute, Noise, Hangup };

struct FaultRule {
    FrameMatch match;
    FaultAction action = FaultAction::Drop;
    std::uint32_t delayMs = 0;
    std::uint8_t status = 0;
    Bytes data;              // status data, or garbage bytes
    std::size_t length = 0;  // short replies
    int seen = 0;            // matching frames so far
};

// Fields of a received frame that rules match on.
struct FrameFacts {
    std::size_t index = 0;
    int command = -1;
    int target = -1;
    int sub = -1;
    int number = -1;
    int mode = -1;
    int package = -1;
    int attempt = -1;
};

// Faults of the RFC bootloader's terminal. Blocks count from 1 in each
// transfer; counts of -1 mean every time. The cancel and the garbage act
// once, in the first transfer that reaches their block.
struct BootTerminalFaults {
    bool silent = false;     // no banner, no prompt: nothing is answered
    bool noEcho = false;     // typed characters are not echoed
    int flashAllErrors = 0;  // FLASHALLs answered with an "ERROR" text
    int noC = 0;             // FLASHALLs whose receiver never asks with 'C'
    int nakBlock = 0;        // this block is answered NAK nakCount times
    int nakCount = 0;
    int cancelBlock = 0;  // this block is answered CAN CAN and cancelText, once
    std::string cancelText = "\r\nTransfer aborted\r\n>";
    bool cancelAfterNak = false;  // the cancel comes as NAK CAN CAN
    int garbageBlock = 0;         // this block is answered with bytes that are no handshake, once
    int dropBlock = 0;            // the line drops when this block arrives
    int muteBlock = 0;            // this block is taken but its ACK is lost, once
};

struct FaultPlan {
    std::vector<FaultRule> rules;
    Bytes garbageBeforeReplies;  // before every reply
    int updateFlashBusy = 0;     // busy replies of update flash (-1 forever)
    int internalBusy = 0;        // busy replies of a start internal update (-1 forever)
    bool rebootNeverReturns = false;
    bool startNeverBack = false;  // a port the flash-loader start restarts stays away
    bool usbNeverBack = false;    // after the first restart the USB device stays away
    bool loginRefused = false;    // even the right key is refused
    BootTerminalFaults terminal;
    // The WLAN module's answer to the N-th Kermit packet of a transfer.
    std::map<int, KermitFault> kermitFaults;

    // Rules that act on this frame, in rule order (counts them as seen).
    std::vector<const FaultRule*> Match(const FrameFacts& facts);
};

// Parses one rule; nullopt with a reason in *error.
std::optional<FaultRule> ParseFaultRule(const std::string& text, std::string* error);

// Parses a busy count: a number or "forever" (-1).
std::optional<int> ParseBusyCount(const std::string& text);

}  // namespace nlsim
