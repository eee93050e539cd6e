// The text of "vexa_reader_sim --help": the program's options and every
// setting of a reader description with an example value and its meaning.
#pragma once

#include <span>
#include <string>

namespace nlsim {

// One line of the settings list: a heading (example null), a setting as
// "name=example" (an example that BuildOptions takes) and what it means, or
// (example "") more of the meaning above.
struct SettingHelp {
    const char* example;
    const char* meaning;
};

std::span<const SettingHelp> SettingsHelp();

// The whole help text.
std::string SimulatorHelp();

}  // namespace nlsim
