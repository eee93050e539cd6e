#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string.h>
#include <string_view>
#include <vector>

#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/procedures/nldm_flashloader.h"
#include "platform/os/secret_hold.h"
#include "platform/os/shown_text.h"
#include "platform/proto/dotted_address.h"

namespace {

// The refusal texts of the parser.
constexpr const char* kModeMissing = "Parameter Error: working mode is missing\n";
constexpr const char* kModeUnsupported = "Parameter Error: working mode is unsupported\n";
constexpr const char* kModeUnknown = "Parameter Error: working mode is unknown\n";
constexpr const char* kMultiplePorts = "Parameter Error: multiple port types in parameter list\n";
constexpr const char* kTcpValueMissing = "Parameter Error: ip-address and portnumber are missing\n";
constexpr const char* kTcpAddressMissing = "Parameter Error: ip-address is missing\n";
constexpr const char* kTcpPortMissing = "Parameter Error: port number is missing\n";
constexpr const char* kTcpAddressTooLong = "Parameter Error: ip-address is too long\n";
// The address, then why.
constexpr const char* kTcpAddressInvalid = "Parameter Error: ip-address ";
constexpr const char* kTcpAddressRule = " is not four decimal numbers from 0 to 255 separated by dots\n";
constexpr const char* kTcpPortInvalid = "Parameter Error: port number is no number from 1 to 65535\n";
constexpr const char* kSerialValueMissing = "Parameter Error: portnumber and busaddress are missing\n";
constexpr const char* kSerialPortMissing = "Parameter Error: portnumber is missing\n";
constexpr const char* kBusAddressMissing = "Parameter Error: busaddress is missing\n";
constexpr const char* kSerialPortInvalid = "Parameter Error: portnumber is no number from 1 to 256\n";
constexpr const char* kBusAddressInvalid = "Parameter Error: busaddress is no number from 0 to 255\n";
constexpr const char* kCharTimeoutInvalid = "Parameter Error: chartimeoutmpy is no decimal number\n";
constexpr const char* kDeviceIdInvalid = "Parameter Error: device-id is no decimal number\n";
constexpr const char* kFileMissing = "Parameter Error: firmware filename is missing\n";
constexpr const char* kFileTooLong = "Parameter Error: firmware filename is too long\n";
constexpr const char* kPasswordMissing = "Parameter Error: type and key of password are missing\n";
constexpr const char* kKeyMissing = "Parameter Error: key of password is missing\n";
constexpr const char* kKeyTypeMissing = "Parameter Error: type of password is missing\n";
constexpr const char* kKeyLengthInvalid = "Parameter Error: type of password and length of key invalid\n";
constexpr const char* kKeyNotHex = "Parameter Error: key of password is no hex number\n";
constexpr const char* kLogMissing = "Parameter Error: log filename is missing\n";
constexpr const char* kLogTooLong = "Parameter Error: log filename is too long\n";
constexpr const char* kValueTooLong = "Parameter Error: parameter value is too long\n";
constexpr const char* kLogLevelInvalid = "Parameter Error: log-level is no number from 0 to 2\n";
// An argument that no option took, where it may be meant as "-usb"'s device
// id or carry it: the text, the argument, then why.
constexpr const char* kStrayValue = "Parameter Error: stray value ";
constexpr const char* kUnknownOption = "Parameter Error: unknown option ";
constexpr const char* kStrayNoDeviceId = " (a device-id must follow -usb directly)\n";
constexpr const char* kStraySecondDeviceId = " (-usb takes one device-id)\n";

// Ranges of the numeric fields. A number outside its field's range is
// refused: read into a narrower field it would wrap and reach another port
// or reader (4294967303 as port 7).
constexpr unsigned long long kFirstTcpPort = 1;
constexpr unsigned long long kLastTcpPort = 65535;
// The serial ports that the port library knows.
constexpr unsigned long long kFirstSerialPort = 1;
constexpr unsigned long long kLastSerialPort = 256;
constexpr unsigned long long kMaxBusAddress = 255;
constexpr unsigned long long kMaxSerialLogLevel = 2;

// Options that the help prints with their value joined by ':'
// ("-seriallog:<log-level>"); the separate argument is taken as well.
constexpr std::string_view kSerialLogOption = "-seriallog";

// One field of a value: where it starts in the argument and its text.
struct Field {
    std::size_t offset;
    std::string text;
};

// Splits value at ':'; a run of colons is one separator and leading colons
// are skipped, so there are no empty fields.
std::vector<Field> SplitFields(std::string_view value) {
    std::vector<Field> fields;
    std::size_t pos = 0;
    while (pos < value.size()) {
        const std::size_t start = value.find_first_not_of(':', pos);
        if (start == std::string_view::npos) break;
        std::size_t end = value.find(':', start);
        if (end == std::string_view::npos) end = value.size();
        fields.push_back({start, std::string(value.substr(start, end - start))});
        pos = end;
    }
    return fields;
}

// The address of a "-tcp" value as the user wrote it, for its refusal: the
// first field where the value is plainly "<address>:<port>", else the whole
// value. In a value in brackets, one that begins with a colon or one with
// more colons, the first field is only a piece of what was meant as the
// address ("[::1]:47200" has "[", "::1:47200" has "1").
std::string_view AddressAsWritten(std::string_view value, const Field& first) {
    const bool plain = !value.starts_with('[') && first.offset == 0 && std::count(value.begin(), value.end(), ':') == 1;
    return plain ? std::string_view(first.text) : value;
}

// A decimal number made of digits only, from min to max.
bool ReadDecimal(std::string_view text, unsigned long long min, unsigned long long max, unsigned long long& value) {
    if (text.empty() || text.size() > std::numeric_limits<unsigned long long>::digits10) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= min && value <= max;
}

// Key type of a password type word, -1 for none.
int KeyTypeOf(const std::string& word) {
    if (word == "AES128" || word == "aes128") return NLDM_FWUPD_KEY_AES128;
    if (word == "AES192" || word == "aes192") return NLDM_FWUPD_KEY_AES192;
    if (word == "AES256" || word == "aes256") return NLDM_FWUPD_KEY_AES256;
    return -1;
}

std::size_t KeyTextLength(int keyType) {
    switch (keyType) {
    case NLDM_FWUPD_KEY_AES128: return 32;
    case NLDM_FWUPD_KEY_AES192: return 48;
    default: return 64;
    }
}

class Parser {
public:
    Parser(NLDM_CommandLine& line, NLDM_FwUpdOptions& options, int argc, char** argv)
        : line_(line), options_(options), argc_(argc), argv_(argv) {}

