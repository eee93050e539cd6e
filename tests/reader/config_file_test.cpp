// The reader configuration file: its header for each kind of port (approved
// texts), the reader information subtree, and reading a file into a reader,
// which happens whole or not at all.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/xml/xml_text.h"
#include "reader/config/nldm_xml_reader_config_file.h"
#include "reader/protocol/nldm_port.h"
#include "tests/reader/fake_host_protocol.h"
#include "tests/support/temp_env.h"
#include "tests/support/xml_lint.h"

namespace {

using readertest::FakeHostProtocol;
using readertest::TestReader;

// The header test picks its port branch from these handles: the serial handle is a plain 1, while
// the USB and TCP handles carry their kind's flag ORed onto 1.
constexpr int kSerialHandle = 1;
constexpr int kUsbHandle = NLDM_PORTHND_USB | 1;
constexpr int kTcpHandle = NLDM_PORTHND_TCP | 1;

// The port libraries' parameter queries as the configuration file binds
// them: answers by library and name for a positive handle, an error else.
class PortQueries : public nldm::LibraryLoader {
public:
    // The answers map is static and shared by every instance, so it is cleared here to keep
    // answers from an earlier test out of this one; SetUp then fills it.
    PortQueries() { answers.clear(); }
    void* Open(const char*) override { return this; }
    // Only these three exported names resolve; any other name returns nullptr, which is how a port
    // library appears to lack a function.
    void* Lookup(void*, const char* name) override {
        const std::string function = name;
        if (function == "NLCOM_GetPortPara") return reinterpret_cast<void*>(&Com);
        if (function == "NLUSB_GetDevicePara") return reinterpret_cast<void*>(&Usb);
        if (function == "NLTCP_GetSocketPara") return reinterpret_cast<void*>(&Tcp);
        return nullptr;
    }
    void Close(void*) override {}

    // "com PortNr" -> "3" and the like.
    static std::map<std::string, std::string> answers;

private:
    // The key is the library, a space and the parameter name: Com(1, "PortNr", buf) looks up "com
    // PortNr", copies "3" into buf and returns 0. A handle of 0 or below, or an unknown key,
    // returns -1 and leaves value untouched.
    static int Answer(const char* library, int handle, const char* name, char* value) {
        const auto found = answers.find(std::string(library) + " " + name);
        if (handle <= 0 || found == answers.end()) return -1;
        // strcpy writes the whole answer plus its terminator, so the caller's buffer must be large
        // enough for the longest answer in the map.
        std::strcpy(value, found->second.c_str());
        return 0;
    }
    static int Com(int handle, const char* name, char* value) { return Answer("com", handle, name, value); }
    static int Usb(int handle, const char* name, char* value) { return Answer("usb", handle, name, value); }
    static int Tcp(int handle, const char* name, char* value) { return Answer("tcp", handle, name, value); }

    // While a PortQueries lives, this scoped loader routes the port-library lookups to it.
    // Declared last, it is built after the members above it.
    nldm::ScopedLibraryLoader scope_{*this};
};
// The static map needs this single definition, and every fixture shares it.
std::map<std::string, std::string> PortQueries::answers;

// The file is read in binary so carriage returns survive for WriteFile to strip. A file that can't
// be opened yields an empty string, which then fails any comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Member order matters here. The fake host protocol exists before useLibrary binds it, and because
// members are destroyed in reverse order, the binding is released before the fake goes.
class ConfigFile : public ::testing::Test {
protected:
    FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    PortQueries ports;
    testsupport::TempDir dir{"nldm-config"};
    TestReader reader;

    void SetUp() override {
        // Each test starts with one answer for each port library, a reader of type 44, and both
        // parameter images filled with seed 0.
        PortQueries::answers = {{"com PortNr", "3"}, {"usb Device-ID", "0000ABCD"}, {"tcp HostAdr", "192.168.10.10"}};
        reader.SetReaderType(44);
        FillConfiguration(reader, 0);
    }

    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

