// Local date and time texts of the documents' headers.
#pragma once

#include <ctime>
#include <string>

namespace nldm {

// when in local time, formatted by strftime in the process's C locale (the
// program never changes it), cut at 127 characters.
std::string LocalTimeText(std::time_t when, const char* format);

}  // namespace nldm
