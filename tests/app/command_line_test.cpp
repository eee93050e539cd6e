/*
 * Tests the command-line parser of the update application against the exact refusal texts it must
 * give and the options it must fill in. Most cases are table rows. Each row holds arguments and
 * either a refusal or a check, and the loop parses it into fresh NLDM_CommandLine and
 * NLDM_FwUpdOptions values. Separate tests cover dotted-decimal TCP addresses, blotting the key
 * out of argv, keys from the environment, the dumpable state after a key is read, the order of the
 * CheckParameters checks, and the printed help text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "platform/os/secret_hold.h"
#include "tests/app/app_support.h"

namespace {

// 32 hex digits, the length an AES128 key takes in these rows. Every digit is 'A', so the key is
// valid hex.
const std::string kKey32(32, 'A');
// 64 hex digits for AES256. Its length also shows the refusal when the key is given with AES192.
const std::string kKey64 = "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";

// One table row. Its name goes to SCOPED_TRACE so a failing row can be told apart.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    const char* refusal;  // nullptr: accepted
    // check runs for every row, refused or accepted. This lets a row also test what the parser had
    // set when it stopped, as the last row does with helpGiven.
    std::function<void(const NLDM_CommandLine&, const NLDM_FwUpdOptions&)> check;
};

// The check for rows whose refusal text is the whole expectation.
void NoCheck(const NLDM_CommandLine&, const NLDM_FwUpdOptions&) {}

// Refusal texts shared by many rows, compared byte for byte including the newline.
constexpr const char* kDeviceIdRefused = "Parameter Error: device-id is no decimal number\n";
constexpr const char* kSerialPortRefused = "Parameter Error: portnumber is no number from 1 to 256\n";
constexpr const char* kBusAddressRefused = "Parameter Error: busaddress is no number from 0 to 255\n";
constexpr const char* kTcpPortRefused = "Parameter Error: port number is no number from 1 to 65535\n";
constexpr const char* kLogLevelRefused = "Parameter Error: log-level is no number from 0 to 2\n";
// The two stray texts carry 43618, the value those rows pass. One is for a value when -usb took no
// id, the other for a value after the id -usb took.
constexpr const char* kStrayWithoutId = "Parameter Error: stray value 43618 (a device-id must follow -usb directly)\n";
constexpr const char* kStraySecondId = "Parameter Error: stray value 43618 (-usb takes one device-id)\n";

// Runs each row through its own parse.
TEST(ParseArguments, TableOfOptions) {
    // The key variable is removed for the test, so no password row can pick up a key from the
    // outer environment.
    ScopedEnv noKey(kKeyEnvironmentVariable, nullptr);
    // Several rows check that a number too large for its field is refused rather than wrapped. For
    // example, port 4294967376 is 2^32 + 80 and must be refused, not taken as 80. Serial port
    // 4294967303 (2^32 + 7) and log level 4294967298 (2^32 + 2) follow the same rule.
    const std::vector<ParseCase> cases = {
        {"mode is case-sensitive", {"-mode", "Console"}, "Parameter Error: working mode is unknown\n", NoCheck},
        {"feedback mode", {"-mode", "feedback"}, "Parameter Error: working mode is unsupported\n", NoCheck},
        {"mode without value", {"-mode", "-file", "f"}, "Parameter Error: working mode is missing\n", NoCheck},
        {"later mode wins",
         {"-mode", "silent", "-mode", "console"},
         nullptr,
         [](auto& l, auto&) {
             // -mode given twice takes the later value, with no refusal for the repeat.
             EXPECT_EQ(l.modeWord, NLDM_FWUPD_MODE_CONSOLE);
             EXPECT_TRUE(l.modeGiven);
         }},
        {"usb without value reads the next option",
         {"-usb", "-file", "f.xml"},
         nullptr,
         [](auto& l, auto& o) {
             // "-usb" followed by an option takes no id: the port type is set, the id stays 0, and
             // -file is still read as an option.
             EXPECT_EQ(o.portType, NLDM_FWUPD_OPT_PORT_USB);
             EXPECT_EQ(o.usbDeviceId, 0u);
             // portValuesGiven is set even though no id was written.
             EXPECT_TRUE(l.portTypeGiven && l.portValuesGiven && l.fileGiven);
             EXPECT_EQ(l.firmwareFile, "f.xml");
         }},
        {"usb decimal id",
         {"-usb", "4294967295"},
         nullptr,
         [](auto&, auto& o) { EXPECT_EQ(o.usbDeviceId, 4294967295u); }},
        {"usb listall",
         {"-usb", "listall"},
         nullptr,
         [](auto& l, auto& o) {
             // listall stands in place of an id and leaves the id at 0.
             EXPECT_TRUE(l.listAllGiven);
             EXPECT_EQ(o.usbDeviceId, 0u);
         }},
        {"usb hex id", {"-usb", "0x1A2B"}, "Parameter Error: device-id is no decimal number\n", NoCheck},
        {"usb word", {"-usb", "abc"}, "Parameter Error: device-id is no decimal number\n", NoCheck},
        {"usb id above 32 bits", {"-usb", "4294967296"}, "Parameter Error: device-id is no decimal number\n", NoCheck},
        {"usb id 0 is the first device", {"-usb", "0"}, nullptr, [](auto&, auto& o) { EXPECT_EQ(o.usbDeviceId, 0u); }},
        {"second usb", {"-usb", "-usb"}, "Parameter Error: multiple port types in parameter list\n", NoCheck},
        {"tcp after usb",
         {"-usb", "-tcp", "1.2.3.4:10001"},
         "Parameter Error: multiple port types in parameter list\n",
         NoCheck},
        {"serial without bus address", {"-serial", "3"}, "Parameter Error: busaddress is missing\n", NoCheck},
        {"serial third field ignored",
         {"-serial", "3:1:5"},
         nullptr,
         [](auto& l, auto& o) {
             // Port 3 and bus address 1 come from the first two fields. The third field, 5, raises
             // no refusal.
             EXPECT_EQ(o.portType, NLDM_FWUPD_OPT_PORT_SERIAL);
             EXPECT_EQ(o.serialPort, 3);
             EXPECT_EQ(o.busAddress, 1);
             // portValuesGiven shows that the colon-separated value was taken.
             EXPECT_TRUE(l.portValuesGiven);
         }},
        {"serial bus address 255", {"-serial", "2:255"}, nullptr, [](auto&, auto& o) { EXPECT_EQ(o.busAddress, 255); }},
        {"serial bus address 300",
         {"-serial", "3:300"},
         "Parameter Error: busaddress is no number from 0 to 255\n",
         NoCheck},
        {"serial bus address no number",
         {"-serial", "3:x"},
         "Parameter Error: busaddress is no number from 0 to 255\n",
         NoCheck},
        {"serial without value", {"-serial"}, "Parameter Error: portnumber and busaddress are missing\n", NoCheck},
        {"serial only colons", {"-serial", "::"}, "Parameter Error: portnumber is missing\n", NoCheck},
        {"tcp without port", {"-tcp", "1.2.3.4"}, "Parameter Error: port number is missing\n", NoCheck},
        {"tcp colon runs",
         {"-tcp", "::192.168.10.10::10001:9"},
         nullptr,
         [](auto&, auto& o) {
             EXPECT_EQ(o.portType, NLDM_FWUPD_OPT_PORT_TCP);
             EXPECT_EQ(o.tcpAddress, "192.168.10.10");
             EXPECT_EQ(o.tcpPort, 10001);
         }},
        // Numbers outside their field never wrap into another port or level.
        {"tcp port no number",
         {"-tcp", "127.0.0.1:x"},
         "Parameter Error: port number is no number from 1 to 65535\n",
         NoCheck},
        {"tcp port 2^32 + 80",
         {"-tcp", "127.0.0.1:4294967376"},
         "Parameter Error: port number is no number from 1 to 65535\n",
         NoCheck},
        {"tcp port 65536",
         {"-tcp", "127.0.0.1:65536"},
         "Parameter Error: port number is no number from 1 to 65535\n",
         NoCheck},
        {"tcp port negative",
         {"-tcp", "127.0.0.1:-1"},
         "Parameter Error: port number is no number from 1 to 65535\n",
         NoCheck},
        {"tcp port 65535", {"-tcp", "127.0.0.1:65535"}, nullptr, [](auto&, auto& o) { EXPECT_EQ(o.tcpPort, 65535); }},
        {"serial port 2^32 + 7",
         {"-serial", "4294967303:0"},
         "Parameter Error: portnumber is no number from 1 to 256\n",
         NoCheck},
        {"serial port 0", {"-serial", "0:0"}, "Parameter Error: portnumber is no number from 1 to 256\n", NoCheck},
        {"serial port with a sign",
         {"-serial", "+3:0"},
         "Parameter Error: portnumber is no number from 1 to 256\n",
         NoCheck},
        {"serial port 256", {"-serial", "256:0"}, nullptr, [](auto&, auto& o) { EXPECT_EQ(o.serialPort, 256); }},
        {"serial timeout multiplier no number",
         {"-serial", "3:1:x"},
         "Parameter Error: chartimeoutmpy is no decimal number\n",
         NoCheck},
        {"seriallog level 2^32 + 2",
         {"-seriallog", "4294967298"},
         "Parameter Error: log-level is no number from 0 to 2\n",
         NoCheck},
        {"seriallog level 3 joined",
         {"-seriallog:3"},
         "Parameter Error: log-level is no number from 0 to 2\n",
         NoCheck},
        // A sign, a blank or a number past its field is refused in every
        // numeric field; a negative value is never passed over as an unknown
        // option, which would leave the first device on the bus or the
        // default level.
        {"usb negative id", {"-usb", "-43618", "-file", "f"}, kDeviceIdRefused, NoCheck},
        {"usb id -1", {"-usb", "-1"}, kDeviceIdRefused, NoCheck},
        {"usb id -0", {"-usb", "-0"}, kDeviceIdRefused, NoCheck},
        {"usb id with a plus", {"-usb", "+5"}, kDeviceIdRefused, NoCheck},
        {"usb id after a blank", {"-usb", " 5"}, kDeviceIdRefused, NoCheck},
        {"usb id before a blank", {"-usb", "5 "}, kDeviceIdRefused, NoCheck},
        {"usb id a lone minus", {"-usb", "-"}, kDeviceIdRefused, NoCheck},
        {"usb id after two minus signs", {"-usb", "--5"}, kDeviceIdRefused, NoCheck},
        {"usb id empty", {"-usb", ""}, kDeviceIdRefused, NoCheck},
        // After "-usb" only an option of the program is passed over; any
        // other argument with a leading minus is its id, and refused.
        {"usb id of a minus and letters", {"-usb", "-AA62", "-file", "f"}, kDeviceIdRefused, NoCheck},
        {"usb id that looks like an unknown option", {"-usb", "-verbose"}, kDeviceIdRefused, NoCheck},
        {"usb id that is an option in capitals", {"-usb", "-FILE", "f"}, kDeviceIdRefused, NoCheck},
        {"usb before the joined serial log level",
         {"-usb", "-seriallog:2"},
         nullptr,
         [](auto& l, auto& o) {
             // "-seriallog:2" right after "-usb" is read as the log option, not as an id to
             // refuse. The id stays 0 and the joined level 2 is taken.
             EXPECT_TRUE(l.portValuesGiven);
             EXPECT_EQ(o.usbDeviceId, 0u);
             EXPECT_EQ(o.serialLogLevel, 2u);
         }},
        // A value that no option took may be meant as the device id: where
        // "-usb" took none, or after the one it took, it is refused rather
        // than passed over while the first reader on the bus (or the first
        // id) is taken. Elsewhere it stays passed over.
        {"usb without id, a value after another option", {"-usb", "-prtlog", "43618"}, kStrayWithoutId, NoCheck},
        {"usb without id, a value after -nolog", {"-usb", "-nolog", "43618"}, kStrayWithoutId, NoCheck},
        {"usb without id, a value after the joined level", {"-usb", "-seriallog:1", "43618"}, kStrayWithoutId, NoCheck},
        {"usb without id, a value after the log name", {"-usb", "-log", "x", "43618"}, kStrayWithoutId, NoCheck},
        {"usb without id, a value after the password",
         {"-usb", "-password", "AES128:" + kKey32, "43618"},
         kStrayWithoutId,
         NoCheck},
        {"usb without id, a value before it", {"-file", "F", "43618", "-usb"}, kStrayWithoutId, NoCheck},
        {"usb without id, a negative value",
         {"-usb", "-prtlog", "-1"},
         "Parameter Error: stray value -1 (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb id and a second one", {"-usb", "43617", "43618"}, kStraySecondId, NoCheck},
        {"usb id and a second one after an option", {"-usb", "43617", "-prtlog", "43618"}, kStraySecondId, NoCheck},
        // "-usb 0" is "-usb" without an id (the first device found).
        {"usb id 0 and another one", {"-usb", "0", "43618"}, kStrayWithoutId, NoCheck},
        {"usb id after a value",
         {"-file", "F", "43618", "-usb", "43617"},
         nullptr,
         [](auto&, auto& o) { EXPECT_EQ(o.usbDeviceId, 43617u); }},
        // So is an unknown option where "-usb" took no id: it may carry the
        // id the user meant. After an id, and on other ports, it is passed over.
        {"usb without id, an unknown option after it",
         {"-usb", "-prtlog", "-AA62", "-file", "F"},
         "Parameter Error: unknown option -AA62 (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb without id, an option that carries an id",
         {"-usb", "-prtlog", "-deviceid=43618", "-file", "F"},
         "Parameter Error: unknown option -deviceid=43618 (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb without id, the id joined to a second -usb",
         {"-usb", "-file", "F", "-usb=43618"},
         "Parameter Error: unknown option -usb=43618 (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb without id, an unknown option before it",
         {"-verbose", "-usb", "-file", "F"},
         "Parameter Error: unknown option -verbose (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb id 0 and an unknown option",
         {"-usb", "0", "-file", "F", "-xyz"},
         "Parameter Error: unknown option -xyz (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb id 0 and an unknown option before it",
         {"-verbose", "-usb", "0", "-file", "F"},
         "Parameter Error: unknown option -verbose (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb id and an unknown option",
         {"-usb", "43617", "-deviceid=43618"},
         nullptr,
         [](auto&, auto& o) { EXPECT_EQ(o.usbDeviceId, 43617u); }},
        {"tcp and an unknown option",
         {"-tcp", "127.0.0.1:10001", "-file", "F", "-xyz"},
         nullptr,
         [](auto& l, auto& o) {
             // On a TCP port an unknown option is passed over, and later options such as -file are
             // still read.
             EXPECT_EQ(o.tcpPort, 10001);
             EXPECT_TRUE(l.fileGiven);
         }},
        {"serial and an unknown option",
         {"-verbose", "-serial", "3:0", "-file", "F"},
         nullptr,
         [](auto&, auto& o) { EXPECT_EQ(o.serialPort, 3); }},
        {"usb listall and a value",
         {"-usb", "listall", "43618"},
         nullptr,
         [](auto& l, auto&) { EXPECT_TRUE(l.listAllGiven); }},
        {"serial port and a value",
         {"-serial", "3:0", "43618"},
         nullptr,
         [](auto&, auto& o) { EXPECT_EQ(o.serialPort, 3); }},
        // The ports whose value is needed refuse such a value either way.
        {"serial value of a minus and letters",
         {"-serial", "-AA62", "3:0"},
         "Parameter Error: portnumber and busaddress are missing\n",
         NoCheck},
        {"tcp value of a minus and letters",
         {"-tcp", "-AA62", "127.0.0.1:80"},
         "Parameter Error: ip-address and portnumber are missing\n",
         NoCheck},
        {"serial port negative", {"-serial", "-3:0"}, kSerialPortRefused, NoCheck},
        {"serial port after a blank", {"-serial", " 3:0"}, kSerialPortRefused, NoCheck},
        {"serial port 257", {"-serial", "257:0"}, kSerialPortRefused, NoCheck},
        {"bus address negative", {"-serial", "3:-1"}, kBusAddressRefused, NoCheck},
        {"bus address with a plus", {"-serial", "3:+1"}, kBusAddressRefused, NoCheck},
        {"bus address before a blank", {"-serial", "3:1 "}, kBusAddressRefused, NoCheck},
        {"serial timeout multiplier negative",
         {"-serial", "3:1:-5"},
         "Parameter Error: chartimeoutmpy is no decimal number\n",
         NoCheck},
        {"tcp port with a plus", {"-tcp", "127.0.0.1:+80"}, kTcpPortRefused, NoCheck},
        {"tcp port after a blank", {"-tcp", "127.0.0.1: 80"}, kTcpPortRefused, NoCheck},
        {"tcp port 0", {"-tcp", "127.0.0.1:0"}, kTcpPortRefused, NoCheck},
        {"seriallog level negative", {"-seriallog", "-1"}, kLogLevelRefused, NoCheck},
        {"seriallog level negative joined", {"-seriallog:-1"}, kLogLevelRefused, NoCheck},
        {"seriallog level with a plus", {"-seriallog", "+1"}, kLogLevelRefused, NoCheck},
        {"seriallog level after a blank", {"-seriallog", " 1"}, kLogLevelRefused, NoCheck},
        {"seriallog level 3", {"-seriallog", "3"}, kLogLevelRefused, NoCheck},
        // A refused address is named as written, its control characters
        // escaped: where the first field is not plainly the address (a value
        // in brackets, colons before it, more colons than the port's), the
        // whole value.
        {"tcp address in brackets",
         {"-tcp", "[::1]:47200"},
         "Parameter Error: ip-address [::1]:47200 is not four decimal numbers from 0 to 255 separated by dots\n",
         NoCheck},
        {"tcp address after colons",
         {"-tcp", "::1:47200"},
         "Parameter Error: ip-address ::1:47200 is not four decimal numbers from 0 to 255 separated by dots\n",
         NoCheck},
        {"tcp address before a run of colons",
         {"-tcp", "reader7::47200"},
         "Parameter Error: ip-address reader7::47200 is not four decimal numbers from 0 to 255 separated by dots\n",
         NoCheck},
        {"tcp address with a field after the port",
         {"-tcp", "reader7:47200:9"},
         "Parameter Error: ip-address reader7:47200:9 is not four decimal numbers from 0 to 255 separated by dots\n",
         NoCheck},
        {"tcp address holding a colour sequence",
         {"-tcp", "127.0.0.1\x1B[31m:47200"},
         "Parameter Error: ip-address 127.0.0.1\\x1B[31m is not four decimal numbers from 0 to 255 separated by "
         "dots\n",
         NoCheck},
        {"usb without id, a stray value holding controls",
         {"-usb", "-prtlog", "4361\x1B]0;x\x07"},
         "Parameter Error: stray value 4361\\x1B]0;x\\x07 (a device-id must follow -usb directly)\n",
         NoCheck},
        {"usb without id, an unknown option holding a C1 control",
         {"-usb", "-prtlog",
          "-AA\xC2\x9B"
          "2J"},
         "Parameter Error: unknown option -AA\\xC2\\x9B2J (a device-id must follow -usb directly)\n",
         NoCheck},
        {"tcp address of 16 characters",
         {"-tcp", "1234567890123456:80"},
         "Parameter Error: ip-address is too long\n",
         NoCheck},
        {"tcp address of 15 characters",
         {"-tcp", "255.255.255.255:80"},
         nullptr,
         [](auto&, auto& o) { EXPECT_EQ(o.tcpAddress, "255.255.255.255"); }},
        {"tcp value beyond the work buffer",
         {"-tcp", "h:" + std::string(510, '1')},
         "Parameter Error: parameter value is too long\n",
         NoCheck},
        {"file without name", {"-file"}, "Parameter Error: firmware filename is missing\n", NoCheck},
        {"file name of 512 characters",
         {"-file", std::string(512, 'f')},
         "Parameter Error: firmware filename is too long\n",
         NoCheck},
        {"file name of 511 characters",
         {"-file", std::string(511, 'f')},
         nullptr,
         [](auto& l, auto&) { EXPECT_EQ(l.firmwareFile.size(), 511u); }},
        {"log name",
         {"-log", "run1", "-nolog", "-prtlog"},
         nullptr,
         [](auto& l, auto& o) {
             // -log and -nolog together are both recorded without a refusal. The name run1 is
             // kept, and -prtlog turns protocol logging on as 1.
             EXPECT_EQ(l.logName, "run1");
             EXPECT_TRUE(l.logGiven && l.noLogGiven);
             EXPECT_EQ(o.protocolLogEnabled, 1);
         }},
        {"log name of 512 characters",
         {"-log", std::string(512, 'l')},
         "Parameter Error: log filename is too long\n",
         NoCheck},
        {"password of 31 characters",
         {"-password", "AES128:" + std::string(31, 'A')},
         "Parameter Error: type of password and length of key invalid\n",
         NoCheck},
        {"password aes128",
         {"-password", "AES128:" + kKey32},
         nullptr,
         [](auto&, auto& o) {
             // The key is kept as the text written, keyGiven is 1, and the type word AES128
             // selects the AES128 key type.
             EXPECT_EQ(o.keyType, NLDM_FWUPD_KEY_AES128);
             EXPECT_EQ(o.key, kKey32);
             EXPECT_EQ(o.keyGiven, 1);
         }},
        {"password aes256",
         {"-password", "aes256:" + kKey64},
         nullptr,
         [](auto&, auto& o) {
             // The type word is matched in all lower case as well as all upper case. The
             // mixed-case "Aes256" row is refused.
             EXPECT_EQ(o.keyType, NLDM_FWUPD_KEY_AES256);
             EXPECT_EQ(o.key, kKey64);
         }},
        {"password 64 digits for aes192",
         {"-password", "AES192:" + kKey64},
         "Parameter Error: type of password and length of key invalid\n",
         NoCheck},
        {"password of 32 letters that are no hex digits",
         {"-password", "AES128:" + std::string(32, 'z')},
         "Parameter Error: key of password is no hex number\n",
         NoCheck},
        {"password with a blank",
         {"-password", "AES128:" + kKey32.substr(0, 31) + " "},
         "Parameter Error: key of password is no hex number\n",
         NoCheck},
        {"password unknown type",
         {"-password", "Aes256:" + kKey64},
         "Parameter Error: type of password is missing\n",
         NoCheck},
        {"password without key", {"-password", "AES256"}, "Parameter Error: key of password is missing\n", NoCheck},
        {"password only colons", {"-password", ":"}, "Parameter Error: key of password is missing\n", NoCheck},
        {"password without value",
         {"-password", "-nolog"},
         "Parameter Error: type and key of password are missing\n",
         NoCheck},
        {"seriallog with level",
         {"-seriallog", "2"},
         nullptr,
         [](auto&, auto& o) {
             // The separate argument after -seriallog becomes the level.
             EXPECT_EQ(o.serialLogEnabled, 1);
             EXPECT_EQ(o.serialLogLevel, 2u);
         }},
        {"seriallog before an option",
         {"-seriallog", "-nolog"},
         nullptr,
         [](auto& l, auto& o) {
             // When the next argument is an option, the level stays 0 and that option, -nolog, is
             // still read.
             EXPECT_EQ(o.serialLogEnabled, 1);
             EXPECT_EQ(o.serialLogLevel, 0u);
             EXPECT_TRUE(l.noLogGiven);
         }},
        {"seriallog with the level joined as the help shows it",
         {"-seriallog:2", "-nolog"},
         nullptr,
         [](auto& l, auto& o) {
             // The joined form takes level 2 from the same argument, and the next argument is read
             // as its own option.
             EXPECT_EQ(o.serialLogEnabled, 1);
             EXPECT_EQ(o.serialLogLevel, 2u);
             EXPECT_TRUE(l.noLogGiven);
         }},
        {"seriallog with an empty joined level",
         {"-seriallog:"},
         nullptr,
         [](auto&, auto& o) {
             // An empty joined level gives level 0, the same as writing no level.
             EXPECT_EQ(o.serialLogEnabled, 1);
             EXPECT_EQ(o.serialLogLevel, 0u);
         }},
        {"seriallog joined to another word is no option",
         {"-seriallogs"},
         nullptr,
         [](auto&, auto& o) { EXPECT_EQ(o.serialLogEnabled, 0); }},
        {"unknown options and stray values",
         {"-verbose", "stray", "-mode", "silent", "more"},
         nullptr,
         [](auto& l, auto&) { EXPECT_EQ(l.modeWord, NLDM_FWUPD_MODE_SILENT); }},
        {"help", {"-help", "-mode", "wizard"}, nullptr, [](auto& l, auto&) { EXPECT_TRUE(l.helpGiven); }},
        {"malformed after help", {"-help", "-mode", "x"}, "Parameter Error: working mode is unknown\n", NoCheck},
        {"parsing stops at the refusal",
         {"-mode", "x", "-help"},
         "Parameter Error: working mode is unknown\n",
         [](auto& l, auto&) { EXPECT_FALSE(l.helpGiven); }},
    };
    // Every row is parsed into fresh structures, so nothing one row sets can show up in the next.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Argv puts the program name first, so the row's arguments start at argv[1].
        Argv argv(c.args);
        NLDM_CommandLine line;
        NLDM_FwUpdOptions options;
        const int result = ParseArguments(line, options, argv.argc(), argv.argv());
        // A refused row must return kArgumentsMalformed and leave exactly the expected text in
        // refusal.
        if (c.refusal) {
            EXPECT_EQ(result, kArgumentsMalformed);
            EXPECT_EQ(line.refusal, c.refusal);
        } else {
            // The refusal text is printed if an accepted row fails, and it must be empty.
            EXPECT_EQ(result, 0) << line.refusal;
            EXPECT_EQ(line.refusal, "");
        }
        // Runs after both branches, so refused rows can check state too.
        c.check(line, options);
    }
}

// The address of -tcp is read as the wizard reads its own: four decimal
// numbers. The resolver would read 127.0.0.010 as 127.0.0.8 (octal), and
// hexadecimal, whole-number and short forms and names as well, and so
// reach another reader. What is taken is kept in its one text.
TEST(ParseArguments, TcpAddressIsFourDecimalNumbersAsTheWizardReadsIt) {
    struct AddressCase {
        const char* written;
        const char* taken;  // nullptr: refused
    };
    static constexpr AddressCase kCases[] = {
        {"127.0.0.010", "127.0.0.10"},
        {"127.000.000.010", "127.0.0.10"},
        {"192.168.001.010", "192.168.1.10"},
        {"192.168.10.10", "192.168.10.10"},
        {"0.0.0.0", "0.0.0.0"},
        {"0x7f.0.0.8", nullptr},
        {"2130706440", nullptr},
        {"127.8", nullptr},
        {"127.0.8", nullptr},
        {"localhost", nullptr},
        {"reader7", nullptr},
        {"127.0.0.256", nullptr},
        {"127.0.0.1.5", nullptr},
        {"127.0.0.0010", nullptr},
        {"127.0.0.-1", nullptr},
        {"127.0.0.8 ", nullptr},
        {"127..0.8", nullptr},
    };
    for (const AddressCase& c : kCases) {
        SCOPED_TRACE(c.written);
        // A valid port, mode and -file go with each address, so the address is the only thing that
        // can be refused.
        Argv argv({"-mode", "silent", "-tcp", std::string(c.written) + ":10001", "-file", "F"});
        NLDM_CommandLine line;
        NLDM_FwUpdOptions options;
        const int result = ParseArguments(line, options, argv.argc(), argv.argv());
        if (c.taken) {
            EXPECT_EQ(result, 0) << line.refusal;
            // The accepted address is stored in its normalized text, not as written.
            EXPECT_EQ(options.tcpAddress, c.taken);
            EXPECT_EQ(options.tcpPort, 10001);
        } else {
            EXPECT_EQ(result, kArgumentsMalformed);
            // The refusal repeats the address as written, leading zeros and all.
            EXPECT_EQ(line.refusal, std::string("Parameter Error: ip-address ") + c.written +
                                        " is not four decimal numbers from 0 to 255 separated by dots\n");
        }
    }
}

TEST(ParseArguments, KeyLeavesTheArgumentsOnceRead) {
    // An empty field between the type and the key, and a field after the key, are both accepted.
    Argv argv({"-mode", "console", "-password", "AES256::" + kKey64 + ":rest"});
    NLDM_CommandLine line;
    NLDM_FwUpdOptions options;
    ASSERT_EQ(ParseArguments(line, options, argv.argc(), argv.argv()), 0);
    EXPECT_EQ(options.key, kKey64);
    // argv[4] is the -password value after the program name, -mode, console and -password. Each of
    // the 64 key digits is now an 'x', while the type and ":rest" are left as written.
    EXPECT_EQ(argv[4], "AES256::" + std::string(64, 'x') + ":rest");
}

TEST(ParseArguments, KeyFromTheEnvironmentWhenTheCommandLineHasOnlyTheType) {
    {
        // With only the type on the command line, the key comes from the variable.
        ScopedEnv key(kKeyEnvironmentVariable, kKey32.c_str());
        Argv argv({"-password", "AES128"});
        NLDM_CommandLine line;
        NLDM_FwUpdOptions options;
        ASSERT_EQ(ParseArguments(line, options, argv.argc(), argv.argv()), 0);
        EXPECT_EQ(options.key, kKey32);
        EXPECT_EQ(options.keyGiven, 1);

        // A key on the command line comes first; the environment's must fit
        // the type like any other.
        Argv both({"-password", "AES256:" + kKey64});
        // The same line and options objects are reused. A key on the command line is taken over
        // the one in the environment.
        ASSERT_EQ(ParseArguments(line, options, both.argc(), both.argv()), 0);
        EXPECT_EQ(options.key, kKey64);
        // The variable is set again, because reading a key from it removes it, as the dumpable
        // test checks.
        ScopedEnv again(kKeyEnvironmentVariable, kKey32.c_str());
        Argv wrongType({"-password", "AES256"});
        // A 32-digit key from the environment with AES256 gets the same length refusal a
        // command-line key would get.
        EXPECT_EQ(ParseArguments(line, options, wrongType.argc(), wrongType.argv()), kArgumentsMalformed);
        EXPECT_EQ(line.refusal, "Parameter Error: type of password and length of key invalid\n");
        // A value of 'z' letters gets the hex refusal. The ScopedEnv objects restore the variable
        // in reverse order when the block ends.
        ScopedEnv notHex(kKeyEnvironmentVariable, std::string(32, 'z').c_str());
        Argv typeOnly({"-password", "AES128"});
        EXPECT_EQ(ParseArguments(line, options, typeOnly.argc(), typeOnly.argv()), kArgumentsMalformed);
        EXPECT_EQ(line.refusal, "Parameter Error: key of password is no hex number\n");
    }
}

// Runs in a death-test child that first makes itself dumpable. A refused AES192 must still remove
// the variable and leave the process dumpable. An accepted key must then make the process
// non-dumpable. Exit code 0 reports that all four conditions held.
TEST(ParseArguments, AKeyReadLeavesTheEnvironmentAndKeepsTheProcessOutOfDumps) {
    // In a child, whose dumpable state no other test has touched.
    EXPECT_EXIT(
        {
            prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
            ScopedEnv key(kKeyEnvironmentVariable, kKey32.c_str());
            NLDM_CommandLine line;
            NLDM_FwUpdOptions options;
            Argv refused({"-password", "AES192"});
            ParseArguments(line, options, refused.argc(), refused.argv());
            // A refused key is not held; the environment gave it up all the same.
            const bool dumpableAfterRefusal = nlos::ProcessDumpable();
            const bool environmentEmpty = std::getenv(kKeyEnvironmentVariable) == nullptr;
            Argv argv({"-password", "AES128:" + kKey32});
            const bool parsed = ParseArguments(line, options, argv.argc(), argv.argv()) == 0;
            std::exit(dumpableAfterRefusal && environmentEmpty && parsed && !nlos::ProcessDumpable() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Each row names the first check that should fail, or nullptr when all pass.
TEST(CheckParameters, FirstFailingCheckInOrder) {
    // Builds a line with only the fields these checks read. Mode 0 means no -mode was given.
    auto line = [](int mode, bool port, bool listAll, bool file) {
        NLDM_CommandLine l;
        l.modeGiven = mode != 0;
        l.modeWord = mode;
        l.portTypeGiven = port;
        l.listAllGiven = listAll;
        l.fileGiven = file;
        return l;
    };
    const char* kMode = "Parameter Error: parameter -mode is missing\n";
    const char* kPort = "Parameter Error: parameter -serial or -usb or -tcp is missing\n";
    const char* kListAll = "Parameter Error: parameter -usb listall can only be used with console app\n";
    const char* kFile = "Parameter Error: parameter -file is missing\n";
    // The rows show the order of checks. A missing mode comes first. Then a missing port in silent
    // and console mode, which wizard does not need. Then listall in any mode but console. Last, a
    // missing file, which console with listall and wizard do without.
    struct Case {
        NLDM_CommandLine line;
        const char* message;
    } cases[] = {
        {line(0, true, false, true), kMode},
        {line(NLDM_FWUPD_MODE_SILENT, false, false, false), kPort},
        {line(NLDM_FWUPD_MODE_CONSOLE, false, false, true), kPort},
        {line(NLDM_FWUPD_MODE_WIZARD, false, false, false), nullptr},
        {line(NLDM_FWUPD_MODE_WIZARD, true, true, false), kListAll},
        {line(NLDM_FWUPD_MODE_SILENT, true, true, true), kListAll},
        {line(NLDM_FWUPD_MODE_CONSOLE, true, true, false), nullptr},
        {line(NLDM_FWUPD_MODE_CONSOLE, true, false, false), kFile},
        {line(NLDM_FWUPD_MODE_SILENT, true, false, false), kFile},
        {line(NLDM_FWUPD_MODE_SILENT, true, false, true), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.line.modeWord << " port " << c.line.portTypeGiven << " listall "
                                        << c.line.listAllGiven << " file " << c.line.fileGiven);
        // nullptr means every check passed.
        const char* message = CheckParameters(c.line);
        if (c.message) EXPECT_STREQ(message, c.message);
        else EXPECT_EQ(message, nullptr);
    }
}

TEST(HelpText, TwelveLinesAsPrinted) {
    // The expected lines, compared exactly, word for word.
    const std::vector<std::string> expected = {
        "Parameter list:",
        "-help",
        "-mode <option> ; option = silent, console or wizard",
        "-serial <port number>:<busaddress>:<chartimeoutmpy> ; chartimeoutmpy is optional",
        "-usb <option> ; option = device-id or listall; decive-id is optional; listall prints only device-ids "
        "of all connected USB-Readers",
        "-tcp <ip-address>:<port number>",
        "-file <firmware-filename>",
        "-password <type>:<key> ; -password <type> alone takes the key from the environment variable "
        "VEXA_FW_UPDATE_KEY, which never exposes it",
        "-log <log-filename> : log-filename without extension",
        "-prtlog",
        "-seriallog:<log-level> ; log-level (optional) = 0..2",
        "-nolog",
    };
    // getline drops each newline, so the split alone cannot show whether the text ends with one.
    std::istringstream in(HelpText());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, expected);
    // Checks the final newline that the split above cannot see.
    EXPECT_EQ(std::string(HelpText()).back(), '\n');
}

}  // namespace
