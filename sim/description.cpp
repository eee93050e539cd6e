/*
 * Turns a description file into SimOptions: ReadDescriptionFile splits its lines into key and
 * value pairs, and BuildOptions applies them in file order. BuildOptions first looks for "type"
 * alone, starts from DefaultConfig of that type, then lets Builder apply each setting to the
 * reader configuration, the fault settings or the connection options. Builder sends keys to
 * handlers by exact name or prefix, and passes buffer, channel and transponder keys to
 * ApplyDataBufferSetting and ApplyTransponderSetting. A later setting overrides an earlier one,
 * and the first refused setting stops the build with its reason in error.
 */
#include "sim/description.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace nlsim {

namespace {

constexpr std::uint32_t kDefaultType = 303;
constexpr std::size_t kModeSize = 30;

// Whitespace here means space, tab, CR and LF; a value made only of whitespace becomes empty.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Base 16 allows an optional 0x prefix: "0x1F" gives 31. Empty text, trailing characters, values
// above max and a leading '-' (which strtoul would wrap) are all refused, so "256" with max 255
// fails.
std::optional<unsigned long> Number(const std::string& text, int base, unsigned long max) {
    std::string t = text;
    if (base == 16 && (t.rfind("0x", 0) == 0 || t.rfind("0X", 0) == 0)) t = t.substr(2);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(t.c_str(), &end, base);
    if (*end != '\0' || v > max || t[0] == '-') return std::nullopt;
    return v;
}

// Only these eight spellings are accepted, and case matters.
std::optional<bool> Flag(const std::string& v) {
    if (v == "yes" || v == "1" || v == "true" || v == "on") return true;
    if (v == "no" || v == "0" || v == "false" || v == "off") return false;
    return std::nullopt;
}

// "1.2.3" (one byte per number) or "hex:01 02 03".
std::optional<Bytes> VersionBytes(const std::string& v) {
    // Each dot-separated part must be a decimal from 0 to 255: "1.2.3" gives 01 02 03. Because
    // Number refuses empty text, an empty string, "1..2" and a trailing dot all fail.
    if (v.rfind("hex:", 0) == 0) return FromHex(v.substr(4));
    Bytes out;
    std::size_t pos = 0;
    while (pos <= v.size()) {
        const auto dot = v.find('.', pos);
        auto n = Number(v.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos), 10, 255);
        if (!n) return std::nullopt;
        out.push_back(std::uint8_t(*n));
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
    return out;
}

// "1.4.2": three decimal numbers of 16 bits.
std::optional<std::array<std::uint16_t, 3>> VersionNumbers(const std::string& v) {
    std::array<std::uint16_t, 3> out{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto dot = v.find('.', pos);
        if ((i + 1 < out.size()) == (dot == std::string::npos)) return std::nullopt;
        auto n = Number(v.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos), 10, 0xFFFF);
        if (!n) return std::nullopt;
        out[i] = std::uint16_t(*n);
        pos = dot + 1;
    }
    return out;
}

// \r, \n and \t become control characters, any other escaped character stands for itself ("\\"
// gives one backslash), and a lone backslash at the end is kept.
std::string Unescape(const std::string& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            const char c = v[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += v[i];
        }
    }
    return out;
}

PeripheralConfig DefaultPeripheral(std::uint8_t type, std::uint8_t address) {
    PeripheralConfig p;
    p.type = type;
    p.address = address;
    // The device type inside info00 is chosen from the peripheral type: 14 for type 3, 15 for type
    // 4, 13 for any other.
    const std::uint8_t deviceType = type == 3 ? 14 : type == 4 ? 15 : 13;
    p.info00 = {1, 0, 0, 0, deviceType, 0, 0, 0x01, 0x00, 0x01, 0x00, 0, 0};
    p.info10 = {0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0};
    p.info60 = {2, 2, 1};
    p.diag04 = {0, 0};
    p.diagE0 = {0, 25, 0x01, 0xF4};
    p.flash.packetLength = 256;
    return p;
}

