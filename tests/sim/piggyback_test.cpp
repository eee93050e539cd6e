// Command 0x9F: inner frames to the peripherals on the reader's bus.
#include <gtest/gtest.h>

#include "tests/sim/sim_support.h"

using namespace simtest;

namespace {

// info00 is returned for mode 0x00 of 0x66, diagE0 for 0x6E E0, and newVersion is what mode 0x00
// reads back after flashing. rebootMs of 1500 matches the advance after the inner restart.
nlsim::PeripheralConfig Device(std::uint8_t type, std::uint8_t address) {
    nlsim::PeripheralConfig p;
    p.type = type;
    p.address = address;
    p.info00 = {1, 2, 3, 0x10, 13, 0, 0, 0x01, 0x00, 0x01, 0x00, 0, 0};
    p.diagE0 = {0x05, 24, 0x01, 0xF4};
    p.flash.newVersion = {1, 3, 0};
    p.rebootMs = 1500;
    return p;
}

class SimPiggyback : public testing::Test {
protected:
    SimPiggyback() : f_(Config()) {}
    // A type-43 reader with devices of type 1 at 0x20 and type 3 at 0x21; RefreshPeripheralList
    // runs after the list is set, and mode 0x61 must then start 2, 1, 0x20, 3, 0x21.
    static nlsim::ReaderConfig Config() {
        nlsim::ReaderConfig c = nlsim::DefaultConfig(43);
        c.peripherals = {Device(1, 0x20), Device(3, 0x21)};
        nlsim::RefreshPeripheralList(c);
        return c;
    }
    // The reader's reply to a piggyback request carrying one inner frame.
    Bytes Pb(std::uint8_t target, std::uint8_t protocol, const Bytes& inner) {
        // Byte 0 stays zero, byte 1 picks the target, byte 2 the protocol, and the inner frame
        // follows whole.
        Bytes d(3 + inner.size());
        d[1] = target;
        d[2] = protocol;
        std::copy(inner.begin(), inner.end(), d.begin() + 3);
        return f_.Cmd(0x9F, d);
    }
    SimFixture f_;
};

TEST_F(SimPiggyback, PeripheralListAndInformation) {
    const Bytes list = Data(f_.Cmd(0x66, {0x61}));
    EXPECT_EQ(Bytes(list.begin(), list.begin() + 5), (Bytes{2, 1, 0x20, 3, 0x21}));

    Bytes r = Pb(0x0D, 2, Adv(0x20, 0x66, {0x00}));
    ASSERT_EQ(Status(r), 0x00);
    // The reply data is the peripheral's complete frame, so Status and Data apply to it a second
    // time.
    const Bytes inner = Data(r);  // the peripheral's whole reply frame
    EXPECT_EQ(inner[3], 0x20);
    EXPECT_EQ(Status(inner), 0x00);
    EXPECT_EQ(Data(inner), Device(1, 0x20).info00);
    EXPECT_EQ(Data(Data(Pb(0x0E, 2, Adv(0x21, 0x6E, {0xE0})))), (Bytes{0x05, 24, 0x01, 0xF4}));
    // The last trace entry records the piggyback target plus the inner frame's address and
    // command.
    const auto t = f_.Reader().GetTrace().Entries().back();
    EXPECT_EQ(t.piggybackTarget, 0x0E);
    EXPECT_EQ(t.innerAddress, 0x21);
    EXPECT_EQ(t.innerCommand, 0x6E);
}

TEST_F(SimPiggyback, ReaderStatusForWhatItCannotCarry) {
    EXPECT_NE(Status(Pb(0x0D, 2, Adv(0x30, 0x66, {0x00}))), 0x00) << "nobody at 0x30";
    EXPECT_NE(Status(Pb(0x0E, 2, Adv(0x20, 0x66, {0x00}))), 0x00) << "0x20 is no LED controller";
    EXPECT_NE(Status(Pb(0x0D, 1, Adv(0x20, 0x66, {0x00}))), 0x00) << "protocol 1 is the UPC's";
    Bytes broken = Adv(0x20, 0x66, {0x00});
    broken.back() ^= 1;
    // A flipped last byte breaks the inner checksum, and the reader itself reports the failure.
    EXPECT_NE(Status(Pb(0x0D, 2, broken)), 0x00) << "inner checksum";
}

TEST_F(SimPiggyback, InnerFlashLoaderRebootAndPoll) {
    const std::uint8_t T = 0x0D;
    auto inner = [&](std::uint8_t cmd, const Bytes& data) {
        const Bytes r = Pb(T, 2, Adv(0x20, cmd, data));
        return Status(r) == 0 ? Data(r) : Bytes{};
    };
    ASSERT_EQ(Status(inner(0x55, {})), 0x00);
    const Bytes act = inner(0x0F, Fl(0x03, 0x01));
    ASSERT_EQ(act.size(), 12u);
    EXPECT_EQ(Data(act), (Bytes{0x01, 0x00, 0x07, 0xD0}));
    ASSERT_EQ(Status(inner(0x0F, Fl(0x03, 0x02))), 0x00);
    // The 600-byte image goes as 256, 256 and 88 bytes; flag 0x80 marks more to come and 0x00 the
    // last. The package numbered 2 is answered 0x06 and not kept, so the stored image equals the
    // three pieces.
    const Bytes image = Pattern(600);
    ASSERT_EQ(Status(inner(0x0F, Upload(0x03, 0x80, 0, Bytes(image.begin(), image.begin() + 256)))), 0);
    EXPECT_EQ(Data(inner(0x0F, Upload(0x03, 0x80, 2, Pattern(256)))).at(0), 0x06) << "no package numbers";
    ASSERT_EQ(Status(inner(0x0F, Upload(0x03, 0x80, 0, Bytes(image.begin() + 256, image.begin() + 512)))), 0);
    ASSERT_EQ(Status(inner(0x0F, Upload(0x03, 0x00, 0, Bytes(image.begin() + 512, image.end())))), 0);
    ASSERT_EQ(Status(inner(0x0F, Fl(0x03, 0x04))), 0x00);
    // Restarting: the reader reports the device missing until it is back.
    EXPECT_NE(Status(Pb(T, 2, Adv(0x20, 0x77))), 0x00);
    // Until exactly rebootMs passes, a 0x77 poll fails at reader level; afterwards the device
    // answers.
    f_.Clock().Advance(1500);
    EXPECT_EQ(Status(inner(0x77, {})), 0x00);
    // The image is stored for the peripheral only, and the reader stays Normal with no image of
    // its own.
    const auto images = f_.Reader().PeripheralImages(0x20);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, image);
    const Bytes info = Data(inner(0x66, {0x00}));
    EXPECT_EQ(Bytes(info.begin(), info.begin() + 3), (Bytes{1, 3, 0})) << "the new version reads back";
    EXPECT_EQ(f_.Reader().State(), nlsim::ReaderState::Normal) << "the reader itself did not restart";
    EXPECT_TRUE(f_.Reader().ReceivedImages().empty());
}

}  // namespace
