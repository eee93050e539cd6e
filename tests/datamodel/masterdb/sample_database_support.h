// The contents of the shipped sample master database, and a text form of
// the entry maps for comparing databases.
#pragma once

#include <string>

#include "datamodel/masterdb/nlrd_master_database.h"

namespace masterdb_test {

// Fills db's maps with the reader classes and reader types of the sample.
void FillSampleDatabase(NLRD_XmlParser_ReaderMasterDatabase& db);

// Every field of every entry, one line each, in key order.
std::string DescribeEntries(const NLRD_XmlParser_ReaderMasterDatabase::EntryMap& entries);

// Where the sample lies in the source tree.
std::string SampleDatabasePath();

}  // namespace masterdb_test