// Returns the peripheral with this address, or appends a type 1 default for it. The reference
// points into c.peripherals, so another append can invalidate it.
PeripheralConfig& PeripheralAt(ReaderConfig& c, std::uint8_t address) {
    for (PeripheralConfig& p : c.peripherals)
        if (p.address == address) return p;
    c.peripherals.push_back(DefaultPeripheral(1, address));
    return c.peripherals.back();
}

class Builder {
public:
    // o_ takes the fault and connection settings, c_ (o.config) the reader configuration, and
    // error_ receives the reason when a setting is refused.
    Builder(SimOptions& o, std::string* error) : o_(o), c_(o.config), error_(error) {}

    bool Apply(const std::string& key, const std::string& v) {
        // A single hex byte from 00 to FF, with an optional 0x prefix.
        auto hexByte = [&](std::uint8_t& dst) { return Set(dst, Number(v, 16, 0xFF)); };
        // BuildOptions reads the type before any Builder exists, so here it is only accepted.
        if (key == "type") return true;  // taken first
        if (key == "bus_address") return Set(c_.busAddress, Number(v, 10, 255));
        if (key == "device_id") {
            auto id = Number(v, 16, 0xFFFFFFFF);
            if (!id) return Bad(key);
            c_.deviceId = std::uint32_t(*id);
            // The ID is also written big-endian into the first four bytes of info mode 0x80, which
            // grows to 30 bytes: device_id 12345678 gives 12 34 56 78. A later "info.80" replaces
            // these bytes.
            Bytes& m = c_.info[0x80];
            m.resize(kModeSize, 0);
            for (int i = 0; i < 4; ++i) m[i] = std::uint8_t(c_.deviceId >> (24 - 8 * i));
            return true;
        }
        if (key == "frame") {
            if (v == "both") c_.framePolicy = FramePolicy::Both;
            else if (v == "advanced") c_.framePolicy = FramePolicy::AdvancedOnly;
            else if (v == "standard") c_.framePolicy = FramePolicy::StandardOnly;
            else return Bad(key);
            // Mode 0x00 byte 15 tells the frames the reader supports.
            Bytes& m0 = c_.info[0x00];
            m0.resize(kModeSize, 0);
            // "info.00" given after "frame" replaces this byte, and "frame" given later sets it
            // again inside that record.
            m0[15] = v == "both" ? 0x03 : v == "advanced" ? 0x02 : 0x01;
            return true;
        }
        if (key == "info_all") return SetFlag(c_.infoAllSupported, v, key);
        if (key == "info_missing_status") return hexByte(c_.infoMissingStatus);
        if (key.rfind("info.", 0) == 0 || key.rfind("diag.", 0) == 0) {
            // "info." and "diag." both take five characters, so one substr works for either. Modes
            // run from 00 to FE.
            auto mode = Number(key.substr(5), 16, 0xFE);
            auto& records = key[0] == 'i' ? c_.info : c_.diag;
            // "none" removes the record; otherwise the value must be hex of at most 30 bytes.
            if (mode && v == "none") {
                records.erase(std::uint8_t(*mode));
                return true;
            }
            auto data = FromHex(v);
            if (!mode || !data || data->size() > kModeSize) return Bad(key);
            records[std::uint8_t(*mode)] = *data;
            return true;
        }
        if (key.rfind("version.", 0) == 0) {
            auto bytes = VersionBytes(v);
            // The part of the key after "version." names the controller for SetControllerVersion,
            // and a false result from it counts as a bad value.
            return bytes && SetControllerVersion(c_, key.substr(8), *bytes) ? true : Bad(key);
        }
        if (key == "key") return SetKey(v);
        if (key == "auth_covers_52") return SetFlag(c_.authCovers52, v, key);
        if (key == "wrong_key_status") return hexByte(c_.wrongKeyStatus);
        if (key == "reboot_ms") return Set(c_.rebootMs, Number(v, 10, 3600000));
        if (key == "acc_fronted") return SetFlag(c_.accFronted, v, key);
        if (key == "flash_loader_start_status") return hexByte(c_.flashLoaderStartStatus);
        if (key == "start_enters_boot_terminal") return SetFlag(c_.startEntersBootTerminal, v, key);
        if (key.rfind("terminal.", 0) == 0) return SetTerminal(key.substr(9), v);
        if (key == "flash_loader_start_absent_ms") return Set(c_.flashLoaderStartAbsentMs, Number(v, 10, 3600000));
        if (key.rfind("flash.", 0) == 0) return SetFlash(key, v);
        if (key == "flash_text") {
            c_.flashText = Unescape(v);
            return true;
        }
        // Both calls give nullopt for keys they do not handle, and then the checks below continue.
        if (auto taken = ApplyDataBufferSetting(c_.dataBuffer, key, v, error_)) return *taken;
        if (auto taken = ApplyTransponderSetting(c_.transponders, key, v, error_)) return *taken;
        if (key == "input_byte") return hexByte(c_.inputByte);
        if (key == "input_status") return hexByte(c_.inputStatus);
        if (key == "needs_cpu_reset") return SetFlag(c_.needsCpuReset, v, key);
        if (key == "button") {
            if (v == "never") {
                // "never" stores kButtonNever; any other value is a time in milliseconds up to one
                // hour.
                c_.buttonPressMs = kButtonNever;
                return true;
            }
            auto ms = Number(v, 10, 3600000);
            if (!ms) return Bad(key);
            c_.buttonPressMs = std::uint32_t(*ms);
            return true;
        }
        if (key == "rfc_flash_kb") {
            auto kb = Number(v, 10, 0xFFFFFFFF);
            if (!kb) return Bad(key);
            SetRfcFlashKb(c_, std::uint32_t(*kb));
            return true;
        }
        if (key.rfind("conf_status.", 0) == 0) {
            // The block number is decimal from 0 to 63 and the status is a hex byte.
            auto block = Number(key.substr(12), 10, 63);
            auto st = Number(v, 16, 0xFF);
            if (!block || !st) return Bad(key);
            c_.confBlockStatus[std::uint8_t(*block)] = std::uint8_t(*st);
            return true;
        }
        if (key.rfind("peripheral.", 0) == 0) return SetPeripheral(key, v);
        if (key.rfind("wlan.answer.", 0) == 0) {
            auto packet = Number(key.substr(12), 10, 1000000);
            KermitFault fault;
            // Packet numbers start at 1; ParseKermitFault must accept the value, and the fault is
            // kept per packet number.
            if (!packet || *packet == 0 || !ParseKermitFault(v, fault)) return Bad(key);
            o_.faults.kermitFaults[int(*packet)] = fault;
            return true;
        }
        if (key == "barcode.version") {
            auto bytes = VersionNumbers(v);
            if (!bytes) return Bad(key);
            c_.barcode.version = *bytes;
            return true;
        }
        if (key == "barcode.text") {
            c_.barcode.text = v;
            return true;
        }
        if (key == "baud") return Set(c_.baud, Number(v, 10, 4000000));
        if (key == "pace") return SetFlag(c_.paceSerial, v, key);
        if (key == "fault") {
            std::string why;
            auto rule = ParseFaultRule(v, &why);
            // The message carries the rule text and the reason ParseFaultRule gave.
            if (!rule) return Fail("fault '" + v + "': " + why);
            o_.faults.rules.push_back(*rule);
            return true;
        }
        if (key == "busy_update_flash" || key == "busy_internal") {
            auto n = ParseBusyCount(v);
            if (!n) return Bad(key);
            (key == "busy_internal" ? o_.faults.internalBusy : o_.faults.updateFlashBusy) = *n;
            return true;
        }
        if (key == "reboot_never_returns") return SetFlag(o_.faults.rebootNeverReturns, v, key);
        if (key == "usb_never_back") return SetFlag(o_.faults.usbNeverBack, v, key);
        if (key == "start_never_back") return SetFlag(o_.faults.startNeverBack, v, key);
        if (key == "login_refused") return SetFlag(o_.faults.loginRefused, v, key);
        if (key == "garbage") {
            auto data = FromHex(v);
            if (!data) return Bad(key);
            o_.faults.garbageBeforeReplies = *data;
            return true;
        }
        if (key == "tcp") {
            o_.tcp = true;
            // "tcp" without a value turns TCP on and keeps the default port; a value must be a
            // port from 0 to 65535.
            return v.empty() || Set(o_.tcpPort, Number(v, 10, 65535));
        }
        if (key == "tcp_address") {
            // Loopback only: the simulator never serves a network.
            in_addr address{};
            if (inet_pton(AF_INET, v.c_str(), &address) != 1 || (ntohl(address.s_addr) >> 24) != 127)
                return Fail("bad value for 'tcp_address' (a loopback address 127.x.y.z)");
            o_.tcp = true;
            o_.tcpAddress = v;
            return true;
        }
        // A key without a value turns the option on; the assignment yields true, so the setting
        // counts as taken.
        if (key == "pty") return v.empty() ? (o_.pty = true) : SetFlag(o_.pty, v, key);
        if (key == "usb") return v.empty() ? (o_.usb = true) : SetFlag(o_.usb, v, key);
        if (key == "bus_dir") {
            o_.busDir = v;
            return true;
        }
        return Fail("unknown setting '" + key + "'");
    }

private:
    // A count of times, or "all" (-1).
    bool SetCount(int& dst, const std::string& v) {
        // "all" is stored as -1; any other count runs from 0 to 100000.
        if (v == "all") {
            dst = -1;
            return true;
        }
        return Set(dst, Number(v, 10, 100000));
    }

