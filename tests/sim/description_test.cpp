// Reader descriptions: settings, their order and their errors.
#include <gtest/gtest.h>

#include "sim/description.h"
#include "sim/settings_help.h"

namespace {

using nlsim::Setting;

// Reports BuildOptions' error text as the failure message. It returns the options even on failure,
// so the expectations that follow still show what was built.
nlsim::SimOptions Build(const std::vector<Setting>& s) {
    nlsim::SimOptions o;
    std::string error;
    EXPECT_TRUE(nlsim::BuildOptions(s, o, &error)) << error;
    return o;
}

TEST(SimDescription, SettingsChangeTheDefaultsOfTheType) {
    // The settings come in any order. type is applied before the rest, which then override its
    // defaults: reboot_ms 500 survives even though it comes before type.
    const auto o = Build({{"reboot_ms", "500"},
                          {"type", "94"},  // the type counts first wherever it stands
                          {"bus_address", "7"},
                          {"frame", "advanced"},
                          {"version.acc", "3.0.0"},
                          {"info.04", "01 02 03"},
                          {"info.61", "none"},
                          {"key", "aes192:000102030405060708090A0B0C0D0E0F1011121314151617"},
                          {"flash.02.packet_length", "4096"},
                          {"flash.02.new_version", "3.1.0"},
                          {"flash.03.package_numbers", "yes"},
                          {"flash_text", "\\r\\nDone\\r\\n"},
                          {"conf_status.1", "0x10"},
                          {"peripheral.20.type", "3"},
                          {"peripheral.20.reboot_ms", "250"},
                          {"fault", "drop@frame=2"},
                          {"busy_update_flash", "forever"},
                          {"needs_cpu_reset", "yes"},
                          {"button", "never"},
                          {"rfc_flash_kb", "1024"},
                          {"usb", ""},
                          {"tcp", "4001"}});
    const nlsim::ReaderConfig& c = o.config;
    EXPECT_EQ(c.type, 94u);
    // Byte 4 of info mode 0x00 takes the type number, 94 here.
    EXPECT_EQ(c.info.at(0x00)[4], 94);
    EXPECT_EQ(c.rebootMs, 500u);
    EXPECT_EQ(c.busAddress, 7);
    EXPECT_EQ(c.framePolicy, nlsim::FramePolicy::AdvancedOnly);
    EXPECT_EQ(c.info.at(0x00)[15], 0x02) << "frame support bits";
    // version.acc 3.0.0 puts its major number, 3, first in info mode 0x01.
    EXPECT_EQ(c.info.at(0x01)[0], 3);
    // info.04 takes a list of hex bytes, so three bytes make the mode three long.
    EXPECT_EQ(c.info.at(0x04).size(), 3u);
    EXPECT_EQ(c.info.count(0x61), 1u) << "the peripheral list is written again";
    // An aes192 key gives keyType 1 and a 24-byte key from its 48 hex digits.
    EXPECT_EQ(c.keyType, 1);
    EXPECT_EQ(c.key->size(), 24u);
    EXPECT_EQ(c.flash.at(0x02).packetLength, 4096);
    EXPECT_EQ(c.flash.at(0x02).newVersion, (nlsim::Bytes{3, 1, 0}));
    EXPECT_EQ(c.flash.at(0x03).numbersPackages, true);
    // The escapes \r and \n in a value become real CR and LF.
    EXPECT_EQ(c.flashText, "\r\nDone\r\n");
    EXPECT_EQ(c.confBlockStatus.at(1), 0x10);
    ASSERT_EQ(c.peripherals.size(), 1u);
    EXPECT_EQ(c.peripherals[0].type, 3);
    EXPECT_EQ(c.peripherals[0].rebootMs, 250u);
    // Even though info.61 was set to none, the one peripheral at 0x20 of type 3 rewrites the list
    // as 01 03 20.
    EXPECT_EQ(c.info.at(0x61)[0], 1);
    EXPECT_EQ(c.info.at(0x61)[1], 3);
    EXPECT_EQ(c.info.at(0x61)[2], 0x20);
    EXPECT_EQ(o.faults.rules.size(), 1u);
    // forever is stored as -1, the same value ParseBusyCount gives it.
    EXPECT_EQ(o.faults.updateFlashBusy, -1);
    EXPECT_TRUE(c.needsCpuReset);
    EXPECT_EQ(c.buttonPressMs, nlsim::kButtonNever);
    // rfc_flash_kb 1024 is written big-endian into bytes 4 to 7 of info mode 0x12: 1024 = 0x0400,
    // which gives 00 00 04 00.
    EXPECT_EQ(nlsim::Bytes(c.info.at(0x12).begin() + 4, c.info.at(0x12).begin() + 8), (nlsim::Bytes{0, 0, 4, 0}));
    // A setting with an empty value, such as usb, works as a switch.
    EXPECT_TRUE(o.usb);
    EXPECT_EQ(o.tcpPort, 4001);
}

TEST(SimDescription, ModulesAndDevicesOnTheBus) {
    const auto o = Build({{"type", "396"},
                          {"wlan.answer.3", "repeat"},
                          {"wlan.answer.5", "empty_ack"},
                          {"barcode.version", "1.4.2"},
                          {"barcode.text", "S1-04-R2"},
                          {"peripheral.05.type", "1"},
                          {"peripheral.05.never_back", "yes"},
                          {"peripheral.05.refuse.02", "18"},
                          {"peripheral.05.start_status", "10"}});
    // wlan.answer.N gives the module's answer to Kermit packet N.
    EXPECT_EQ(o.faults.kermitFaults.at(3), nlsim::KermitFault::RepeatPrevious);
    EXPECT_EQ(o.faults.kermitFaults.at(5), nlsim::KermitFault::EmptyAck);
    EXPECT_EQ(o.config.barcode.version, (std::array<std::uint16_t, 3>{1, 4, 2}));
    EXPECT_EQ(o.config.barcode.text, "S1-04-R2");
    ASSERT_EQ(o.config.peripherals.size(), 1u);
    EXPECT_TRUE(o.config.peripherals[0].neverBack);
    // Values such as refuse.02 = 18 and start_status = 10 are read as hex, giving 0x18 and 0x10.
    EXPECT_EQ(o.config.peripherals[0].refuse.at(0x02), 0x18);
    EXPECT_EQ(o.config.peripherals[0].startStatus, 0x10);
}

TEST(SimDescription, BadSettingsAreNamed) {
    const std::vector<std::pair<Setting, std::string>> cases = {
        {{"colour", "red"}, "unknown setting 'colour'"},
        {{"type", "x"}, "'type'"},
        {{"reboot_ms", "-1"}, "'reboot_ms'"},
        {{"frame", "both-ways"}, "'frame'"},
        {{"info.100", "00"}, "'info.100'"},
        {{"info.00", "0"}, "'info.00'"},
        {{"key", "aes128:0011"}, "'key'"},
        {{"fault", "explode"}, "fault 'explode'"},
        {{"flash.02.colour", "1"}, "'flash.02.colour'"},
        {{"version.gpu", "1.0.0"}, "'version.gpu'"},
        {{"button", "soon"}, "'button'"},
        {{"buffer.tr_data", "01 02 03"}, "'buffer.tr_data'"},
        {{"buffer.1.snr", "01"}, "'buffer.1.snr'"},  // data set 0 comes first
        {{"buffer.0.colour", "01"}, "'buffer.0.colour'"},
        {{"buffer.0.time", "01 02"}, "'buffer.0.time'"},
        {{"channel.lists", "00"}, "'channel.lists'"},
        {{"channel.entries", "01 02 03"}, "'channel.entries'"},
        {{"wlan.answer.0", "nak"}, "'wlan.answer.0'"},  // packets count from 1
        {{"wlan.answer.2", "maybe"}, "'wlan.answer.2'"},
        {{"barcode.version", "1.4"}, "'barcode.version'"},
        {{"peripheral.20.refuse.02", "none"}, "'peripheral.20.refuse.02'"},
    };
    // Each bad setting is built alone into fresh options. It must fail, and its error must contain
    // the quoted setting name, or the fault text for fault.
    for (const auto& [setting, why] : cases) {
        nlsim::SimOptions o;
        std::string error;
        EXPECT_FALSE(nlsim::BuildOptions({setting}, o, &error)) << setting.first;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST(SimDescription, LinesAndComments) {
    Setting s;
    // Blank lines and lines holding only a comment yield no setting.
    EXPECT_FALSE(nlsim::ParseSettingLine("   # only a comment", s));
    EXPECT_FALSE(nlsim::ParseSettingLine("", s));
    // Spaces around the name and the value are trimmed and a trailing # comment is dropped.
    ASSERT_TRUE(nlsim::ParseSettingLine("  reboot_ms =  750  # ms", s));
    EXPECT_EQ(s, Setting("reboot_ms", "750"));
    ASSERT_TRUE(nlsim::ParseSettingLine("pty", s));
    // A name without '=' gives an empty value, as a switch.
    EXPECT_EQ(s, Setting("pty", ""));
    std::vector<Setting> out;
    std::string error;
    EXPECT_FALSE(nlsim::ReadDescriptionFile("/nonexistent/reader.txt", out, &error));
    // When the file cannot be read, the error names its path.
    EXPECT_NE(error.find("/nonexistent/reader.txt"), std::string::npos);
}

}  // namespace

namespace {

// Every setting the help lists is one the description takes, with the
// example the help gives; and the help shows each of them.
TEST(SimulatorHelp, ListsSettingsThatTheDescriptionTakes) {
    const std::string help = nlsim::SimulatorHelp();
    for (const nlsim::SettingHelp& row : nlsim::SettingsHelp()) {
        // Rows with no example are skipped.
        if (row.example == nullptr || *row.example == '\0') continue;
        const std::string example = row.example;
        SCOPED_TRACE(example);
        // The example is split at its first '=', so a value may itself contain '='.
        const auto eq = example.find('=');
        ASSERT_NE(eq, std::string::npos);
        nlsim::SimOptions options;
        std::string error;
        EXPECT_TRUE(nlsim::BuildOptions({{example.substr(0, eq), example.substr(eq + 1)}}, options, &error)) << error;
        // Two spaces on each side mean the example must stand as its own column in the help text,
        // not just appear inside another example.
        EXPECT_NE(help.find("  " + example + "  "), std::string::npos);
        EXPECT_NE(help.find(row.meaning), std::string::npos);
    }
}

}  // namespace
