// The dispatcher's rows for the software version (0x65), the reader
// information (0x66) and the diagnostics (0x6E), and the wait for a USB
// device after a reset.
#include <cstring>

#include "datamodel/nldm_base.h"
#include "platform/os/clock.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_request_fields.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Bytes of the 0x65 reply.
constexpr int kSoftVersionSize = 16;
// Bytes of a single-mode 0x66 or 0x6E reply kept in temporary memory.
constexpr int kModeReplyKept = 31;
// The longest reader-information or diagnostic reply: a count and 255
// entries of a mode byte and 30 bytes. The reply buffer is cleared this far
// before each call, so that a reply shorter than its count announces never
// decodes the bytes of an earlier reply.
constexpr std::size_t kLongestModeReply = 1 + 255 * (1 + NLDM_RDINFO_MODE_DATA_SIZE);

// After a reset on USB: the device leaves the bus and comes back.
constexpr std::uint64_t kUsbLeaveWaitMs = 1000;
constexpr std::uint64_t kUsbSettleWaitMs = 500;
constexpr int kUsbPresencePolls = 20;
constexpr std::uint64_t kUsbPollIntervalMs = 500;

bool IsDataStatus(int status) { return IsOneOf(status, {NLDM_STATUS_OK, NLDM_STATUS_OK_84, NLDM_STATUS_OK_F1}); }

}  // namespace

// A reader that does not take the command in the standard frame answers
// 0x80: the frame becomes advanced and the command goes once more.
int NLDM_ARLReader::SendSoftVersion() {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    unsigned char version[kSoftVersionSize] = {};
    int status = library.NLARL_0x65_SoftVersion(m_readerHnd, m_busAddress, version, 0);
    if (status == NLDM_STATUS_UNKNOWN_COMMAND) {
        SetProtocolFrameSupport(NLDM_FRAME_ADVANCED);
        std::memset(version, 0, sizeof(version));
        status = library.NLARL_0x65_SoftVersion(m_readerHnd, m_busAddress, version, 0);
    }
    if (!IsDataStatus(status)) return status;
    if (int rc = StoreReplyField(*this, NLDM_FIELD_SOFT_VERSION, version, kSoftVersionSize)) return rc;
    unsigned char type = 0;
    if (int rc = GetData(NLDM_FIELD_SOFT_VERSION_READER_TYPE, &type); rc < 0) return rc;
    if (int rc = SetReaderType(type); rc < 0) return rc;
    return status;
}

int NLDM_ARLReader::SendReaderInfo(NLDM_RequestFields& fields) {
    const unsigned char mode = fields.Byte(NLDM_FIELD_READER_INFO_MODE);
    if (fields.Error()) return fields.Error();

    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    unsigned char* reply = m_replyBuffer.data();
    std::memset(reply, 0, kLongestModeReply);
    int status = library.NLARL_0x66_ReaderInfo(m_readerHnd, m_busAddress, mode, reply, 0);
    if (status == NLDM_STATUS_UNKNOWN_COMMAND && (mode == NLDM_RDINFO_RFC_FIRMWARE || mode == NLDM_RDINFO_ALL)) {
        SetProtocolFrameSupport(NLDM_FRAME_ADVANCED);
        std::memset(reply, 0, kLongestModeReply);
        status = library.NLARL_0x66_ReaderInfo(m_readerHnd, m_busAddress, mode, reply, 0);
    }
    if (!IsDataStatus(status)) return status;
    if (mode == NLDM_RDINFO_RFC_FIRMWARE) {
        if (int rc = StoreReplyField(*this, NLDM_FIELD_SOFT_VERSION, reply, kSoftVersionSize)) return rc;
    }
    if (mode != NLDM_RDINFO_ALL) {
        if (int rc = StoreReplyField(*this, NLDM_FIELD_READER_INFO_DATA, reply, kModeReplyKept)) return rc;
    }
    if (int rc = Parse_0x66_Reply(mode, reply); rc < 0) return rc;
    return status;
}

int NLDM_ARLReader::SendDiagnostic(NLDM_RequestFields& fields) {
    constexpr unsigned char kModeWithRequestByte = 0x21;
    const unsigned char mode = fields.Byte(NLDM_FIELD_DIAG_MODE);
    unsigned char request = 0;
    if (mode == kModeWithRequestByte) request = fields.Byte(NLDM_FIELD_DIAG_REQUEST);
    if (fields.Error()) return fields.Error();

    unsigned char* reply = m_replyBuffer.data();
    std::memset(reply, 0, kLongestModeReply);
    reply[0] = request;
    const int status = nldm::HostProtocol().NLARL_0x6E_RdDiag(m_readerHnd, m_busAddress, mode, reply);
    if (!IsOneOf(status, {NLDM_STATUS_OK, NLDM_STATUS_OK_84})) return status;
    if (mode != NLDM_RDINFO_ALL) {
        if (int rc = StoreReplyField(*this, NLDM_FIELD_DIAG_DATA, reply, kModeReplyKept)) return rc;
    }
    Parse_0x6E_Reply(mode, reply, &m_diagRecord);
    return status;
}

void NLDM_ARLReader::WaitForUsbDevice() {
    int portHandle = 0;
    if (ReadPortHandle(&portHandle) < 0 || NLDM_PortTypeOfHandle(portHandle) != NLDM_PORT_USB) return;
    using IsDevicePresent = int (*)(int deviceHandle);
    const auto present = reinterpret_cast<IsDevicePresent>(GetUsbFunction(NLDM_USB_IS_DEVICE_PRESENT));
    if (!present) return;
    nlos::SleepMs(kUsbLeaveWaitMs);
    nlos::SleepMs(kUsbSettleWaitMs);
    for (int poll = 0; poll < kUsbPresencePolls; ++poll) {
        if (present(portHandle)) return;
        nlos::SleepMs(kUsbPollIntervalMs);
    }
}
