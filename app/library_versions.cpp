/*
 * Checks the closed libraries against their minimum versions. Each library's reported version text
 * and its minimum text are packed into one number by PackVersion. CheckLibraryVersions then writes
 * a line into the message for each library whose number is lower.
 */
#include "app/library_versions.h"

#include <cstdio>

#include "datamodel/base/nldm_errors.h"
#include "platform/nlarl.h"
#include "platform/nlcom.h"
#include "platform/nlfu.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"

namespace {

// Room the libraries' version functions write into.
constexpr std::size_t kVersionTextSize = 256;

constexpr NLDM_LibraryVersion kLibraries[] = {
    {"NLARL", "07.09.01", NLARL_GetDLLVersion}, {"NLFU", "02.02.00", NLFU_GetDLLVersion},
    {"NLCOM", "03.04.01", NLCOM_GetDLLVersion}, {"NLUSB", "06.00.03", NLUSB_GetDLLVersion},
    {"NLTCP", "03.01.00", NLTCP_GetDLLVersion},
};

}  // namespace

std::span<const NLDM_LibraryVersion> CheckedLibraries() { return kLibraries; }

unsigned PackVersion(const char* text) {
    int major = 0, minor = 0, patch = 0;
    std::sscanf(text, "%d.%d.%d", &major, &minor, &patch);
    // Example: "07.09.01" is read as 7, 9 and 1, and packs to (7*256+9)*256+1 = 461057.
    return ((static_cast<unsigned>(major) * 256) + static_cast<unsigned>(minor)) * 256 + static_cast<unsigned>(patch);
}

int CheckLibraryVersions(std::span<const NLDM_LibraryVersion> libraries, std::string& message) {
    int result = 0;
    for (const NLDM_LibraryVersion& library : libraries) {
        // The buffer starts empty. If the library writes nothing, sscanf reads no field and the
        // text packs to 0, which falls short of any nonzero minimum.
        char reported[kVersionTextSize] = "";
        library.getVersion(reported);
        if (PackVersion(reported) >= PackVersion(library.minimum)) continue;
        char line[2 * kVersionTextSize + 64];
        std::snprintf(line, sizeof line, "%s: V%s detected, but at least V%s expected", library.name, reported,
                      library.minimum);
        // The first shortfall replaces the caller's message. Later shortfalls are appended after a
        // newline.
        if (result == 0) message = line;
        else message.append("\n").append(line);
        result = NLDM_ERR_VERSION_CONFLICT;
    }
    return result;
}
