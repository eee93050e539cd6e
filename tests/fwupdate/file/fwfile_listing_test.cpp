/*
 * Checks the listing read, ReadFile with its image flag false, which builds the model from a
 * firmware file without its images. It holds a line limit, kMaxListingLines, that the full read
 * does not hold, and it passes over long one-line image texts. It also finds a "</data>" split
 * between two line reads, and it follows rules on what may come before the declaration. Files are
 * written from a FileDesc, saved in a temp directory and compared back with ExpectModelEquals.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_listing.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace {

using namespace fwtest;

// A version 2 file with one ACC image of 20 bytes.
FileDesc SmallDesc() { return FileDesc{2, MinimalInfo(2), {ImageItem(NLDM_CTRL_ACC, PatternBytes(20))}}; }

TEST(FwFileListing, LineLimit) {
    TempDir dir;
    const std::string text = WriteFileText(SmallDesc());
    std::string atLimit = text;
    // Pads with empty CR LF lines until the text has exactly kMaxListingLines lines; overLimit
    // then has one line more.
    for (std::size_t n = LineCount(text); n < static_cast<std::size_t>(kMaxListingLines); ++n) atLimit += "\r\n";
    const std::string overLimit = atLimit + "\r\n";
    NLDM_FwUpdBase model;
    EXPECT_EQ(ReadFile(model, SaveFile(dir, "at.xml", atLimit), 2, false), 0);
    EXPECT_EQ(ReadFile(model, SaveFile(dir, "over.xml", overLimit), 2, false), NLDM_ERR_XML_NOT_XML);
    EXPECT_EQ(ReadFile(model, dir.File("over.xml"), 2), 0);  // the full read does not count lines
}

TEST(FwFileListing, EighteenBankFileLists) {
    TempDir dir;
    FileDesc desc{2, MinimalInfo(2, 121), {}};
    // One item per module bank code, with its sub-type taken from the low byte of the code. The
    // size check below expects 18 items.
    for (int code : kModuleBankCodes) {
        NLDM_FwUpdItem item = ImageItem(code, PatternBytes(64, static_cast<unsigned>(code)));
        item.controllerSubType = static_cast<std::uint32_t>(code & 0xFF);
        item.optionalInfoGiven = true;
        desc.controllers.push_back(item);
    }
    const std::string text = WriteFileText(desc);
    // The file spans more than 200 lines and is still listed in full.
    ASSERT_GT(LineCount(text), 200u);
    NLDM_FwUpdBase model;
    ASSERT_EQ(ReadFile(model, SaveFile(dir, "banks.vexa.fw.xml", text), 2, false), 0);
    EXPECT_EQ(model.items.size(), 18u);
    ExpectModelEquals(model, desc, false);
}

TEST(FwFileListing, LongImagesArePassedOver) {
    // 52500 bytes give a one-line text of 70000 characters: passed over by
    // one seek. The same text broken over several lines is read to its end.
    for (bool crlf : {true, false}) {
        for (bool broken : {false, true}) {
            SCOPED_TRACE(std::string(crlf ? "CR LF" : "LF") + (broken ? ", text over several lines" : ""));
            TempDir dir;
            FileDesc desc{1,
                          MinimalInfo(1),
                          {ImageItem(NLDM_CTRL_RFC, PatternBytes(52500)), ImageItem(NLDM_CTRL_ACC, PatternBytes(7))}};
            desc.crlf = crlf;
            std::string text = WriteFileText(desc);
            if (broken) {
                const std::size_t data = text.find("<data>");
                // Breaks are inserted at 60000, 40000 and 20000 characters into the data. They go
                // from the back so that the earlier offsets are not shifted by an earlier insert.
                for (std::size_t at = data + 60000; at > data + 6; at -= 20000) text.insert(at, crlf ? "\r\n" : "\n");
            }
            const std::string path = SaveFile(dir, "long.xml", text);
            NLDM_FwUpdBase model;
            ASSERT_EQ(ReadFile(model, path, 1, false), 0);
            ExpectModelEquals(model, desc, false);
            // 52500 bytes give 52500 / 3 x 4 = 70000 base64 characters, and the listing reports
            // that length whether or not the text is broken.
            EXPECT_EQ(model.items.begin()->second->dataLength, 70000u);
            // The full read of the same file must still decode both images.
            ASSERT_EQ(ReadFile(model, path, 1), 0);
            ExpectModelEquals(model, desc);
        }
    }
}

TEST(FwFileListing, EndTagCutByTheLineReaderIsFound) {
    // A one-line text of 65524 characters is read in two pieces that cut
    // "</data>" in two; the body still ends on that line and the next
    // controller is kept.
    for (bool crlf : {true, false}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        TempDir dir;
        FileDesc desc{2,
                      MinimalInfo(2),
                      {ImageItem(NLDM_CTRL_RFC, PatternBytes(49143)), ImageItem(NLDM_CTRL_ACC, PatternBytes(7))}};
        desc.crlf = crlf;
        const std::string path = SaveFile(dir, "cut.xml", WriteFileText(desc));
        NLDM_FwUpdBase model;
        ASSERT_EQ(ReadFile(model, path, 2, false), 0);
        ExpectModelEquals(model, desc, false);
        // 49143 bytes give 4 x ceil(49143 / 3) = 65524 base64 characters.
        EXPECT_EQ(model.items.begin()->second->dataLength, 65524u);
    }
}

TEST(FwFileListing, TextRules) {
    const std::string good = WriteFileText(SmallDesc());
    struct Case {
        const char* name;
        std::string text;
        int expected;
    };
    std::string commentFirst = good;
    // A comment before the declaration is refused, while empty lines there are accepted (the third
    // case).
    ReplaceFirst(commentFirst, "<?xml", "<!-- first -->\r\n<?xml");
    std::string noEnd = good.substr(0, good.find("</data>"));
    std::string blankLines = good;
    ReplaceFirst(blankLines, "<?xml", "\r\n\r\n<?xml");
    // A version line before the type line is not looked at; the header
    // read then misses it.
    std::string typeAfterVersion = good;
    MoveLineBefore(typeAfterVersion, "<document-version>", "<document-type>");
    // The changed version value goes unseen, since the version line is passed over; the result is
    // ELEMENT_MISSING rather than a version error.
    ReplaceFirst(typeAfterVersion, ">2.0<", ">1.0<");
    const std::vector<Case> cases = {
        {"comment before the declaration", commentFirst, NLDM_ERR_XML_NOT_XML},
        {"data body without its end", noEnd, NLDM_ERR_XML_NOT_XML},
        {"empty lines before the declaration", blankLines, 0},
        {"version line before the type line", typeAfterVersion, NLDM_ERR_XML_ELEMENT_MISSING},
    };
    for (const auto& c : cases) {
        TempDir dir;
        NLDM_FwUpdBase model;
        EXPECT_EQ(ReadFile(model, SaveFile(dir, "f.xml", c.text), 2, false), c.expected) << c.name;
    }
}

}  // namespace
