// The whole-transfer retry: a failed package starts the transfer again from
// the activate step, four transfers in all, then the message box.
#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;

// The ACC procedure with the whole-transfer retry switched on; every other setting stays as
// AccProcedure returns it.
FlashProcedure Retrying() {
    FlashProcedure procedure = nlfl::AccProcedure();
    procedure.upload.retryTransfer = true;
    return procedure;
}

// Counts the traced commands 0x0F with sub 0x01 as activate steps; each bool match adds 0 or 1.
int Activates(FlashBench& bench) {
    int count = 0;
    for (const auto& entry : bench.Trace()) count += entry.command == 0x0F && entry.sub == 0x01;
    return count;
}

TEST(FlashRetry, RepeatsTheWholeTransfer) {
    FlashBench bench(43, Port::Tcp);
    auto& host = bench.Host();
    const auto image = flashtest::Pattern(2500);
    host.AddItem(NLDM_CTRL_ACC, image);
    // The second and fourth package frames fail: transfer 1 fails at its package 2, transfer 2
    // sends package 1 as the third and fails at the fourth, and transfer 3 succeeds, giving three
    // activates and no "4. time".
    bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,nth=2"));
    bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,nth=4"));
    const FlashProcedure procedure = Retrying();

    RunFlashProcedure(host, procedure);

    EXPECT_EQ(host.lastError, 0);
    EXPECT_FALSE(host.errorFlag);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(Activates(bench), 3);
    EXPECT_EQ(bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_ACC), image);
    EXPECT_NE(host.log.find("Upload Package 2...failed (status byte = 0x07)\n\r\n"
                            "Update will be repeated for 2. time\n\r\n"
                            "1. Step: Activate File Upload...OK\n\r\n"),
              std::string::npos)
        << host.log;
    EXPECT_NE(host.log.find("Update will be repeated for 3. time\n\r\n"), std::string::npos);
    EXPECT_EQ(host.log.find("4. time"), std::string::npos);
}

TEST(FlashRetry, GivesUpAfterFourTransfers) {
    FlashBench bench(43, Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_ACC, flashtest::Pattern(2500));
    // Every package fails, so all four transfers are used, one message box is shown, and the trace
    // ends on a package frame.
    bench.Sim().AddFault(Rule("status:07@cmd=0F,sub=03,times=all"));
    const FlashProcedure procedure = Retrying();

    RunFlashProcedure(host, procedure);

    const std::string giveUp =
        "Update process must be cancelled.\nThe Reader may not work after power-up.\n"
        "Please get in contact with support@vexa.example";
    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_EQ(host.boxes, std::vector<std::string>{giveUp});
    EXPECT_EQ(Activates(bench), 4);
    EXPECT_NE(host.log.find("Update will be repeated for 4. time\n\r\n"), std::string::npos);
    // The log ends with the give-up text followed by the three characters "\n\r\n".
    EXPECT_EQ(host.log.substr(host.log.size() - giveUp.size() - 3), giveUp + "\n\r\n");
    EXPECT_EQ(bench.Trace().back().sub, 0x03);  // no update flash, no reset
    EXPECT_EQ(bench.PortTimeout(), 3000);
}

}  // namespace
