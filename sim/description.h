// A reader described as text: "key = value" lines ('#' starts a comment),
// from a file or from command-line options (--key=value). The reader type
// comes first whatever the order; every other setting changes the defaults
// of that type in the order given.
//
//   type = 303                     bus_address = 0        device_id = 00A1B2C3
//   frame = both|advanced|standard info_all = yes         info_missing_status = 83
//   info.00 = 01 00 00 ..          diag.04 = 08 00        (hex, up to 30 bytes)
//   version.rfc = 1.2.3            (rfc acc fpga bl keyboard wlan barcode; or hex:..)
//   key = aes128:<32 hex digits>   (aes192: 48, aes256: 64; never printed)
//   auth_covers_52 = no            wrong_key_status = 19
//   reboot_ms = 2000               acc_fronted = no
//   flash_loader_start_status = 00 flash_loader_start_absent_ms = 1500 (the type's ports; 0: none)
//   start_enters_boot_terminal = no   (0x55 hands the line to the RFC's bootloader terminal)
//   terminal.banner = \r\nRFC Bootloader V1.00\r\n>   terminal.flash_text = \r\nProgramming done\r\n>
//   terminal.eot_quiet_ms = 1000   terminal.flash_ms = 500   terminal.c_repeat_ms = 3000
//   terminal.image_file = PATH     (each received image is written there)
//   terminal faults: terminal.silent = yes  terminal.no_echo = yes
//   terminal.flashall_errors = N|all  terminal.no_c = N|all   (FLASHALLs answered "ERROR" / without 'C')
//   terminal.nak = BLOCK:COUNT|BLOCK:all   terminal.cancel = BLOCK   terminal.cancel_text = ..
//   terminal.cancel_after_nak = yes   (the cancel answered NAK CAN CAN)
//   terminal.garbage = BLOCK  terminal.drop = BLOCK   (blocks count from 1 in each transfer)
//   flash.03.packet_length = 256   flash.03.timeout_ms = 2000
//   flash.03.package_numbers = yes flash.03.reboots = yes  flash.03.new_version = 1.2.4
//   flash.03.image_file = PATH     (each image the target flashed is written there)
//   flash_text = \r\nline 1\r\n    input_byte = 01        input_status = 00
//   conf_status.1 = 10             (status of command 0x80 for that block)
//   buffer.tr_data = 81 05         (data-set flags of 0x21/0x22; see sim/data_buffer_settings.cpp)
//   buffer.0.type = 84  buffer.0.type_info = 01  buffer.0.snr = 30 00 ..  buffer.0.blocks = ..
//   channel.values = ..  channel.entries = ..  channel.lists = ..   (results of 0x68)
//   tag.0.type = 03  tag.0.snr = E0 04 ..  tag.0.block_size = 4  tag.0.blocks = 64   (transponders in
//                                  the field for 0xB0 and 0xB2; see sim/transponder_settings.cpp)
//   peripheral.20.type = 1         peripheral.20.info00 = ..  .info10 .info60 .diag04
//   peripheral.20.diagE0 = ..      peripheral.20.reboot_ms = 1000
//   peripheral.20.new_version = 1.1.0   peripheral.20.packet_length = 256
//   peripheral.20.never_back = yes      (silent for good after its reset)
//   peripheral.20.refuse.02 = 18        (its own status for that flash-loader sub-command)
//   barcode.version = 1.4.2        barcode.text = S1-04-R2   (mode 0x0B in the firmware's form)
//   wlan.answer.3 = nak            (the WLAN module's answer to its 3rd Kermit packet:
//                                   nak error other_type bad_check unreadable none repeat
//                                   empty_ack: taken, answered without data)
//   baud = 115200                  pace = yes
//   fault = <rule>                 (see faults.h; repeatable)
//   busy_update_flash = 3|forever  busy_internal = 2|forever
//   reboot_never_returns = yes     usb_never_back = yes   login_refused = yes
//   start_never_back = yes         (a port that 0x55 restarts stays away)
//   garbage = 00 01 03             (before every reply)
//   tcp = 0|PORT   tcp_address = 127.0.0.1   pty = yes   usb = yes   bus_dir = DIR
// Status and byte values are hex (with or without 0x); times and counts decimal.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/faults.h"
#include "sim/reader_config.h"

namespace nlsim {

using Setting = std::pair<std::string, std::string>;

struct SimOptions {
    ReaderConfig config;
    FaultPlan faults;
    bool tcp = false;
    std::uint16_t tcpPort = 0;
    std::string tcpAddress = "127.0.0.1";  // a loopback address (127.x.y.z)
    bool pty = false;
    bool usb = false;
    std::string busDir;
};

// Reads the settings of a description file; false with a reason.
bool ReadDescriptionFile(const std::string& path, std::vector<Setting>& out, std::string* error);

// Splits one "key = value" line; false for a line that is not a setting.
bool ParseSettingLine(const std::string& line, Setting& out);

// The reader and transports that the settings describe; false with a reason
// naming the setting (never its value when it is the key).
bool BuildOptions(const std::vector<Setting>& settings, SimOptions& out, std::string* error);

}  // namespace nlsim
