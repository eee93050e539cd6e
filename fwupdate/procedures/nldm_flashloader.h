// The reader's flash loader as the update procedures speak to it: frame
// constants, the request frame, the fields of its replies, the package
// split of an image and the small text helpers of the procedures. Pure
// functions over buffers; no I/O.
//
// Request frame (sent transparently, the library appends the checksum):
//   02 LEN_H LEN_L adr 0F target sub flag PN_H PN_L data..
// LEN counts the bytes handed over plus the 2 checksum bytes.
// Reply: 02 LEN_H LEN_L adr 0F status data.. CRC_lo CRC_hi.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Command byte of every flash-loader frame.
constexpr std::uint8_t NLDM_FWUPD_CMD_FLASHLOADER = 0x0F;

// Targets (byte 5 of a request).
enum : std::uint8_t {
    NLDM_FWUPD_TARGET_FPGA = 0x01,
    NLDM_FWUPD_TARGET_ACC = 0x02,
    NLDM_FWUPD_TARGET_RFC = 0x03,
    NLDM_FWUPD_TARGET_BL = 0x04,
    NLDM_FWUPD_TARGET_KB = 0x05,
    NLDM_FWUPD_TARGET_WLAN = 0x06,
    NLDM_FWUPD_TARGET_WLAN_MODULE = 0x08,
    NLDM_FWUPD_TARGET_BARCODE = 0x0B,
    NLDM_FWUPD_TARGET_GPC = 0x0D,
    NLDM_FWUPD_TARGET_LEDC = 0x0E,
    NLDM_FWUPD_TARGET_UPC = 0x0F,
};

// Sub-commands (byte 6 of a request).
enum : std::uint8_t {
    NLDM_FWUPD_SUB_ACTIVATE = 0x01,
    NLDM_FWUPD_SUB_DELETE = 0x02,
    NLDM_FWUPD_SUB_UPLOAD = 0x03,
    NLDM_FWUPD_SUB_RESET = 0x04,
    NLDM_FWUPD_SUB_UPDATE_FLASH = 0x05,
};

// Flag byte of an upload frame while more packages follow (0x00 on the last).
constexpr std::uint8_t NLDM_FWUPD_UPLOAD_MORE = 0x80;

namespace nlfl {

using Bytes = std::vector<std::uint8_t>;

// Header bytes in front of the package data of a request.
constexpr int kHeaderSize = 10;
// The largest package any flash loader is given.
constexpr int kMaxPacketLength = 32000;
// Reply buffers: most steps, and the update-flash step (and some resets).
constexpr int kReplySize = 256;
constexpr int kLongReplySize = 4100;
// The smallest usable replies: activate (status, packet length, maximum
// timeout) and a status-only reply.
constexpr int kMinActivateReply = 12;
constexpr int kMinStatusReply = 8;
// Positions in a reply.
constexpr int kReplyStatusPos = 5;
constexpr int kReplyDataPos = 6;
// Bytes of a reply that are not data: 6 in front, the 2 checksum bytes.
constexpr int kReplyOverhead = 8;
// Room of the collected flash-loader text of the update-flash step.
constexpr int kFlashTextSize = 16384;

// Writes a request into frame: header and the data bytes behind it, with
// the length field set to the bytes handed over plus 2. Returns the number
// of bytes to hand over (10 + dataLength). frame must hold that many.
int BuildRequest(std::uint8_t* frame, std::uint8_t busAddress, std::uint8_t target, std::uint8_t sub, std::uint8_t flag,
                 std::uint16_t number, const std::uint8_t* data, int dataLength);
// A request with a plain parameter list behind the command byte (activate
// forms that carry more or fewer parameter bytes): 02 LEN adr 0F params..
Bytes BuildRequestWithParams(std::uint8_t busAddress, const Bytes& params);

// Parameter bytes of the activate forms, behind the command byte:
//   plain               tt 01 00 00 00            (10-byte frame)
//   revision/assembly   tt 01 01 03 RR AA         (11-byte frame) when RR or
//                       AA is set, else plain
//   short               tt 01 00                  (8-byte frame)
//   bank                tt 01                     (7-byte frame)
//   module bank         tt 01 01 S1 S0 01 V1 V2 V3 (14-byte frame): the low
//                       16 bits of the sub-type, the low bytes of the three
//                       version numbers
Bytes ActivatePlain(std::uint8_t target);
Bytes ActivateRevisionAssembly(std::uint8_t target, std::uint8_t revision, std::uint8_t assembly);
Bytes ActivateShort(std::uint8_t target);
Bytes ActivateBank(std::uint8_t target);
Bytes ActivateModuleBank(std::uint8_t target, std::uint32_t subType, const std::string& version);

// Packet length (bytes 6-7) and maximum timeout in ms (bytes 8-9) of an
// activate reply of at least 12 bytes.
int ActivatePacketLength(const std::uint8_t* reply);
int ActivateMaxTimeout(const std::uint8_t* reply);

// Packages of an image: length / packet length, plus one for a remainder.
// packetLength must be above 0.
int PackageCount(std::size_t imageLength, int packetLength);

// " - << " followed by "%02X " for each of the count bytes.
std::string ByteDump(const std::uint8_t* bytes, int count);

// The text the flash loader sent during the update-flash step, split at CR
// (runs of CR give no empty pieces) and joined again from the pieces that
// contain a LF, in order; its other control characters replaced
// (NLDM_ShownText), as it is shown and logged.
std::string JoinFlashText(const std::string& text);

// A version text read as three unsigned decimals "%u.%u.%u" and combined as
// (a << 16) | (b << 8) | c; 0 when the text does not start so.
std::uint32_t VersionValue(const std::string& text);
// The three numbers of a "%d.%d.%d" version text (0 where missing).
std::array<int, 3> VersionNumbers(const std::string& text);
// The first two numbers of a "%d.%d.%d" version text (0 where missing).
void LeadingVersionNumbers(const std::string& text, int* major, int* minor);

// The USB device id of a "Device-ID" text: padded on the left with '0' to
// 8 digits when its length is not a multiple of 8, then the first 8 digits
// read as hexadecimal. 0 when it is not such a text.
std::uint32_t DeviceIdFromText(const std::string& text);

// Whether a login key text fits its key type (0 AES-128, 1 AES-192,
// 2 AES-256): exactly 32, 48 or 64 hexadecimal digits.
bool KeyMatchesType(const std::string& key, int keyType);

}  // namespace nlfl
