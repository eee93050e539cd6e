/*
 * Builds the readers of the RFC tests and renders a bench's trace as one line, with the reader's
 * frames and the simulator's events in the order they happened. Story walks the frame entries and,
 * before each frame, flushes every event recorded after the preceding frame.
 */
#include "tests/fwupdate/support/flash_rfc_support.h"

#include <cstdio>

namespace rfctest {

namespace {

constexpr std::uint16_t kPacketLength = 256;
constexpr std::uint16_t kTimeoutMs = 300;

}  // namespace

nlsim::ReaderConfig RfcReader(std::uint32_t type) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    config.flash[0x03].packetLength = kPacketLength;
    config.flash[0x03].timeoutMs = kTimeoutMs;
    return config;
}

std::string Story(flashtest::FlashBench& bench) {
    const auto entries = bench.Trace();
    const auto events = bench.Sim().GetTrace().Events();
    std::string story;
    std::size_t next = 0;
    // next only advances, so each event is written once; an event goes out before the first frame
    // whose index is greater than its afterFrame.
    const auto eventsUpTo = [&](std::size_t index) {
        for (; next < events.size() && events[next].afterFrame <= index; ++next) story += events[next].text + " | ";
    };
    char text[16];
    for (const auto& e : entries) {
        // Passing index - 1 writes the events that came after the previous frame, and none of the
        // events that followed this one.
        eventsUpTo(e.index - 1);
        if (e.command == 0x0F) {
            // "0F/XX | " takes 8 characters, well inside the 16-byte buffer.
            std::snprintf(text, sizeof text, "0F/%02X | ", e.sub);
        } else {
            std::snprintf(text, sizeof text, "%02X | ", e.command);
        }
        story += text;
    }
    // The largest size_t flushes all events left after the last frame.
    eventsUpTo(static_cast<std::size_t>(-1));
    return story;
}

}  // namespace rfctest
