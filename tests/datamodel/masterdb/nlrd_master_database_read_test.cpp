// Reading hand-made master databases: lookups, bounds and what stays in the
// maps after each kind of failure.
#include <string>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/base/nldm_settings.h"
#include "datamodel/masterdb/nlrd_master_database.h"
#include "tests/datamodel/masterdb/masterdb_support.h"

namespace {

using masterdb_test::TempFolder;

// Passed to SetChecksumStart before each read, so a checksum that CalcChecksum computes in one
// Read matches what the next Read checks.
constexpr std::uint16_t kStart = 0x1234;

// Replaces only the first occurrence. A missing pattern fails the test and returns the text
// unchanged, so the case still runs.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The checksum 0 does not match the content, so reads of these texts end with NLDM_ERR_CHECKSUM
// unless another failure comes first.
const std::string kHeader =
    "<file-header><document-type>Reader Master Database File</document-type>"
    "<document-version>1.0</document-version><vendor>NOLT ELECTRONIC</vendor>"
    "<nldm-version>05.06.03</nldm-version><date>2024-01-01</date><time>12:00:00</time>"
    "<comment/><checksum>0</checksum></file-header>";

// One RFC controller with a main-configuration bank of blocks 0 to 63, 16 bytes each. The first
// test finds it under key 2 of controllers.
const std::string kController =
    "<controller type=\"RFC\"><memory-bank type=\"Main Configuration\"><first-cfg-block>0</first-cfg-block>"
    "<last-cfg-block>63</last-cfg-block><cfg-blocksize>16</cfg-blocksize></memory-bank></controller>";

// These are the parts a reader entry needs after its controller. Class leaves out comm-interfaces,
// status and miscellaneous, and a class entry still reads.
const std::string kTail =
    "<comm-interfaces><has-usb>1</has-usb><has-tcp>0</has-tcp><has-serial>1</has-serial>"
    "<pref-comm-interface>USB</pref-comm-interface></comm-interfaces><frame-support>2</frame-support>"
    "<status>public (preliminary)</status><miscellaneous><support-qsw>1</support-qsw></miscellaneous>";

std::string Class(int number) {
    return "<class><name>HF</name><short-name>hf</short-name><class-number>" + std::to_string(number) +
           "</class-number><family>arcline</family><member>m</member><sub-member>s</sub-member>"
           "<manual>man</manual>" +
           kController + "<frame-support>1</frame-support></class>";
}

// vendorElement names the element inside reader that holds the entry. The default suits reads
// without a vendor argument, while a vendor argument expects an element named vendor.
std::string Reader(int type, const std::string& name = "VX ARL.P30", const std::string& vendorElement = "nolt") {
    return "<reader><" + vendorElement + "><name>" + name + "</name><short-name>P30</short-name>" +
           "<class-number>1</class-number><type-number>" + std::to_string(type) +
           "</type-number><family>arcline</family><member>P</member><sub-member>30</sub-member>"
           "<manual>H01</manual>" +
           kController + kTail + "</" + vendorElement + "></reader>";
}

std::string Database(const std::string& classes, const std::string& readers) {
    return "<?xml version=\"1.0\"?>\n<VEXA>" + kHeader + classes + "<reader-type-list>" + readers +
           "</reader-type-list></VEXA>";
}

// One class, and readers of types 31 and 33.
const std::string kDatabase =
    Database("<class-type-list>" + Class(1) + "</class-type-list>", Reader(31) + Reader(33, "VX ARL.P32"));

// Writes the text to a file in a temporary folder, sets the checksum start, and reads the file
// with the given vendor. The folder and the database live as long as the Read.
struct Read {
    TempFolder folder;
    NLRD_XmlParser_ReaderMasterDatabase db;
    int result = 0;

