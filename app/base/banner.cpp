/*
 * Builds the three-line start banner from the first rights year, a given current year, the program
 * version and a build date, and reads the current year from the local wall clock.
 */
#include "app/base/banner.h"

#include <ctime>

#include "platform/os/clock.h"

namespace {

// First year of the rights notice.
constexpr int kFirstCopyrightYear = 2009;

}  // namespace

std::string Banner(int currentYear, const char* buildDate) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "NOLT Firmware Update Tool - Copyright (C) %d-%d, all rights reserved\n"
                  "Version %s - %s\n"
                  "\n",
                  kFirstCopyrightYear, currentYear, kProgramVersion, buildDate);
    return text;
}

std::string Banner(int currentYear) { return Banner(currentYear, __DATE__); }

int CurrentLocalYear() {
    const std::time_t now = static_cast<std::time_t>(nlos::WallSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts years since 1900.
    return local.tm_year + 1900;
}
