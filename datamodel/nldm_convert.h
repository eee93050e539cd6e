// Conversions between hexadecimal text and bytes or integers.
//
// Hex text is two characters per byte, most significant nibble first. Texts
// written here use upper-case digits; texts read accept either case.
// Integers become big-endian byte sequences. Every conversion returns 0 or a
// positive count on success and a negative NLDM_ERR_* code on failure, and
// writes nothing into its output when it fails.
#pragma once

#include <string>

// Converts textLength characters of text (pairs of hex digits) into
// textLength / 2 bytes and returns that count. -121 null text or out, -107
// textLength 0, -108 odd textLength, -105 outSize too small, -106 a
// character that is not a hex digit. A negative even textLength returns 0.
int HexStrToBytes(const char* text, int textLength, unsigned char* out, int outSize);

// Converts the hex digits of text, skipping every other character (blanks,
// separators), and returns the byte count (0 when text holds no hex digit).
// -121 null out, -107 empty text, -108 odd number of digits, -105 outSize
// too small.
int HexStrToBytes(const std::string& text, unsigned char* out, int outSize);

// Reads 1 to 4 bytes of hex text as a big-endian number into *value. -121
// null text or value, -107 textLength 0, -108 odd, -105 fewer than 1 or
// more than 4 bytes, -106 a character that is not a hex digit. *value is
// left unchanged on failure.
int HexStrToUInt(const char* text, int textLength, unsigned int* value);

// Writes 2 x count upper-case hex digits and a terminator into out, after
// clearing outSize bytes of it. -121 null data or out, -105 count or outSize
// negative or outSize below 2 x count + 1.
int BytesToHexStr(const unsigned char* data, int count, char* out, int outSize);

// out := 2 x count upper-case hex digits. -121 null data, -105 negative count.
int BytesToHexStr(const unsigned char* data, int count, std::string& out);

// out := exactly 8 hex digits; 0.
int UIntToHexStr(unsigned int value, std::string& out);

// Writes 8 hex digits and a terminator into out, after clearing outSize
// bytes of it. -121 null out, -105 outSize below 9.
int UIntToHexStr(unsigned int value, char* out, int outSize);

// out := exactly 16 hex digits (two's complement for a negative value); 0.
int UInt64ToHexStr(long long value, std::string& out);

// The 8 bytes of value, most significant first. -121 null out, -105 outSize
// below 8.
int UInt64ToBytes(long long value, unsigned char* out, int outSize);

// The byte of two hex digits of either case. A character that is not a hex
// digit counts as 0 for its nibble, so '0' as high character reads a single
// digit. Use IsHexStr first where such characters must be refused.
unsigned char HexCharsToByte(char high, char low);

// True when every character of text is a hex digit; true for an empty text.
bool IsHexStr(const std::string& text);

// Copies the hex digits of text, in order and without a terminator, into out
// and returns their number. -121 null out, -105 outSize 0 or below the
// text's length.
int FilterHexDigits(const std::string& text, char* out, int outSize);