    bool SetTerminal(const std::string& name, const std::string& v) {
        BootTerminalConfig& t = c_.terminal;
        BootTerminalFaults& f = o_.faults.terminal;
        // Texts are unescaped, but the image file name is kept as it is.
        if (name == "banner") return (t.banner = Unescape(v), true);
        if (name == "flash_text") return (t.flashText = Unescape(v), true);
        if (name == "image_file") return (t.imageFile = v, true);
        if (name == "cancel_text") return (f.cancelText = Unescape(v), true);
        // Errors here carry current_, so they name the full key such as "terminal.silent" instead
        // of the part after the prefix.
        if (name == "cancel_after_nak") return SetFlag(f.cancelAfterNak, v, current_);
        if (name == "eot_quiet_ms") return Set(t.eotQuietMs, Number(v, 10, 600000));
        if (name == "flash_ms") return Set(t.flashMs, Number(v, 10, 600000));
        if (name == "c_repeat_ms") return Set(t.cRepeatMs, Number(v, 10, 600000));
        if (name == "silent") return SetFlag(f.silent, v, current_);
        if (name == "no_echo") return SetFlag(f.noEcho, v, current_);
        if (name == "flashall_errors") return SetCount(f.flashAllErrors, v);
        if (name == "no_c") return SetCount(f.noC, v);
        if (name == "cancel") return Set(f.cancelBlock, Number(v, 10, 100000));
        if (name == "garbage") return Set(f.garbageBlock, Number(v, 10, 100000));
        if (name == "drop") return Set(f.dropBlock, Number(v, 10, 100000));
        if (name == "mute") return Set(f.muteBlock, Number(v, 10, 100000));
        // The value is "<block>:<count>": "3:2" sets nakBlock 3 and nakCount 2, "3:all" sets
        // nakCount -1. A missing colon is a bad value.
        if (name == "nak") {
            const auto colon = v.find(':');
            if (colon == std::string::npos) return Bad(current_);
            return Set(f.nakBlock, Number(v.substr(0, colon), 10, 100000)) && SetCount(f.nakCount, v.substr(colon + 1));
        }
        return Fail("unknown setting '" + current_ + "'");
    }