    int Run() {
        for (index_ = 1; index_ < argc_; ++index_) {
            const std::string_view arg = argv_[index_];
            const char* refusal = nullptr;
            if (const Option* option = OptionNamed(arg)) refusal = (this->*option->read)();
            else if (IsJoinedSerialLog(arg)) refusal = SerialLog(argv_[index_] + kSerialLogOption.size() + 1);
            else untaken_.push_back(index_);
            if (refusal) {
                line_.refusal = refusal;
                return kArgumentsMalformed;
            }
        }
        return RefuseStrayUsbId();
    }

private:
    // The value of the current option, taken: the next argument unless there
    // is none or it begins with '-'.
    char* TakeValue() {
        if (index_ + 1 >= argc_ || argv_[index_ + 1][0] == '-') return nullptr;
        return argv_[++index_];
    }

    // The value of an option whose value is a number: as TakeValue, but an
    // argument that begins with '-' is skipped only when a letter follows,
    // as in an option's name. "-1", "-" or "--5" is this option's value and
    // is refused by its check, never passed over as an unknown option while
    // the option keeps its default (for "-usb": the first device on the bus).
    char* TakeNumberValue() {
        if (index_ + 1 >= argc_ || !IsValue(argv_[index_ + 1])) return nullptr;
        return argv_[++index_];
    }

