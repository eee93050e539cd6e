// The flash loader: frame forms, the upload rules, update flash, start
// internal update, the kept image and the versions after a flash.
#include <gtest/gtest.h>

#include "sim/flash_loader.h"
#include "tests/sim/sim_support.h"

using namespace simtest;

namespace {

// The flash-loader command.
constexpr std::uint8_t kFl = 0x0F;

// Sends an image in packages as a host does; returns the last status.
std::uint8_t SendImage(SimFixture& f, std::uint8_t target, const Bytes& image, std::size_t packet, bool numbered) {
    // The number of packages is rounded up: 2500 bytes at 1024 each make 3 packages of 1024, 1024
    // and 452.
    const std::size_t count = (image.size() + packet - 1) / packet;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = std::min(packet, image.size() - i * packet);
        const Bytes pkg(image.begin() + i * packet, image.begin() + i * packet + n);
        // Every package but the last carries 0x80 (more to come), and the last carries 0x00.
        const std::uint8_t flag = i + 1 == count ? 0x00 : 0x80;
        // Numbered packages count from 1, unnumbered ones send 0. The loop stops at the first
        // nonzero status.
        const std::uint8_t st = Status(f.Cmd(kFl, Upload(target, flag, numbered ? std::uint16_t(i + 1) : 0, pkg)));
        if (st != 0) return st;
    }
    return 0;
}

TEST(SimFlashLoader, AccTransferWithBusyTextAndReset) {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(94);
    c.flash[0x02].newVersion = {2, 0, 1};
    c.flashText = "\r\nErasing\r\n" + std::string(5000, 'x');
    SimFixture f(c);
    // Update flash answers busy twice before it reports.
    f.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.updateFlashBusy = 2; });

    const Bytes activate = f.Cmd(kFl, Fl(0x02, 0x01));
    ASSERT_EQ(activate.size(), 12u);
    EXPECT_EQ(Data(activate), (Bytes{0x04, 0x00, 0x07, 0xD0}));  // 1024 bytes, 2000 ms

    const Bytes image = Pattern(2500);
    ASSERT_EQ(SendImage(f, 0x02, image, 1024, false), 0x00);
    EXPECT_EQ(f.Reader().ReceivedImageOf(0x02), image);

    std::vector<std::uint8_t> statuses;
    std::string text;
    for (int i = 0; i < 10; ++i) {
        // Exchange is used rather than Cmd so that every status, busy ones included, is collected.
        // The 10 tries only bound the loop.
        const Bytes r = f.Exchange(Adv(0xFF, kFl, Fl(0x02, 0x05)));
        statuses.push_back(Status(r));
        const Bytes d = Data(r);
        text.append(d.begin(), d.end());
        if (Status(r) == 0x00) break;
    }
    EXPECT_EQ(statuses, (std::vector<std::uint8_t>{0x0F, 0x0F, 0x94, 0x00}));
    // The long flash text arrives in pieces across the replies, and it is checked only once they
    // are joined.
    EXPECT_EQ(text, c.flashText);

    // Sub 04 is the reset. Its 8-byte reply has no data.
    EXPECT_EQ(f.Cmd(kFl, Fl(0x02, 0x04)).size(), 8u);
    EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::Rebooting);
    f.Clock().Advance(c.rebootMs);
    const Bytes m1 = Data(f.Cmd(0x66, {0x01}));
    EXPECT_EQ(Bytes(m1.begin(), m1.begin() + 3), (Bytes{2, 0, 1})) << "the new ACC version reads back";
}

// refusal is the first data byte of a reply refused with status 0x18.
struct RuleCase {
    const char* name;
    std::uint32_t type;
    std::vector<std::pair<std::uint8_t, Bytes>> prelude;  // command, data; each must answer 0
    Bytes request;                                        // flash-loader data
    std::uint8_t refusal;
};

