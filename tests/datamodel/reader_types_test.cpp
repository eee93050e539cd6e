/*
 * Checks GetReaderTypeName on sample codes: a code with a name returns that name, and a code
 * without one, including 0 and the largest unsigned value, returns an empty string.
 */
#include <gtest/gtest.h>

#include "datamodel/nldm_reader_types.h"

namespace {

TEST(ReaderTypeName, KnownAndUnknownCodes) {
    const struct {
        unsigned int type;
        const char* name;
    } cases[] = {
        {NLDM_RT_ARL_W930, "VX ARL.W930"},
        {94, "VX ARL.W930"},
        {11, "VX ARL.K10"},
        {20, "VX DX26.19-X"},
        {82, "VX SFD26.xx-X"},
        {130, "VX ARL.ANT.W6/19-K1"},
        {141, "VX Runa+"},
        {654, "VX Runa Smart 2D-HF-BLE"},
        {863, "VX GWS.X52"},
        {0, ""},
        {16, ""},
        {51, ""},
        {864, ""},
        {0xFFFFFFFFu, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetReaderTypeName(c.type), c.name) << c.type;
}

}  // namespace