    explicit Read(const std::string& text, const char* vendor = "") {
        folder.Write("db.xml", text);
        db.SetChecksumStart(kStart);
        result = db.SerializeIn(folder.Path("db.xml").c_str(), vendor, "", nullptr, 0);
    }
};

TEST(NlrdMasterDatabaseRead, EveryFieldOfAnEntry) {
    // The checksum in the file is 0, so the read ends with -146 and keeps
    // everything it read.
    Read r(kDatabase);
    EXPECT_EQ(r.result, NLDM_ERR_CHECKSUM);
    EXPECT_EQ(r.db.GetLastError(), NLDM_ERR_CHECKSUM);
    ASSERT_EQ(r.db.ClassEntries().size(), 1u);
    ASSERT_EQ(r.db.ReaderEntries().size(), 2u);
    const NLRD_ReaderRecord* p30 = r.db.FindReaderEntry(31);
    ASSERT_NE(p30, nullptr);
    EXPECT_STREQ(p30->name, "VX ARL.P30");
    EXPECT_STREQ(p30->shortName, "P30");
    EXPECT_EQ(p30->classNumber, 1);
    EXPECT_STREQ(p30->family, "arcline");
    EXPECT_STREQ(p30->member, "P");
    EXPECT_STREQ(p30->subMember, "30");
    EXPECT_STREQ(p30->manual, "H01");
    EXPECT_TRUE(p30->hasUsb && !p30->hasTcp && p30->hasSerial && p30->supportQsw);
    EXPECT_EQ(p30->preferredInterface, NLRD_COMM_USB);
    EXPECT_EQ(p30->frameSupport, 2);
    EXPECT_EQ(p30->status, NLRD_STATUS_PRELIMINARY);
    // The RFC controller is filed under key 2, and its bank under NLRD_BANK_MAIN_CONFIGURATION.
    ASSERT_EQ(p30->controllers.count(2), 1u);
    const NLRD_MemoryBankRecord& bank = *p30->controllers.at(2)->memoryBanks.at(NLRD_BANK_MAIN_CONFIGURATION);
    EXPECT_EQ(bank.lastCfgBlock, 63);
    EXPECT_EQ(bank.cfgBlockSize, 16);
    EXPECT_EQ(r.db.FindReaderEntry(99), nullptr);

    const NLRD_ReaderRecord& hf = *r.db.ClassEntries().at(1);
    EXPECT_FALSE(hf.hasUsb || hf.hasTcp || hf.hasSerial);  // a class may leave out comm-interfaces
    EXPECT_EQ(hf.status, NLRD_STATUS_FINAL);

    // The checksum over what was read, written into the file, reads clean.
    const int checksum = r.db.CalcChecksum("");
    Read again(Replace(kDatabase, "<checksum>0</checksum>", "<checksum>" + std::to_string(checksum) + "</checksum>"));
    EXPECT_EQ(again.result, 0);
    EXPECT_EQ(again.db.ReaderEntries().size(), 2u);
}

// Each row records the result and how many entries remain. A failure in the second reader keeps
// the first when its class-number is too long or its name is missing, but keeps none when its
// cfg-blocksize has 3 characters. A missing reader-type-list keeps the class read before it. A
// 5-character type-number, a repeated type and a missing class-type-list are all read through to
// the checksum mismatch.
TEST(NlrdMasterDatabaseRead, FailuresAndWhatStaysInTheMaps) {
    const std::string badSecond = Reader(31) + Reader(32);
    struct Case {
        const char* what;
        std::string text;
        int result;
        std::size_t classes, readers;
    };
    const Case cases[] = {
        {"reader without comm-interfaces", Database("", Replace(Reader(31), kTail, "<frame-support>2</frame-support>")),
         NLDM_ERR_XML_ELEMENT_MISSING, 0, 0},
        {"class-number of 4 characters",
         Database("", Reader(31) + Replace(Reader(32), "<class-number>1<", "<class-number>1000<")),
         NLDM_ERR_STRING_LENGTH, 0, 1},
        {"type-number of 5 characters", Database("", Replace(Reader(31), ">31<", ">12345<")), NLDM_ERR_CHECKSUM, 0, 1},
        {"type-number of 6 characters", Database("", Replace(Reader(31), ">31<", ">123456<")), NLDM_ERR_STRING_LENGTH,
         0, 0},
        {"cfg-blocksize of 3 characters", Database("", Reader(31) + Replace(Reader(32), ">16<", ">160<")),
         NLDM_ERR_STRING_LENGTH, 0, 0},
        {"controller BL", Database("", Replace(Reader(31), "\"RFC\"", "\"BL\"")), NLDM_ERR_XML_NO_ATTRIBUTE, 0, 0},
        {"type not the first attribute", Database("", Replace(Reader(31), "type=\"RFC\"", "id=\"1\" type=\"RFC\"")),
         NLDM_ERR_XML_NO_ATTRIBUTE, 0, 0},
        {"bank type unknown", Database("", Replace(Reader(31), "Main Configuration", "Main")),
         NLDM_ERR_XML_NO_ATTRIBUTE, 0, 0},
        {"no controller", Database("", Replace(Reader(31), kController, "")), NLDM_ERR_XML_ELEMENT_MISSING, 0, 0},
        {"name missing in the second entry",
         Database("", Reader(31) + Replace(Reader(32), "<name>VX ARL.P30</name>", "")), NLDM_ERR_XML_ELEMENT_MISSING, 0,
         1},
        {"no reader-type-list", Replace(Replace(kDatabase, "<reader-type-list>", "<x>"), "</reader-type-list>", "</x>"),
         NLDM_ERR_XML_ELEMENT_MISSING, 1, 0},
        {"wrong document type", Replace(kDatabase, "Reader Master Database File", "Reader Profile File"),
         NLDM_ERR_XML_FILE_TYPE, 0, 0},
        {"another root", Replace(Replace(kDatabase, "<VEXA>", "<NOLT>"), "</VEXA>", "</NOLT>"), NLDM_ERR_XML_NO_ROOT, 0,
         0},
        {"not XML at all", "garbage", NLDM_ERR_READ_FILE, 0, 0},
        {"two entries of one type", Database("", Reader(31) + Reader(31, "VX OTHER")), NLDM_ERR_CHECKSUM, 0, 1},
        {"no class-type-list", Database("", badSecond), NLDM_ERR_CHECKSUM, 0, 2},
    };
    for (const Case& c : cases) {
        Read r(c.text);
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.db.ClassEntries().size(), c.classes) << c.what;
        EXPECT_EQ(r.db.ReaderEntries().size(), c.readers) << c.what;
    }
    // Of two entries with type 31, only the first one read is kept.
    Read duplicate(Database("", Reader(31) + Reader(31, "VX OTHER")));
    EXPECT_STREQ(duplicate.db.FindReaderEntry(31)->name, "VX ARL.P30");
}

