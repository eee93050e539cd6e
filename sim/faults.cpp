/*
 * Turns fault rules written as ACTION[:ARG][@MATCH] into FaultRule values, and picks the rules
 * that act on each received frame. ParseFaultRule splits off the match part and hands it to
 * ParseMatch, which fills a FrameMatch from comma-separated key=value items. FaultPlan::Match
 * compares every rule with a frame's facts and counts matching frames in the rule's seen field.
 * Rules therefore keep state between calls, and their nth/times windows only hold when Match is
 * called once for each received frame.
 */
#include "sim/faults.h"

#include <cstdlib>
#include <sstream>

namespace nlsim {

namespace {

// What a noisy line brings back instead of a reply: no frame start of
// either frame kind that could complete.
const Bytes kNoise = {0x3F, 0x23, 0x7F, 0x7E};

// The whole text must be a number: "12x", an empty text and negative values give nullopt.
std::optional<long> ParseNumber(const std::string& text, int base) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, base);
    if (*end != '\0' || v < 0) return std::nullopt;
    return v;
}

// Command, target, sub-command and mode are hex ("0F", "0x0F"); counts decimal.
std::optional<long> ParseHexByte(std::string text) {
    // The prefix is stripped so "0x0F" and "0F" both give 15; anything above 0xFF, such as "100"
    // (256), is refused.
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text = text.substr(2);
    auto v = ParseNumber(text, 16);
    if (!v || *v > 0xFF) return std::nullopt;
    return v;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// An empty match text yields no items and keeps the defaults, which match any frame. A repeated
// key overrides the earlier one. pkg, attempt and nth below 1, and times=0, fall through to
// "unknown match item".
bool ParseMatch(const std::string& text, FrameMatch& m, std::string* error) {
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) return Fail(error, "match item without '=': " + item);
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        std::optional<long> v;
        if (key == "cmd" || key == "target" || key == "sub" || key == "mode") {
            v = ParseHexByte(value);
        } else if (key == "times" && value == "all") {
            v = -1;
        } else {
            v = ParseNumber(value, 10);
        }
        if (!v) return Fail(error, "bad value in " + item);
        const int n = static_cast<int>(*v);
        if (key == "frame") m.frame = n;
        else if (key == "cmd") m.command = n;
        else if (key == "target") m.target = n;
        else if (key == "sub") m.sub = n;
        else if (key == "pn") m.number = n;
        else if (key == "mode") m.mode = n;
        else if (key == "pkg" && n >= 1) m.package = n;
        else if (key == "attempt" && n >= 1) m.attempt = n;
        else if (key == "nth" && n >= 1) m.nth = n;
        else if (key == "times" && n != 0) m.times = n;
        else return Fail(error, "unknown match item " + item);
    }
    return true;
}

// A field left at its "any" value (0 for frame, negative for the rest) is not compared. nth and
// times are not checked here but in FaultPlan::Match.
bool Matches(const FrameMatch& m, const FrameFacts& f) {
    return (m.frame == 0 || std::size_t(m.frame) == f.index) && (m.command < 0 || m.command == f.command) &&
           (m.target < 0 || m.target == f.target) && (m.sub < 0 || m.sub == f.sub) &&
           (m.number < 0 || m.number == f.number) && (m.mode < 0 || m.mode == f.mode) &&
           (m.package < 0 || m.package == f.package) && (m.attempt < 0 || m.attempt == f.attempt);
}

}  // namespace

// Frames before nth and after the window still count in seen. Example: nth=2, times=3 skips the
// 1st matching frame, acts on the 2nd to 4th, and skips the 5th because 5 >= 2+3. With times -1
// the window never closes.
std::vector<const FaultRule*> FaultPlan::Match(const FrameFacts& facts) {
    std::vector<const FaultRule*> hits;
    for (FaultRule& r : rules) {
        if (!Matches(r.match, facts)) continue;
        ++r.seen;
        const int first = r.match.nth;
        if (r.seen < first) continue;
        if (r.match.times >= 0 && r.seen >= first + r.match.times) continue;
        hits.push_back(&r);
    }
    return hits;
}

// The '@' split comes before the ':' split, so an argument cannot contain '@'. Example:
// "status:18+07@cmd=0F" gives status 0x18 with data 07, for command 0x0F. Without an argument,
// delay and short fail, because ParseNumber refuses the empty text.
std::optional<FaultRule> ParseFaultRule(const std::string& text, std::string* error) {
    FaultRule rule;
    std::string action = text;
    const auto at = text.find('@');
    if (at != std::string::npos) {
        action = text.substr(0, at);
        if (!ParseMatch(text.substr(at + 1), rule.match, error)) return std::nullopt;
    }
    std::string arg;
    const auto colon = action.find(':');
    if (colon != std::string::npos) {
        arg = action.substr(colon + 1);
        action = action.substr(0, colon);
    }
    // Sets the error only when the argument is missing or bad; it returns its input so callers can
    // test it.
    auto needArg = [&](bool present) {
        if (!present && error) *error = "fault '" + action + "' needs an argument";
        return present;
    };
    if (action == "drop") {
        rule.action = FaultAction::Drop;
    } else if (action == "corrupt") {
        rule.action = FaultAction::Corrupt;
    } else if (action == "disconnect") {
        rule.action = FaultAction::Disconnect;
    } else if (action == "hangup") {
        rule.action = FaultAction::Hangup;
    } else if (action == "mute") {
        rule.action = FaultAction::Mute;
    } else if (action == "noise") {
        rule.action = FaultAction::Noise;
        rule.data = kNoise;
        if (!arg.empty()) {
            auto data = FromHex(arg);
            if (!needArg(data.has_value() && !data->empty())) return std::nullopt;
            rule.data = *data;
        }
    } else if (action == "delay") {
        auto v = ParseNumber(arg, 10);
        if (!needArg(v.has_value())) return std::nullopt;
        rule.action = FaultAction::Delay;
        rule.delayMs = static_cast<std::uint32_t>(*v);
    } else if (action == "short") {
        auto v = ParseNumber(arg, 10);
        if (!needArg(v.has_value())) return std::nullopt;
        rule.action = FaultAction::Short;
        rule.length = static_cast<std::size_t>(*v);
    } else if (action == "status") {
        // Without '+', substr(0, npos) takes the whole argument as the status byte.
        const auto plus = arg.find('+');
        auto st = ParseHexByte(arg.substr(0, plus));
        if (!needArg(st.has_value())) return std::nullopt;
        rule.action = FaultAction::Status;
        rule.status = static_cast<std::uint8_t>(*st);
        if (plus != std::string::npos) {
            auto data = FromHex(arg.substr(plus + 1));
            if (!data) {
                if (error) *error = "bad status data in " + text;
                return std::nullopt;
            }
            rule.data = *data;
        }
    } else if (action == "garbage") {
        auto data = FromHex(arg);
        if (!needArg(data.has_value() && !data->empty())) return std::nullopt;
        rule.action = FaultAction::Garbage;
        rule.data = *data;
    } else {
        if (error) *error = "unknown fault '" + action + "'";
        return std::nullopt;
    }
    return rule;
}

// "forever" maps to -1, the value the busy counters treat as never ending. Counts above 1000000
// are refused.
std::optional<int> ParseBusyCount(const std::string& text) {
    if (text == "forever") return -1;
    auto v = ParseNumber(text, 10);
    if (!v || *v > 1000000) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace nlsim
