// Whatever a reader's flash loader answers to each step: the update
// procedures of the flash-loader engine end (every loop bounded, on the
// virtual clock), read and write only within their buffers, and a procedure
// that reports no error has negotiated the packages of its image.
//
// Input: byte 0 picks the procedure, byte 1 the run state (wait for the
// reboot, a key given, the items' reset flags), the rest is the reader's
// answers to every frame it receives (tests/fuzz/fuzzed_reader.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "fwupdate/procedures/nldm_flash_module_host.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "tests/fuzz/fuzzed_reader.h"

namespace {

// A few packages of the smallest packet length a loader grants.
constexpr std::size_t kImageSize = 700;

using Procedure = int (*)(NLDM_FwUpdModule*);

struct Choice {
    Procedure procedure;
    int controllerCode;
};

constexpr Choice kProcedures[] = {
    {&RunOnModule<&nlfl::UpdateACC>, NLDM_CTRL_ACC},
    {&RunOnModule<&nlfl::UpdateACC_ARL_W620_1>, NLDM_CTRL_ACC},
    {&RunOnModule<&nlfl::UpdateACCPartitions_ARL_W620_1>, NLDM_CTRL_ACC},
    {&RunOnModule<&nlfl::UpdateFPGA_ARL_W620_2>, NLDM_CTRL_FPGA},
    {&RunOnModule<&nlfl::UpdateFPGA_ARL_W620_1>, NLDM_CTRL_FPGA},
    {&RunOnModule<&nlfl::UpdateKB_SFD35>, NLDM_CTRL_KB},
};

std::unique_ptr<NLDM_FwUpdItem> Item(int code, std::uint8_t flags) {
    auto item = std::make_unique<NLDM_FwUpdItem>();
    item->controllerCode = static_cast<std::uint32_t>(code);
    item->firmwareVersion = (flags & 0x08) ? "03.00.00" : "2.1.0";
    item->accReset = (flags & 0x04) != 0;
    item->rfcReset = (flags & 0x04) != 0;
    item->data.assign(kImageSize, 0x5A);
    item->dataSize = kImageSize;
    if (flags & 0x10) {
        item->partitioned = true;
        item->partitionData[1].assign(kImageSize / 2, 0xA5);
        item->partitionData[2].assign(kImageSize / 3, 0x3C);
    }
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzreader::Bench& bench = fuzzreader::TheBench();
    if (size < 2) return 0;
    const Choice& choice = kProcedures[data[0] % std::size(kProcedures)];
    const std::uint8_t flags = data[1];
    bench.answers->Reset(data + 2, size - 2);

    NLDM_ARLReaderModule reader;
    if (reader.ConnectCOMM(fuzzreader::kPortNumber) != 0) return 0;
    {
        NLDM_FwUpdModule module(&reader, FwUpdDispatchTable());
        module.items.emplace(choice.controllerCode, Item(choice.controllerCode, flags));
        module.waitForRebootFlag = (flags & 0x01) != 0;
        if (flags & 0x02) {
            module.options.keyGiven = 1;
            module.options.keyType = 0;
            module.options.key = "000102030405060708090A0B0C0D0E0F";
        }
        choice.procedure(&module);
        // Success needs a flash loader that granted the transfer.
        if (module.GetLastError() == 0 && !module.errorFlag && module.packageCount == 0) std::abort();
    }
    reader.DisConnect();
    return 0;
}