// Keyword mapping: the pref-comm-interface "serial" gives NLRD_COMM_OTHER, the status "public"
// alone gives NLRD_STATUS_CONFIDENTIAL, and an empty has-tcp element reads as false.
TEST(NlrdMasterDatabaseRead, KeywordsAndFlags) {
    std::string text = Replace(kDatabase, "<pref-comm-interface>USB<", "<pref-comm-interface>serial<");
    text = Replace(text, "<status>public (preliminary)<", "<status>public<");
    text = Replace(text, "<has-tcp>0</has-tcp>", "<has-tcp/>");
    Read r(text);
    const NLRD_ReaderRecord& p30 = *r.db.FindReaderEntry(31);
    EXPECT_EQ(p30.preferredInterface, NLRD_COMM_OTHER);
    EXPECT_EQ(p30.status, NLRD_STATUS_CONFIDENTIAL);
    EXPECT_FALSE(p30.hasTcp);
    EXPECT_TRUE(p30.hasUsb);
}

// The vendor argument must match the header's vendor, and it makes vendor the element name
// expected inside each reader.
TEST(NlrdMasterDatabaseRead, VendorSelectsTheEntryElement) {
    const std::string acme = Replace(Database("", Reader(31, "VX ARL.P30", "vendor")),
                                     "<vendor>NOLT ELECTRONIC</vendor>", "<vendor>ACME</vendor>");
    Read withVendor(acme, "ACME");
    EXPECT_EQ(withVendor.result, NLDM_ERR_CHECKSUM);
    EXPECT_EQ(withVendor.db.ReaderEntries().size(), 1u);
    // The maker's own file has "nolt" elements: with a vendor given there is
    // no vendor element (and the header's vendor does not match either).
    Read ownWithVendor(Database("", Reader(31)), "NOLT ELECTRONIC");
    EXPECT_EQ(ownWithVendor.result, NLDM_ERR_XML_ELEMENT_MISSING);
    // The reverse mismatch: vendor elements with no vendor argument leave the default element name
    // missing.
    Read acmeWithoutVendor(Replace(acme, "<vendor>ACME</vendor>", "<vendor>NOLT ELECTRONIC</vendor>"));
    EXPECT_EQ(acmeWithoutVendor.result, NLDM_ERR_XML_ELEMENT_MISSING);
}

// An empty path is refused with NLDM_ERR_STRING_LENGTH without touching the last error, so -5
// survives. A settings file holding only the key makes SerializeIn fail with NLDM_ERR_OPEN_FILE,
// and SettingsError then names the missing MasterDatabaseChecksumStart and the file's path.
// ReadMasterDatabaseKeys fails the same way yet still fills key.
TEST(NlrdMasterDatabaseRead, PathAndSettings) {
    NLRD_XmlParser_ReaderMasterDatabase db;
    db.SetLastError(-5);
    EXPECT_EQ(db.SerializeIn("", "", "", nullptr, 0), NLDM_ERR_STRING_LENGTH);
    EXPECT_EQ(db.GetLastError(), -5);

    TempFolder folder;
    folder.Write("keys.conf", "[Keys]\nMasterDatabaseChecksumKey=abcdefgh\n");
    folder.Write("db.xml", kDatabase);
    nldm::SetSettingsFilePath(folder.Path("keys.conf"));
    EXPECT_EQ(db.SerializeIn(folder.Path("db.xml").c_str(), "", "", nullptr, 0), NLDM_ERR_OPEN_FILE);
    EXPECT_NE(db.SettingsError().find("MasterDatabaseChecksumStart"), std::string::npos);
    EXPECT_NE(db.SettingsError().find(folder.Path("keys.conf")), std::string::npos);
    NLRD_MasterDatabaseKeys keys;
    std::string error;
    EXPECT_EQ(ReadMasterDatabaseKeys(keys, &error), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(keys.key, "abcdefgh");
    nldm::SetSettingsFilePath("");

    // The shipped settings file beside the program has both.
    EXPECT_EQ(ReadMasterDatabaseKeys(keys, &error), 0) << error;
    EXPECT_EQ(keys.key.size(), 8u);
}

}  // namespace
