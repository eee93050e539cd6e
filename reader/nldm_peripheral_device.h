// Devices on a reader's own bus (people counters, an external I/O board, an
// LED controller), listed by reader-information mode 0x61 as pairs of
// peripheral type and bus address. The reader object keeps one object per
// listed device; a device reaches its own controller through piggyback
// frames that the reader carries (command 0x9F).
#pragma once

#include <cstddef>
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

    // The information block (64 bytes) read from the device, or null with
    // the cause in last error or last status. Positions: 0-12 mode 0x00
    // (0-2 software revision, 3 hardware type, 4 device type, 7-8 and 9-10
    // receive and transmit buffer sizes), 11-21 mode 0x10 (11-16 hardware
    // information, 18 port types; after mode 0x00, so 11 and 12 are its),
    // 56-58 mode 0x60 (inputs, outputs, relays); 59, 60 and 63 the valid
    // flags of the three modes. Only a failing mode 0x00 fails the read.
    virtual unsigned char* ReadInfo() = 0;
    // The parts of the information block that hold data, as text.
    virtual std::string GetInfoText() = 0;
    // The diagnostic block (8 bytes), or null: 0-1 diagnostic mode 0x04
    // (internal errors), 2-5 mode 0xE0 (2 LED bits, 3 temperature in degC,
    // 4-5 RF-Detect in mV); 6 and 7 the valid flags. Only a failing mode
    // 0x04 fails the read. Before the first read the block is empty.
    virtual unsigned char* ReadDiagnostic() = 0;
    virtual std::string GetDiagnosticText() = 0;

    // One piggyback exchange each, through the reader: command 0x66 modes
    // 0x00, 0x10, 0x60 and command 0x6E modes 0x04, 0xE0 to target. A reply
    // with data stores them in the block and sets their valid flag. false
    // with the cause in last error or last status; the reader's own last
    // status and error are not touched.
    bool SendPiggyback_0x66_0x00(unsigned char target);
    bool SendPiggyback_0x66_0x10(unsigned char target);
    bool SendPiggyback_0x66_0x60(unsigned char target);
    bool SendPiggyback_0x6E_0x04(unsigned char target);
    bool SendPiggyback_0x6E_0xE0(unsigned char target);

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
    static constexpr int kInfoBlockSize = 64;
    static constexpr int kDiagBlockSize = 8;
    // Where the data of each mode and their valid flags stand in the blocks.
    enum : int {
        kInfo00Pos = 0,
        kInfo00Bytes = 13,
        kInfo10Pos = 11,
        kInfo10Bytes = 11,
        kInfo60Pos = 56,
        kInfo60Bytes = 3,
        kInfoValid00 = 59,
        kInfoValid10 = 60,
        kInfoValid60 = 63,
        kDiag04Pos = 0,
        kDiag04Bytes = 2,
        kDiagE0Pos = 2,
        kDiagE0Bytes = 4,
        kDiagValid04 = 6,
        kDiagValidE0 = 7,
    };

    struct Exchange;
    static const Exchange kInfoExchanges[3];        // 0x66 modes 0x00, 0x10, 0x60
    static const Exchange kDiagnosticExchanges[2];  // 0x6E modes 0x04, 0xE0
    bool Send(const Exchange& exchange, unsigned char target);
    // The reads of the classes: the first count exchanges of the block, of
    // which only the first decides.
    unsigned char* ReadInfoModes(int count);
    unsigned char* ReadDiagnosticModes(int count);
    unsigned char* ReadBlock(unsigned char* block, std::size_t size, const Exchange* exchanges, int count);
    // The text parts, each empty while its data are not valid.
    std::string FirmwareText() const;
    std::string HardwareText() const;
    std::string InputOutputText() const;
    std::string InternalErrorsText() const;
    std::string LedStatesText() const;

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
    unsigned char m_infoBlock[kInfoBlockSize] = {};
    unsigned char m_diagBlock[kDiagBlockSize] = {};
};

// A people counter: information with inputs and outputs; diagnostics with
// the LED states only on the gate counter (target 0x0D).
class NldmArlPeopleCounter final : public NldmArlPeripheralDevice {
public:
    using NldmArlPeripheralDevice::NldmArlPeripheralDevice;
    unsigned char* ReadInfo() override;
    std::string GetInfoText() override;
    unsigned char* ReadDiagnostic() override;
    std::string GetDiagnosticText() override;
};

// An external I/O board: information with inputs and outputs; diagnostics
// without LED states.
class NldmArlExternalIO final : public NldmArlPeripheralDevice {
public:
    using NldmArlPeripheralDevice::NldmArlPeripheralDevice;
    unsigned char* ReadInfo() override;
    std::string GetInfoText() override;
    unsigned char* ReadDiagnostic() override;
    std::string GetDiagnosticText() override;
};

// An LED controller: information without inputs and outputs; diagnostics
// with the LED states.
class NldmArlLedController final : public NldmArlPeripheralDevice {
public:
    using NldmArlPeripheralDevice::NldmArlPeripheralDevice;
    unsigned char* ReadInfo() override;
    std::string GetInfoText() override;
    unsigned char* ReadDiagnostic() override;
    std::string GetDiagnosticText() override;
};
