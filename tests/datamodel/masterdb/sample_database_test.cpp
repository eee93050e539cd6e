// The shipped sample master database: written by our writer with the keys of
// the shipped settings file, and current with its contents here.
//
// To write it again after changing its contents or the keys:
//   NLDM_WRITE_SAMPLE_DATABASE=1 build/bin/test_datamodel --gtest_filter='SampleMasterDatabase.*'
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/masterdb/nlrd_master_database.h"
#include "datamodel/nldm_reader_types.h"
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

TEST(SampleMasterDatabase, NamesEveryReaderTypeTheProgramKnows) {
    NLRD_MasterDatabaseKeys keys;
    ASSERT_EQ(ReadMasterDatabaseKeys(keys), 0);
    // The copy beside the program is the one the wizard reads.
    NLRD_XmlParser_ReaderMasterDatabase beside;
    ASSERT_EQ(
        beside.SerializeIn((std::string(NLDM_BIN_DIR) + "/" + NLRD_MASTER_DATABASE_FILE_NAME).c_str(), "", "",
                           reinterpret_cast<const unsigned char*>(keys.key.data()), static_cast<int>(keys.key.size())),
        0);
    const std::vector<unsigned> types = GetNamedReaderTypes();
    ASSERT_FALSE(types.empty());
    for (unsigned type : types) {
        SCOPED_TRACE(type);
        const NLRD_ReaderRecord* entry = beside.FindReaderEntry(static_cast<int>(type));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, std::string(GetReaderTypeName(type)));
        EXPECT_NE(entry->family, std::string());
    }
}

}  // namespace
