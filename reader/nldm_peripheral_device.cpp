#include "reader/nldm_peripheral_device.h"

#include "datamodel/nldm_errors.h"
#include "reader/nldm_host_protocol.h"

std::unique_ptr<NldmArlPeripheralDevice> NldmArlPeripheralDevice::Create(NLDM_ARLReader* reader,
                                                                         unsigned char busAddress, int peripheralType) {
    switch (peripheralType) {
    case NLDM_PERIPH_GPC:
        return std::make_unique<NldmArlPeopleCounter>(reader, busAddress, 2, peripheralType);
    case NLDM_PERIPH_EXTERNAL_IO:
        return std::make_unique<NldmArlExternalIO>(reader, busAddress, 2, peripheralType);
    case NLDM_PERIPH_LED_CONTROLLER:
        return std::make_unique<NldmArlLedController>(reader, busAddress, 2, peripheralType);
    case NLDM_PERIPH_UPC:
        return std::make_unique<NldmArlPeopleCounter>(reader, busAddress, 1, peripheralType);
    default:
        return nullptr;
    }
}

NldmArlPeripheralDevice::NldmArlPeripheralDevice(NLDM_ARLReader* reader, unsigned char busAddress,
                                                 unsigned char protocol, int peripheralType)
    : m_reader(reader), m_busAddress(busAddress), m_protocol(protocol), m_peripheralType(peripheralType) {
    const int handle = nldm::HostProtocol().NLARL_NewReader(0);
    if (handle > 0) {
        m_readerHnd = handle;
        nldm::HostProtocol().NLARL_SetReaderPara(m_readerHnd, "FrameSupport", "Advanced");
    }
}

NldmArlPeripheralDevice::~NldmArlPeripheralDevice() {
    if (m_readerHnd > 0) nldm::HostProtocol().NLARL_DeleteReader(m_readerHnd);
}

unsigned char NldmArlPeripheralDevice::GetTargetKind() const {
    switch (m_peripheralType) {
    case NLDM_PERIPH_GPC:
    case NLDM_PERIPH_EXTERNAL_IO:
        return 0x0D;
    case NLDM_PERIPH_LED_CONTROLLER:
        return 0x0E;
    case NLDM_PERIPH_UPC:
        return 0x0F;
    default:
        return 0;
    }
}

void NldmArlPeripheralDevice::SetLastError(int code) {
    if (code < 0) {
        m_lastError = code;
    } else {
        m_lastStatus = static_cast<unsigned char>(code);
    }
}

// The piggyback exchanges with the device's controller are not built yet:
// nothing can be read from a device, and its texts are empty.
unsigned char* NldmArlPeripheralDevice::ReadInfo() {
    SetLastError(NLDM_ERR_UNSUPPORTED);
    return nullptr;
}

unsigned char* NldmArlPeripheralDevice::ReadDiagnostic() {
    SetLastError(NLDM_ERR_UNSUPPORTED);
    return nullptr;
}

std::string NldmArlPeripheralDevice::GetInfoText() { return {}; }

std::string NldmArlPeripheralDevice::GetDiagnosticText() { return {}; }
