// The reader module's own profile file: a profile saved from one module is
// applied to another of the same reader type, and the module keeps the
// reader values of the profile it read.
#include <gtest/gtest.h>

#include <string>

#include "reader/connection/nldm_arl_reader_module.h"
#include "tests/reader/fake_host_protocol.h"
#include "tests/support/temp_env.h"

namespace {

TEST(ModuleProfile, SavedProfileAppliesThroughTheModule) {
    readertest::FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    testsupport::TempDir dir{"nldm-profile"};
    const std::string path = dir.path() + "/profile.xml";

    NLDM_ARLReaderModule source;
    source.SetReaderType(44);
    ASSERT_EQ(source.SetData("03 03 02 00 01 00 00", static_cast<unsigned char>(0x3C)), 1);
    ASSERT_EQ(source.SetData("03 30 02 00 01 00 00", static_cast<unsigned char>(0x0F)), 1);
    source.GetProfileFile().ReaderInfo().customerIdPresent = 1;
    source.GetProfileFile().ReaderInfo().customerId = 7;
    ASSERT_EQ(source.Serialize(&source.GetProfileFile(), false, path.c_str()), 0);

    NLDM_ARLReaderModule target;
    target.SetReaderType(44);
    ASSERT_EQ(target.SetData("03 03 02 00 01 00 00", static_cast<unsigned char>(0xA5)), 1);
    ASSERT_EQ(target.Serialize(&target.GetProfileFile(), true, path.c_str()), 0);
    unsigned char value = 0;
    ASSERT_EQ(target.GetData("03 03 02 00 01 00 00", &value), 0);
    EXPECT_EQ(value, 0xAC);
    EXPECT_EQ(target.GetProfileFile().ReaderInfo().customerId, 7u);
}

}  // namespace
