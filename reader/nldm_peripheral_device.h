// Devices on a reader's own bus (people counters, an external I/O board, an
// LED controller), listed by reader-information mode 0x61 as pairs of
// peripheral type and bus address. The reader object keeps one object per
// listed device; a device reaches its own controller through piggyback
// frames that the reader carries (command 0x9F).
#pragma once

#include <memory>
#include <string>

class NLDM_ARLReader;

// Peripheral types of the mode 0x61 list.
enum : int {
    NLDM_PERIPH_GPC = 1,
    NLDM_PERIPH_EXTERNAL_IO = 2,
    NLDM_PERIPH_LED_CONTROLLER = 3,
    NLDM_PERIPH_UPC = 4,
};

class NldmArlPeripheralDevice {
public:
    // A device object of a peripheral type with its protocol; null for a
    // type without a class.
    static std::unique_ptr<NldmArlPeripheralDevice> Create(NLDM_ARLReader* reader, unsigned char busAddress,
                                                           int peripheralType);

    // Makes the device's own host-protocol reader handle, in the advanced
    // frame (it is not used for the exchanges, which go through the reader).
    NldmArlPeripheralDevice(NLDM_ARLReader* reader, unsigned char busAddress, unsigned char protocol,
                            int peripheralType);
    virtual ~NldmArlPeripheralDevice();
    NldmArlPeripheralDevice(const NldmArlPeripheralDevice&) = delete;
    NldmArlPeripheralDevice& operator=(const NldmArlPeripheralDevice&) = delete;

    // The information block (64 bytes) and diagnostic block (8 bytes) read
    // from the device, or null with the cause in last error or last status.
    virtual unsigned char* ReadInfo();
    virtual std::string GetInfoText();
    virtual unsigned char* ReadDiagnostic();
    virtual std::string GetDiagnosticText();

    // Piggyback target of the peripheral type: 0x0D, 0x0E or 0x0F; 0 for
    // another type.
    unsigned char GetTargetKind() const;
    unsigned char GetBusAddress() const { return m_busAddress; }
    int GetPeripheralType() const { return m_peripheralType; }
    unsigned char GetProtocol() const { return m_protocol; }
    int GetReaderHandle() const { return m_readerHnd; }
    // A negative code goes to last error, anything else to last status.
    void SetLastError(int code);
    int GetLastError() const { return m_lastError; }
    unsigned char GetLastStatus() const { return m_lastStatus; }

protected:
    static constexpr int kFrameSize = 128;

    NLDM_ARLReader* m_reader;  // carries the frames; not owned
    int m_readerHnd = 0;
    unsigned char m_busAddress;
    unsigned char m_protocol;
    int m_lastError = 0;
    unsigned char m_lastStatus = 0;
    int m_peripheralType;
    unsigned char m_requestData[kFrameSize] = {};
    int m_requestDataLength = 0;
    unsigned char m_requestFrame[kFrameSize] = {};
    int m_requestFrameLength = 0;
    unsigned char m_replyFrame[kFrameSize] = {};
    int m_replyFrameLength = 0;
    unsigned char m_replyData[kFrameSize] = {};
    int m_replyDataLength = 0;
    unsigned char m_infoBlock[64] = {};
    unsigned char m_diagBlock[8] = {};
};

class NldmArlPeopleCounter final : public NldmArlPeripheralDevice {
public:
    using NldmArlPeripheralDevice::NldmArlPeripheralDevice;
};

class NldmArlExternalIO final : public NldmArlPeripheralDevice {
public:
    using NldmArlPeripheralDevice::NldmArlPeripheralDevice;
};

class NldmArlLedController final : public NldmArlPeripheralDevice {
public:
    using NldmArlPeripheralDevice::NldmArlPeripheralDevice;
};
