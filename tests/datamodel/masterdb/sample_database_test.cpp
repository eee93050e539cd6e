// The shipped sample master database: written by our writer with the keys of
// the shipped settings file, and current with its contents here.
//
// To write it again after changing its contents or the keys:
//   NLDM_WRITE_SAMPLE_DATABASE=1 build/bin/test_datamodel --gtest_filter='SampleMasterDatabase.*'
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/xml/nlrd_master_database.h"
#include "tests/datamodel/masterdb/sample_database_support.h"

namespace {

using masterdb_test::DescribeEntries;

TEST(SampleMasterDatabase, IsCurrentAndReadsCleanWithTheShippedKeys) {
    NLRD_MasterDatabaseKeys keys;
    std::string error;
    ASSERT_EQ(ReadMasterDatabaseKeys(keys, &error), 0) << error;
    const auto* key = reinterpret_cast<const unsigned char*>(keys.key.data());
    const int keyLength = static_cast<int>(keys.key.size());
    const std::string path = masterdb_test::SampleDatabasePath();

    NLRD_XmlParser_ReaderMasterDatabase expected;
    masterdb_test::FillSampleDatabase(expected);
    if (std::getenv("NLDM_WRITE_SAMPLE_DATABASE")) {
        ASSERT_EQ(expected.SerializeOut(path.c_str(), "", "", key, keyLength), 0) << path;
    }

    NLRD_XmlParser_ReaderMasterDatabase shipped;
    ASSERT_EQ(shipped.SerializeIn(path.c_str(), "", "", key, keyLength), 0) << path;
    EXPECT_EQ(DescribeEntries(shipped.ReaderEntries()), DescribeEntries(expected.ReaderEntries()));
    EXPECT_EQ(DescribeEntries(shipped.ClassEntries()), DescribeEntries(expected.ClassEntries()));
    // The program's folder holds a copy for the wizard.
    NLRD_XmlParser_ReaderMasterDatabase beside;
    EXPECT_EQ(beside.SerializeIn((std::string(NLDM_BIN_DIR) + "/" + NLRD_MASTER_DATABASE_FILE_NAME).c_str(), "", "",
                                 key, keyLength),
              0);
}

}  // namespace
