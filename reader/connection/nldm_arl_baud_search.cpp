// The search for the baud rate and frame of a serial port.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_port_functions.h"
#include "reader/protocol/nldm_status.h"

namespace {

using nldm::PortFunction;

// The longest probe wait the search takes, in ms.
constexpr unsigned int kTimeoutMax = 99999;
// Tried in this order: each frame with every baud rate.
constexpr const char* kFrames[] = {"8E1", "8N1", "8O1"};
constexpr const char* kBauds[] = {"921600", "460800", "230400", "115200", "57600", "38400", "19200", "9600", "4800"};
// Frame modes: 0 the current protocol frame, then the other; 1 standard;
// 2 advanced; 3 both at every setting (one pass).
constexpr int kFrameModeCurrent = 0;
constexpr int kFrameModeStandard = 1;
constexpr int kFrameModeAdvanced = 2;
constexpr int kFrameModeBoth = 3;
constexpr int kPasses = 2;
// Texts of the serial library fit this size.
constexpr std::size_t kPortTextSize = 32;

int OtherFrame(int frame) { return frame == NLDM_FRAME_STANDARD ? NLDM_FRAME_ADVANCED : NLDM_FRAME_STANDARD; }

// The caller's flag is set from another thread: read it atomically.
bool StopAsked(bool* stop) { return stop && std::atomic_ref<bool>(*stop).load(std::memory_order_acquire); }

using GetPara = decltype(&NLCOM_GetPortPara);
using SetPara = decltype(&NLCOM_SetPortPara);

// The port settings the search changes, kept to be set back.
struct KeptSettings {
    char baud[kPortTextSize] = {};
    char frame[kPortTextSize] = {};
    char timeout[kPortTextSize] = {};

    int Read(GetPara get, int port) {
        if (int rc = get(port, "baud", baud); rc < 0) return rc;
        if (int rc = get(port, "frame", frame); rc < 0) return rc;
        return get(port, "timeout", timeout);
    }
    // The first failure, after trying every setting.
    int Restore(SetPara set, int port, bool lineToo) const {
        int first = 0;
        if (lineToo) {
            for (auto [name, value] : {std::pair{"baud", baud}, std::pair{"frame", frame}}) {
                if (int rc = set(port, name, value); rc != 0 && first == 0) first = rc;
            }
        }
        if (int rc = set(port, "timeout", timeout); rc != 0 && first == 0) first = rc;
        return first;
    }
};

}  // namespace

int NLDM_ARLReader::FindBaudRate(bool* stop, int timeoutMs, int frameMode, NLDM_BaudRateCallback callback, void* user) {
    if (m_readerHnd == 0) return NLDM_ERR_NO_READER_HANDLE;
    int port = 0;
    if (int rc = ReadPortHandle(&port); rc < 0) return rc;
    if (port <= 0) return NLDM_ERR_NO_PORT_HANDLE;
    if (NLDM_PortTypeOfHandle(port) != NLDM_PORT_SERIAL) return NLDM_ERR_UNSUPPORTED_PORT_DRIVER;
    if (static_cast<unsigned int>(timeoutMs) > kTimeoutMax) return NLDM_ERR_PARAMETER;
    if (frameMode < kFrameModeCurrent || frameMode > kFrameModeBoth) return NLDM_ERR_PARAMETER;
    const auto get = PortFunction<GetPara>(GetComFunction(NLDM_COM_GET_PORT_PARA));
    const auto set = PortFunction<SetPara>(GetComFunction(NLDM_COM_SET_PORT_PARA));
    if (!get || !set) return SetLastError(NLDM_ERR_NULL_POINTER);

    KeptSettings kept;
    if (int rc = kept.Read(get, port); rc < 0) return rc;
    char text[kPortTextSize] = {};
    if (int rc = get(port, "PortNr", text); rc < 0) return rc;
    const int portNumber = static_cast<int>(std::strtol(text, nullptr, 10));
    std::snprintf(text, sizeof(text), "%d", timeoutMs);
    if (int rc = set(port, "timeout", text); rc != 0) return rc;

    int frame = NLDM_FRAME_STANDARD;
    if (frameMode == kFrameModeAdvanced) frame = NLDM_FRAME_ADVANCED;
    if (frameMode == kFrameModeCurrent) {
        frame = GetProtocolFrameSupport();
    } else {
        SetProtocolFrameSupport(frame);
    }
    const int passes = frameMode == kFrameModeBoth ? 1 : kPasses;
    const int probesPerSetting = frameMode == kFrameModeBoth ? 2 : 1;

    for (int pass = 0; pass < passes && !StopAsked(stop); ++pass) {
        for (const char* frameText : kFrames) {
            if (StopAsked(stop)) break;
            if (int rc = set(port, "frame", frameText); rc != 0) {
                kept.Restore(set, port, true);
                return rc;
            }
            for (const char* baud : kBauds) {
                if (StopAsked(stop)) break;
                if (set(port, "baud", baud) != 0) continue;
                for (int probe = 0; probe < probesPerSetting && !StopAsked(stop); ++probe) {
                    // Both frames at one setting: the second probe in the
                    // other frame (so the order alternates from setting to
                    // setting).
                    if (probe == 1) {
                        frame = OtherFrame(frame);
                        SetProtocolFrameSupport(frame);
                    }
                    if (callback) callback(user, portNumber, m_busAddress, baud, frameText, frame);
                    const int result = SendProtocol(NLDM_CMD_GET_BAUD);
                    if (result == NLDM_STATUS_OK || result == NLDM_STATUS_AUTH_REQUIRED) {
                        if (int rc = kept.Restore(set, port, false); rc != 0) return rc;
                        return result;
                    }
                }
            }
        }
        if (frameMode == kFrameModeCurrent && !StopAsked(stop)) {
            frame = OtherFrame(frame);
            SetProtocolFrameSupport(frame);
        }
    }

    if (int rc = kept.Restore(set, port, true); rc != 0) return rc;
    return NLDM_ERR_NO_READER_FOUND;
}