    template <typename T>
    bool Set(T& dst, std::optional<unsigned long> v) {
        if (!v) return Fail("bad value for '" + current_ + "'");
        dst = static_cast<T>(*v);
        return true;
    }
    bool SetFlag(bool& dst, const std::string& v, const std::string& key) {
        auto f = Flag(v);
        if (!f) return Bad(key);
        dst = *f;
        return true;
    }
    bool Bad(const std::string& key) { return Fail("bad value for '" + key + "'"); }
    bool Fail(const std::string& why) {
        if (error_) *error_ = why;
        return false;
    }

    // A prefix picks the key type, and the hex must give 16, 24 or 32 bytes for it; a length
    // mismatch leaves the loop and reaches the final error. "aes128:" followed by 32 hex digits
    // sets keyType 0, and "none" clears the key.
    bool SetKey(const std::string& v) {
        static const std::pair<const char*, std::uint8_t> kinds[] = {{"aes128:", 0}, {"aes192:", 1}, {"aes256:", 2}};
        for (const auto& [prefix, type] : kinds) {
            const std::string p = prefix;
            if (v.rfind(p, 0) != 0) continue;
            auto key = FromHex(v.substr(p.size()));
            if (!key || key->size() != KeyLen(type)) break;
            c_.key = *key;
            c_.keyType = type;
            return true;
        }
        if (v == "none") {
            c_.key.reset();
            return true;
        }
        return Fail("bad value for 'key' (aes128:, aes192: or aes256: and 32, 48 or 64 hex digits)");
    }
    static std::size_t KeyLen(std::uint8_t type) { return type == 0 ? 16 : type == 1 ? 24 : 32; }

