// Kermit packets of one file send to a WLAN module, built in advance, and
// the module's short reply packets. Pure functions over buffers; the only
// I/O is the optional dump file.
//
// Every packet:  01 LEN SEQ TYPE DATA.. CHECK 0D
//   tochar(x) = x + 32, LEN = tochar(bytes after LEN through CHECK),
//   SEQ = tochar(sequence mod 64), CHECK = block check type 1 over LEN..DATA.
// Data packets use the extended-length form:
//   01 20 SEQ 'D' LENX1 LENX2 HCHECK DATA.. CHECK 0D
//   n = encoded bytes + 1, LENX1 = tochar(n / 95), LENX2 = tochar(n % 95),
//   HCHECK over 20 SEQ 'D' LENX1 LENX2, CHECK over 20 .. the last data byte.
// Data are encoded with the control prefix '#': bytes 00-1F, 7F, 80-9F and FF
// become '#' and the byte XOR 0x40, '#' itself becomes "##".
// The send: S (send-init), F (file name), D.., Z (end of file), B (end of
// transmission), sequence numbers 0, 1, 2, ..
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Longest packet this program builds.
constexpr std::size_t kKermitPacketSize = 512;
// Longest file name an F packet carries.
constexpr std::size_t kKermitMaxFileName = 91;

// One built packet.
struct NLDM_FwUpdKermitPacket {
    int length = 0;
    std::array<std::uint8_t, kKermitPacketSize> bytes{};
};

// The packets of one file send.
class NLDM_FwUpdKermitSender {
public:
    NLDM_FwUpdKermitSender();
    ~NLDM_FwUpdKermitSender();

    // The TIME value of the send-init packet, in seconds.
    void SetTimeout(std::uint8_t seconds) { timeout_ = seconds; }
    std::uint8_t Timeout() const { return timeout_; }
    // The extended maximum length offered in the send-init packet
    // (high part x 95 + low part).
    std::uint8_t MaxLengthHigh() const { return maxLengthHigh_; }
    std::uint8_t MaxLengthLow() const { return maxLengthLow_; }

    // Builds S, F, D.., Z and B in sending order, replacing an earlier build.
    // false only when the file name is longer than 91 characters (the S
    // packet is then the only one). With a dump file name every packet is
    // also written to that file as one line of hex.
    bool BuildPackets(const std::string& fileName, const std::uint8_t* image, std::size_t length,
                      const char* dumpFileName);
    const std::vector<NLDM_FwUpdKermitPacket>& Packets() const { return packets_; }

private:
    std::uint8_t timeout_;
    std::uint8_t maxLengthHigh_;
    std::uint8_t maxLengthLow_;
    std::vector<NLDM_FwUpdKermitPacket> packets_;
};

// Block check type 1 of count bytes: tochar((s + (s >> 6)) & 63), s their
// 8-bit sum.
std::uint8_t KermitBlockCheck(const std::uint8_t* bytes, std::size_t count);

// Each builder appends one whole packet at cursor and moves cursor behind
// it; the buffer must hold kKermitPacketSize bytes.
void KermitBuildSendInitPacket(std::uint8_t*& cursor, std::uint8_t sequence, const NLDM_FwUpdKermitSender& sender);
// The name normalised and not encoded; false (nothing written) when it is
// longer than 91 characters.
bool KermitBuildFilePacket(std::uint8_t*& cursor, std::uint8_t sequence, const std::string& fileName);
// A data packet of type from the source bytes, as many as fit bufferSize;
// source and remaining move on by the bytes taken.
void KermitBuildDataPacket(const std::uint8_t*& source, std::size_t& remaining, std::uint8_t sequence, char type,
                           std::uint8_t*& cursor, std::size_t bufferSize);
void KermitBuildEofPacket(std::uint8_t*& cursor, std::uint8_t sequence);
void KermitBuildBreakPacket(std::uint8_t*& cursor, std::uint8_t sequence);

// Encodes source bytes at cursor while fewer than room - 2 bytes are
// written; all three cursors move on.
void KermitEncodeData(const std::uint8_t*& source, std::size_t& remaining, std::uint8_t*& cursor, std::size_t room);

// Upper case; letters and digits stay; only the right-most inner '.' stays;
// everything else becomes '_'.
void KermitNormalizeFileName(std::string& name);

// Reads a short reply packet given without its end-of-line byte: false
// when it is shorter than 5 bytes, its LEN does not give its length, or its
// check does not match. data is null when there are none.
bool KermitParsePacket(const std::uint8_t* packet, std::size_t length, int* sequence, char* type,
                       const std::uint8_t** data, int* dataLength);

// prefix, "%02X " per byte and a newline into file, flushed; nothing
// without a file.
void WriteHexDump(const std::uint8_t* bytes, std::size_t count, const char* prefix, std::FILE* file);
