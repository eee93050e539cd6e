// What a handle records of its frames: the last frame sent and received as
// text while "LOGPROT" is on, and one line per frame in the log file while
// "LogFile" is on. The data of requests that carry passwords or keys are
// masked in both.
//
// The log file stays open while "LogFile" is on: a name taken over during a
// run cannot take its lines. It is opened the safe way (no symbolic link, a
// file of the user's own, created anew where it is missing), and a failed
// write is reported, never silently dropped.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/nlarl/reader.h"

namespace nlarl {

// Opens the settings' log file for appending (created when missing) and
// holds it locked while it is open; false when its name is refused, another
// open holds it (nlos::kFileInUse) or it cannot be opened.
bool OpenLogFile(ReaderSettings& settings);

// A request frame as sent.
void LogSent(Reader& reader, std::span<const std::uint8_t> frame);

// A reply frame as received (failure null), or, when no reply came, the
// bytes that did arrive and the text of the failure.
void LogReceived(Reader& reader, std::span<const std::uint8_t> bytes, const char* failure = nullptr);

}  // namespace nlarl
