// One run of an update procedure of the module against whatever reader sits
// behind the serial port, TCP/IP address or USB device of
// tests/fuzz/fuzzed_reader.h: the fuzz target of the update procedures
// answers with fuzzed bytes, the recorder of its seeds with the simulated
// reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_banks.h"
#include "fwupdate/procedures/nldm_flash_barcode.h"
#include "fwupdate/procedures/nldm_flash_bootloader.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "fwupdate/procedures/nldm_flash_module_host.h"
#include "fwupdate/procedures/nldm_flash_peripherals.h"
#include "fwupdate/procedures/nldm_flash_rfc.h"
#include "fwupdate/procedures/nldm_flash_rfc2.h"
#include "fwupdate/procedures/nldm_flash_wlan.h"
#include "fwupdate/procedures/nldm_flash_xmodem_rfc.h"
#include "platform/os/user_dialogs.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "tests/fuzz/fuzzed_reader.h"

namespace fuzzprocedures {

// A few packages of the smallest packet length a loader grants.
constexpr std::size_t kImageSize = 700;
// A module bank's controller code (a bank row of the dispatch table).
constexpr int kBankCode = 0x60031;

// The run state byte.
constexpr std::uint8_t kFlagWaitForReboot = 0x01;
constexpr std::uint8_t kFlagKeyGiven = 0x02;
constexpr std::uint8_t kFlagReset = 0x04;
constexpr std::uint8_t kFlagNewVersion = 0x08;
constexpr std::uint8_t kFlagAnswerYes = 0x10;
constexpr std::uint8_t kFlagSilent = 0x20;
constexpr std::uint8_t kFlagBanks = 0x40;

// How the reader is connected.
enum class Port : std::uint8_t { Serial, Tcp, Usb };
constexpr std::size_t kPortCount = 3;

using Procedure = int (*)(NLDM_FwUpdModule*);

struct Choice {
    Procedure procedure;
    int controllerCode;
    // Whether the procedure may end well without a transfer (the installed
    // version is the file's, the bootloader runs already, or nothing behind
    // the reader needs the image).
    bool mayNotTransfer;
    // A reader type the procedure serves.
    std::uint32_t readerType;
};

inline constexpr Choice kProcedures[] = {
    {&RunOnModule<&nlfl::UpdateRFC_ARL_ANT_GPC>, NLDM_CTRL_RFC, false, 13},
    {&RunOnModule<&nlfl::UpdateRFC_DX26_19_X>, NLDM_CTRL_RFC, false, 20},
    {&RunOnModule<&nlfl::UpdateRFC_ARL_W620_2>, NLDM_CTRL_RFC, false, 43},
    {&RunOnModule<&nlfl::UpdateRFC_ARL_W410>, NLDM_CTRL_RFC, false, 45},
    {&RunOnModule<&nlfl::UpdateRFC_ARL_E30>, NLDM_CTRL_RFC, false, 50},
    {&RunOnModule<&nlfl::UpdateRFC_ARL_E82>, NLDM_CTRL_RFC, false, 54},
    {&RunOnModule<&nlfl::UpdateRFC_ARL_H23>, NLDM_CTRL_RFC, false, 62},
    {&RunOnModule<&nlfl::UpdateRFC_ARL_H40>, NLDM_CTRL_RFC, false, 64},
    {&RunOnModule<&nlfl::UpdateRFC_SFD26>, NLDM_CTRL_RFC, false, 82},
    {&RunOnModule<&nlfl::UpdateRFC_SFD17>, NLDM_CTRL_RFC, false, 86},
    {&RunOnModule<&nlfl::UpdateRFC_SFD29>, NLDM_CTRL_RFC, false, 86},
    {&RunOnModule<&nlfl::UpdateRFC_XModem>, NLDM_CTRL_RFC, false, 80},
    {&RunOnModule<&nlfl::UpdateBL_ARL_W620_2>, NLDM_CTRL_BL, false, 43},
    {&RunOnModule<&nlfl::UpdateBL_ARL_W410>, NLDM_CTRL_BL, false, 45},
    {&RunOnModule<&nlfl::UpdateBL_ARL_H40>, NLDM_CTRL_BL, false, 64},
    {&RunOnModule<&nlfl::UpdateBL_SFD35>, NLDM_CTRL_BL, true, 84},
    {&RunOnModule<&nlfl::UpdateBL_SFD29>, NLDM_CTRL_BL, false, 86},
    {&RunOnModule<&nlfl::UpdateGPC_ARL_W620_2>, NLDM_CTRL_GPC, true, 43},
    {&RunOnModule<&nlfl::UpdateGPC_ARL_W620_1>, NLDM_CTRL_GPC, true, 44},
    {&RunOnModule<&nlfl::UpdateLEDC_ARL_W620_2>, NLDM_CTRL_LEDC, true, 43},
    {&RunOnModule<&nlfl::UpdateUPC_ARL_ANT_W6_19_K1>, NLDM_CTRL_UPC, true, 130},
    {&RunOnModule<&nlfl::UpdateWLAN_ARL_H40>, NLDM_CTRL_WLAN, true, 64},
    {&RunOnModule<&nlfl::UpdateWLAN_Palmo_compact>, NLDM_CTRL_WLAN, true, 396},
    {&RunOnModule<&nlfl::UpdateBC_Palmo_compact_vK>, NLDM_CTRL_BC, true, 396},
    {&RunOnModule<&nlfl::UpdateBank_QDS_C2>, kBankCode, false, 121},
};

// Message boxes answered at once, all alike; no window is shown.
class FixedDialogs final : public nlos::UserDialogs {
public:
    explicit FixedDialogs(bool yes) : yes_(yes) {}
    nlos::BoxAnswer MessageBox(std::string_view, std::string_view, nlos::BoxButtons buttons, nlos::BoxIcon) override {
        if (buttons == nlos::BoxButtons::Ok) return nlos::BoxAnswer::Ok;
        return yes_ ? nlos::BoxAnswer::Yes : nlos::BoxAnswer::No;
    }
    std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view, std::string_view) override { return nullptr; }

private:
    bool yes_;
};