    bool SetFlash(const std::string& key, const std::string& v) {
        // The search starts after "flash.", so the target is the hex between the two dots:
        // "flash.0A.timeout_ms" addresses target 0x0A.
        const auto dot = key.find('.', 6);
        if (dot == std::string::npos) return Fail("unknown setting '" + key + "'");
        auto target = Number(key.substr(6, dot - 6), 16, 0xFF);
        if (!target) return Bad(key);
        FlashTargetConfig& f = c_.flash[std::uint8_t(*target)];
        const std::string item = key.substr(dot + 1);
        if (item == "image_file") return (f.imageFile = v, true);
        return SetFlashItem(f, item, v, key);
    }

    // Shared by flash targets and peripherals; both numbers are limited to 16 bits.
    bool SetFlashItem(FlashTargetConfig& f, const std::string& item, const std::string& v, const std::string& key) {
        if (item == "packet_length") return Set(f.packetLength, Number(v, 10, 65535));
        if (item == "timeout_ms") return Set(f.timeoutMs, Number(v, 10, 65535));
        if (item == "package_numbers" || item == "reboots") {
            auto b = Flag(v);
            if (!b) return Bad(key);
            (item == "reboots" ? f.rebootsOnReset : f.numbersPackages) = *b;
            return true;
        }
        if (item == "new_version") {
            auto bytes = VersionBytes(v);
            if (!bytes) return Bad(key);
            f.newVersion = *bytes;
            return true;
        }
        return Fail("unknown setting '" + key + "'");
    }

