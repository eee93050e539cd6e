// The update lines of the Summary page: one line per controller of a
// firmware file, with the reader's current version (from its information
// record) and the file's new version, or an error line when the reader's
// information cannot support that update.
#pragma once

#include <string>
#include <vector>

#include "fwupdate/file/nldm_fwupd_item.h"
#include "reader/records/nldm_reader_info.h"

struct FwUpdSummary {
    std::string text;  // the lines, each ended by "\n"
    int updateCount = 0;
    std::vector<std::string> names;  // names[k]: the short name of update k (1 to updateCount)
    bool possible = true;            // false: an error line was written
};

// The lines for the controller codes in file order (repeats included) with
// the items by code, for the reader whose information is info. An FPGA, RFC
// or ACC code may repeat (each repeat takes the next item of its code); any
// other repeat ends the list with the "multiple banks" error. A file with
// more updates than the update page can show is refused.
FwUpdSummary SummarizeUpdates(const std::vector<int>& codes, const NLDM_FwUpdItemMap& items,
                              const NLDM_ReaderInfoRecord& info);
