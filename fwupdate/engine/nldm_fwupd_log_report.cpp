// The reader-information report of the update log's header.
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/report/nldm_report_reader_info.h"

std::string ReaderInfoReport(NLDM_ARLReaderModule* reader) {
    std::string report;
    if (!reader) return report;
    NldmArlReport_ReaderInfo builder(reader);
    builder.BuildReport(NLDM_RDINFO_ALL, report);
    return report;
}
