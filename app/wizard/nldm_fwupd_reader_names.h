// How the Detect page names a reader: model name and family from the reader
// master database, or from a small table of readers the database may lack,
// and the firmware version text of its list row.
#pragma once

#include <string>

#include "reader/records/nldm_reader_info.h"

class NLRD_XmlParser_ReaderMasterDatabase;

struct FwUpdReaderNames {
    std::string name;
    std::string family;
    bool known = false;  // false: "Unknown Reader" / "VEXA ?"
};

// The names of the reader whose information is info: the database entry
// of its type ("VEXA " + the entry's family), else the fallback table.
FwUpdReaderNames IdentifyReaderType(const NLRD_XmlParser_ReaderMasterDatabase& database,
                                    const NLDM_ReaderInfoRecord& info);

// "RFC:a.b.c; ACC:a.b.c" for the types 44 and 94, else the RFC version
// "a.b.c".
std::string FirmwareVersionText(const NLDM_ReaderInfoRecord& info);
