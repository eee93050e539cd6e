// Reader handles, their parameters, the texts and the version.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/nlarl/nlarl_sized.h"

namespace nlarl_test {
namespace {

// Reads through the unsized call into a 1024-byte buffer. A non-zero result records a failure
// naming the parameter, and whatever text the buffer holds is returned, empty if nothing was
// written.
std::string Para(int h, const char* name) {
    char value[1024] = "";
    EXPECT_EQ(NLARL_GetReaderPara(h, name, value), 0) << name;
    return value;
}

// Handles grow with each creation, so a < b < c. Deleting b leaves a gap that the listing skips,
// and every later call on b answers kErrUnknownHandle.
TEST(Handles, ListedInCreationOrderUntilDeleted) {
    const int a = NLARL_NewReader(0);
    const int b = NLARL_NewReader(0x10000005);
    const int c = NLARL_NewReader(0);
    ASSERT_GT(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // The value given to NLARL_NewReader reads back as "PortHnd" in decimal.
    EXPECT_EQ(Para(b, "PortHnd"), std::to_string(0x10000005));
    EXPECT_EQ(NLARL_DeleteReader(b), 0);
    // A second delete of the same handle is refused, not ignored.
    EXPECT_EQ(NLARL_DeleteReader(b), nlarl::kErrUnknownHandle);
    // GetReaderList(x) yields the handle after x, so with b gone the list runs a, then c, then 0
    // for the end.
    EXPECT_EQ(NLARL_GetReaderList(a), c);
    EXPECT_EQ(NLARL_GetReaderList(c), 0);
    // The null buffer is reported even though b is already deleted, so the argument check comes
    // before the handle lookup.
    EXPECT_EQ(NLARL_GetReaderPara(b, "PortHnd", nullptr), nlarl::kErrNullArgument);
    char value[1024];
    EXPECT_EQ(NLARL_GetReaderPara(b, "PortHnd", value), nlarl::kErrUnknownHandle);
    EXPECT_EQ(NLARL_SetReaderPara(b, "LOGPROT", "1"), nlarl::kErrUnknownHandle);
    EXPECT_EQ(NLARL_GetLastState(b, value), nlarl::kErrUnknownHandle);
    EXPECT_EQ(NLARL_NewReader(-1), nlarl::kErrBadValue);
    NLARL_DeleteReader(a);
    NLARL_DeleteReader(c);
}

// Lookup ignores case ("porthnd", "PORTHND" and "PortHnd" are one parameter), and a fresh handle
// starts from these defaults.
TEST(Handles, ParametersHaveDefaultsAndNamesInAnyCase) {
    const int h = NLARL_NewReader(0);
    EXPECT_EQ(Para(h, "PortHnd"), "0");
    EXPECT_EQ(Para(h, "FRAMESUPPORT"), "STANDARD");
    EXPECT_EQ(Para(h, "ReaderType"), "0");
    EXPECT_EQ(Para(h, "LOGPROT"), "0");
    EXPECT_EQ(Para(h, "LogFile"), "0");
    EXPECT_EQ(Para(h, "LogFilename"), "nlarl_log.txt");
    EXPECT_EQ(Para(h, "RecBusAdr"), "255");
    EXPECT_EQ(Para(h, "RecDataLen"), "0");
    EXPECT_EQ(Para(h, "SENDSTR"), "");

    EXPECT_EQ(NLARL_SetReaderPara(h, "porthnd", "17"), 0);
    EXPECT_EQ(Para(h, "PORTHND"), "17");
    // 4294967295 is 2^32-1, the top of the unsigned 32-bit range; the next test shows that one
    // more is refused.
    EXPECT_EQ(NLARL_SetReaderPara(h, "readertype", "4294967295"), 0);
    EXPECT_EQ(Para(h, "ReaderType"), "4294967295");
    EXPECT_EQ(NLARL_SetReaderPara(h, "logprot", "1"), 0);
    EXPECT_EQ(Para(h, "LOGPROT"), "1");
    NLARL_DeleteReader(h);
}

TEST(Handles, BadParameterNamesAndValuesAreRefused) {
    const int h = NLARL_NewReader(0);
    const std::string longName(1024, 'x');
    struct Case {
        const char* name;
        const char* value;
        int expected;
    };
    // 2147483648 is one past the largest int and is refused for "PortHnd". A file name of 1024 'x'
    // is too long, and empty file names and frame kinds are refused.
    const Case cases[] = {
        {"Baud", "38400", nlarl::kErrUnknownParameter},
        {"SENDSTR", "x", nlarl::kErrReadOnlyParameter},
        {"RECSTR", "x", nlarl::kErrReadOnlyParameter},
        {"RecBusAdr", "3", nlarl::kErrReadOnlyParameter},
        {"RecDataLen", "3", nlarl::kErrReadOnlyParameter},
        {"PortHnd", "-1", nlarl::kErrBadValue},
        {"PortHnd", "12a", nlarl::kErrBadValue},
        {"PortHnd", "", nlarl::kErrBadValue},
        {"PortHnd", "2147483648", nlarl::kErrBadValue},
        {"ReaderType", "4294967296", nlarl::kErrBadValue},
        {"LOGPROT", "2", nlarl::kErrBadValue},
        {"LogFile", "yes", nlarl::kErrBadValue},
        {"LogFilename", "", nlarl::kErrBadValue},
        {"LogFilename", longName.c_str(), nlarl::kErrBadValue},
        {"FRAMESUPPORT", "", nlarl::kErrBadValue},
        {nullptr, "1", nlarl::kErrNullArgument},
        {"LOGPROT", nullptr, nlarl::kErrNullArgument},
    };
    for (const Case& c : cases) {
        // A null char pointer may not be streamed, so the null-name case is shown as "(null)".
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(NLARL_SetReaderPara(h, c.name, c.value), c.expected);
    }
    char value[1024];
    EXPECT_EQ(NLARL_GetReaderPara(h, "Baud", value), nlarl::kErrUnknownParameter);
    // A length of 0 for the sized last-frame call is a bad value, not a buffer error.
    EXPECT_EQ(NLARL_GetLastSendProt(h, value, 0), nlarl::kErrBadValue);
    EXPECT_EQ(NLARL_PI_SetPortPara(h, "Baud", "9600"), nlarl::kErrNotSupported);
    // Every refused set above left the value as it was.
    EXPECT_EQ(Para(h, "PortHnd"), "0");
    NLARL_DeleteReader(h);
}

TEST(Texts, ErrorAndStatusTextsAreOwnAndFit) {
    char text[256];
    // Every code from kFirstError down to kErrBufferTooSmall must have its own text under the
    // module prefix and must not fall back to the unknown-code text.
    for (int code = nlarl::kFirstError; code >= nlarl::kErrBufferTooSmall; --code) {
        ASSERT_EQ(NLARL_GetErrorText(code, text), 0);
        EXPECT_EQ(std::string(text).rfind("Error in Module NLARL: ", 0), 0u) << code;
        EXPECT_EQ(std::string(text).find("Unknown error code"), std::string::npos) << code;
    }
    // A code outside that range gets the fallback text with the number in decimal. An unknown
    // reader status is shown as two hex digits.
    NLARL_GetErrorText(-4099, text);
    EXPECT_STREQ(text, "Error in Module NLARL: Unknown error code -4099");
    NLARL_GetErrorText(0, text);
    EXPECT_STREQ(text, "NLARL: OK");
    NLARL_GetStatusText(0x19, text);
    EXPECT_STREQ(text, "Authentication required");
    NLARL_GetStatusText(0x7E, text);
    EXPECT_STREQ(text, "Unknown reader status 0x7E");
    EXPECT_EQ(NLARL_GetErrorText(0, nullptr), nlarl::kErrNullArgument);
}

// "Error in Module..." in 6 bytes is cut to "Error" plus the terminator. "STANDARD" needs 8
// characters plus 1, so 6 bytes are refused and 9 succeed.
TEST(Texts, SizedFormsCutTextsButNeverValues) {
    const int h = NLARL_NewReader(0);
    char small[6];
    EXPECT_EQ(nlarl::GetErrorText(nlarl::kErrNoReply, small, sizeof small), 0);
    EXPECT_STREQ(small, "Error");
    EXPECT_EQ(nlarl::GetReaderPara(h, "FRAMESUPPORT", small, sizeof small), nlarl::kErrBufferTooSmall);
    char exact[9];
    EXPECT_EQ(nlarl::GetReaderPara(h, "FRAMESUPPORT", exact, sizeof exact), 0);
    EXPECT_STREQ(exact, "STANDARD");
    // A size of 0 has no room even for the terminator, so even a text is refused.
    EXPECT_EQ(nlarl::GetStatusText(0x00, small, 0), nlarl::kErrBufferTooSmall);
    NLARL_DeleteReader(h);
}

TEST(Version, ReportsAtLeastTheVersionStartUpChecks) {
    char text[256] = "";
    ASSERT_EQ(NLARL_GetDLLVersion(text), 0);
    int major = 0, minor = 0, patch = 0;
    // All three parts must parse, or the comparison below would run on zeros.
    ASSERT_EQ(std::sscanf(text, "%d.%d.%d", &major, &minor, &patch), 3);
    // Packs major.minor.patch at 256 per step, so 7.9.1 becomes (7*256+9)*256+1 = 461057. The
    // order holds only while minor and patch stay below 256.
    EXPECT_GE((major * 256 + minor) * 256 + patch, (7 * 256 + 9) * 256 + 1);
}

}  // namespace
}  // namespace nlarl_test