TEST(SimFlashLoader, RefusesFramesThatBreakTheRules) {
    const Bytes act = Fl(0x02, 0x01);
    const Bytes pkg = Pattern(100);
    // Sub-commands as these tests use them: 01 activate, 02 delete, 04 reset, 05 update flash, 06
    // start internal update. Fl gives the target and the sub-command, with any extra parameter
    // bytes last.
    const RuleCase cases[] = {
        {"upload before activate", 303, {}, Upload(0x02, 0x00, 0, pkg), 0x04},
        {"delete before activate", 303, {}, Fl(0x01, 0x02), 0x04},
        {"package over the packet length", 303, {{kFl, act}}, Upload(0x02, 0x00, 0, Pattern(1025)), 0x05},
        {"empty package", 303, {{kFl, act}}, Upload(0x02, 0x00, 0, {}), 0x05},
        {"flag byte", 303, {{kFl, act}}, Upload(0x02, 0x40, 0, pkg), 0x07},
        {"package number where none belongs", 303, {{kFl, act}}, Upload(0x02, 0x00, 1, pkg), 0x06},
        {"first package numbered 2", 140, {{kFl, Fl(0x04, 0x01)}}, Upload(0x04, 0x80, 2, pkg), 0x06},
        {"number missing", 140, {{kFl, Fl(0x04, 0x01)}}, Upload(0x04, 0x80, 0, pkg), 0x06},
        {"package after the last",
         303,
         {{kFl, act}, {kFl, Upload(0x02, 0x00, 0, pkg)}},
         Upload(0x02, 0x00, 0, pkg),
         0x07},
        {"short package in between",
         303,
         {{kFl, act}, {kFl, Upload(0x02, 0x80, 0, pkg)}},
         Upload(0x02, 0x80, 0, Pattern(200)),
         0x07},
        {"update flash without an image", 303, {{kFl, act}}, Fl(0x02, 0x05), 0x09},
        {"update flash of the RFC", 45, {{0x55, {}}, {kFl, Fl(0x03, 0x01)}}, Fl(0x03, 0x05), 0x02},
        {"RFC before 0x55", 45, {}, Fl(0x03, 0x01), 0x0A},
        {"unknown target", 303, {}, Fl(0x07, 0x01), 0x01},
        {"unknown sub-command", 303, {{kFl, act}}, Fl(0x02, 0x09), 0x02},
        {"delete with parameter bytes", 303, {{kFl, act}}, Fl(0x02, 0x02, {0, 1, 0}), 0x03},
        {"8-byte activate on another type", 140, {{0x55, {}}}, Fl(0x03, 0x01, {0x00}), 0x03},
        {"7-byte activate on another type", 140, {{0x55, {}}}, Fl(0x03, 0x01, {}), 0x03},
        {"14-byte activate on another type", 45, {{0x55, {}}}, Fl(0x03, 0x01, {1, 1, 3, 1, 2, 10, 7}), 0x03},
        {"11-byte activate with other bytes", 140, {{0x55, {}}}, Fl(0x03, 0x01, {1, 3, 2, 0}), 0x03},
        {"11-byte activate of the ACC", 303, {}, Fl(0x02, 0x01, {1, 3, 0, 1}), 0x03},
        // Its assembly byte is its type's high byte: it must be told.
        {"10-byte activate of an RFC that knows its assembly", 396, {{0x55, {}}}, Fl(0x03, 0x01), 0x03},
        {"start internal of a target without it", 303, {{kFl, act}}, Fl(0x02, 0x06), 0x02},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Serial: the flash-loader start keeps the line (the rules alone matter here).
        SimFixture f(c.type, nlsim::PortKind::Serial);
        // Every prelude step must succeed, so the refusal comes only from the request itself.
        for (const auto& [cmd, data] : c.prelude) ASSERT_EQ(Status(f.Cmd(cmd, data)), 0x00);
        const Bytes r = f.Cmd(kFl, c.request);
        ASSERT_EQ(Status(r), 0x18);
        EXPECT_EQ(Data(r).at(0), c.refusal);
    }
}