    // Whether an argument is a value, as a number's value is ("43618", "-1",
    // "-"), rather than the name of an option, known or not ("-verbose"): a
    // minus and a letter.
    static bool IsValue(std::string_view arg) {
        const char after = arg.size() > 1 && arg[0] == '-' ? arg[1] : '\0';
        return !((after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z'));
    }

    // An argument that no option took is passed over, except where it may
    // be or carry the device id of "-usb". Where "-usb" took none or 0 (it
    // would mean the first reader on the bus), every such argument is
    // refused, an unknown option ("-AA62", "-deviceid=43618") as well as a
    // value; after the id it took, a second value is. Either way a reader
    // that nobody named would be flashed.
    int RefuseStrayUsbId() {
        if (!line_.portTypeGiven || options_.portType != NLDM_FWUPD_OPT_PORT_USB || line_.listAllGiven) return 0;
        for (int untaken : untaken_) {
            const bool value = IsValue(argv_[untaken]);
            if (usbIdIndex_ != 0 && (!value || untaken < usbIdIndex_)) continue;
            line_.refusal = std::string(value ? kStrayValue : kUnknownOption) + nlos::ShownText(argv_[untaken]) +
                            (usbIdIndex_ == 0 ? kStrayNoDeviceId : kStraySecondDeviceId);
            return kArgumentsMalformed;
        }
        return 0;
    }

    // The value of "-usb", which may have none: the next argument unless
    // there is none or it is an option of the program. Any other argument
    // that begins with '-' ("-1", "-AA62", "-verbose") is taken, and refused
    // as a device id: passed over as an unknown option it would leave the id
    // at 0, the first reader on the bus.
    char* TakeUsbValue() {
        if (index_ + 1 >= argc_ || IsOption(argv_[index_ + 1])) return nullptr;
        return argv_[++index_];
    }

    // The fields of a taken value (nullptr: none) with at least two: the
    // refusal when there is no value, no first or no second field.
    const char* TwoFields(const char* value, std::vector<Field>& fields, const char* noValue, const char* noFirst,
                          const char* noSecond) {
        if (!value) return noValue;
        if (std::strlen(value) > kMaxFieldsValueLength) return kValueTooLong;
        fields = SplitFields(value);
        if (fields.empty()) return noFirst;
        if (fields.size() < 2) return noSecond;
        return nullptr;
    }

    const char* Mode() {
        const char* value = TakeValue();
        if (!value) return kModeMissing;
        const std::string_view mode = value;
        if (mode == "silent") line_.modeWord = NLDM_FWUPD_MODE_SILENT;
        else if (mode == "console") line_.modeWord = NLDM_FWUPD_MODE_CONSOLE;
        else if (mode == "wizard") line_.modeWord = NLDM_FWUPD_MODE_WIZARD;
        else return mode == "feedback" ? kModeUnsupported : kModeUnknown;
        line_.modeGiven = true;
        return nullptr;
    }

    // A port option: the first one only.
    const char* TakePort(std::int32_t portType) {
        if (line_.portTypeGiven) return kMultiplePorts;
        options_.portType = portType;
        line_.portTypeGiven = true;
        return nullptr;
    }

    const char* Tcp() {
        if (const char* refusal = TakePort(NLDM_FWUPD_OPT_PORT_TCP)) return refusal;
        const char* value = TakeValue();
        std::vector<Field> fields;
        if (const char* refusal = TwoFields(value, fields, kTcpValueMissing, kTcpAddressMissing, kTcpPortMissing))
            return refusal;
        if (fields[0].text.size() > NLDM_FwUpdOptions::kMaxTcpAddressLength) return kTcpAddressTooLong;
        // Read as the wizard reads its address: the resolver would take a
        // leading zero as octal, hexadecimal, whole numbers, short forms and
        // names, and reach another reader than the one written.
        const auto address = nlproto::ReadDottedAddress(fields[0].text);
        if (!address) {
            // Named as written, its control characters escaped: they would
            // act on the terminal that shows the refusal.
            refusalText_ = kTcpAddressInvalid + nlos::ShownText(AddressAsWritten(value, fields[0])) + kTcpAddressRule;
            return refusalText_.c_str();
        }
        unsigned long long port = 0;
        if (!ReadDecimal(fields[1].text, kFirstTcpPort, kLastTcpPort, port)) return kTcpPortInvalid;
        // The one text of the address: what is connected and names the logs.
        options_.tcpAddress = nlproto::DottedAddressText(*address);
        options_.tcpPort = static_cast<std::int32_t>(port);
        line_.portValuesGiven = true;
        return nullptr;
    }

    const char* Usb() {
        if (const char* refusal = TakePort(NLDM_FWUPD_OPT_PORT_USB)) return refusal;
        line_.portValuesGiven = true;
        const char* value = TakeUsbValue();
        if (!value) return nullptr;  // the first device a scan finds
        if (std::string_view(value) == "listall") {
            line_.listAllGiven = true;
            return nullptr;
        }
        // A device id that is no decimal number from 0 up (a sign, a blank,
        // hexadecimal digits) must not select the first device on the bus.
        unsigned long long id = 0;
        if (!ReadDecimal(value, 0, std::numeric_limits<std::uint32_t>::max(), id)) return kDeviceIdInvalid;
        options_.usbDeviceId = static_cast<std::uint32_t>(id);
        // 0 names no device (the first a scan finds): "-usb 0" took no id.
        if (id != 0) usbIdIndex_ = index_;
        return nullptr;
    }

    const char* Serial() {
        if (const char* refusal = TakePort(NLDM_FWUPD_OPT_PORT_SERIAL)) return refusal;
        std::vector<Field> fields;
        if (const char* refusal =
                TwoFields(TakeNumberValue(), fields, kSerialValueMissing, kSerialPortMissing, kBusAddressMissing))
            return refusal;
        // A bus address out of range must not reach another reader on the
        // bus through its low byte.
        unsigned long long port = 0;
        unsigned long long busAddress = 0;
        if (!ReadDecimal(fields[0].text, kFirstSerialPort, kLastSerialPort, port)) return kSerialPortInvalid;
        if (!ReadDecimal(fields[1].text, 0, kMaxBusAddress, busAddress)) return kBusAddressInvalid;
        // The character timeout multiplier is not used; it must still be a
        // number, as the help shows it.
        unsigned long long unused = 0;
        if (fields.size() > 2 && !ReadDecimal(fields[2].text, 0, std::numeric_limits<std::uint32_t>::max(), unused))
            return kCharTimeoutInvalid;
        options_.serialPort = static_cast<std::int32_t>(port);
        options_.busAddress = static_cast<std::uint8_t>(busAddress);
        line_.portValuesGiven = true;
        return nullptr;
    }

    const char* File() { return Name(line_.firmwareFile, line_.fileGiven, kFileMissing, kFileTooLong); }
    const char* Log() { return Name(line_.logName, line_.logGiven, kLogMissing, kLogTooLong); }
    const char* NoLog() {
        line_.noLogGiven = true;
        return nullptr;
    }
    const char* ProtocolLog() {
        options_.protocolLogEnabled = 1;
        return nullptr;
    }
    const char* SerialLogWithNextLevel() { return SerialLog(TakeNumberValue()); }
    const char* Help() {
        line_.helpGiven = true;
        return nullptr;
    }

    const char* Name(std::string& target, bool& given, const char* missing, const char* tooLong) {
        const char* value = TakeValue();
        if (!value) return missing;
        if (std::strlen(value) > kMaxFileNameLength) return tooLong;
        target = value;
        given = true;
        return nullptr;
    }

    const char* Password() {
        char* value = TakeValue();
        if (!value) return kPasswordMissing;
        if (std::strlen(value) > kMaxFieldsValueLength) return kValueTooLong;
        std::vector<Field> fields = SplitFields(value);
        if (fields.empty()) return kKeyMissing;
        const int keyType = KeyTypeOf(fields[0].text);
        if (keyType < 0) return kKeyTypeMissing;
        std::string key;
        if (fields.size() >= 2) {
            key = fields[1].text;
            // Other users can read a process's arguments: the key leaves them
            // as soon as it is copied.
            std::memset(value + fields[1].offset, 'x', key.size());
        } else if (char* fromEnvironment = std::getenv(kKeyEnvironmentVariable)) {
            key = fromEnvironment;
            // Nor does it stay in the environment, which a child would get.
            explicit_bzero(fromEnvironment, key.size());
            unsetenv(kKeyEnvironmentVariable);
        }
        for (Field& field : fields) nlos::WipeText(field.text);
        const char* refusal = nullptr;
        if (key.empty()) refusal = kKeyMissing;
        else if (key.size() != KeyTextLength(keyType)) refusal = kKeyLengthInvalid;
        // Any other text would reach the reader as some other key.
        else if (!nlfl::KeyMatchesType(key, keyType)) refusal = kKeyNotHex;
        if (refusal) {
            nlos::WipeText(key);
            return refusal;
        }
        // From here on the process holds a key.
        nlos::HoldSecrets();
        options_.keyType = static_cast<std::uint8_t>(keyType);
        nlos::WipeText(options_.key);
        options_.key = std::move(key);
        options_.keyGiven = 1;
        return nullptr;
    }

    // "-seriallog" with its level (nullptr or "" for none), given as the
    // next argument or joined by ':'.
    const char* SerialLog(const char* value) {
        unsigned long long level = 0;
        if (value && *value) {
            if (!ReadDecimal(value, 0, kMaxSerialLogLevel, level)) return kLogLevelInvalid;
            options_.serialLogLevel = static_cast<unsigned>(level);
        }
        options_.serialLogEnabled = 1;
        return nullptr;
    }

    // An option of the program: its name and what reads it (and its value).
    struct Option {
        std::string_view name;
        const char* (Parser::*read)();
    };
    static constexpr Option kOptions[] = {
        {"-mode", &Parser::Mode},
        {"-tcp", &Parser::Tcp},
        {"-usb", &Parser::Usb},
        {"-serial", &Parser::Serial},
        {"-file", &Parser::File},
        {"-password", &Parser::Password},
        {"-log", &Parser::Log},
        {"-nolog", &Parser::NoLog},
        {"-prtlog", &Parser::ProtocolLog},
        {kSerialLogOption, &Parser::SerialLogWithNextLevel},
        {"-help", &Parser::Help},
    };

    static const Option* OptionNamed(std::string_view arg) {
        for (const Option& option : kOptions)
            if (arg == option.name) return &option;
        return nullptr;
    }
    // "-seriallog:<level>", as the help shows it.
    static bool IsJoinedSerialLog(std::string_view arg) {
        return arg.starts_with(kSerialLogOption) && arg.size() > kSerialLogOption.size() &&
               arg[kSerialLogOption.size()] == ':';
    }
    static bool IsOption(std::string_view arg) { return OptionNamed(arg) || IsJoinedSerialLog(arg); }

    NLDM_CommandLine& line_;
    NLDM_FwUpdOptions& options_;
    int argc_;
    char** argv_;
    int index_ = 1;
    // Where "-usb" found its device id (0: it took none, or the id 0).
    int usbIdIndex_ = 0;
    // The arguments that no option took, by their place.
    std::vector<int> untaken_;
    // A refusal that names the value it refuses.
    std::string refusalText_;
};

}  // namespace

int ParseArguments(NLDM_CommandLine& line, NLDM_FwUpdOptions& options, int argc, char** argv) {
    return Parser(line, options, argc, argv).Run();
}

const char* CheckParameters(const NLDM_CommandLine& line) {
    const int mode = line.modeWord & static_cast<int>(NLDM_FWUPD_MODE_MASK);
    const bool wizard = mode == NLDM_FWUPD_MODE_WIZARD;
    const bool console = mode == NLDM_FWUPD_MODE_CONSOLE;
    if (!line.modeGiven) return "Parameter Error: parameter -mode is missing\n";
    if (!line.portTypeGiven && !wizard) return "Parameter Error: parameter -serial or -usb or -tcp is missing\n";
    if (line.listAllGiven && !console)
        return "Parameter Error: parameter -usb listall can only be used with console app\n";
    if (!line.fileGiven && !wizard && !(console && line.listAllGiven))
        return "Parameter Error: parameter -file is missing\n";
    return nullptr;
}

const char* HelpText() {
    return "Parameter list:\n"
           "-help\n"
           "-mode <option> ; option = silent, console or wizard\n"
           "-serial <port number>:<busaddress>:<chartimeoutmpy> ; chartimeoutmpy is optional\n"
           "-usb <option> ; option = device-id or listall; decive-id is optional; listall prints only "
           "device-ids of all connected USB-Readers\n"
           "-tcp <ip-address>:<port number>\n"
           "-file <firmware-filename>\n"
           "-password <type>:<key> ; -password <type> alone takes the key from the environment variable "
           "VEXA_FW_UPDATE_KEY, which never exposes it\n"
           "-log <log-filename> : log-filename without extension\n"
           "-prtlog\n"
           "-seriallog:<log-level> ; log-level (optional) = 0..2\n"
           "-nolog\n";
}