    bool SetPeripheral(const std::string& key, const std::string& v) {
        const auto dot = key.find('.', 11);
        // Keys have the form "peripheral.<hex address>.<item>"; an address without an item is
        // refused.
        auto address = Number(key.substr(11, dot == std::string::npos ? std::string::npos : dot - 11), 16, 0xFF);
        if (!address || dot == std::string::npos) return Bad(key);
        const std::string item = key.substr(dot + 1);
        if (item == "type") {
            auto t = Number(v, 10, 255);
            if (!t) return Bad(key);
            PeripheralConfig& p = PeripheralAt(c_, std::uint8_t(*address));
            // Replacing the entry with the defaults of the new type drops everything set earlier
            // for this address, so "type" has to come before the other items of a peripheral.
            p = DefaultPeripheral(std::uint8_t(*t), p.address);
            RefreshPeripheralList(c_);
            return true;
        }
        PeripheralConfig& p = PeripheralAt(c_, std::uint8_t(*address));
        RefreshPeripheralList(c_);
        Bytes* field = item == "info00"   ? &p.info00
                       : item == "info10" ? &p.info10
                       : item == "info60" ? &p.info60
                       : item == "diag04" ? &p.diag04
                       : item == "diagE0" ? &p.diagE0
                                          : nullptr;
        if (field) {
            auto data = FromHex(v);
            if (!data) return Bad(key);
            *field = *data;
            return true;
        }
        if (item == "reboot_ms") return Set(p.rebootMs, Number(v, 10, 3600000));
        if (item == "never_back") return SetFlag(p.neverBack, v, key);
        if (item == "start_status") {
            auto status = Number(v, 16, 0xFF);
            if (!status) return Bad(key);
            p.startStatus = std::uint8_t(*status);
            return true;
        }
        if (item.rfind("refuse.", 0) == 0) {
            auto sub = Number(item.substr(7), 16, 0xFF);
            auto status = Number(v, 16, 0xFF);
            if (!sub || !status) return Bad(key);
            p.refuse[std::uint8_t(*sub)] = std::uint8_t(*status);
            return true;
        }
        // Any item not handled above is taken as a flash item of the peripheral.
        return SetFlashItem(p.flash, item, v, key);
    }

public:
    // Set by BuildOptions to the key being applied, before each call to Apply.
    std::string current_;

private:
    SimOptions& o_;
    ReaderConfig& c_;
    std::string* error_;
};

}  // namespace

bool ParseSettingLine(const std::string& line, Setting& out) {
    std::string s = line;
    // Everything from '#' on is a comment, so a value can never contain '#'.
    const auto hash = s.find('#');
    if (hash != std::string::npos) s = s.substr(0, hash);
    s = Trim(s);
    if (s.empty()) return false;
    const auto eq = s.find('=');
    // A line without '=' becomes a key with an empty value, which "tcp", "pty" and "usb" accept:
    // "baud = 115200 # fast" gives ("baud", "115200").
    out.first = Trim(eq == std::string::npos ? s : s.substr(0, eq));
    out.second = eq == std::string::npos ? "" : Trim(s.substr(eq + 1));
    return true;
}

// Settings are appended to out, which is not cleared first. The only failure is a file that cannot
// be opened; lines that are blank or only comments are skipped.
bool ReadDescriptionFile(const std::string& path, std::vector<Setting>& out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read description file " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        Setting s;
        if (ParseSettingLine(line, s)) out.push_back(s);
    }
    return true;
}

bool BuildOptions(const std::vector<Setting>& settings, SimOptions& out, std::string* error) {
    std::uint32_t type = kDefaultType;
    // All "type" settings are read first, and the last one wins, so the defaults fit the type
    // wherever it stands in the file. It must be decimal from 0 to 65535.
    for (const Setting& s : settings) {
        if (s.first != "type") continue;
        auto t = Number(s.second, 10, 0xFFFF);
        if (!t) {
            if (error) *error = "bad value for 'type'";
            return false;
        }
        type = std::uint32_t(*t);
    }
    // out is reset before the settings are applied. When a setting is refused, false comes back
    // and out keeps the settings applied up to then.
    out = SimOptions{};
    out.config = DefaultConfig(type);
    Builder b(out, error);
    for (const Setting& s : settings) {
        b.current_ = s.first;
        if (!b.Apply(s.first, s.second)) return false;
    }
    return true;
}

}  // namespace nlsim