TEST(SimFlashLoader, ActivateFormsOfTheirReaders) {
    struct Form {
        std::uint32_t type;
        Bytes rest;
    };
    // Each extra parameter byte lengthens the 7-byte activate by one, so 4 bytes give 11 and 7
    // give 14.
    const Form forms[] = {
        {140, {1, 3, 2, 1}},                  // 11 bytes: the reader's revision 2 and assembly 1
        {43, {0x00}},                         // 8 bytes
        {45, {}},                             // 7 bytes, RFC banks
        {121, {1, 0x01, 0x03, 1, 2, 10, 7}},  // 14 bytes, module banks
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.type);
        nlsim::ReaderConfig c = nlsim::DefaultConfig(form.type);
        // Bytes 13 and 14 of mode 0x00 are set for every type, but only the 11-byte form carries
        // them back.
        c.info[0x00][13] = 2;
        c.info[0x00][14] = 1;
        SimFixture f(c, nlsim::PortKind::Serial);
        ASSERT_EQ(Status(f.Cmd(0x55)), 0x00);
        const Bytes r = f.Cmd(kFl, Fl(0x03, 0x01, form.rest));
        EXPECT_EQ(Status(r), 0x00);
        EXPECT_EQ(r.size(), 12u);
    }
}

TEST(SimFlashLoader, NumberedTransferRestartsOnActivateAndTakesARepeatedPackage) {
    SimFixture f(140, nlsim::PortKind::Serial);
    ASSERT_EQ(Status(f.Cmd(0x55)), 0x00);
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x03, 0x01))), 0x00);
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x03, 0x80, 1, Pattern(256, 50)))), 0x00);
    // A new activate throws the partial transfer away.
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x03, 0x01))), 0x00);
    const Bytes image = Pattern(600);
    const Bytes p1(image.begin(), image.begin() + 256);
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x03, 0x80, 1, p1))), 0x00);
    // The same package again (its reply was lost) is taken once more.
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x03, 0x80, 1, p1))), 0x00);
    // 600 bytes go out as 256 + 256 + 88, in three packages. The repeated package 1 is not counted
    // twice and not appended twice.
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x03, 0x80, 2, Bytes(image.begin() + 256, image.begin() + 512)))), 0x00);
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x03, 0x00, 3, Bytes(image.begin() + 512, image.end())))), 0x00);
    const auto received = f.Reader().ReceivedImages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].image, image);
    EXPECT_EQ(received[0].packages, 3u);
    EXPECT_EQ(Status(f.Cmd(kFl, Fl(0x03, 0x02))), 0x00);
    // This reset restarts the reader, and after rebootMs it is back in normal state.
    EXPECT_EQ(Status(f.Cmd(kFl, Fl(0x03, 0x04))), 0x00);
    EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::Rebooting);
    f.Clock().Advance(f.Reader().Config().rebootMs);
    EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::Normal) << "the RFC reset leaves the flash loader";
}

// leaves tells whether 0x55 restarts the port the test is on. The variant is byte 13 of mode 0x00,
// and with variant 1 type 86 leaves on TCP while with variant 0 it stays.
TEST(SimFlashLoader, StartRestartsThePortsOfItsType) {
    struct Case {
        std::uint32_t type;
        std::uint8_t variant;  // mode 0x00 byte 13
        nlsim::PortKind port;
        bool leaves;
    };
    using K = nlsim::PortKind;
    const Case cases[] = {
        {82, 0, K::Usb, true},  {82, 0, K::Tcp, false},    {86, 0, K::Tcp, false},  {86, 1, K::Tcp, true},
        {140, 0, K::Tcp, true}, {43, 0, K::Usb, true},     {45, 0, K::Tcp, true},   {13, 0, K::Usb, false},
        {14, 0, K::Tcp, false}, {89, 0, K::Serial, false}, {121, 0, K::Usb, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << int(c.variant) << "/" << nlsim::PortKindName(c.port));
        nlsim::ReaderConfig config = nlsim::DefaultConfig(c.type);
        config.info[0x00][13] = c.variant;
        SimFixture f(config, c.port);
        ASSERT_EQ(Status(f.Cmd(0x55)), 0x00) << "the reply goes out before the restart";
        const bool present = c.port == K::Usb ? f.Reader().UsbPresent() : f.Reader().TcpAccepting();
        // A serial line never goes away, but Silent still shows the restart there.
        EXPECT_EQ(!present, c.leaves && c.port != K::Serial);
        EXPECT_EQ(f.Reader().Silent(), c.leaves);
        f.Clock().Advance(config.flashLoaderStartAbsentMs);
        // Back in its flash loader, on a new connection where the old one ended.
        EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::FlashLoader);
        // Type 121 is skipped: its activate is the 14-byte bank form. The other types use the
        // 10-byte form carrying variant 1 and assembly 3, or three zero bytes.
        if (c.type != 121) {
            const Bytes rest = c.variant != 0 ? Bytes{1, 3, c.variant, 0} : Bytes{0, 0, 0};
            EXPECT_EQ(Status(f.Cmd(kFl, Fl(0x03, 0x01, rest))), 0x00);
        }
        std::string events;
        for (const auto& e : f.Reader().GetTrace().Events()) events += e.text + "; ";
        // The restart event is logged only when the port leaves.
        EXPECT_EQ(events.find("restart into the flash loader for 1500 ms; ") != std::string::npos, c.leaves) << events;
    }
}

