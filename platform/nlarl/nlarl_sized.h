// Sized forms of the nlarl functions whose C interface passes buffers
// without their sizes (platform/nlarl.h). Callers in C++ use these and state
// what their buffers hold.
//
// Texts for people (errors, statuses, states, frames) are cut to fit the
// buffer; a parameter value that does not fit is refused (kErrBufferTooSmall,
// -4025), since a cut number would be a wrong one. A buffer of size 0 is
// always refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nlarl {

int GetReaderPara(int readerHandle, const char* name, char* value, std::size_t valueSize);
int GetLastSendProt(int readerHandle, char* text, std::size_t textSize);
int GetLastRecProt(int readerHandle, char* text, std::size_t textSize);
int GetLastState(int readerHandle, char* text, std::size_t textSize);
int GetErrorText(int errorCode, char* text, std::size_t textSize);
int GetStatusText(std::uint8_t status, char* text, std::size_t textSize);
int GetDLLVersion(char* text, std::size_t textSize);

// As NLARL_SendTransparent: the number of reply bytes, or an error
// (kErrReplyTooLong, -4015, when the reply frame does not fit reply).
int SendTransparent(int readerHandle, std::span<const std::uint8_t> frame, bool appendCrc,
                    std::span<std::uint8_t> reply);

// As NLARL_BuildSendProtocol: the frame length, or an error
// (kErrBufferTooSmall when the frame does not fit).
int BuildSendProtocol(int readerHandle, std::uint8_t busAddress, std::uint8_t command,
                      std::span<const std::uint8_t> data, std::span<std::uint8_t> frame);

// As NLARL_0x9F_Piggyback_Command: 0 with the peripheral's reply frame in
// reply and its size in replyLength, a positive reader status, or an error
// (kErrReplyTooLong when the peripheral's frame does not fit reply).
int PiggybackCommand(int readerHandle, std::uint8_t readerBusAddress, std::uint8_t target, std::uint8_t protocol,
                     std::span<const std::uint8_t> frame, std::span<std::uint8_t> reply, int& replyLength);

// As NLARL_SplitRecProtocol, without a handle: the status, or an error for a
// malformed frame (kErrReplyTooLong when the data do not fit data).
int SplitRecProtocol(std::span<const std::uint8_t> frame, std::uint8_t& command, std::uint8_t& status,
                     std::span<std::uint8_t> data, int& dataLength);

}  // namespace nlarl
