// What a handle records of its frames: the last frame sent and received as
// text while "LOGPROT" is on, and one line per frame in the log file while
// "LogFile" is on. The data of requests that carry passwords or keys are
// masked in both.
//
// The log file is opened for each line and closed again, so a file that was
// renamed or deleted between runs is simply started anew under its name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/nlarl/reader.h"

namespace nlarl {

// Creates the log file when it is missing: false when it cannot be opened
// for appending.
bool TouchLogFile(const std::string& path);

// A request frame as sent.
void LogSent(Reader& reader, std::span<const std::uint8_t> frame);

// A reply frame as received (failure null), or, when no reply came, the
// bytes that did arrive and the text of the failure.
void LogReceived(Reader& reader, std::span<const std::uint8_t> bytes, const char* failure = nullptr);

}  // namespace nlarl
