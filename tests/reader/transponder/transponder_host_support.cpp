/*
 * Records every transponder call the reader makes and answers it from a script. Each NLARL_
 * override turns its leading values into text with Head and Lead and hands that to Exchange.
 * Exchange stores the request as hex text, remembers where it stood, and appends
 * "name(h,bus,...,[bytes])" to calls. It then takes the first scripted reply, copies its data to
 * the reply buffer and returns its status. The TransponderReader helpers write request fields
 * through SetData and build the transponder table that the builders and parsers search.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/reader/transponder/transponder_host.h"

namespace readertest {

int TransponderHost::Exchange(const std::string& head, const unsigned char* request, int requestLength,
                              unsigned char* reply, int* replyLength) {
    // The request is turned into text before the reply is copied, because the reply buffer can be
    // the request's own buffer and the copy would overwrite it.
    const std::string bytes = HexText(request, requestLength);
    requests.push_back(bytes);
    // The pointer and length let a test check where in the reader's buffer the request was built
    // and how long it was.
    lastRequestAt = request;
    lastRequestLength = requestLength;
    calls.push_back(head + "[" + bytes + "])");
    // When the script is empty, a default reply is used: it has no data, so the reply length
    // becomes 0.
    ScriptedReply next;
    if (!replies.empty()) {
        next = replies.front();
        replies.pop_front();
    }
    // Reply data always go to the start of the buffer, and the caller must leave room for them.
    if (!next.data.empty()) std::memcpy(reply, next.data.data(), next.data.size());
    *replyLength = static_cast<int>(next.data.size());
    return next.status;
}

namespace {
// Head opens the call text, for example "0xB0(1,255,", and Exchange closes it with "[bytes])".
std::string Head(const char* name, int h, unsigned char bus) {
    return std::string(name) + "(" + std::to_string(h) + "," + std::to_string(bus) + ",";
}
// Lead appends one more value and a comma, such as the manufacturer byte of the B1, B4 and B5
// calls.
std::string Lead(int value) { return std::to_string(value) + ","; }
}  // namespace

// The trailing reserved int is ignored by every override.
int TransponderHost::NLARL_0xB0_ISOCmd(int h, unsigned char bus, const unsigned char* request, int n,
                                       unsigned char* reply, int* replyLength, int) {
    return Exchange(Head("0xB0", h, bus), request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xB1_ISOCustAndPropCmd(int h, unsigned char bus, unsigned char mfr,
                                                  const unsigned char* request, int n, unsigned char* reply,
                                                  int* replyLength, int) {
    return Exchange(Head("0xB1", h, bus) + Lead(mfr), request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xB2_ISOCmd(int h, unsigned char bus, const unsigned char* request, int n,
                                       unsigned char* reply, int* replyLength, int) {
    return Exchange(Head("0xB2", h, bus), request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xB3_EPCCmd(int h, unsigned char bus, const unsigned char* request, int n,
                                       unsigned char* reply, int* replyLength, int) {
    return Exchange(Head("0xB3", h, bus), request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xB4_EPC_UHF_Cmd(int h, unsigned char bus, unsigned char mfr, const unsigned char* request,
                                            int n, unsigned char* reply, int* replyLength, int) {
    return Exchange(Head("0xB4", h, bus) + Lead(mfr), request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xB5_ISOCustAndPropCmd(int h, unsigned char bus, unsigned char mfr,
                                                  const unsigned char* request, int n, unsigned char* reply,
                                                  int* replyLength, int) {
    return Exchange(Head("0xB5", h, bus) + Lead(mfr), request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xC1_DESFireCmd(int h, unsigned char bus, unsigned char command, unsigned char byte0,
                                           const unsigned char* bytes1to3, unsigned char byte4,
                                           const unsigned char* request, int n, unsigned char* reply, int* replyLength,
                                           int) {
    // The three middle bytes are written as bracketed hex, so a C1 call reads
    // "0xC1(h,bus,command,byte0,[..],byte4,[request])".
    const std::string lead = Lead(command) + Lead(byte0) + "[" + HexText(bytes1to3, 3) + "]," + Lead(byte4);
    return Exchange(Head("0xC1", h, bus) + lead, request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xC2_MifarePlusCmd(int h, unsigned char bus, unsigned char command, unsigned char byte0,
                                              const unsigned char* request, int n, unsigned char* reply,
                                              int* replyLength, int) {
    return Exchange(Head("0xC2", h, bus) + Lead(command) + Lead(byte0), request, n, reply, replyLength);
}
int TransponderHost::NLARL_0xC3_DESFireCmd(int h, unsigned char bus, unsigned char command, unsigned char byte0,
                                           const unsigned char* request, int n, unsigned char* reply, int* replyLength,
                                           int) {
    return Exchange(Head("0xC3", h, bus) + Lead(command) + Lead(byte0), request, n, reply, replyLength);
}

// A failed ASSERT ends only this helper, not the test, and the access constant is printed with the
// failure.
void TransponderReader::Put(const char* accessConstant, const std::string& hex) {
    const Bytes bytes = Hex(hex);
    ASSERT_GE(SetData(accessConstant, bytes.data(), static_cast<int>(bytes.size())), 0) << accessConstant;
}

void TransponderReader::Put(const char* accessConstant, unsigned char value) {
    ASSERT_GE(SetData(accessConstant, value), 0) << accessConstant;
}

// A failed read is reported but does not stop the test, and whatever text GetData left is
// returned.
std::string TransponderReader::Field(const char* accessConstant) {
    std::string hex;
    EXPECT_EQ(GetData(accessConstant, hex), 0) << accessConstant;
    return hex;
}

// The table is resized first. The first valid.size() records then get their serial number, its
// length and their type. SetTransponderLength then marks just those records as valid, so any
// further records stay empty.
void TransponderReader::Records(int count, const std::vector<std::pair<std::string, unsigned char>>& valid) {
    ASSERT_EQ(SetTableSize(NLDM_TABLE_TRANSPONDER, count), 0);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        NLDM_TransponderFields& f = Transponder(static_cast<int>(i)).fields;
        const Bytes snr = Hex(valid[i].first);
        std::memcpy(f.snr, snr.data(), snr.size());
        f.snrLength = static_cast<unsigned char>(snr.size());
        f.transponderType = valid[i].second;
    }
    SetTransponderLength(static_cast<int>(valid.size()));
}

}  // namespace readertest
