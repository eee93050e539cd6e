// A model made from the input, written by the writer of either version and
// read back with the checksum check on: the read must succeed and give the
// model back as the file holds it.
#include <algorithm>
#include <vector>

#include "fwfile_fuzz_support.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_numbers.h"
#include "platform/proto/crc16.h"

namespace {

// Takes values from the front of the input; zeros once it is used up.
class Bytes {
public:
    // Only points at the input, which must outlive the reader; m_pos advances by one for each byte
    // taken.
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // Reads past the end give 0, so even an empty input builds a complete model.
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool Bit() { return Byte() & 1; }
    // The value is big-endian: bytes 12 34 56 78 give 0x12345678.
    std::uint32_t Word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
        return value;
    }
    // Text of characters that read back as written (no "&", no line break,
    // no leading blank).
    std::string Text(std::size_t limit) {
        static const char kChars[] = "ABCxyz019 ._-<>\"'/";
        // The length byte is capped at limit, and each character is chosen modulo the 18 table
        // characters, with the terminator excluded.
        std::string text(std::min<std::size_t>(Byte(), limit), 'A');
        for (char& c : text) c = kChars[Byte() % (sizeof kChars - 1)];
        if (!text.empty() && text[0] == ' ') text[0] = 'A';
        return text;
    }
    std::vector<std::uint8_t> Image() {
        // An image is never empty and holds 1 to 40 bytes; a length byte of 45 gives 1 + 45 % 40 =
        // 6.
        std::vector<std::uint8_t> image(1 + Byte() % 40);
        for (auto& b : image) b = Byte();
        return image;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

std::uint32_t Crc(const std::vector<std::uint8_t>& bytes) {
    // The same CRC-16 with its preset serves as the checksum of each image and partition, so the
    // read's checksum check can pass.
    return nlproto::Crc16(nlproto::kCrc16Preset, bytes.data(), bytes.size());
}

// Fills the file info in a fixed order of input bytes. An entry that only the second version
// allows is skipped in the first, after its selection byte has been taken but before a version
// word is read. Versions are kept to 24 bits.
void MakeInfo(Bytes& in, bool second, NLDM_FwUpdFileInfo& info) {
    info.readerName = in.Text(20);
    info.readerType = in.Word();
    for (int n = in.Byte() % 4; n > 0; --n) {
        const auto& entry = kControllerTexts[in.Byte() % std::size(kControllerTexts)];
        if (entry.secondVersionOnly && !second) continue;
        info.controllerVersions.emplace(entry.code, static_cast<int>(in.Word() & 0xFFFFFF));
        info.SetVersionFlag(entry.code);
    }
    // For each optional number a flag bit is taken, and a word only when the flag is set, so
    // absent fields keep their defaults.
    for (auto [value, given] : {std::pair{&info.deviceId, &info.hasDeviceId},
                                {&info.customerId, &info.hasCustomerId},
                                {&info.readerFunctions, &info.hasReaderFunctions},
                                {&info.transponderDriver, &info.hasTransponderDriver},
                                {&info.region, &info.hasRegion}}) {
        *given = in.Bit();
        if (*given) *value = in.Word();
    }
    info.portTypes = in.Byte() & 0x3F;
    // The port types use six bits and count as given only when nonzero.
    info.hasPortTypes = info.portTypes != 0;
    info.hasFirmwareIdentifier = in.Bit();
    if (info.hasFirmwareIdentifier) info.firmwareIdentifier = in.Text(30);
    for (int n = in.Byte() % 3; n > 0; --n) info.optionalTexts.push_back(in.Text(20));
    info.hasOptional = !info.optionalTexts.empty();
    // Reader revisions and assemblies, at least one of each, exist only in the second version.
    if (!second) return;
    for (int n = 1 + in.Byte() % 3; n > 0; --n) info.readerRevisions.push_back(in.Byte());
    for (int n = 1 + in.Byte() % 3; n > 0; --n) info.readerAssemblies.push_back(in.Byte());
    info.hasReaderRevision = info.hasReaderAssembly = true;
}

NLDM_FwUpdItem MakeItem(Bytes& in, int code) {
    NLDM_FwUpdItem item;
    item.controllerCode = static_cast<std::uint32_t>(code);
    item.controllerSubType = in.Word();
    item.bankNumberGiven = in.Bit();
    if (item.bankNumberGiven) item.bankNumber = in.Word();
    item.accReset = in.Bit();
    item.rfcReset = in.Bit();
    item.firmwareFileName = in.Text(40);
    item.firmwareVersion = in.Text(kMaxFirmwareVersionLength);
    item.optionalInfoGiven = in.Bit();
    if (item.optionalInfoGiven) {
        item.manufacturerId = in.Word();
        item.chipTypeId = in.Word();
        item.verifyRevisionCode = in.Bit();
        // Revision code and flash size stay 0 unless their verify flag is set.
        item.revisionCode = item.verifyRevisionCode ? in.Word() : 0;
        item.verifyFlashSize = in.Bit();
        item.flashSize = item.verifyFlashSize ? in.Word() : 0;
    }
    if (in.Bit()) {
        item.partitioned = true;
        // One to three partitions are keyed by an input byte. A repeated number overwrites the
        // earlier partition, so the maps may hold fewer entries than were made.
        for (int n = 1 + in.Byte() % 3; n > 0; --n) {
            const unsigned number = in.Byte();
            const auto image = in.Image();
            item.partitionData[number] = image;
            item.partitionDataSize[number] = static_cast<std::uint32_t>(image.size());
            item.partitionChecksum[number] = Crc(image);
        }
    } else {
        item.data = in.Image();
        item.dataSize = static_cast<std::uint32_t>(item.data.size());
        item.checksum = Crc(item.data);
    }
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    // This one bit picks both the writer's and the reader's file version.
    const bool second = in.Bit();
    NLDM_FwUpdBase written;
    MakeInfo(in, second, written.fileInfo);
    static const int kCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x60001, 0x60073, 12};
    for (int n = in.Byte() % 5; n > 0; --n) {
        const int code = kCodes[in.Byte() % std::size(kCodes)];
        // Only FPGA, RFC and ACC may repeat, so those codes can appear several times in both items
        // and controllerCodes. A repeated code of another kind is dropped without taking any item
        // bytes.
        const bool repeatable = code == NLDM_CTRL_FPGA || code == NLDM_CTRL_RFC || code == NLDM_CTRL_ACC;
        if (!repeatable && written.items.count(code)) continue;
        written.items.emplace(code, std::make_unique<NLDM_FwUpdItem>(MakeItem(in, code)));
        written.controllerCodes.push_back(code);
    }
    if (second) written.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFileV2>(&written);
    else written.parser = std::make_unique<NLDM_XmlParser_ReaderFirmwareUpdateFile>(&written);
    // Writes either with kUpdateToolVersion or with 0x100.
    written.parser->SetToolVersion(in.Byte() % 2 ? kUpdateToolVersion : 0x100);
    const std::string path = fwfuzz::InputFile(nullptr, 0);
    const auto& keys = fwfuzz::Keys();
    const auto* key = reinterpret_cast<const unsigned char*>(keys.key.data());
    FUZZ_REQUIRE(written.parser->SerializeOut(path.c_str(), "", "", key, 8) == 0);

    for (bool images : {true, false}) {
        NLDM_FwUpdBase read;
        FUZZ_REQUIRE(fwfuzz::Read(read, path, second, true, images) == 0);
        NLDM_FwUpdFileInfo expected = written.fileInfo;
        // The written reader name is not compared: the read is expected to give it back empty.
        expected.readerName.clear();
        FUZZ_REQUIRE(read.fileInfo == expected);
        FUZZ_REQUIRE(read.controllerCodes == written.controllerCodes);
        FUZZ_REQUIRE(read.items.size() == written.items.size());
        // The items are walked in step, which relies on both containers ordering equal codes the
        // same way.
        auto w = written.items.cbegin();
        for (auto r = read.items.cbegin(); r != read.items.cend(); ++r, ++w) {
            NLDM_FwUpdItem item = *w->second;
            // A read without images gives no image bytes or image sizes, so those fields are
            // cleared from the expected item; the checksums are still compared.
            if (!images) {
                item.data.clear();
                item.dataSize = 0;
                item.partitionData.clear();
                item.partitionDataSize.clear();
            }
            FUZZ_REQUIRE(r->first == w->first && *r->second == item);
        }
        // With images, every stored checksum must match its image exactly (0), not merely report
        // no failure.
        if (images) FUZZ_REQUIRE(CheckImageChecksums(read.items) == 0);
    }
    return 0;
}
