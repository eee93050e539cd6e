#include "datamodel/xml_framework/xml_local_time.h"

namespace nldm {

namespace {

// Date and time texts are formatted into at most this many characters.
constexpr std::size_t kDateTimeChars = 127;

}  // namespace

std::string LocalTimeText(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[kDateTimeChars + 1];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace nldm
