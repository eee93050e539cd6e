#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

using namespace fwtest;

// The source tree is two folders above the test data.
const std::string kSample = (std::filesystem::path(NLDM_TEST_DATA_DIR).parent_path().parent_path() / "samples" /
                             "demo_acc_vx_arl_w620_2.vexa.fw.xml")
                                .string();

// The demo file reads with the shipped settings and holds one ACC image for
// reader type 43; the generator makes the same file again.
TEST(FwFileSample, DemoFileReadsAndCanBeMadeAgain) {
    NLDM_FwUpdBase sample;
    ASSERT_EQ(sample.CreateFileParser(kSample.c_str()), 0);
    ASSERT_EQ(ReadFile(sample, kSample, 2), 0);
    EXPECT_EQ(sample.fileInfo.readerType, 43u);
    EXPECT_EQ(sample.controllerCodes, std::vector<int>{NLDM_CTRL_ACC});
    EXPECT_EQ(CheckImageChecksums(sample.items), 0);
    EXPECT_EQ(sample.items.begin()->second->dataSize, 4096u);

    TempDir dir;
    const std::string again = dir.File("again.vexa.fw.xml");
    const std::string command = std::string(NLDM_BIN_DIR) + "/nldm_make_demo_fwfile " + again;
    ASSERT_EQ(std::system(command.c_str()), 0);
    NLDM_FwUpdBase made;
    ASSERT_EQ(ReadFile(made, again, 2), 0);
    EXPECT_EQ(made.fileInfo, sample.fileInfo);
    EXPECT_EQ(*made.items.begin()->second, *sample.items.begin()->second);
    EXPECT_EQ(made.parser->Header().checksum, sample.parser->Header().checksum);
}

}  // namespace
