// Peripheral devices: construction, the piggyback exchanges and the reads of
// the three device classes. The texts are in nldm_peripheral_texts.cpp.
#include "reader/nldm_peripheral_device.h"

#include <algorithm>
#include <cstring>

#include "datamodel/base/nldm_errors.h"
#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"

// GPC and UPC both get the people-counter class; they differ only in the protocol byte, 2 for GPC
// and 1 for UPC. External I/O and the LED controller also use protocol 2.
std::unique_ptr<NldmArlPeripheralDevice> NldmArlPeripheralDevice::Create(NLDM_ARLReader* reader,
                                                                         unsigned char busAddress, int peripheralType) {
    switch (peripheralType) {
    case NLDM_PERIPH_GPC: return std::make_unique<NldmArlPeopleCounter>(reader, busAddress, 2, peripheralType);
    case NLDM_PERIPH_EXTERNAL_IO: return std::make_unique<NldmArlExternalIO>(reader, busAddress, 2, peripheralType);
    case NLDM_PERIPH_LED_CONTROLLER:
        return std::make_unique<NldmArlLedController>(reader, busAddress, 2, peripheralType);
    case NLDM_PERIPH_UPC: return std::make_unique<NldmArlPeopleCounter>(reader, busAddress, 1, peripheralType);
    default: return nullptr;
    }
}

// The device's own handle is separate from the reader's. Send uses the reader's handle for every
// exchange, and this one only lives and dies with the object.
NldmArlPeripheralDevice::NldmArlPeripheralDevice(NLDM_ARLReader* reader, unsigned char busAddress,
                                                 unsigned char protocol, int peripheralType)
    : m_reader(reader), m_busAddress(busAddress), m_protocol(protocol), m_peripheralType(peripheralType) {
    // m_readerHnd stays 0 unless the new handle is positive, so a failed creation leaves nothing
    // for the destructor to delete.
    const int handle = nldm::HostProtocol().NLARL_NewReader(0);
    if (handle > 0) {
        m_readerHnd = handle;
        nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "FrameSupport", "Advanced");
    }
}

NldmArlPeripheralDevice::~NldmArlPeripheralDevice() {
    if (m_readerHnd > 0) nldm::HostProtocol().NLARL_DeleteReader(m_readerHnd);
}

// GPC and external I/O share target 0x0D. A people counter's diagnostic read therefore takes two
// modes only for GPC, since a UPC gets 0x0F.
unsigned char NldmArlPeripheralDevice::GetTargetKind() const {
    switch (m_peripheralType) {
    case NLDM_PERIPH_GPC:
    case NLDM_PERIPH_EXTERNAL_IO: return 0x0D;
    case NLDM_PERIPH_LED_CONTROLLER: return 0x0E;
    case NLDM_PERIPH_UPC: return 0x0F;
    default: return 0;
    }
}

// Neither store clears the other field, so after an error both may hold causes from different
// exchanges. A non-negative code is cut to its low byte.
void NldmArlPeripheralDevice::SetLastError(int code) {
    if (code < 0) {
        m_lastError = code;
    } else {
        m_lastStatus = static_cast<unsigned char>(code);
    }
}

// What one exchange asks and where its data go: count bytes from pos of the
// information or diagnostic block, and the valid flag at flag.
struct NldmArlPeripheralDevice::Exchange {
    unsigned char command;
    unsigned char mode;
    bool diagnostic;
    int pos;
    int count;
    int flag;
};

// Mode 0x10 writes bytes 11..21, overlapping bytes 11 and 12 of mode 0x00. Because ReadBlock sends
// them in table order, mode 0x10 wins there.
const NldmArlPeripheralDevice::Exchange NldmArlPeripheralDevice::kInfoExchanges[3] = {
    {NLDM_CMD_READER_INFO, 0x00, false, kInfo00Pos, kInfo00Bytes, kInfoValid00},
    {NLDM_CMD_READER_INFO, 0x10, false, kInfo10Pos, kInfo10Bytes, kInfoValid10},
    {NLDM_CMD_READER_INFO, 0x60, false, kInfo60Pos, kInfo60Bytes, kInfoValid60},
};

const NldmArlPeripheralDevice::Exchange NldmArlPeripheralDevice::kDiagnosticExchanges[2] = {
    {NLDM_CMD_RD_DIAG, 0x04, true, kDiag04Pos, kDiag04Bytes, kDiagValid04},
    {NLDM_CMD_RD_DIAG, 0xE0, true, kDiagE0Pos, kDiagE0Bytes, kDiagValidE0},
};

bool NldmArlPeripheralDevice::SendPiggyback_0x66_0x00(unsigned char target) { return Send(kInfoExchanges[0], target); }
bool NldmArlPeripheralDevice::SendPiggyback_0x66_0x10(unsigned char target) { return Send(kInfoExchanges[1], target); }
bool NldmArlPeripheralDevice::SendPiggyback_0x66_0x60(unsigned char target) { return Send(kInfoExchanges[2], target); }
bool NldmArlPeripheralDevice::SendPiggyback_0x6E_0x04(unsigned char target) {
    return Send(kDiagnosticExchanges[0], target);
}
bool NldmArlPeripheralDevice::SendPiggyback_0x6E_0xE0(unsigned char target) {
    return Send(kDiagnosticExchanges[1], target);
}

