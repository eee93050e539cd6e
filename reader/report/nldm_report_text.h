// Shared by the files of the reader-information report sections.
#pragma once

#include <string>

#include "reader/report/nldm_report_sections.h"

namespace nldm::report {

// Appends the printf formatting of the arguments.
void Appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Sections of the controllers and modules (modes 0x00 to 0x41) and of the
// network, devices and identity (modes 0x50 to 0x81). Each returns false for
// a mode that is not its own.
bool AppendControllerSection(unsigned char mode, const NldmSectionData& d, const NldmReportFacts& facts,
                             std::string& out);
bool AppendNetworkSection(unsigned char mode, const NldmSectionData& d, const NldmReportFacts& facts,
                          bool fromTemporaryMemory, std::string& out);

}  // namespace nldm::report
