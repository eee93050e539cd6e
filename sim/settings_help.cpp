/*
 * Holds the help table of reader settings and turns it into the program's usage text. Each row is
 * a heading, an example setting with its meaning, or a continuation of the meaning above.
 * SettingsHelp hands out the table itself, while SimulatorHelp puts the fixed usage and option
 * lines first. It then lays out each row so that meanings line up at kMeaningColumn, unless an
 * example is too long for that.
 */
#include "sim/settings_help.h"

namespace nlsim {

namespace {

// The column where the meanings start.
constexpr std::size_t kMeaningColumn = 36;

// Row order is the order printed. A row with an empty example continues the meaning of the setting
// before it, so it must stay directly below that setting. Adjacent string literals in an example
// are joined by the compiler into one value: the channel.values example is 32 hex digits (16
// bytes), and the channel.lists example is 60 digits (30 bytes).
constexpr SettingHelp kSettings[] = {
    {nullptr, "Transports (TCP/IP when none is given):"},
    {"tcp=0", "serve TCP/IP on 127.0.0.1 at this port (0: any free port)"},
    {"tcp_address=127.0.0.8", "serve TCP/IP on this loopback address instead"},
    {"pty=yes", "serve a pseudo-terminal as a serial line"},
    {"usb=yes", "serve a device socket on the virtual USB bus"},
    {"bus_dir=/tmp/nlusb", "the USB bus folder (default: the one the USB library uses)"},
    {nullptr, "The reader:"},
    {"type=303", "reader type (decimal): its records, all versions 1.0.0"},
    {"bus_address=0", "bus address it answers to (0..255)"},
    {"device_id=00A1B2C3", "device id (hex), also its USB id"},
    {"frame=both", "protocol frames it speaks: both, advanced or standard"},
    {"baud=115200", "serial: the only baud rate it answers at (0: any)"},
    {"pace=yes", "serial: it sends at the baud rate, 10 bits a byte"},
    {"info.00=01 00 00", "reader information of a mode (hex, up to 30 bytes; none: the mode is missing)"},
    {"diag.04=08 00", "diagnostic data of a mode (hex, up to 30 bytes; none: the mode is missing)"},
    {"info_all=yes", "whether it answers the mode of all information (0xFF)"},
    {"info_missing_status=83", "status of a mode it does not have"},
    {"version.rfc=1.2.3", "version of a controller: rfc acc fpga bl keyboard wlan barcode (or hex:..)"},
    {"conf_status.1=10", "status of reading this configuration block (command 0x80)"},
    {"input_byte=01", "the inputs it reports (command 0x74)"},
    {"input_status=00", "status of reading the inputs"},
    {"button=3000", "its button (input bit 0) goes down this many ms after it first reported"},
    {"", "it up since its last restart (0: down already; never: never)"},
    {"needs_cpu_reset=yes", "reading the inputs answers 0x10 until a CPU reset (0x63)"},
    {"rfc_flash_kb=1024", "the RFC CPU's flash size in KB (mode 0x12)"},
    {nullptr, "Login:"},
    {"key=aes128:00112233445566778899AABBCCDDEEFF",
     "its login key: aes128:, aes192: or aes256: and hex (none: no key)"},
    {"auth_covers_52=no", "whether the baud-rate probe (0x52) is locked too"},
    {"wrong_key_status=19", "status of a refused login"},
    {nullptr, "Reboots and the flash loader (targets hex):"},
    {"reboot_ms=2000", "how long a reset or a restarting target keeps it away"},
    {"acc_fronted=no", "a CPU reset restarts only the RFC; a TCP/IP session stays open"},
    {"flash_loader_start_status=00", "status of starting the flash loader (0x55)"},
    {"flash_loader_start_absent_ms=0", "starting the flash loader drops USB and TCP/IP for this long"},
    {"start_enters_boot_terminal=no", "starting the flash loader hands the line to the bootloader terminal"},
    {"flash.03.packet_length=256", "packet length the target's flash loader grants"},
    {"flash.03.timeout_ms=2000", "maximum timeout the target's flash loader announces"},
    {"flash.03.package_numbers=yes", "whether uploads to the target carry package numbers"},
    {"flash.03.reboots=yes", "whether the target's reset restarts the reader"},
    {"flash.03.image_file=/tmp/acc.bin", "each image the target flashed is written to this file (the last one stays)"},
    {"flash.03.new_version=1.2.4", "version the target reports once it is flashed (the WLAN module and the"},
    {"", "barcode engine report the version their image names after \"FIRMWARE \" unless set)"},
    {"flash_text=\\r\\nline 1\\r\\n", "text of the update-flash step (\\r \\n \\t escapes)"},
    {nullptr, "The RFC's bootloader terminal (after start_enters_boot_terminal; blocks count from 1):"},
    {"terminal.banner=\\r\\nRFC Bootloader V1.00\\r\\n>", "what it says when it starts (\\r \\n escapes)"},
    {"terminal.flash_text=\\r\\nDone\\r\\n>", "what it says once it programmed the image"},
    {"terminal.eot_quiet_ms=1000", "line silence before it acknowledges EOT"},
    {"terminal.flash_ms=500", "programming time after the acknowledged EOT"},
    {"terminal.c_repeat_ms=3000", "'C' repeated this often until the first block"},
    {"terminal.image_file=/tmp/rfc.bin", "each image it received is written to this file (the last one stays)"},
    {"terminal.silent=yes", "no banner, no prompt, no answer at all"},
    {"terminal.no_echo=yes", "typed characters are not echoed"},
    {"terminal.flashall_errors=1", "FLASHALLs answered with an ERROR text (a count or all)"},
    {"terminal.no_c=1", "FLASHALLs whose receiver never asks with 'C' (a count or all)"},
    {"terminal.nak=2:3", "block N answered NAK this often (N:COUNT or N:all)"},
    {"terminal.cancel=2", "block N answered CAN CAN and the cancel text, once"},
    {"terminal.cancel_text=\\r\\nAborted\\r\\n>", "the text after that cancel"},
    {"terminal.cancel_after_nak=yes", "that cancel comes as NAK CAN CAN"},
    {"terminal.garbage=2", "block N answered with bytes that are no handshake, once"},
    {"terminal.drop=2", "the line drops when block N arrives"},
    {"terminal.mute=2", "block N is taken but its ACK is lost, once"},
    {nullptr, "Modules behind the flash loader:"},
    {"wlan.answer.3=nak", "the WLAN module's answer to the N-th Kermit packet of a transfer: nak,"},
    {"", "error, other_type, bad_check, unreadable, none (no answer), repeat (its last ack)"},
    {"", "or empty_ack (the packet taken, the reply without data)"},
    {"barcode.version=1.2.3", "barcode engine version in mode 0x0B (a text below reader firmware 1.99.0)"},
    {"barcode.text=S1-2-R3", "the barcode engine's version text (default S<a>-<b>-R<c>)"},
    {nullptr, "Its data buffer (commands 0x21, 0x22) and channel analysis (0x68), hex:"},
    {"buffer.tr_data=81 05", "the data-set flags: the first byte, and a second one"},
    {"buffer.0.type=84", "an item of data set n (0, 1, ... in order): type, type_info, extra, pc,"},
    {"", "snr, first_block, block_size, blocks, time, date, antenna, input, state, mac, direction"},
    {"channel.values="
     "00000001"
     "00000002"
     "00000003"
     "00000004",
     "mode 0x01: four 32-bit values (16 bytes)"},
    {"channel.entries=00 10 01 02", "mode 0x04: 4 bytes an entry (16-bit value, byte 1, byte 2)"},
    {"channel.lists="
     "000102030405060708090A0B0C0D0E"
     "0F101112131415161718191A1B1C1D",
     "mode 0x08: list B, then list A (30 bytes)"},
    {nullptr, "Transponders in its field (commands 0xB0, 0xB2):"},
    {"tag.0.type=03", "an item of transponder n (0, 1, ... in order): type, type_info, opt_info,"},
    {"", "pc, snr, afi, ic_ref, memory, protocol_info (hex); block_size, blocks (decimal)"},
    {nullptr, "Peripherals on its bus (address hex):"},
    {"peripheral.20.type=1", "1 people counter, 2 external I/O, 3 LED controller, 4 UHF people counter"},
    {"peripheral.20.info00=01 00", "its information of a mode (info00, info10, info60)"},
    {"peripheral.20.diag04=00 00", "its diagnostic data of a mode (diag04, diagE0)"},
    {"peripheral.20.reboot_ms=1000", "how long its reset keeps it away"},
    {"peripheral.20.packet_length=256", "its flash loader, as flash.TT (timeout_ms, new_version, ...)"},
    {"peripheral.20.never_back=yes", "it stays silent after its reset"},
    {"peripheral.20.start_status=10", "its status (hex) for starting its flash loader (0x55); 00 and 10 start it"},
    {"peripheral.20.refuse.0A=03", "its own status (hex) for a flash-loader sub-command (hex)"},
    {nullptr, "Faults:"},
    {"fault=drop@cmd=52", "a fault rule (repeatable): ACTION[:ARG][@MATCH], actions drop, corrupt,"},
    {"", "delay:MS, status:HH[+DATA], short:N, disconnect, hangup (disconnect; a serial"},
    {"", "line goes dead for good), garbage:HEX, mute (handled,"},
    {"", "no reply), noise[:HEX] (handled, bytes that are no frame instead); match frame=N"},
    {"", "cmd=HH target=HH sub=HH pn=N mode=HH nth=N times=N|all (comma-separated)"},
    {"busy_update_flash=3", "busy replies of the update-flash step (a count or forever)"},
    {"busy_internal=2", "busy replies of an internal update (a count or forever)"},
    {"reboot_never_returns=yes", "a reset never ends"},
    {"usb_never_back=yes", "after its first restart the USB device stays away"},
    {"start_never_back=yes", "a port that starting the flash loader restarts stays away"},
    {"login_refused=yes", "even the right key is refused"},
    {"garbage=00 01 03", "bytes sent before every reply"},
};

}  // namespace

// The span views the static array, so it stays valid for the whole program. It includes the
// heading rows (null example) and the continuation rows (empty example), which are not settings
// and which a caller walking it must skip.
std::span<const SettingHelp> SettingsHelp() { return kSettings; }

// Builds the text fresh on every call: the fixed usage lines first, then one line per table row.
std::string SimulatorHelp() {
    // Ends in a newline, so the first heading of the table starts on a line of its own.
    std::string text =
        "usage: vexa_reader_sim [--describe FILE] [--trace] [--SETTING=VALUE ...]\n"
        "Serves one simulated reader until SIGINT or SIGTERM. It prints one line per transport\n"
        "(\"tcp 127.0.0.1:PORT\", \"pty PATH\", \"usb PATH\"), then \"ready\".\n"
        "\n"
        "  --describe FILE     read settings from FILE (\"name = value\" lines, '#' starts a comment)\n"
        "  --trace             print the frames received and answered on the error output at the end\n"
        "  --help              this text\n"
        "\n"
        "Settings, as --name=value or in a description file, '-' and '_' alike; hex values with or\n"
        "without 0x, times and counts decimal. The type comes first, every other setting changes\n"
        "that type's defaults in the order given.\n";
    // Each row gives exactly one output line, so a long meaning must be split into continuation
    // rows rather than wrapped here.
    for (const SettingHelp& row : kSettings) {
        // Headings are printed flush left with no padding.
        if (row.example == nullptr) {
            text += row.meaning;
        } else {
            // Continuation rows take this branch as well, with an empty example.
            const std::string example = row.example;
            // Two spaces of indent plus the example; a continuation row uses 2, so its meaning
            // starts at column 36, under the meaning of the row above.
            const std::size_t used = 2 + example.size();
            // Pads the meaning out to column 36, keeping at least two spaces. "tcp=0" uses 7
            // columns and gets 29 spaces. "flash.03.image_file=/tmp/acc.bin" uses 34 and gets
            // exactly 2. The terminal.banner example uses 47, and since 49 exceeds 36 it gets 2,
            // so its meaning starts at column 49.
            text += "  " + example + std::string(used + 2 > kMeaningColumn ? 2 : kMeaningColumn - used, ' ');
            text += row.meaning;
        }
        // Every row, heading or not, ends its own line.
        text += '\n';
    }
    // The text ends with the newline of the last table row.
    return text;
}

}  // namespace nlsim
