// Fuzzes the hex-text converters and the access-constant parser with
// arbitrary text, and checks that they agree with each other.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_access_constant.h"
#include "datamodel/nldm_convert.h"

namespace {

// Aborts the process, which the fuzzer reports as a finding, whenever a checked condition is
// false.
void Require(bool condition) {
    if (!condition) std::abort();
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Runs one text through both forms of HexStrToBytes and through HexStrToUInt, checks each against
// IsHexStr, and checks the forms against each other.
void CheckHexText(const std::string& text) {
    const int length = static_cast<int>(text.size());
    const bool isHex = IsHexStr(text);

    // Room for every byte the text can give, plus a guard byte that must
    // never be written.
    std::vector<unsigned char> fromBuffer(text.size() / 2 + 1, 0xEE);
    // The capacity is length / 2. For a 5-character text the capacity is 2, so the guard at index
    // 2 catches any third byte written.
    const int bufferCount = HexStrToBytes(text.data(), length, fromBuffer.data(), length / 2);
    Require(fromBuffer.back() == 0xEE);
    // Only non-empty, even-length hex text may convert; empty text, odd lengths and non-hex
    // characters must all give a negative result. Converting back must give the text in upper
    // case, so lower-case digits still compare equal.
    if (isHex && length > 0 && length % 2 == 0) {
        Require(bufferCount == length / 2);
        std::string back;
        Require(BytesToHexStr(fromBuffer.data(), bufferCount, back) == 0);
        Require(back == Upper(text));
    } else {
        Require(bufferCount < 0);
    }

    std::vector<unsigned char> fromText(text.size() / 2 + 1, 0xEE);
    const int textCount = HexStrToBytes(text, fromText.data(), length / 2);
    Require(fromText.back() == 0xEE);
    // The string overload is compared only where the pointer form succeeded; otherwise only its
    // guard byte is checked.
    if (isHex && bufferCount > 0) {
        Require(textCount == bufferCount);
        Require(std::equal(fromText.begin(), fromText.begin() + textCount, fromBuffer.begin()));
    }

    // A sentinel that must survive any failed conversion unchanged.
    unsigned int value = 0x5A5A5A5A;
    const int uintResult = HexStrToUInt(text.data(), length, &value);
    if (uintResult == 0) {
        // Success is allowed only for 2 to 8 hex digits. The check compares the last text.size()
        // digits of the eight-digit form: "1a2" gives 0x1A2, then "000001A2", and "1A2" from
        // position 5.
        Require(isHex && length >= 2 && length <= 8);
        std::string hex;
        UIntToHexStr(value, hex);
        Require(hex.substr(8 - text.size()) == Upper(text));
    } else {
        Require(uintResult < 0 && value == 0x5A5A5A5A);
    }
}

// The full parse, the memory-id helper and the address helper must agree on the same text.
void CheckAccessConstant(const std::string& text) {
    const NLDM_AccessConstant fields = ParseAccessConstant(text.c_str());
    Require(AccessConstantToMemId(text.c_str()) == fields.MemId);
    for (int blockSize : {4, 16, 32, 64}) {
        const int address = AccessConstantToAddress(text.c_str(), blockSize);
        // Block size 64 must be refused whatever the text. For the other sizes the address is the
        // block size times BlockNumber plus ByteNumber, computed in long long so the check cannot
        // overflow itself: for example 16 * 3 + 5 = 53.
        if (blockSize == 64) {
            Require(address == NLDM_ERR_BLOCK_SIZE);
        } else if (address >= 0) {
            Require(static_cast<long long>(blockSize) * fields.BlockNumber + fields.ByteNumber == address);
        } else {
            Require(address == NLDM_ERR_PARAMETER);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Longer inputs are skipped, which bounds the work per input.
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckHexText(text);
    CheckAccessConstant(text);
    return 0;
}
