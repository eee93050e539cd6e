// Fuzzes the typed value access of the data container with arbitrary access
// constants and values: nothing may be read or written outside the images,
// and an operation that fails leaves every image and its output unchanged.
//
// Input: a control byte (configuration block size and reader type), the
// access constant up to the first newline, then the value bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/datamodel/fake_database.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

constexpr int kMemories[] = {3, 4, 5, 6, 10, 23, 30};
constexpr int kBlockSizes[] = {16, 32, 64, 8};
constexpr std::uint32_t kTypes[] = {0, 44, 91, 94};

// Small images, so that the fuzzer reaches their ends quickly.
void Shrink(FakeDatabase& db) {
    db.Resize(3, 256);
    db.Resize(4, 256);
    db.Resize(5, 128);
    db.Resize(6, 128);
    db.Resize(10, 96);
    db.Resize(23, 8);
    db.Resize(30, 256);
}

std::vector<std::vector<unsigned char>> Snapshot(const FakeDatabase& db) {
    std::vector<std::vector<unsigned char>> images;
    for (int mem : kMemories) images.push_back(db.Image(mem));
    return images;
}

// A setter result: 0 or 1, or a failure that changed nothing.
void CheckSet(FakeDatabase& db, const std::vector<std::vector<unsigned char>>& before, int rc) {
    Require(rc <= 1);
    if (rc < 0) Require(Snapshot(db) == before);
}

std::uint64_t Number(const std::string& value) {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < value.size() && i < 8; ++i) n = n << 8 | static_cast<unsigned char>(value[i]);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t newline = input.find('\n');
    const std::string constant = input.substr(0, newline);
    const std::string value = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    const char* k = constant.c_str();

    FakeDatabase db;
    Shrink(db);
    db.UseConfigBlockSize(kBlockSizes[data[0] & 3]);
    db.UseReaderType(kTypes[(data[0] >> 2) & 3]);
    for (std::size_t i = 0; i < value.size() && i < 64; ++i) db.At(10, static_cast<int>(i)) = value[i];

    // Getters never change an image; their output only when they succeed.
    const auto start = Snapshot(db);
    {
        const int length = static_cast<int>(value.size() % 40) - 4;
        std::vector<char> buf(length > 0 ? static_cast<std::size_t>(length) : 1, '#');
        const std::vector<char> untouched = buf;
        if (db.GetData(k, buf.data(), length) != 0) Require(buf == untouched);
        std::string hex = "#";
        if (db.GetData(k, hex) != 0) Require(hex == "#");
        std::int64_t wide = 0x5A5A;
        if (db.GetData(k, &wide) != 0) Require(wide == 0x5A5A);
        std::uint32_t narrow = 0x5A5A;
        if (db.GetData(k, &narrow) != 0) Require(narrow == 0x5A5A);
        std::vector<unsigned char> bytes(length > 0 ? static_cast<std::size_t>(length) : 1, 0x5A);
        const std::vector<unsigned char> bytesUntouched = bytes;
        if (db.GetData(k, bytes.data(), length) != 0) Require(bytes == bytesUntouched);
        unsigned char byte = 0x5A;
        if (db.GetData(k, &byte) != 0) Require(byte == 0x5A);
        bool bit = true;
        if (db.GetData(k, &bit) != 0) Require(bit);
        Require(Snapshot(db) == start);
    }

    // Setters: hex text exactly as long as given (no terminator).
    {
        std::vector<char> text(value.begin(), value.end());
        auto before = Snapshot(db);
        CheckSet(db, before, db.SetData(k, text.empty() ? "" : text.data(), static_cast<int>(text.size())));
        before = Snapshot(db);
        CheckSet(db, before, db.SetData(k, value));
        before = Snapshot(db);
        CheckSet(db, before, db.SetData(k, static_cast<std::int64_t>(Number(value))));
        before = Snapshot(db);
        CheckSet(db, before, db.SetData(k, static_cast<std::uint32_t>(Number(value))));
        before = Snapshot(db);
        const auto* raw = reinterpret_cast<const unsigned char*>(value.data());
        CheckSet(db, before, db.SetData(k, raw, static_cast<int>(value.size())));
        before = Snapshot(db);
        CheckSet(db, before, db.SetData(k, static_cast<unsigned char>(Number(value))));
        before = Snapshot(db);
        CheckSet(db, before, db.SetData(k, (Number(value) & 1) != 0));
    }
    return 0;
}
