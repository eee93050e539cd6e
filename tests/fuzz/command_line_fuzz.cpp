// Any command line: the parser takes it or refuses it with one of its
// "Parameter Error" texts, the checks of a taken one name a missing
// parameter or nothing, and a key it takes is hex digits.
//
// Input: the arguments, separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Arguments taken from one input.
constexpr std::size_t kMaxArguments = 64;

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key comes from the command line only.
    unsetenv(kKeyEnvironmentVariable);
    std::vector<std::string> args = {"vexa_fw_update"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < kMaxArguments; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (args.size() < kMaxArguments) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    NLDM_CommandLine line;
    NLDM_FwUpdOptions options;
    const int result = ParseArguments(line, options, static_cast<int>(args.size()), argv.data());
    if (result != 0) {
        Require(result == kArgumentsMalformed);
        Require(line.refusal.rfind("Parameter Error: ", 0) == 0 && line.refusal.back() == '\n');
        return 0;
    }
    if (const char* message = CheckParameters(line)) Require(std::strncmp(message, "Parameter Error: ", 17) == 0);
    if (options.keyGiven)
        Require(!options.key.empty() && options.key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos);
    return 0;
}
