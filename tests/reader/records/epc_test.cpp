// EPC views of a serial number: the fields by type, the dotted text and the
// texts of single fields, each in a buffer of exactly the size it demands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "reader/records/nldm_epc.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::Hex;

// The text into a buffer of exactly size bytes, so that the sanitizer sees a
// write past it.
int TextInto(const NLDM_EpcSource& epc, int size, std::string& text) {
    std::vector<char> out(static_cast<std::size_t>(size));
    const int rc = NLDM_EpcText(epc, out.data(), size);
    if (rc == 0) text = out.data();
    return rc;
}

TEST(Epc, GeneralIdentifierFieldsAndText) {
    const Bytes snr = Hex("35 00 00 01 00 00 00 20 00 00 00 03");
    const NLDM_EpcSource epc{true, 0, snr.data()};
    EXPECT_EQ(NLDM_EpcFieldValue(epc, NLDM_EpcField::Header), 0x35);
    EXPECT_EQ(NLDM_EpcFieldValue(epc, NLDM_EpcField::Manager), 0x10);
    EXPECT_EQ(NLDM_EpcFieldValue(epc, NLDM_EpcField::ObjectClass), 0x2);
    EXPECT_EQ(NLDM_EpcFieldValue(epc, NLDM_EpcField::Serial), 0x3);
    std::string text;
    ASSERT_EQ(TextInto(epc, 28, text), 0);
    EXPECT_EQ(text, "35.0000010.000002.000000003");
}

// Every field at its largest value: the text must fit the size that the
// check demands, and one byte less is refused.
TEST(Epc, EveryTypeAtItsLargestValuesFitsTheSizeItDemands) {
    const Bytes ones(12, 0xFF);
    struct Case {
        unsigned char type;
        int size;
        const char* text;
        const char* manager;
        const char* objectClass;
        const char* serial;
    };
    const Case cases[] = {
        {0, 28, "FF.FFFFFFF.FFFFFF.FFFFFFFFF", "FFFFFFF", "FFFFFF", "FFFFFFFFF"},
        {1, 23, "03.1FFFFF.1FFFF.FFFFFF", "1FFFFF", "1FFFF", "FFFFFF"},
        {2, 23, "03.7FFF.1FFF.3FFFFFFFF", "007FFF", "01FFF", "3FFFFFFFF"},
        {3, 25, "03.3FFFFFF.1FFF.007FFFFF", "3FFFFFF", "01FFF", "7FFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const NLDM_EpcSource epc{true, c.type, ones.data()};
        std::string text;
        ASSERT_EQ(TextInto(epc, c.size, text), 0);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(TextInto(epc, c.size - 1, text), NLDM_ERR_BUFFER_LENGTH);

        const std::pair<NLDM_EpcField, const char*> fields[] = {{NLDM_EpcField::Manager, c.manager},
                                                                {NLDM_EpcField::ObjectClass, c.objectClass},
                                                                {NLDM_EpcField::Serial, c.serial}};
        for (const auto& [field, expected] : fields) {
            const int size = NLDM_EpcFieldTextSize(c.type, field);
            std::vector<char> out(static_cast<std::size_t>(size));
            ASSERT_EQ(NLDM_EpcFieldText(epc, field, out.data(), size), 0);
            EXPECT_STREQ(out.data(), expected);
            EXPECT_EQ(NLDM_EpcFieldText(epc, field, out.data(), size - 1), NLDM_ERR_BUFFER_LENGTH);
        }
    }
}

TEST(Epc, FlagThenTypeThenSize) {
    const Bytes snr(12, 0x40);
    std::string text;
    EXPECT_EQ(TextInto({true, 1, snr.data()}, 22, text), NLDM_ERR_BUFFER_LENGTH);
    EXPECT_EQ(TextInto({false, 1, snr.data()}, 22, text), NLDM_ERR_IDD_IS_NO_EPC);
    EXPECT_EQ(TextInto({false, 1, snr.data()}, 96, text), NLDM_ERR_IDD_IS_NO_EPC);
    EXPECT_EQ(TextInto({true, 4, snr.data()}, 96, text), NLDM_ERR_UNKNOWN_EPC_TYPE);
    EXPECT_EQ(NLDM_EpcFieldValue({false, 0, snr.data()}, NLDM_EpcField::Serial), NLDM_ERR_IDD_IS_NO_EPC);
    EXPECT_EQ(NLDM_EpcTypeOfSnr(Hex("35").data()), 0);
    EXPECT_EQ(NLDM_EpcTypeOfSnr(Hex("C1").data()), 3);
}

}  // namespace
