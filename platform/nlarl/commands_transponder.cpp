// The transponder family: requests that the caller built, raw replies back:
// 0xB0 .. 0xC3.
#include "platform/nlarl.h"
#include "platform/nlarl/command.h"
#include "platform/nlarl/errors.h"

using namespace nlarl;

namespace {

// The 0xC1 head carries this many bytes from bytes1to3, between byte0 and byte4.
constexpr std::size_t kDesfireMiddleBytes = 3;

// Checks the arguments, sends head + request and hands back the raw reply
// data. request and reply may be one buffer: the request is copied first.
int RunTransponder(int readerHandle, unsigned char busAddress, unsigned char command, RequestData& head,
                   const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength) {
    if (!reply || !replyLength) return kErrNullArgument;
    if (requestLength < 0) return kErrBadValue;
    if (!request && requestLength > 0) return kErrNullArgument;
    *replyLength = 0;
    // The request is appended to the head bytes before RunCommand runs. Because the bytes are
    // copied into head first, reply may be the same buffer as request. The cast keeps the value,
    // since requestLength was checked not to be negative.
    head.Bytes(request, static_cast<std::size_t>(requestLength));
    return RunCommand(readerHandle, busAddress, command, head, [=](std::span<const std::uint8_t> data) {
        // The reply data is stored into reply, at most kLongReplyCap bytes. The caller's reply
        // buffer must hold that much.
        return StoreRest(data, reply, kLongReplyCap, replyLength);
    });
}

}  // namespace

// No head bytes: the caller's request is the whole request data of 0xB0. The same holds for 0xB2
// and 0xB3.
int NLARL_0xB0_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request, int requestLength,
                      unsigned char* reply, int* replyLength, int /*reserved*/) {
    RequestData head;
    return RunTransponder(readerHandle, busAddress, 0xB0, head, request, requestLength, reply, replyLength);
}

// A single manufacturer byte goes ahead of the caller's request. 0xB4 and 0xB5 are built the same
// way.
int NLARL_0xB1_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                 const unsigned char* request, int requestLength, unsigned char* reply,
                                 int* replyLength, int /*reserved*/) {
    RequestData head;
    head.U8(manufacturer);
    return RunTransponder(readerHandle, busAddress, 0xB1, head, request, requestLength, reply, replyLength);
}

int NLARL_0xB2_ISOCmd(int readerHandle, unsigned char busAddress, const unsigned char* request, int requestLength,
                      unsigned char* reply, int* replyLength, int /*reserved*/) {
    RequestData head;
    return RunTransponder(readerHandle, busAddress, 0xB2, head, request, requestLength, reply, replyLength);
}

int NLARL_0xB3_EPCCmd(int readerHandle, unsigned char busAddress, const unsigned char* request, int requestLength,
                      unsigned char* reply, int* replyLength, int /*reserved*/) {
    RequestData head;
    return RunTransponder(readerHandle, busAddress, 0xB3, head, request, requestLength, reply, replyLength);
}

int NLARL_0xB4_EPC_UHF_Cmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                           const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength,
                           int /*reserved*/) {
    RequestData head;
    head.U8(manufacturer);
    return RunTransponder(readerHandle, busAddress, 0xB4, head, request, requestLength, reply, replyLength);
}

int NLARL_0xB5_ISOCustAndPropCmd(int readerHandle, unsigned char busAddress, unsigned char manufacturer,
                                 const unsigned char* request, int requestLength, unsigned char* reply,
                                 int* replyLength, int /*reserved*/) {
    RequestData head;
    head.U8(manufacturer);
    return RunTransponder(readerHandle, busAddress, 0xB5, head, request, requestLength, reply, replyLength);
}

int NLARL_0xC1_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command, unsigned char byte0,
                          const unsigned char* bytes1to3, unsigned char byte4, const unsigned char* request,
                          int requestLength, unsigned char* reply, int* replyLength, int /*reserved*/) {
    // bytes1to3 is tested here because RunTransponder checks only request, reply and replyLength.
    if (!bytes1to3) return kErrNullArgument;
    RequestData head;
    // The head is 6 bytes: command, byte0, the three middle bytes, then byte4. The caller's
    // request follows them.
    head.U8(command).U8(byte0).Bytes(bytes1to3, kDesfireMiddleBytes).U8(byte4);
    return RunTransponder(readerHandle, busAddress, 0xC1, head, request, requestLength, reply, replyLength);
}

int NLARL_0xC2_MifarePlusCmd(int readerHandle, unsigned char busAddress, unsigned char command, unsigned char byte0,
                             const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength,
                             int /*reserved*/) {
    RequestData head;
    // The head is two bytes, command and byte0. 0xC3 builds the same head.
    head.U8(command).U8(byte0);
    return RunTransponder(readerHandle, busAddress, 0xC2, head, request, requestLength, reply, replyLength);
}

int NLARL_0xC3_DESFireCmd(int readerHandle, unsigned char busAddress, unsigned char command, unsigned char byte0,
                          const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength,
                          int /*reserved*/) {
    RequestData head;
    head.U8(command).U8(byte0);
    return RunTransponder(readerHandle, busAddress, 0xC3, head, request, requestLength, reply, replyLength);
}
