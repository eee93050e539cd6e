// Whatever a reader answers to each step: every update procedure family
// beyond the flash-loader engine's own (the RFC loader members, the
// bootloader terminal with XModem, the bootloader members, the peripherals
// behind piggyback frames, the WLAN module with Kermit, the barcode engine,
// the module banks) ends (every loop bounded, on the virtual clock), reads
// and writes only within its buffers, and a procedure that reports no error
// and had to transfer its image has negotiated the packages of it.
//
// Input:
//   byte 0      the procedure
//   byte 1      the run state (see kFlag...)
//   byte 2      N, the image's length: 0 for a fixed image, else the next N bytes
//   byte        T, then T triples (position high, position low, value) set in
//               the host's copy of the reader information (T at most kMaxInfoBytes)
//   the rest    the reader's answers to every frame it receives
//               (tests/fuzz/fuzzed_reader.h)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/os/user_dialogs.h"
#include "reader/nldm_arl_reader_module.h"
#include "tests/fuzz/fuzzed_reader.h"

namespace {

// A few packages of the smallest packet length a loader grants.
constexpr std::size_t kImageSize = 700;
constexpr std::size_t kMaxInfoBytes = 16;
// A module bank's controller code (a bank row of the dispatch table).
constexpr int kBankCode = 0x60031;

constexpr std::uint8_t kFlagWaitForReboot = 0x01;
constexpr std::uint8_t kFlagKeyGiven = 0x02;
constexpr std::uint8_t kFlagReset = 0x04;
constexpr std::uint8_t kFlagNewVersion = 0x08;
constexpr std::uint8_t kFlagAnswerYes = 0x10;
constexpr std::uint8_t kFlagSilent = 0x20;
constexpr std::uint8_t kFlagBanks = 0x40;

using Procedure = int (*)(NLDM_FwUpdModule*);
using M = NLDM_FwUpdModule;

struct Choice {
    Procedure procedure;
    int controllerCode;
    // Whether the procedure may end well without a transfer (the installed
    // version is the file's, or nothing behind the reader needs the image).
    bool mayNotTransfer;
};

constexpr Choice kProcedures[] = {
    {&M::UpdateRFC_ARL_ANT_GPC, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_DX26_19_X, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_ARL_W620_2, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_ARL_W410, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_ARL_E30, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_ARL_E82, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_ARL_H23, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_ARL_H40, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_SFD26, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_SFD17, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_SFD29, NLDM_CTRL_RFC, false},
    {&M::UpdateRFC_XModem, NLDM_CTRL_RFC, false},
    {&M::UpdateBL_ARL_W620_2, NLDM_CTRL_BL, false},
    {&M::UpdateBL_ARL_W410, NLDM_CTRL_BL, false},
    {&M::UpdateBL_ARL_H40, NLDM_CTRL_BL, false},
    {&M::UpdateBL_SFD35, NLDM_CTRL_BL, false},
    {&M::UpdateBL_SFD29, NLDM_CTRL_BL, false},
    {&M::UpdateGPC_ARL_W620_2, NLDM_CTRL_GPC, true},
    {&M::UpdateGPC_ARL_W620_1, NLDM_CTRL_GPC, true},
    {&M::UpdateLEDC_ARL_W620_2, NLDM_CTRL_LEDC, true},
    {&M::UpdateUPC_ARL_ANT_W6_19_K1, NLDM_CTRL_UPC, true},
    {&M::UpdateWLAN_ARL_H40, NLDM_CTRL_WLAN, true},
    {&M::UpdateWLAN_Palmo_compact, NLDM_CTRL_WLAN, true},
    {&M::UpdateBC_Palmo_compact_vK, NLDM_CTRL_BC, true},
    {&M::UpdateBank_QDS_C2, kBankCode, false},
};

// Message boxes answered at once, all alike; no window is shown.
class FixedDialogs final : public nlos::UserDialogs {
public:
    explicit FixedDialogs(bool yes) : yes_(yes) {}
    nlos::BoxAnswer MessageBox(std::string_view, std::string_view, nlos::BoxButtons buttons) override {
        if (buttons == nlos::BoxButtons::Ok) return nlos::BoxAnswer::Ok;
        return yes_ ? nlos::BoxAnswer::Yes : nlos::BoxAnswer::No;
    }
    std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view, std::string_view) override { return nullptr; }

private:
    bool yes_;
};

