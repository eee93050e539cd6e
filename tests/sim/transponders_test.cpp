// The simulated reader's transponders answering 0xB0 and 0xB2 requests as
// a reader takes them apart, and the description settings of the field.
#include <gtest/gtest.h>

#include "sim/description.h"
#include "sim/transponders.h"

namespace {

using nlsim::Bytes;

// FromHex's result is dereferenced unchecked, so every hex literal in these tests must parse.
// Bytes are written separated by spaces.
Bytes H(const std::string& hex) { return *nlsim::FromHex(hex); }

// The field is built through the same description settings the program reads, so setting parsing
// is exercised too. A refused setting fails the test and prints the error.
nlsim::TransponderField Field(const std::vector<nlsim::Setting>& settings) {
    nlsim::SimOptions options;
    std::string error;
    EXPECT_TRUE(nlsim::BuildOptions(settings, options, &error)) << error;
    return options.config.transponders;
}

TEST(SimTransponders, AnswersAsAReaderTakesRequestsApart) {
    nlsim::TransponderField field = Field({{"tag.0.type", "03"},
                                           {"tag.0.snr", "E0 04 01 02 03 04 05 06"},
                                           {"tag.0.block_size", "4"},
                                           {"tag.0.blocks", "8"}});
    // One row: the request bytes, the expected status and the expected reply data, all written as
    // hex text.
    struct Case {
        const char* request;
        std::uint8_t status;
        const char* data;
    };
    // The rows run in order against one field and share its state. The tag has 8 blocks of 4
    // bytes, so block 7 is the last. A1 A2 A3 A4, sent with the 24 request, comes back from the
    // following 23 request. After the 02 request, inventory finds nothing until the 26 request.
    const Case cases[] = {
        {"01 00", 0x00, "01 03 00 E0 04 01 02 03 04 05 06"},
        {"01 10 00", 0x00, "01 01 03 00 08 E0 04 01 02 03 04 05 06"},  // records with a flags byte
        {"24 01 E0 04 01 02 03 04 05 06 07 01 04 A1 A2 A3 A4", 0x00, ""},
        {"23 00 07 01", 0x00, "01 04 00 A1 A2 A3 A4"},
        {"23 00 07 02", 0x95, "10"},                             // block 8 does not exist
        {"24 00 00 01 08 00 00 00 00 00 00 00 00", 0x95, "02"},  // another block size
        {"23 01 E0 04 FF FF FF FF FF FF 00 01", 0x01, ""},       // no such UID
        {"23 00 00", 0x81, ""},                                  // the count is missing
        {"2B 01 E0 04 01 02 03 04 05 06", 0x00, "00 E0 04 01 02 03 04 05 06 00 03 07 01"},
        {"02 00 E0 04 01 02 03 04 05 06", 0x00, ""},  // stay quiet
        {"01 00", 0x01, ""},                          // a quiet tag is not in the inventory
        {"26 01 E0 04 01 02 03 04 05 06", 0x00, ""},  // reset to ready
        {"01 00", 0x00, "01 03 00 E0 04 01 02 03 04 05 06"},
        {"A0 01 E0 04 01 02 03 04 05 06 00", 0x95, "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Compared as hex text, so a mismatch prints readable bytes.
        const nlsim::BufferReply reply = nlsim::IsoCommand(field, H(c.request));
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(nlsim::ToHex(reply.data), nlsim::ToHex(H(c.data)));
    }
    // The same field answers a 0xB2 request with status 0x01.
    EXPECT_EQ(nlsim::IsoCommandB2(field, H("2B")).status, 0x01);  // no ISO 14443 card
}

TEST(SimTransponders, SettingsOfTheField) {
    // Each setting, given alone, must be refused. The error must be exactly the fixed sentence
    // naming that setting, with nothing of its value.
    for (const nlsim::Setting& bad : std::vector<nlsim::Setting>{{"tag.1.type", "03"},
                                                                 {"tag.0.pc", "30"},
                                                                 {"tag.0.block_size", "0"},
                                                                 {"tag.0.protocol_info", "01"},
                                                                 {"tag.0.colour", "01"},
                                                                 {"tag.x.type", "03"}}) {
        nlsim::SimOptions options;
        std::string error;
        EXPECT_FALSE(nlsim::BuildOptions({bad}, options, &error)) << bad.first;
        EXPECT_EQ(error, "bad value for '" + bad.first + "'");
    }
}

}  // namespace
