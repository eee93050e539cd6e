/*
 * Turns this library's negative error codes and the reader's status bytes into texts by a linear
 * search of two fixed tables. The texts are written with snprintf, so they are cut to the caller's
 * size and always end in a terminator. Codes found in neither table get a text naming the number,
 * and code 0 has its own text.
 */
#include "platform/nlarl/errors.h"

#include <cstdio>

namespace nlarl {

namespace {

// Pairs one code with its fixed text. Both tables are made of these pairs.
struct CodeText {
    int code;
    const char* text;
};

// Searched front to back, so were a code listed twice, its first entry would win. Order matters
// for nothing else.
constexpr CodeText kErrorTexts[] = {
    {kErrUnknownHandle, "Unknown reader handle"},
    {kErrNullArgument, "A required pointer argument is null"},
    {kErrUnknownParameter, "Unknown reader parameter"},
    {kErrBadValue, "Parameter value or argument is out of range"},
    {kErrReadOnlyParameter, "Reader parameter can only be read"},
    {kErrNoPort, "No port handle is set for this reader"},
    {kErrPortNotOpen, "The port handle of this reader names no open port"},
    {kErrRequestTooLong, "Request data do not fit the protocol frame"},
    {kErrNoReply, "No reply from the reader within the timeout"},
    {kErrIncompleteReply, "Reply from the reader is incomplete"},
    {kErrBadReplyLength, "Reply from the reader has an invalid length"},
    {kErrBadReplyCrc, "Reply from the reader has a wrong checksum"},
    {kErrWrongAddress, "Reply came from another bus address"},
    {kErrWrongCommand, "Reply belongs to another command"},
    {kErrReplyTooLong, "Reply is longer than the receive buffer"},
    {kErrReplyLayout, "Reply data do not have the layout of the command"},
    {kErrBadFrame, "Frame of the caller is not a valid protocol frame"},
    {kErrKeyLength, "Authentication key must be 16, 24 or 32 bytes long"},
    {kErrKeyType, "Authentication key type does not match the key length"},
    {kErrLoginProof, "Reader failed to prove that it holds the authentication key"},
    {kErrLoginFailed, "Authentication cannot be computed on this host"},
    {kErrLogFile, "Protocol log file cannot be opened"},
    {kErrNotSupported, "Function is not supported on this platform"},
    {kErrTooManyReaders, "Too many reader handles"},
    {kErrBufferTooSmall, "Text does not fit the buffer"},
};

// Keyed by the status byte from 0x00 to 0xFF. Positive codes here never clash with the negative
// library codes of kErrorTexts.
constexpr CodeText kStatusTexts[] = {
    {0x00, "OK"},
    {0x01, "No transponder"},
    {0x02, "Data false"},
    {0x03, "Write error"},
    {0x04, "Address error"},
    {0x05, "Wrong transponder type"},
    {0x0F, "Flash loader busy"},
    {0x10, "EEPROM failure"},
    {0x11, "Parameter range error"},
    {0x16, "Configuration accepted with restrictions"},
    {0x18, "Error code follows in the reply"},
    {0x19, "Authentication required"},
    {0x80, "Unknown command, or reply too long for the frame"},
    {0x81, "Length error"},
    {0x82, "Command not available"},
    {0x83, "RF communication error"},
    {0x84, "RF warning"},
    {0x85, "Synchronisation error"},
    {0x90, "No valid data"},
    {0x93, "Data buffer overflow"},
    {0x94, "More data follow"},
    {0x95, "Transponder error code follows in the reply"},
    {0x97, "Crypto error code follows in the reply"},
    {0xF1, "Hardware warning"},
};

}  // namespace

// A null text or a size of 0 writes nothing at all. Otherwise the text is cut to size - 1
// characters.
void ErrorText(int code, char* text, std::size_t size) {
    if (!text || size == 0) return;
    // Code 0 is handled first because it has no entry in kErrorTexts.
    if (code == 0) {
        std::snprintf(text, size, "NLARL: OK");
        return;
    }
    for (const CodeText& entry : kErrorTexts) {
        if (entry.code == code) {
            std::snprintf(text, size, "Error in Module NLARL: %s", entry.text);
            return;
        }
    }
    // Example: code -5 gives "Error in Module NLARL: Unknown error code -5". So does a status byte
    // passed in here by mistake.
    std::snprintf(text, size, "Error in Module NLARL: Unknown error code %d", code);
}

void StatusText(std::uint8_t status, char* text, std::size_t size) {
    if (!text || size == 0) return;
    for (const CodeText& entry : kStatusTexts) {
        if (entry.code == status) {
            std::snprintf(text, size, "%s", entry.text);
            return;
        }
    }
    // Example: status 0x42 gives "Unknown reader status 0x42".
    std::snprintf(text, size, "Unknown reader status 0x%02X", status);
}

}  // namespace nlarl
