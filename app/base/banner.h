// The banner at the top of every console text of the program.
#pragma once

#include <string>

// The program's version text.
constexpr const char* kProgramVersion = "08.10.00";

// Three lines: the title with the rights notice up to currentYear, the
// version with the build date ("Apr  8 2022"), an empty line.
std::string Banner(int currentYear, const char* buildDate);
// The same with this build's date.
std::string Banner(int currentYear);
// The year of the local time on the process clock.
int CurrentLocalYear();
