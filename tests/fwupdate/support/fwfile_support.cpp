/*
 * Builds firmware update files for the tests and reads them back. A FileDesc is loaded into an
 * NLDM_FwUpdBase model, and the parser for the file's version writes that model to a temporary
 * file using the key from Keys(). The text that comes back can be edited line by line, where each
 * line is found by a substring it contains. ReadFile parses a saved file with a fresh parser.
 * ExpectModelEquals writes the description again to get the model as the writer leaves it, then
 * compares that with what was read.
 */
#include "tests/fwupdate/support/fwfile_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/proto/crc16.h"

namespace fwtest {

namespace {

// CRC16 with the preset start value, widened into the 32-bit checksum fields of the items.
std::uint32_t Crc(const Bytes& bytes) { return nlproto::Crc16(nlproto::kCrc16Preset, bytes.data(), bytes.size()); }

// Version 1 gets the V1 parser and any other number gets the V2 parser, so an unknown version is
// handled as version 2.
std::unique_ptr<FirmwareFileParser> MakeParser(int version, NLDM_FwUpdBase& owner) {
    if (version == 1) return std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFile>(&owner);
    return std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&owner);
}

// Returns the offset of the first byte of the line holding the first match. For "a\nbXc" and "X",
// the match is at 3, the newline before it is at 1, so the result is 2. A match on the first line
// gives 0; a missing text fails the test and gives npos.
std::size_t LineStart(const std::string& text, const std::string& containing) {
    const std::size_t at = text.find(containing);
    EXPECT_NE(at, std::string::npos) << containing;
    if (at == std::string::npos) return std::string::npos;
    const std::size_t start = text.rfind('\n', at);
    return start == std::string::npos ? 0 : start + 1;
}

// The returned end lies just past the '\n', so a CRLF line end is included; on a last line without
// a line end it is the text size.
std::size_t LineEnd(const std::string& text, std::size_t start) {
    const std::size_t end = text.find('\n', start);
    return end == std::string::npos ? text.size() : end + 1;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fwfile_XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself. On failure the path stays empty, the test
    // fails, and the destructor removes nothing.
    m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(m_path.empty());
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

NLDM_FwUpdItem ImageItem(int code, const Bytes& image, const std::string& version) {
    NLDM_FwUpdItem item;
    item.controllerCode = static_cast<std::uint32_t>(code);
    item.data = image;
    item.dataSize = static_cast<std::uint32_t>(image.size());
    item.checksum = Crc(image);
    item.firmwareVersion = version;
    return item;
}

// Only the per-partition maps are filled, each keyed by the partition number with its own size and
// CRC; the whole-image fields keep their defaults.
NLDM_FwUpdItem PartitionedItem(int code, const std::map<unsigned, Bytes>& partitions, const std::string& version) {
    NLDM_FwUpdItem item;
    item.controllerCode = static_cast<std::uint32_t>(code);
    item.partitioned = true;
    item.firmwareVersion = version;
    for (const auto& [number, bytes] : partitions) {
        item.partitionData[number] = bytes;
        item.partitionDataSize[number] = static_cast<std::uint32_t>(bytes.size());
        item.partitionChecksum[number] = Crc(bytes);
    }
    return item;
}

// Version 2 also gets a revision list and an assembly list of {0}, with their flags set; version 1
// gets only the reader type.
NLDM_FwUpdFileInfo MinimalInfo(int version, std::uint32_t readerType) {
    NLDM_FwUpdFileInfo info;
    info.readerType = readerType;
    if (version == 2) {
        info.readerRevisions = {0};
        info.hasReaderRevision = true;
        info.readerAssemblies = {0};
        info.hasReaderAssembly = true;
    }
    return info;
}

// Clearing first lets an owner be reused without leftover items; controllerCodes keeps the
// description's order.
void FillModel(const FileDesc& desc, NLDM_FwUpdBase& owner) {
    owner.ClearItems();
    owner.fileInfo = desc.info;
    for (const auto& item : desc.controllers) {
        const int code = static_cast<int>(item.controllerCode);
        owner.items.emplace(code, std::make_unique<NLDM_FwUpdItem>(item));
        owner.controllerCodes.push_back(code);
    }
}

// The keys load once, on the first call; a load failure is reported then, and every later call
// returns the same object.
const FirmwareFileKeys& Keys() {
    static const FirmwareFileKeys keys = [] {
        FirmwareFileKeys loaded;
        std::string error;
        EXPECT_EQ(LoadFirmwareFileKeys(loaded, &error), 0) << error;
        return loaded;
    }();
    return keys;
}

// The temporary directory is removed on return, so the file is read back into a string before
// that.
std::string WriteFileText(const FileDesc& desc) {
    NLDM_FwUpdBase owner;
    FillModel(desc, owner);
    auto parser = MakeParser(desc.version, owner);
    parser->SetToolVersion(desc.minToolVersion);
    TempDir dir;
    const std::string path = dir.File("written.vexa.fw.xml");
    const auto& keys = Keys();
    const int rc = parser->SerializeOut(path.c_str(), "", "", reinterpret_cast<const unsigned char*>(keys.key.data()),
                                        static_cast<int>(keys.key.size()));
    EXPECT_EQ(rc, 0) << parser->ErrorDetail();
    std::string text = ReadFileBytes(path);
    // Only a '\r' that directly precedes '\n' is dropped: "a\r\nb\r" becomes "a\nb\r".
    if (!desc.crlf) {
        std::string lf;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
        text = lf;
    }
    return text;
}

// Binary mode writes the text byte for byte, with no line-end translation.
std::string SaveFile(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes the whole line together with its line end.
void RemoveLine(std::string& text, const std::string& containing) {
    const std::size_t start = LineStart(text, containing);
    if (start != std::string::npos) text.erase(start, LineEnd(text, start) - start);
}

void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

// The end stops before the '\n' and before a '\r' in front of it, so the replacement takes the
// line's content while the original line end stays.
void ReplaceLine(std::string& text, const std::string& containing, const std::string& replacement) {
    const std::size_t start = LineStart(text, containing);
    if (start == std::string::npos) return;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    text.replace(start, end - start, replacement);
}

// The line is cut out before the target is searched, so the target's offset is taken from the
// shortened text. If the target is missing, the line stays removed and the test has already
// failed.
void MoveLineBefore(std::string& text, const std::string& containing, const std::string& beforeContaining) {
    const std::size_t start = LineStart(text, containing);
    if (start == std::string::npos) return;
    const std::string line = text.substr(start, LineEnd(text, start) - start);
    text.erase(start, line.size());
    const std::size_t before = LineStart(text, beforeContaining);
    if (before != std::string::npos) text.insert(before, line);
}

// Inserts a comment line of filler just before the root tag. The 7 bytes of "<!--" and "-->" plus
// the line end make up the frame. Example with LF: root at 300 and offset 10, so 300 % 128 = 44,
// pad = (10 + 128 - 44) % 128 = 94, and 86 x's are written; the root moves to 394, and 394 % 128 =
// 10.
void PlaceRootAt(std::string& text, const std::string& rootTag, std::size_t offsetInPiece) {
    const std::size_t root = text.find(rootTag);
    ASSERT_NE(root, std::string::npos);
    const bool crlf = root >= 2 && text[root - 2] == '\r';
    const std::size_t frame = (crlf ? 2 : 1) + 7;  // "<!--" "-->" and the line end
    std::size_t pad = (offsetInPiece + 128 - root % 128) % 128;
    // A pad too small to hold the frame grows by one full 128-byte step, which keeps the same
    // remainder.
    if (pad < frame) pad += 128;
    text.insert(root, "<!--" + std::string(pad - frame, 'x') + "-->" + (crlf ? "\r\n" : "\n"));
    ASSERT_EQ(text.find(rootTag) % 128, offsetInPiece);
}

// Counts '\n' and adds one for a last line without a line end: "a\nb" gives 2, and "" gives 0.
std::size_t LineCount(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines + (!text.empty() && text.back() != '\n');
}

// The new parser replaces any earlier one in owner; checksum verification is set before
// SerializeIn runs.
int ReadFile(NLDM_FwUpdBase& owner, const std::string& path, int version, bool loadData, bool verify) {
    owner.parser = MakeParser(version, owner);
    owner.parser->SetVerifyChecksum(verify);
    const auto& keys = Keys();
    return owner.parser->SerializeIn(path.c_str(), "", "", reinterpret_cast<const unsigned char*>(keys.key.data()),
                                     static_cast<int>(keys.key.size()), loadData);
}

void ExpectModelEquals(const NLDM_FwUpdBase& read, const FileDesc& desc, bool withImages) {
    // The model the writer saw, with the data lengths it recomputed.
    NLDM_FwUpdBase written;
    FillModel(desc, written);
    auto parser = MakeParser(desc.version, written);
    TempDir dir;
    parser->SetToolVersion(desc.minToolVersion);
    // Written without a key, only so that the writer fills in the values it recomputes in the
    // model.
    ASSERT_EQ(parser->SerializeOut(dir.File("again.xml").c_str(), "", "", nullptr, 0), 0);

    NLDM_FwUpdFileInfo expectedInfo = written.fileInfo;
    // The reader name is not part of what a read gives back.
    expectedInfo.readerName.clear();
    EXPECT_EQ(read.fileInfo, expectedInfo);
    EXPECT_EQ(read.controllerCodes, written.controllerCodes);
    // Asserting equal sizes first keeps w from running past the end in the lockstep walk.
    ASSERT_EQ(read.items.size(), written.items.size());
    auto w = written.items.cbegin();
    for (auto r = read.items.cbegin(); r != read.items.cend(); ++r, ++w) {
        EXPECT_EQ(r->first, w->first);
        NLDM_FwUpdItem expected = *w->second;
        // A listing read loads no image bytes, so data and sizes are expected empty while the
        // checksums stay.
        if (!withImages) {
            expected.data.clear();
            expected.dataSize = 0;
            expected.partitionData.clear();
            expected.partitionDataSize.clear();
        }
        // Revision code and flash size are expected only when their verify flag is set; otherwise
        // they read as 0.
        if (expected.optionalInfoGiven) {
            if (!expected.verifyRevisionCode) expected.revisionCode = 0;
            if (!expected.verifyFlashSize) expected.flashSize = 0;
        }
        EXPECT_EQ(*r->second, expected) << "controller " << r->first;
    }
}

}  // namespace fwtest