TEST(SimFlashLoader, ModuleBankWrittenWithItsLastPackageWithoutAStart) {
    SimFixture f(121);
    const Bytes bank = {1, 0x01, 0x03, 1, 2, 10, 7};  // bank 0x0103, version 2.10.7
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x03, 0x01, bank))), 0x00);
    const Bytes image = Pattern(600);
    ASSERT_EQ(SendImage(f, 0x03, image, 256, false), 0x00);
    // The bank table records the bank's version once its last package is in, and no start or reset
    // is needed.
    EXPECT_EQ(f.Reader().ModuleBanks(), (std::map<std::uint16_t, Bytes>{{0x0103, {2, 10, 7}}}));
    EXPECT_EQ(f.Reader().ReceivedImageOf(0x03), image);
    EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::Normal) << "no restart";
    // A bank transfer that stops short writes nothing.
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x03, 0x01, {1, 0x00, 0x11, 1, 1, 0, 0}))), 0x00);
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x03, 0x80, 0, Pattern(256)))), 0x00);
    EXPECT_EQ(f.Reader().ModuleBanks().size(), 1u);
}

TEST(SimFlashLoader, ExpectedImageLengthIsChecked) {
    SimFixture f(303);
    // ExpectImage tells the reader that the image must be 1500 bytes long.
    f.Reader().ExpectImage(0x02, Pattern(1500));
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x02, 0x01))), 0x00);
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x02, 0x80, 0, Pattern(1024)))), 0x00);
    Bytes r = f.Cmd(kFl, Upload(0x02, 0x00, 0, Pattern(400)));  // 1424 bytes in all
    // Marking 1024 + 400 = 1424 as the last package falls short of 1500, so it is refused with
    // 0x08.
    EXPECT_EQ(Data(r).at(0), 0x08);
    r = f.Cmd(kFl, Upload(0x02, 0x80, 0, Pattern(476)));  // complete but flagged "more"
    EXPECT_EQ(Data(r).at(0), 0x07);
    // The refused packages were not taken, so the 476-byte package sent as the last completes the
    // 1500 bytes.
    EXPECT_EQ(Status(f.Cmd(kFl, Upload(0x02, 0x00, 0, Pattern(476)))), 0x00);
}

