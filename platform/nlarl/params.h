// The name/value parameters of a reader handle. Names compare without
// regard to case; "FRAMESUPPORT" values are taken in any case and kept upper
// case.
#pragma once

#include <string>

#include "platform/nlarl/reader.h"

namespace nlarl {

// Texts a caller may set: "LogFilename" is shorter than this, so that every
// value read back fits a buffer of kLongValueSize bytes.
constexpr std::size_t kLongValueSize = 1024;

int SetParameter(Reader& reader, const char* name, const char* value);
int GetParameter(Reader& reader, const char* name, std::string& value);

}  // namespace nlarl
