// The kind of port a port handle stands for, as every caller reads it.
#include <gtest/gtest.h>

#include <climits>

#include "reader/protocol/nldm_port.h"

namespace {

TEST(PortKind, OfHandle) {
    struct Case {
        int handle;
        int kind;
    };
    const Case cases[] = {
        {0, NLDM_PORT_NONE},
        {-138, NLDM_PORT_NONE},
        {INT_MIN | NLDM_PORTHND_USB, NLDM_PORT_NONE},  // negative: an error code, whatever its bits
        {1, NLDM_PORT_SERIAL},
        {0x0FFFFFFF, NLDM_PORT_SERIAL},
        {NLDM_PORTHND_USB | 1, NLDM_PORT_USB},
        {NLDM_PORTHND_TCP | 1, NLDM_PORT_TCP},
        {NLDM_PORTHND_PI | 1, NLDM_PORT_PI},
        // More than one kind bit: USB before TCP/IP before PI.
        {NLDM_PORTHND_USB | NLDM_PORTHND_TCP | 1, NLDM_PORT_USB},
        {NLDM_PORTHND_PI | NLDM_PORTHND_USB | 1, NLDM_PORT_USB},
        {NLDM_PORTHND_PI | NLDM_PORTHND_TCP | 1, NLDM_PORT_TCP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NLDM_PortTypeOfHandle(c.handle), c.kind) << std::hex << c.handle;
    }
}

}  // namespace
