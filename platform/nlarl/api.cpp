// The library, its reader handles, their parameters and the texts.
#include <cstring>
#include <string>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/nlarl/nlarl_sized.h"
#include "platform/nlarl/params.h"
#include "platform/nlarl/reader.h"

namespace nlarl {

namespace {

constexpr char kVersion[] = "07.09.01";
// The only mode of GetLastSendProt and GetLastRecProt: the frame as text.
constexpr int kTextMode = 1;

// A text for people: cut to the buffer.
int CopyCut(const std::string& text, char* out, std::size_t size) {
    // A null buffer and a zero size are both errors, since not even the terminator fits. A long
    // text is cut and still succeeds: "abcdef" into size 4 gives "abc" plus the terminator and
    // returns 0.
    if (!out) return kErrNullArgument;
    if (size == 0) return kErrBufferTooSmall;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return 0;
}

// A value: whole or not at all.
int CopyWhole(const std::string& text, char* out, std::size_t size) {
    if (!out) return kErrNullArgument;
    // The text needs one byte more than its length: a 5-character text with size 5 gives
    // kErrBufferTooSmall and leaves out untouched. Otherwise it is copied together with its
    // terminator.
    if (text.size() >= size) return kErrBufferTooSmall;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

// Looks up the reader and runs read while holding the reader's mutex, so the settings cannot
// change mid-copy. The shared_ptr keeps the reader alive for the call, even if its handle is
// deleted meanwhile.
template <typename Read>
int ReadSettings(int readerHandle, Read read) {
    const std::shared_ptr<Reader> reader = FindReader(readerHandle);
    if (!reader) return kErrUnknownHandle;
    std::lock_guard<std::mutex> lock(reader->mutex);
    return read(reader->settings);
}

// Goes through a fixed kTextSize buffer so that error texts reach CopyCut as a std::string, the
// same way as the other texts.
std::string TextOf(int code) {
    char text[kTextSize];
    ErrorText(code, text, sizeof text);
    return text;
}

}  // namespace

// The null check comes before the lookup, so a null value gives kErrNullArgument even for an
// unknown handle. A negative GetParameter result is passed through unchanged. A value that does
// not fit is refused whole (kErrBufferTooSmall), not cut.
int GetReaderPara(int readerHandle, const char* name, char* value, std::size_t valueSize) {
    if (!value) return kErrNullArgument;
    const std::shared_ptr<Reader> reader = FindReader(readerHandle);
    if (!reader) return kErrUnknownHandle;
    std::string text;
    const int result = GetParameter(*reader, name, text);
    return result < 0 ? result : CopyWhole(text, value, valueSize);
}

int GetLastSendProt(int readerHandle, char* text, std::size_t textSize) {
    return ReadSettings(readerHandle, [&](const ReaderSettings& s) { return CopyCut(s.lastSend, text, textSize); });
}

int GetLastRecProt(int readerHandle, char* text, std::size_t textSize) {
    return ReadSettings(readerHandle, [&](const ReaderSettings& s) { return CopyCut(s.lastReceived, text, textSize); });
}

int GetLastState(int readerHandle, char* text, std::size_t textSize) {
    return ReadSettings(readerHandle, [&](const ReaderSettings& s) {
        // A negative last state is an error code and gets its error text; any other value is a
        // reader status byte and gets its status text.
        if (s.lastState < 0) return CopyCut(TextOf(s.lastState), text, textSize);
        char status[kTextSize];
        StatusText(static_cast<std::uint8_t>(s.lastState), status, sizeof status);
        return CopyCut(status, text, textSize);
    });
}

int GetErrorText(int errorCode, char* text, std::size_t textSize) { return CopyCut(TextOf(errorCode), text, textSize); }

int GetStatusText(std::uint8_t status, char* text, std::size_t textSize) {
    char buffer[kTextSize];
    StatusText(status, buffer, sizeof buffer);
    return CopyCut(buffer, text, textSize);
}

// The version is copied whole: a buffer shorter than the text plus its terminator gets
// kErrBufferTooSmall.
int GetDLLVersion(char* text, std::size_t textSize) { return CopyWhole(kVersion, text, textSize); }

}  // namespace nlarl

using namespace nlarl;

// The NLARL_ entry points take no size, so each assumes the caller's buffer has the fixed size
// passed here: kTextSize for texts, kLongValueSize for parameter values and frames.
int NLARL_GetDLLVersion(char* version) { return GetDLLVersion(version, kTextSize); }

int NLARL_GetErrorText(int errorCode, char* text) { return GetErrorText(errorCode, text, kTextSize); }

int NLARL_GetStatusText(unsigned char status, char* text) { return GetStatusText(status, text, kTextSize); }

int NLARL_NewReader(int portHandle) { return NewReader(portHandle); }

int NLARL_DeleteReader(int readerHandle) { return DeleteReader(readerHandle); }

// Passes previous straight to NextReader, which decides what comes next.
int NLARL_GetReaderList(int previous) { return NextReader(previous); }

int NLARL_SetReaderPara(int readerHandle, const char* name, const char* value) {
    const std::shared_ptr<Reader> reader = FindReader(readerHandle);
    if (!reader) return kErrUnknownHandle;
    return SetParameter(*reader, name, value);
}

int NLARL_GetReaderPara(int readerHandle, const char* name, char* value) {
    return GetReaderPara(readerHandle, name, value, kLongValueSize);
}

int NLARL_GetLastSendProt(int readerHandle, char* text, int mode) {
    // The mode is checked before the handle, so a wrong mode gives kErrBadValue even for an
    // unknown handle.
    if (mode != kTextMode) return kErrBadValue;
    return GetLastSendProt(readerHandle, text, kLongValueSize);
}

int NLARL_GetLastRecProt(int readerHandle, char* text, int mode) {
    if (mode != kTextMode) return kErrBadValue;
    return GetLastRecProt(readerHandle, text, kLongValueSize);
}

int NLARL_GetLastState(int readerHandle, char* text) { return GetLastState(readerHandle, text, kTextSize); }

int NLARL_PI_SetPortPara(int readerHandle, const char* /*name*/, const char* /*value*/) {
    // Port parameters cannot be set through a reader. A known handle gets kErrNotSupported, an
    // unknown one gets kErrUnknownHandle, and name and value are never read.
    return FindReader(readerHandle) ? kErrNotSupported : kErrUnknownHandle;
}
