/*
 * Hands out the library's fixed version text through the C entry point NLFU_GetDLLVersion.
 */
#include "platform/nlfu.h"

#include <cstdio>

namespace {

constexpr char kVersion[] = "02.02.00";
constexpr std::size_t kTextSize = 256;

}  // namespace

extern "C" int NLFU_GetDLLVersion(char* version) {
    if (!version) return NLFU_ERR_NULL_ARGUMENT;
    std::snprintf(version, kTextSize, "%s", kVersion);
    return 0;
}