// Takes n bytes off the front of the input, or none when fewer are left.
const std::uint8_t* Take(const std::uint8_t*& data, std::size_t& size, std::size_t n) {
    if (size < n) return nullptr;
    const std::uint8_t* taken = data;
    data += n;
    size -= n;
    return taken;
}

std::unique_ptr<NLDM_FwUpdItem> Item(int code, std::uint8_t flags, const std::uint8_t* image, std::size_t length,
                                     std::uint32_t bank) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = static_cast<std::uint32_t>(code);
    item->firmwareVersion = (flags & kFlagNewVersion) ? "03.00.00" : "2.1.0";
    item->firmwareFileName = "image-2.1.0.bin";
    item->accReset = (flags & kFlagReset) != 0;
    item->rfcReset = (flags & kFlagReset) != 0;
    if (image != nullptr) item->data.assign(image, image + length);
    else item->data.assign(kImageSize, static_cast<std::uint8_t>(0x5A + bank));
    item->dataSize = static_cast<std::uint32_t>(item->data.size());
    if (bank != 0) {
        item->bankNumberGiven = true;
        item->bankNumber = bank;
    }
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzreader::Bench& bench = fuzzreader::TheBench();
    const std::uint8_t* head = Take(data, size, 3);
    if (head == nullptr) return 0;
    const Choice& choice = kProcedures[head[0] % std::size(kProcedures)];
    const std::uint8_t flags = head[1];
    const std::size_t imageLength = head[2];
    const std::uint8_t* image = imageLength != 0 ? Take(data, size, imageLength) : nullptr;
    if (imageLength != 0 && image == nullptr) return 0;
    const std::uint8_t* infoCount = Take(data, size, 1);
    if (infoCount == nullptr || *infoCount > kMaxInfoBytes) return 0;
    const std::uint8_t* info = Take(data, size, 3u * *infoCount);
    if (info == nullptr) return 0;
    bench.answers->Reset(data, size);

    NLDM_ARLReaderModule reader;
    if (reader.ConnectCOMM(fuzzreader::kPortNumber) != 0) return 0;
    {
        FixedDialogs dialogs((flags & kFlagAnswerYes) != 0);
        NLDM_FwUpdModule module(&reader);
        module.SetDialogs(&dialogs);
        module.mode = (flags & kFlagSilent) ? NLDM_FWUPD_MODE_SILENT : 0;
        module.options.portType = NLDM_FWUPD_OPT_PORT_SERIAL;
        module.options.serialPort = fuzzreader::kPortNumber;
        const bool banks = (flags & kFlagBanks) != 0;
        module.items.emplace(choice.controllerCode, Item(choice.controllerCode, flags, image, imageLength, banks ? 1u : 0u));
        if (banks) {
            module.items.emplace(choice.controllerCode, Item(choice.controllerCode, flags, image, imageLength, 2));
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
        for (std::size_t i = 0; i < *infoCount; ++i) {
            const std::size_t position = (info[3 * i] << 8 | info[3 * i + 1]) % NLDM_RDINFO_RECORD_SIZE;
            module.readerInfo.data[position] = info[3 * i + 2];
        }
        choice.procedure(&module);
        // Success of an update that had to transfer its image needs a
        // loader that granted the transfer.
        if (!choice.mayNotTransfer && module.GetLastError() == 0 && !module.errorFlag && module.packageCount == 0)
            std::abort();
    }
    reader.DisConnect();
    return 0;
}