// The request frame is built for the device's bus address and carried by
// the reader (its handle, its bus address); the reply frame comes back whole
// and is split here.
bool NldmArlPeripheralDevice::Send(const Exchange& exchange, unsigned char target) {
    nldm::HostProtocolLibrary& library = nldm::HostProtocol();
    const int readerHnd = m_reader->GetReaderHnd();
    // The request's data is always the single mode byte.
    m_requestData[0] = exchange.mode;
    m_requestDataLength = 1;
    int rc = library.NLARL_BuildSendProtocol(readerHnd, m_busAddress, exchange.command, m_requestData,
                                             m_requestDataLength, m_requestFrame, 0);
    if (rc < 0) {
        SetLastError(rc);
        return false;
    }
    m_requestFrameLength = rc;

    // Send sets the room afresh before each exchange, since the piggyback call overwrites it with
    // the reply's length.
    m_replyFrameLength = kFrameSize;  // the room for the reply frame
    rc = library.NLARL_0x9F_Piggyback_Command(readerHnd, m_reader->GetBusAddress(), 0, target, m_protocol,
                                              m_requestFrame, m_requestFrameLength, m_replyFrame, &m_replyFrameLength);
    if (rc != 0) {
        SetLastError(rc);
        return false;
    }
    // Keeps the reported length within the buffer for the split. For example, 200 becomes 128 and
    // -3 becomes 0.
    m_replyFrameLength = std::clamp(m_replyFrameLength, 0, kFrameSize);

    unsigned char command = 0;
    unsigned char status = 0;
    m_replyDataLength = 0;
    rc = library.NLARL_SplitRecProtocol(readerHnd, m_replyFrame, m_replyFrameLength, &command, &status, m_replyData,
                                        &m_replyDataLength, 0);
    if (rc != 0) {
        SetLastError(rc);
        return false;
    }
    // A reply that splits but carries no data returns true and leaves both the block and its valid
    // flag as they were.
    if (m_replyDataLength > 0) {
        unsigned char* block = exchange.diagnostic ? m_diagBlock : m_infoBlock;
        // Only what came: a short reply leaves the rest of its place empty.
        const int count = std::min(m_replyDataLength, exchange.count);
        // Example: a 20-byte reply to mode 0x10 copies min(20, 11) = 11 bytes to positions 11..21.
        std::memcpy(block + exchange.pos, m_replyData, static_cast<std::size_t>(count));
        block[exchange.flag] = 1;
    }
    return true;
}

// If the target is 0, the block is not cleared, so it keeps the data of any earlier read.
unsigned char* NldmArlPeripheralDevice::ReadBlock(unsigned char* block, std::size_t size, const Exchange* exchanges,
                                                  int count) {
    const unsigned char target = GetTargetKind();
    if (target == 0) {
        SetLastError(NLDM_ERR_UNKNOWN_READER_TYPE);
        return nullptr;
    }
    // Clearing the flags as well as the data means that a later mode which fails or brings no data
    // shows no stale text.
    std::memset(block, 0, size);
    if (!Send(exchanges[0], target)) return nullptr;
    // Failures here are ignored apart from leaving their flag 0 and overwriting last error or
    // status.
    for (int i = 1; i < count; ++i) Send(exchanges[i], target);
    return block;
}

unsigned char* NldmArlPeripheralDevice::ReadInfoModes(int count) {
    return ReadBlock(m_infoBlock, sizeof(m_infoBlock), kInfoExchanges, count);
}

unsigned char* NldmArlPeripheralDevice::ReadDiagnosticModes(int count) {
    return ReadBlock(m_diagBlock, sizeof(m_diagBlock), kDiagnosticExchanges, count);
}

// Info reads send three modes (0x00, 0x10, 0x60) for the counters and external I/O, and two for
// the LED controller, which has no mode 0x60.
unsigned char* NldmArlPeopleCounter::ReadInfo() { return ReadInfoModes(3); }
std::string NldmArlPeopleCounter::GetInfoText() { return FirmwareText() + HardwareText() + InputOutputText(); }
// The UHF people counter (target 0x0F) has no LEDs.
unsigned char* NldmArlPeopleCounter::ReadDiagnostic() { return ReadDiagnosticModes(GetTargetKind() == 0x0D ? 2 : 1); }
std::string NldmArlPeopleCounter::GetDiagnosticText() { return InternalErrorsText() + LedStatesText(); }

unsigned char* NldmArlExternalIO::ReadInfo() { return ReadInfoModes(3); }
std::string NldmArlExternalIO::GetInfoText() { return FirmwareText() + HardwareText() + InputOutputText(); }
// External I/O sends only diagnostic mode 0x04, so its LED part stays invalid.
unsigned char* NldmArlExternalIO::ReadDiagnostic() { return ReadDiagnosticModes(1); }
std::string NldmArlExternalIO::GetDiagnosticText() { return InternalErrorsText(); }

unsigned char* NldmArlLedController::ReadInfo() { return ReadInfoModes(2); }
std::string NldmArlLedController::GetInfoText() { return FirmwareText() + HardwareText(); }
unsigned char* NldmArlLedController::ReadDiagnostic() { return ReadDiagnosticModes(2); }
std::string NldmArlLedController::GetDiagnosticText() { return InternalErrorsText() + LedStatesText(); }
