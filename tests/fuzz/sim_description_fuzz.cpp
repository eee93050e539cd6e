// Any reader description: the simulator's reader takes its lines or refuses
// them with a reason (never one that shows a key value), and a reader
// described is one the simulator can build and ask.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/description.h"
#include "sim/sim_reader.h"
#include "tests/fuzz/input_file.h"

namespace {

// Hex digits of a key that would give it away in a message.
constexpr std::size_t kShownDigits = 8;

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<nlsim::Setting> settings;
    std::string error;
    Require(nlsim::ReadDescriptionFile(fuzzfile::InputFile(data, size), settings, &error));

    nlsim::SimOptions options;
    if (!nlsim::BuildOptions(settings, options, &error)) {
        Require(!error.empty());
        // A refused key never shows its hex digits.
        if (error.rfind("bad value for 'key'", 0) != 0) return 0;
        for (const nlsim::Setting& setting : settings) {
            const std::size_t colon = setting.second.find(':');
            if (setting.first != "key" || colon == std::string::npos) continue;
            const std::string digits = setting.second.substr(colon + 1);
            if (digits.size() >= kShownDigits &&
                digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
                Require(error.find(digits) == std::string::npos);
        }
        return 0;
    }
    // The reader described answers what an update asks first: its version,
    // its information, the start of its flash loader.
    nlsim::SimReader reader(options.config);
    reader.ChangeFaults([&](nlsim::FaultPlan& plan) { plan = options.faults; });
    const std::uint8_t address = options.config.busAddress;
    const nlsim::Frame requests[] = {
        {nlsim::FrameKind::kAdvanced, address, 0x65, {}},
        {nlsim::FrameKind::kStandard, address, 0x66, {0xFF}},
        {nlsim::FrameKind::kAdvanced, address, 0x66, {0x00}},
        {nlsim::FrameKind::kAdvanced, address, 0x0F, {0x02, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const nlsim::Frame& request : requests) reader.HandleFrame(request, {}, nlsim::PortKind::Tcp, true);
    return 0;
}