// The image is the given bytes, or a fixed one when there are none.
inline std::unique_ptr<NLDM_FwUpdItem> Item(int code, std::uint8_t flags, const std::uint8_t* image, std::size_t length,
                                            std::uint32_t bank) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = static_cast<std::uint32_t>(code);
    item->firmwareVersion = (flags & kFlagNewVersion) ? "03.00.00" : "2.1.0";
    item->firmwareFileName = "image-2.1.0.bin";
    item->accReset = (flags & kFlagReset) != 0;
    item->rfcReset = (flags & kFlagReset) != 0;
    if (length != 0) item->data.assign(image, image + length);
    else item->data.assign(kImageSize, static_cast<std::uint8_t>(0x5A + bank));
    item->dataSize = static_cast<std::uint32_t>(item->data.size());
    if (bank != 0) {
        item->bankNumberGiven = true;
        item->bankNumber = bank;
    }
    return item;
}

struct Outcome {
    bool connected = false;
    int lastError = 0;
    bool errorFlag = false;
    int packageCount = 0;
    // Reported no error.
    bool Success() const { return connected && lastError == 0 && !errorFlag; }
};

inline int Connect(NLDM_ARLReaderModule& reader, Port port, NLDM_FwUpdOptions& options) {
    switch (port) {
    case Port::Serial:
        options.portType = NLDM_FWUPD_OPT_PORT_SERIAL;
        options.serialPort = fuzzreader::kPortNumber;
        return reader.ConnectCOMM(fuzzreader::kPortNumber);
    case Port::Tcp:
        options.portType = NLDM_FWUPD_OPT_PORT_TCP;
        options.tcpAddress = fuzzreader::kTcpHost;
        options.tcpPort = fuzzreader::kTcpPort;
        return reader.ConnectTCP(fuzzreader::kTcpHost, fuzzreader::kTcpPort);
    case Port::Usb:
        options.portType = NLDM_FWUPD_OPT_PORT_USB;
        options.usbDeviceId = fuzzreader::kUsbDeviceId;
        return reader.ConnectUSB(fuzzreader::kUsbDeviceId);
    }
    return -1;
}

// Connects, reads the reader's information as the module does before its
// procedures (a failed read leaves it empty), and runs the procedure with
// the run state of flags on an item of the image.
inline Outcome RunProcedure(const Choice& choice, std::uint8_t flags, Port port, const std::uint8_t* image,
                            std::size_t imageLength) {
    Outcome outcome;
    NLDM_ARLReaderModule reader;
    NLDM_FwUpdOptions options;
    if (Connect(reader, port, options) != 0) return outcome;
    outcome.connected = true;
    {
        FixedDialogs dialogs((flags & kFlagAnswerYes) != 0);
        NLDM_FwUpdModule module(&reader, FwUpdDispatchTable());
        module.SetDialogs(&dialogs);
        module.mode = (flags & kFlagSilent) ? NLDM_FWUPD_MODE_SILENT : 0;
        module.options = options;
        const bool banks = (flags & kFlagBanks) != 0;
        const int code = choice.controllerCode;
        module.items.emplace(code, Item(code, flags, image, imageLength, banks ? 1u : 0u));
        if (banks) {
            module.items.emplace(code, Item(code, flags, image, imageLength, 2u));
            module.bankFlag = true;
            module.bankNumber = 2;
        }
        module.bankCode = kBankCode;
        module.waitForRebootFlag = (flags & kFlagWaitForReboot) != 0;
        if (flags & kFlagKeyGiven) {
            module.options.keyGiven = 1;
            module.options.keyType = 0;
            module.options.key = "000102030405060708090A0B0C0D0E0F";
        }
        module.readerInfo.Clear();
        if (const NLDM_ReaderInfoRecord* info = reader.ReadReaderInfo(NLDM_FRAME_STANDARD)) module.readerInfo = *info;
        choice.procedure(&module);
        outcome.lastError = module.GetLastError();
        outcome.errorFlag = module.errorFlag;
        outcome.packageCount = module.packageCount;
    }
    reader.DisConnect();
    return outcome;
}

}  // namespace fuzzprocedures
