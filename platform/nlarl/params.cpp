/*
 * Reads and writes the name/value settings of one reader under that reader's mutex. SetParameter
 * checks each value before storing it and returns early when the check fails, so that setting
 * stays as it was. GetParameter turns the stored setting back into text. Both match names through
 * the same case-blind Is, so the two stay in step on every name.
 */
#include "platform/nlarl/params.h"

#include <cstring>

#include "platform/nlarl/errors.h"
#include "platform/nlarl/frame_log.h"
#include "platform/nlport/params.h"

namespace nlarl {

namespace {

constexpr char kStandardText[] = "STANDARD";
constexpr char kAdvancedText[] = "ADVANCED";

bool Is(const char* name, const char* wanted) { return nlport::SameName(name, wanted); }

}  // namespace

int SetParameter(Reader& reader, const char* name, const char* value) {
    if (!name || !value) return kErrNullArgument;
    std::lock_guard<std::mutex> lock(reader.mutex);
    ReaderSettings& s = reader.settings;
    // ParseDecimal is bounded by the largest value the target field takes (INT32_MAX for the port
    // handle, UINT32_MAX for the reader type), which the casts below rely on.
    std::uint64_t number = 0;
    bool on = false;
    if (Is(name, "PortHnd")) {
        if (!nlport::ParseDecimal(value, INT32_MAX, number)) return kErrBadValue;
        s.portHandle = static_cast<int>(number);
    } else if (Is(name, "FRAMESUPPORT")) {
        // FRAMESUPPORT is kept as the enum, not the text, so a value set as "advanced" reads back
        // as "ADVANCED".
        if (Is(value, kStandardText)) s.frame = nlproto::FrameKind::kStandard;
        else if (Is(value, kAdvancedText)) s.frame = nlproto::FrameKind::kAdvanced;
        else return kErrBadValue;
    } else if (Is(name, "ReaderType")) {
        if (!nlport::ParseDecimal(value, UINT32_MAX, number)) return kErrBadValue;
        s.readerType = static_cast<std::uint32_t>(number);
    } else if (Is(name, "LOGPROT")) {
        if (!nlport::ParseSwitch(value, on)) return kErrBadValue;
        s.keepFrames = on;
        // Frames from before switching off would read as current later.
        if (!on) {
            s.lastSend.clear();
            s.lastReceived.clear();
        }
    } else if (Is(name, "LogFile")) {
        if (!nlport::ParseSwitch(value, on)) return kErrBadValue;
        // An already open log is not reopened. The flag changes only after the open succeeded, so
        // a failed open returns before LogFile is changed.
        if (on && !s.log.IsOpen() && !OpenLogFile(s)) return kErrLogFile;
        if (!on) s.log.Close();
        s.logFile = on;
    } else if (Is(name, "LogFilename")) {
        // An empty name is refused, and so is one of kLongValueSize characters or more: 1023
        // characters plus the terminator still fit a 1024-byte buffer.
        if (!*value || std::strlen(value) >= kLongValueSize) return kErrBadValue;
        s.logFilename = value;
        // A log that is on goes on in the file of the new name.
        if (s.logFile && !OpenLogFile(s)) {
            s.logFile = false;
            return kErrLogFile;
        }
    } else if (Is(name, "SENDSTR") || Is(name, "RECSTR") || Is(name, "RecBusAdr") || Is(name, "RecDataLen")) {
        // These names are answered by GetParameter but cannot be set by a caller, so they get
        // their own error rather than the unknown-name one.
        return kErrReadOnlyParameter;
    } else {
        return kErrUnknownParameter;
    }
    return 0;
}

int GetParameter(Reader& reader, const char* name, std::string& value) {
    if (!name) return kErrNullArgument;
    std::lock_guard<std::mutex> lock(reader.mutex);
    const ReaderSettings& s = reader.settings;
    if (Is(name, "PortHnd")) value = std::to_string(s.portHandle);
    else if (Is(name, "FRAMESUPPORT")) value = s.frame == nlproto::FrameKind::kAdvanced ? kAdvancedText : kStandardText;
    else if (Is(name, "ReaderType")) value = std::to_string(s.readerType);
    else if (Is(name, "LOGPROT")) value = s.keepFrames ? "1" : "0";
    else if (Is(name, "SENDSTR")) value = s.lastSend;
    else if (Is(name, "RECSTR")) value = s.lastReceived;
    else if (Is(name, "LogFile")) value = s.logFile ? "1" : "0";
    else if (Is(name, "LogFilename")) value = s.logFilename;
    else if (Is(name, "RecBusAdr")) value = std::to_string(s.replyAddress);
    else if (Is(name, "RecDataLen")) value = std::to_string(s.replyDataLength);
    else return kErrUnknownParameter;
    return 0;
}

}  // namespace nlarl