    // Each of the 9216 bytes of both images becomes (i * 13 + seed + memId) truncated to a byte.
    // Seeds 0 and 1 therefore differ at every byte, and the two memories differ from each other.
    // For example, byte 2784 with seed 1 holds the low byte of 2784 * 13 + 1 + memId, which is the
    // value checked at the end of the round-trip test.
    static void FillConfiguration(TestReader& target, int seed) {
        for (int memId : {NLDM_MEM_READER_EEPROM_PARA, NLDM_MEM_READER_RAM_PARA})
            for (int i = 0; i < 9216; ++i) target.At(memId, i) = static_cast<unsigned char>(i * 13 + seed + memId);
    }

    // Writes a file of reader and returns its text with LF line ends.
    std::string WriteFile(NLDM_XMLReaderConfigFile& file, const std::string& name) {
        const std::string path = Path(name);
        // A failed write is recorded here, but the text is still read, so the test goes on and
        // reports what was produced.
        EXPECT_EQ(file.SerializeOut(&reader, path.c_str()), 0);
        std::string text = ReadFile(path);
        // Stripping every CR makes the comparisons independent of the line ends the writer uses.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

    std::string Save(const std::string& text, const std::string& name) {
        const std::string path = Path(name);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The same file with one fragment of text replaced.
    std::string Edited(const std::string& text, const std::string& from, const std::string& to,
                       const std::string& name) {
        std::string edited = text;
        // Only the first occurrence is replaced. A missing fragment records a failure and saves
        // the text unchanged, so the case still runs.
        const std::size_t at = edited.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) edited.replace(at, from.size(), to);
        return Save(edited, name);
    }
};

// The text of element name replaced by placeholder.
std::string Masked(std::string text, const std::string& name, const std::string& placeholder) {
    // The content between the first opening tag and the closing tag after it is replaced, and the
    // tags themselves are kept. For example, "<time>x</time>" becomes "<time>TIME</time>". If
    // either tag is absent, the text comes back unchanged.
    const std::string start = "<" + name + ">";
    const std::size_t from = text.find(start);
    if (from == std::string::npos) return text;
    const std::size_t to = text.find("</" + name + ">", from);
    if (to == std::string::npos) return text;
    return text.replace(from + start.size(), to - from - start.size(), placeholder);
}

// The header up to its end, with the moment of writing left out.
std::string HeaderOf(const std::string& text) {
    // When the end tag is missing, npos plus its length wraps round to 14, so only the first 14
    // characters are kept and the comparison against the approved text fails.
    const std::string end = "</file-header>\n";
    const std::string header = text.substr(0, text.find(end) + end.size());
    return Masked(Masked(header, "date", "DATE"), "time", "TIME");
}

// Each case sets the port handle and frame support that the writer reads from the fake host
// protocol. It writes a file and compares the header, with date and time masked, against a stored
// text.
TEST_F(ConfigFile, HeaderByPortMatchesTheApprovedTexts) {
    const struct {
        const char* approved;
        int portHandle;
        const char* frame;
        bool programTexts;
    } cases[] = {
        {"serial_header", kSerialHandle, "ADVANCED", true},
        {"usb_header", kUsbHandle, "ADVANCED", false},
        // The socket does not tell its port number.
        {"tcp_header", kTcpHandle, "STANDARD", false},
        // No port: the serial branch, whose library has no port to tell of.
        {"no_port_header", 0, "STANDARD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.approved);
        library.params["PORTHND"] = std::to_string(c.portHandle);
        library.params["FRAMESUPPORT"] = c.frame;
        NLDM_XMLReaderConfigFile file;
        if (c.programTexts) {
            // The comment holds every XML special character, so the approved serial header also
            // fixes how they are escaped.
            file.SetComment(L"Hall 3, gate <2> & \"east\"");
            file.SetProgramName(L"vexa_fw_update");
            file.SetProgramVersion(L"8.10.0");
        }
        const std::string header = HeaderOf(WriteFile(file, std::string(c.approved) + ".xml"));
        const std::filesystem::path approved = std::filesystem::path(NLDM_TEST_DATA_DIR) / "reader" / "config" /
                                               (std::string(c.approved) + ".approved.txt");
        // On a match the case is done. Otherwise the received header is written beside the test
        // file and copied out to the system temporary folder, then the failure names both files.
        if (header == ReadFile(approved)) continue;
        const std::string received = Path(std::string(c.approved) + ".received.txt");
        std::ofstream(received, std::ios::binary) << header;
        // Kept for a look: the folder goes with the test otherwise.
        std::filesystem::copy_file(received,
                                   std::filesystem::temp_directory_path() / (std::string(c.approved) + ".received.txt"),
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << "the header differs from " << approved << "; it is in "
                      << std::filesystem::temp_directory_path() / (std::string(c.approved) + ".received.txt");
    }
}

// The "reader-info" subtree for a record with the given valid modes.
class ReaderInfoTree : public ConfigFile {
protected:
    // The record starts value-initialized, and SetUp then clears and patterns it.
    NLDM_ReaderInfoRecord record{};

    void SetUp() override {
        ConfigFile::SetUp();
        record.Clear();
        // Every byte from 0 to 413 holds its own offset, so a field's expected value can be read
        // off its position. For example, a two-byte field at offset 5 reads 0x0506.
        for (int i = 0; i < 414; ++i) record.data[i] = static_cast<unsigned char>(i);
    }
    // This sets the valid-flag byte of the section that the mode selects, so only flagged sections
    // are written into the tree.
    void Valid(unsigned char mode) { record.data[NLDM_FindReaderInfoSection(mode)->validFlag] = 1; }

    // The tree is written for a chosen reader type under a single VEXA root, which is added at
    // document level with a null parent, and it is returned as narrow text.
    std::string Tree(unsigned int type) {
        reader.UseReaderType(type);
        NLDM_XMLReaderConfigFile file;
        file.SetReaderInfo(&record);
        NLDM_XMLElement* root = file.CreateElement(L"VEXA", true, false);
        file.AddChild(nullptr, NLDM_XMLElementPtr(root));
        EXPECT_EQ(file.SerializeReaderInfo(&reader, root), 0);
        std::wstring text;
        file.GetDocumentText(text);
        return nldm::Narrow(text);
    }
};

// Type 62 writes the driver pair at offsets 5-6 and 11-12 as hf and uhf drivers, while type 44
// writes offsets 5-6 as a single transponder-driver and has no hf element.
TEST_F(ReaderInfoTree, RfcControllerOfTheDualReaderNamesBothDrivers) {
    Valid(NLDM_RDINFO_RFC_FIRMWARE);
    EXPECT_EQ(Tree(62),
              "<VEXA>\n<reader-info>\n"
              "<reader-name>VX ARL.W620-1</reader-name>\n<reader-type>62</reader-type>\n"
              "<controller type=\"RFC\">\n"
              "<firmware-version>\n0.1.2</firmware-version>\n"
              "<hardware-type>\n0x03</hardware-type>\n"
              "<hf-transponder-driver>\n0x0506</hf-transponder-driver>\n"
              "<uhf-transponder-driver>\n0x0B0C</uhf-transponder-driver>\n"
              "<rx-buffer-size>\n1800</rx-buffer-size>\n"
              "<tx-buffer-size>\n2314</tx-buffer-size>\n"
              "</controller>\n</reader-info>\n</VEXA>\n");
    const std::string other = Tree(44);
    EXPECT_NE(other.find("<transponder-driver>\n0x0506</transponder-driver>"), std::string::npos);
    EXPECT_EQ(other.find("hf-transponder-driver"), std::string::npos);
}

// Each case flags one mode for one reader type. It then checks fragments that must appear and
// fragments that must not, so one section's layout per type is pinned down without spelling out
// the whole tree.
TEST_F(ReaderInfoTree, SectionsByModeAndType) {
    const struct {
        unsigned char mode;
        unsigned int type;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {NLDM_RDINFO_ACC_FIRMWARE, 44, {"<controller type=\"ACC\">\n<firmware-version>\n20.21.22<"}, {}},
        {NLDM_RDINFO_USB_FIRMWARE, 44, {"<controller type=\"USBC\">\n<firmware-version>\n27.28.29<"}, {}},
        {NLDM_RDINFO_FPGA_FIRMWARE, 83, {"<decoder-info>\n0x1F 0x20 0x21 0x22 0x23<", "<self-test>\n0x24<"}, {}},
        {NLDM_RDINFO_FPGA_FIRMWARE, 94, {"<controller type=\"FPGA\">\n<firmware-version>\n31.32.33<"}, {}},
        {NLDM_RDINFO_FPGA_FIRMWARE, 100, {}, {"<controller"}},
        {NLDM_RDINFO_BOOTLOADER, 44, {"<controller type=\"BOOT\">\n<firmware-version>\n48.49<"}, {}},
        {NLDM_RDINFO_FIRMWARE_FUNCTIONS, 81, {"<template>\n0x25<", "<function-list>\n0x26<"}, {"<identifier"}},
        {NLDM_RDINFO_FIRMWARE_FUNCTIONS, 100, {"<function-list>\n0x26 0x27 0x28<", "<identifier>\n0x2E 0x2F<"}, {}},
        {NLDM_RDINFO_FIRMWARE_FUNCTIONS,
         50,
         {"<identifier>\n0x25 0x26 0x27 0x28 0x29 0x2A 0x2B 0x2C 0x2D 0x2E 0x2F<"},
         {"<template"}},
        {NLDM_RDINFO_FIRMWARE_FUNCTIONS, 60, {"<additional-firmware-info>\n</additional-firmware-info>"}, {}},
        {NLDM_RDINFO_DEVICE_ID,
         44,
         {"<device-id>\n1835954032<", "<customer-id>\n0x71727374<", "<firmware-version>\n0x7576<",
          "<transponder-driver>\n0x7778<", "<reader-functions>\n0x797A<"},
         {"hf-"}},
        {NLDM_RDINFO_DEVICE_ID,
         62,
         {"<hf-transponder-driver>\n0x7778<", "<hf-reader-functions>\n0x797A<", "<uhf-transponder-driver>\n0x7B7C<",
          "<uhf-reader-functions>\n0x7D7E<"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " type " << c.type);
        // The record is reset and repatterned for each case; otherwise a flag set by an earlier
        // case would add its section to this case's tree.
        record.Clear();
        for (int i = 0; i < 414; ++i) record.data[i] = static_cast<unsigned char>(i);
        Valid(c.mode);
        const std::string text = Tree(c.type);
        for (const std::string& fragment : c.present) EXPECT_NE(text.find(fragment), std::string::npos) << fragment;
        for (const std::string& fragment : c.absent) EXPECT_EQ(text.find(fragment), std::string::npos) << fragment;
    }
}

// Bytes 126 and 127 are overwritten so hw-info reads 0x1234. The other two come from the pattern:
// ahw-info 0x8283 from bytes 130-131 and dhw-info 0x8081 from bytes 128-129.
TEST_F(ReaderInfoTree, HardwareInfoAndFrequency) {
    Valid(NLDM_RDINFO_HARDWARE);
    record.data[126] = 0x12;
    record.data[127] = 0x34;
    const struct {
        unsigned int type;
        unsigned char band;
        const char* frequency;  // nullptr: no element
    } cases[] = {
        {43, 1, "<frequency>\nEU</frequency>"},
        {94, 2, "<frequency>\nFCC</frequency>"},
        {94, 5, "<frequency>\nEU</frequency>"},
        {94, 3, "<frequency/>\n\n"},
        {94, 4, "<frequency/>\n\n"},
        {94, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " byte " << int(c.band));
        // Byte 132 picks the frequency element. For type 94, values 2 and 5 name a band, 3 and 4
        // give an empty element, and 0 gives no element.
        record.data[132] = c.band;
        const std::string text = Tree(c.type);
        EXPECT_NE(
            text.find("<hw-info>\n0x1234</hw-info>\n<ahw-info>\n0x8283</ahw-info>\n<dhw-info>\n0x8081</dhw-info>"),
            std::string::npos);
        if (c.frequency) EXPECT_NE(text.find(c.frequency), std::string::npos);
        else EXPECT_EQ(text.find("frequency"), std::string::npos);
    }
    // Other reader types have the element without children.
    record.data[132] = 1;
    // Type 100 keeps the additional-hardware-info wrapper but writes no children into it.
    EXPECT_NE(Tree(100).find("<additional-hardware-info>\n</additional-hardware-info>"), std::string::npos);
}

// A file written from reader (seed 0, bus address 7, advanced frames) is read into a second reader
// of the same type that starts with seed 1 and standard frames. Every difference checked
// afterwards is therefore proof that the read changed it.
TEST_F(ConfigFile, WrittenFileReadsBackIntoAReaderOfTheSameType) {
    library.params["FRAMESUPPORT"] = "ADVANCED";
    reader.SetBusAddress(7);
    NLDM_XMLReaderConfigFile file;
    const std::string text = WriteFile(file, "saved.xml");
    // Both images are written as 87 blocks of 32 bytes, which is 2784 bytes and less than the 9216
    // the reader holds.
    EXPECT_NE(text.find("<data-array name=\"Reader EEPROM-Parameter\" blocks=\"87\" size=\"32\">"), std::string::npos);
    EXPECT_NE(text.find("<data-array name=\"Reader RAM-Parameter\" blocks=\"87\" size=\"32\">"), std::string::npos);

    // Frame support is reset before reading, so ADVANCED at the end can only come from the file.
    library.params["FRAMESUPPORT"] = "STANDARD";
    TestReader other;
    other.SetReaderType(44);
    FillConfiguration(other, 1);
    NLDM_XMLReaderConfigFile readBack;
    ASSERT_EQ(other.Serialize(&readBack, true, Path("saved.xml").c_str()), 0);
    for (int memId : {NLDM_MEM_READER_EEPROM_PARA, NLDM_MEM_READER_RAM_PARA}) {
        // The blocks named in the file; every state byte reads as 0x03.
        std::vector<unsigned char> expected = reader.Range(memId, 0, 87 * 32);
        // The last byte of each 32-byte block is the block's state byte, for example byte 31 and
        // byte 63, and it reads back as 0x03 rather than the written value.
        for (int n = 0; n < 87; ++n) expected[n * 32 + 31] = 0x03;
        EXPECT_EQ(other.Range(memId, 0, 87 * 32), expected) << memId;
        // Beyond them the reader keeps its own bytes.
        EXPECT_EQ(other.At(memId, 87 * 32), static_cast<unsigned char>(87 * 32 * 13 + 1 + memId));
    }
    EXPECT_EQ(other.GetBusAddress(), 7);
    EXPECT_EQ(library.params["FRAMESUPPORT"], "ADVANCED");
    EXPECT_EQ(readBack.CommunicationMode(), L"Serial");
    EXPECT_EQ(readBack.DocumentType(), L"Reader Configuration File");
}

// A type-140 file has no RAM array, and reading it back still succeeds and restores the EEPROM
// bytes. The same file object is reused for the read.
TEST_F(ConfigFile, ReaderTypeWithoutRamBlocksHasNoRamArray) {
    reader.SetReaderType(140);
    NLDM_XMLReaderConfigFile file;
    const std::string text = WriteFile(file, "palmo.xml");
    EXPECT_EQ(text.find("Reader RAM-Parameter"), std::string::npos);
    TestReader other;
    other.SetReaderType(140);
    EXPECT_EQ(other.Serialize(&file, true, Path("palmo.xml").c_str()), 0);
    EXPECT_EQ(other.Range(NLDM_MEM_READER_EEPROM_PARA, 0, 4), reader.Range(NLDM_MEM_READER_EEPROM_PARA, 0, 4));
}

// Files that are refused leave every part of the reader as it was: images,
// type, bus address and frame support.
TEST_F(ConfigFile, RefusedFilesLeaveTheReaderAsItWas) {
    // Each case edits one element of the same written file and reads it into a fresh reader of
    // type 44 with seed 1, bus address 9 and standard frames. A refusal must return its error and
    // leave the images, type, bus address, frame support and document tree as they were.
    library.params["FRAMESUPPORT"] = "ADVANCED";
    NLDM_XMLReaderConfigFile file;
    const std::string text = WriteFile(file, "saved.xml");
    // The same array with blocks of 8 bytes instead of 32, which the reader refuses only after the
    // EEPROM array has been read.
    const std::string badRam = "<data-array name=\"Reader RAM-Parameter\" blocks=\"87\" size=\"8\">";
    const struct {
        const char* what;
        std::string from, to;
        int result;
    } cases[] = {
        {"another reader type", "<reader-type>44<", "<reader-type>94<", NLDM_ERR_WRONG_READER_TYPE},
        {"no reader type", "<reader-type>44</reader-type>", "", NLDM_ERR_WRONG_READER_TYPE},
        {"a type of more than 31 characters", "<reader-type>44<",
         "<reader-type>" + std::string(40, '0') + "44 and more<", 0},
        {"a type beyond 32 bits", "<reader-type>44<", "<reader-type>4294967340<", NLDM_ERR_WRONG_READER_TYPE},
        {"another family", "<reader-family>ARL<", "<reader-family>SFD<", NLDM_ERR_XML_READER_FAMILY},
        {"a family of more than 4 characters", "<reader-family>ARL<", "<reader-family>ARL  <",
         NLDM_ERR_XML_READER_FAMILY},
        {"another document version", "<document-version>1.0<", "<document-version>1.1<", NLDM_ERR_XML_DOC_VERSION},
        {"another document type", "Reader Configuration File", "Reader Profile File", NLDM_ERR_XML_FILE_TYPE},
        // The EEPROM array reads, the RAM array fails after it.
        {"a RAM array that does not fit", "<data-array name=\"Reader RAM-Parameter\" blocks=\"87\" size=\"32\">",
         badRam, NLDM_ERR_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestReader other;
        other.SetReaderType(44);
        FillConfiguration(other, 1);
        other.SetBusAddress(9);
        library.params["FRAMESUPPORT"] = "STANDARD";
        const std::vector<unsigned char> eeprom = other.Range(NLDM_MEM_READER_EEPROM_PARA, 0, 9216);
        const std::vector<unsigned char> ram = other.Range(NLDM_MEM_READER_RAM_PARA, 0, 9216);

        // Every case overwrites the same edited.xml with its own edit of the original text.
        const std::string path = Edited(text, c.from, c.to, "edited.xml");
        NLDM_XMLReaderConfigFile readBack;
        EXPECT_EQ(other.Serialize(&readBack, true, path.c_str()), c.result);
        if (c.result == 0) continue;  // a long word is read bounded, and still names type 44
        EXPECT_EQ(other.Range(NLDM_MEM_READER_EEPROM_PARA, 0, 9216), eeprom);
        EXPECT_EQ(other.Range(NLDM_MEM_READER_RAM_PARA, 0, 9216), ram);
        EXPECT_EQ(other.GetReaderType(), 44u);
        EXPECT_EQ(other.GetBusAddress(), 9);
        EXPECT_EQ(library.params["FRAMESUPPORT"], "STANDARD");
        // A refused read also keeps no document tree in the file object.
        EXPECT_EQ(readBack.RootCount(), 0u);
    }
}

// The written file says "standard" and bus address 255. Each case replaces both values and reads
// the file into a reader whose bus address is 200, so a kept 200 shows the value was refused.
TEST_F(ConfigFile, FrameSupportAndBusAddressAsRead) {
    NLDM_XMLReaderConfigFile file;
    const std::string text = WriteFile(file, "saved.xml");  // "standard", bus address 255
    const struct {
        const char* frameText;
        const char* busText;
        const char* frame;
        int busAddress;  // 200: the reader's own, kept
    } cases[] = {
        {"advanced", "12", "ADVANCED", 12},
        // The comparison is exact.
        {"Advanced", "0", "STANDARD", 0},
        {"standard", "256", "STANDARD", 200},
        {"anything", "-1", "STANDARD", 200},
        {"advanced", "many", "ADVANCED", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameText);
        std::string edited = text;
        // Ten characters are replaced, exactly ">standard<".
        edited.replace(edited.find(">standard<"), 10, std::string(">") + c.frameText + "<");
        // Four characters, ">255", are replaced, so the closing tag stays in place after the new
        // text.
        edited.replace(edited.find(">255</bus-address>"), 4, std::string(">") + c.busText);
        const std::string path = Save(edited, "frame.xml");
        TestReader other;
        other.SetReaderType(44);
        other.SetBusAddress(200);
        // Frame support starts opposite to the expected outcome, so a pass shows the read set it.
        library.params["FRAMESUPPORT"] = std::string(c.frame) == "STANDARD" ? "ADVANCED" : "STANDARD";
        ASSERT_EQ(other.Serialize(&file, true, path.c_str()), 0);
        EXPECT_EQ(library.params["FRAMESUPPORT"], c.frame);
        EXPECT_EQ(other.GetBusAddress(), c.busAddress);
    }
}

// With false the reader writes its file and with true it reads one back. A failed open is recorded
// both in the reader's and the base's last error, and a null file object is refused.
TEST_F(ConfigFile, SaveAndLoadThroughTheReaderAreRecorded) {
    ASSERT_EQ(reader.Serialize(false, Path("own.xml").c_str()), 0);
    EXPECT_EQ(reader.Serialize(true, Path("own.xml").c_str()), 0);
    EXPECT_EQ(reader.GetLastError(), 0);
    EXPECT_EQ(reader.Serialize(true, Path("missing.xml").c_str()), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(reader.BaseLastError(), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(reader.Serialize(false, (dir.path() + "/no/such/folder.xml").c_str()), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(reader.Serialize(static_cast<NLDM_XMLReaderConfigFile*>(nullptr), true, "x"), NLDM_ERR_NULL_POINTER);
}

TEST_F(ConfigFile, MissingPortFunctionRefusesTheWriteAndLeavesNoTree) {
    NLDM_XMLReaderConfigFile file;
    // With the answers cleared, the restored loader later finds the port functions, but they all
    // return -1, and the write at the end must still succeed.
    PortQueries::answers.clear();
    {
        // A loader that finds no function at all.
        struct NoFunctions : nldm::LibraryLoader {
            void* Open(const char*) override { return this; }
            void* Lookup(void*, const char*) override { return nullptr; }
            void Close(void*) override {}
        } none;
        nldm::ScopedLibraryLoader scope(none);
        TestReader unbound;
        unbound.SetReaderType(44);
        // The file's error is set to 0 first, so any change recorded by the failed write would
        // show.
        file.SetLastError(0);
        EXPECT_EQ(file.SerializeOut(&unbound, Path("unbound.xml").c_str()), NLDM_ERR_NULL_POINTER);
        EXPECT_EQ(file.GetLastError(), 0);
        EXPECT_EQ(file.RootCount(), 0u);
        EXPECT_FALSE(std::filesystem::exists(Path("unbound.xml")));
    }
    // The ports loader is installed again explicitly before the next write.
    nldm::ScopedLibraryLoader back(ports);
    // The next write starts afresh.
    EXPECT_EQ(file.SerializeOut(&reader, Path("bound.xml").c_str()), 0);
}

TEST_F(ConfigFile, WrittenFileIsWellFormed) {
    NLDM_ReaderInfoRecord record;
    record.Clear();
    // Every flag byte from 414 to 444 is set, so each section the record can hold is written, and
    // the lint covers the whole subtree.
    for (int flag = 414; flag <= 444; ++flag) record.data[flag] = 1;
    NLDM_XMLReaderConfigFile file;
    file.SetReaderInfo(&record);
    file.SetComment(L"a & b <c> \"d\" 'e'");
    const std::string path = Path("lint.xml");
    ASSERT_EQ(file.SerializeOut(&reader, path.c_str()), 0);
    EXPECT_WELL_FORMED_XML(path);
}

}  // namespace