TEST(SimFlashLoader, StartInternalUpdateIsBusyThenRestarts) {
    // The barcode engine: its records are the packages (the WLAN module's
    // Kermit transfer has tests of its own).
    nlsim::ReaderConfig c = nlsim::DefaultConfig(396);
    c.flash[0x0B].newVersion = {1, 4, 2};
    SimFixture f(c, nlsim::PortKind::Usb);
    f.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.internalBusy = 2; });
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x0B, 0x01))), 0x00);
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x0B, 0x02))), 0x00);
    // Records of different lengths are the packages; numbered from 1.
    Bytes first = Pattern(40);
    // The first byte of each record is its length minus one: 39 for 40 bytes.
    first[0] = 39;
    Bytes second = Pattern(90);
    second[0] = 89;
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x0B, 0x80, 1, first))), 0x00);
    ASSERT_EQ(Status(f.Cmd(kFl, Upload(0x0B, 0x00, 2, second))), 0x00);
    // internalBusy = 2 makes the reset answer 0xFF twice before 0x00.
    EXPECT_EQ(Status(f.Cmd(kFl, Fl(0x0B, 0x04))), 0xFF);
    EXPECT_EQ(Status(f.Cmd(kFl, Fl(0x0B, 0x04))), 0xFF);
    EXPECT_EQ(Status(f.Cmd(kFl, Fl(0x0B, 0x04))), 0x00);
    EXPECT_FALSE(f.Reader().UsbPresent()) << "the reader restarts after the internal update";
    f.Clock().Advance(c.rebootMs);
    ASSERT_TRUE(f.Reconnect());
    const Bytes m = Data(f.Cmd(0x66, {0x0B}));
    // Version 1.4.2 reads back as text in data bytes 4 to 10.
    EXPECT_EQ(std::string(m.begin() + 4, m.begin() + 11), "S1-4-R2") << "the text of a reader below 1.99.0";
    EXPECT_EQ(f.Reader().BarcodeRecords(), (std::vector<Bytes>{first, second}));
}

TEST(SimFlashLoader, WhichResetsRestartTheReader) {
    struct Case {
        std::uint32_t type;
        std::uint8_t target;
        bool reboots;
    };
    // Each case gives a type, a target, and whether activate then reset on that target leaves the
    // reader rebooting.
    const Case cases[] = {{84, 0x05, false}, {43, 0x01, false}, {44, 0x01, true},
                          {43, 0x0D, false}, {303, 0x02, true}, {45, 0x04, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << int(c.target));
        SimFixture f(c.type);
        ASSERT_EQ(Status(f.Cmd(kFl, Fl(c.target, 0x01))), 0x00);
        ASSERT_EQ(Status(f.Cmd(kFl, Fl(c.target, 0x04))), 0x00);
        EXPECT_EQ(f.Reader().State() == nlsim::ReaderState::Rebooting, c.reboots);
    }
}

}  // namespace

namespace {

TEST(SimFlashLoader, DevicesBehindTheLoaderSlotIn) {
    // A module answering every package with its own bytes.
    SimFixture f(140);
    // Target 0x08 answers each package with its callback's bytes, here 'Y' followed by the
    // package's first byte.
    f.Reader().SetPackageAnswer(0x08, [](const Bytes& p) { return Bytes{'Y', p.at(0)}; });
    ASSERT_EQ(Status(f.Cmd(kFl, Fl(0x08, 0x01))), 0x00);
    EXPECT_EQ(Data(f.Cmd(kFl, Upload(0x08, 0x00, 1, {0x42, 0x43}))), (Bytes{'Y', 0x42}));

    // A reader whose 0x55 starts the RFC's bootloader terminal on the same
    // line, after its USB device came back: its banner, then the prompt
    // for a CR.
    nlsim::ReaderConfig c = nlsim::DefaultConfig(61);
    c.startEntersBootTerminal = true;
    // After the 0x55 start the USB device stays away for 800 ms, and the reader comes back in its
    // boot terminal.
    c.flashLoaderStartAbsentMs = 800;
    SimFixture t(c, nlsim::PortKind::Usb);
    EXPECT_EQ(Status(t.Cmd(0x55)), 0x00);
    EXPECT_FALSE(t.Reader().UsbPresent());
    t.Clock().Advance(800);
    EXPECT_EQ(t.Reader().State(), nlsim::ReaderState::BootTerminal);
    ASSERT_TRUE(t.Reconnect());
    const Bytes answer = t.Exchange({'\r'});
    const std::string text(answer.begin(), answer.end());
    // The banner and the prompt come together in the reply to the first CR.
    EXPECT_EQ(text, c.terminal.banner + "\r\n>");
}

}  // namespace
