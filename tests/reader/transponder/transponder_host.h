// The recording stand-in of the host-protocol library with the transponder
// command functions: each call is written down with its leading values and
// its request bytes, then the scripted reply data go to the start of the
// reply buffer (which is also the request's buffer) with their length.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/records/nldm_record_tables.h"
#include "reader/transponder/nldm_transponder.h"
#include "tests/reader/fake_host_protocol.h"

namespace readertest {

class TransponderHost : public FakeHostProtocol {
public:
    // The request bytes of the last transponder call, as "01 02 ..".
    std::string LastRequest() const { return requests.empty() ? "(none)" : requests.back(); }
    std::vector<std::string> requests;
    // Where the last request stood (in the reader's buffer) and its length.
    const unsigned char* lastRequestAt = nullptr;
    int lastRequestLength = 0;

    int NLARL_0xB0_ISOCmd(int h, unsigned char bus, const unsigned char* request, int requestLength,
                          unsigned char* reply, int* replyLength, int reserved) override;
    int NLARL_0xB1_ISOCustAndPropCmd(int h, unsigned char bus, unsigned char manufacturer, const unsigned char* request,
                                     int requestLength, unsigned char* reply, int* replyLength, int reserved) override;
    int NLARL_0xB2_ISOCmd(int h, unsigned char bus, const unsigned char* request, int requestLength,
                          unsigned char* reply, int* replyLength, int reserved) override;
    int NLARL_0xB3_EPCCmd(int h, unsigned char bus, const unsigned char* request, int requestLength,
                          unsigned char* reply, int* replyLength, int reserved) override;
    int NLARL_0xB4_EPC_UHF_Cmd(int h, unsigned char bus, unsigned char manufacturer, const unsigned char* request,
                               int requestLength, unsigned char* reply, int* replyLength, int reserved) override;
    int NLARL_0xB5_ISOCustAndPropCmd(int h, unsigned char bus, unsigned char manufacturer, const unsigned char* request,
                                     int requestLength, unsigned char* reply, int* replyLength, int reserved) override;
    int NLARL_0xC1_DESFireCmd(int h, unsigned char bus, unsigned char command, unsigned char byte0,
                              const unsigned char* bytes1to3, unsigned char byte4, const unsigned char* request,
                              int requestLength, unsigned char* reply, int* replyLength, int reserved) override;
    int NLARL_0xC2_MifarePlusCmd(int h, unsigned char bus, unsigned char command, unsigned char byte0,
                                 const unsigned char* request, int requestLength, unsigned char* reply,
                                 int* replyLength, int reserved) override;
    int NLARL_0xC3_DESFireCmd(int h, unsigned char bus, unsigned char command, unsigned char byte0,
                              const unsigned char* request, int requestLength, unsigned char* reply, int* replyLength,
                              int reserved) override;

private:
    int Exchange(const std::string& head, const unsigned char* request, int requestLength, unsigned char* reply,
                 int* replyLength);
};

// Request fields of command 0xB0 that several tests write.
namespace b0 {
inline constexpr char kSub[] = "03 10 08 00 01 00 00";
inline constexpr char kMode[] = "03 10 08 01 01 00 00";
inline constexpr char kUidLength[] = "03 10 09 00 01 00 00";
inline constexpr char kUid[] = "03 10 110 00 96 00 00";
inline constexpr char kBank[] = "03 10 09 01 01 00 00";
inline constexpr char kFirstBlockExt[] = "03 10 09 02 02 00 00";
inline constexpr char kFirstBlock[] = "03 10 09 03 01 00 00";
inline constexpr char kBlockCount[] = "03 10 09 04 01 00 00";
}  // namespace b0

// Hex digits as HexText writes them ("01 02 0A").
inline std::string Spaced(const std::string& hex) {
    const Bytes bytes = Hex(hex);
    return HexText(bytes.data(), static_cast<int>(bytes.size()));
}

// A reader object whose transponder option and builder-visible state a test
// sets directly.
class TransponderReader : public TestReader {
public:
    void UseTransponderOption() { m_transponderOption = 1; }
    // Sets a memory-10 field (hex digits, blanks allowed).
    void Put(const char* accessConstant, const std::string& hex);
    void Put(const char* accessConstant, unsigned char value);
    std::string Field(const char* accessConstant);
    // Table 2 of count records, the first valid ones with these serial
    // numbers (hex) and transponder types.
    void Records(int count, const std::vector<std::pair<std::string, unsigned char>>& valid);
};

// A reader with a handle behind the recording library; Send scripts one
// reply (status and data) and sends the command.
class TransponderTest : public ::testing::Test {
protected:
    TransponderHost library;
    nldm::ScopedHostProtocol useLibrary{library};
    FakePortLibraries ports;
    TransponderReader reader;

    // A reply that the command did not take (it failed before the library)
    // is dropped.
    int Send(int command, int status = 0x00, const std::string& reply = "") {
        library.Reply(status, Hex(reply));
        const int result = reader.SendProtocol(command);
        library.replies.clear();
        return result;
    }
};

}  // namespace readertest
