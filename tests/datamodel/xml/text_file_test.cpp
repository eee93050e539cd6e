/*
 * Tests nldm::TextFile, a file wrapper that folds CR LF to LF when reading in text mode and writes
 * LF as CR LF, while b modes pass bytes through. Read fills caller buffers, ReadLine returns lines
 * with their LF kept or pieces of a given maximum length. Size, Tell and Seek count raw file
 * bytes, not folded characters.
 */
#include "datamodel/xml/text_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/datamodel/xml/xml_test_support.h"

namespace {

// Reads in pieces of chunk bytes until Eof or a read that returns nothing, appending only the
// bytes each read got.
std::string ReadAll(nldm::TextFile& file, std::size_t chunk) {
    std::string out;
    std::string buffer(chunk, '\0');
    while (!file.Eof()) {
        const std::size_t got = file.Read(buffer.data(), chunk);
        if (got == 0) break;
        out.append(buffer, 0, got);
    }
    return out;
}

TEST(TextFile, TextModeFoldsCrLfInChunksAndLines) {
    xmltest::TempDir dir;
    // A CR LF split by every chunk size from 1 to 7, a lone CR, a CR at the
    // very end.
    const std::string bytes = "ab\r\ncd\r\r\nef\rg\r\n\r\nh\r";
    // In "\r\r\n" the first CR is lone and stays, the CR LF after it folds to LF; the lone CR
    // before g and the CR at the end stay as they are.
    const std::string folded = "ab\ncd\r\nef\rg\n\nh\r";
    const std::string path = dir.Write("f.txt", bytes);
    for (std::size_t chunk = 1; chunk <= 7; ++chunk) {
        nldm::TextFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "r"));
        EXPECT_EQ(ReadAll(file, chunk), folded) << "chunk " << chunk;
    }
    nldm::TextFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "r"));
    std::string line;
    std::vector<std::string> lines;
    while (file.ReadLine(line, 100)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\n", "cd\r\n", "ef\rg\n", "\n", "h\r"}));

    nldm::TextFile binary;
    ASSERT_TRUE(binary.Open(path.c_str(), "rb"));
    EXPECT_EQ(ReadAll(binary, 5), bytes);
}

TEST(TextFile, LongLinesComeInPieces) {
    xmltest::TempDir dir;
    const std::string path = dir.Write("f.txt", "abcdefg\r\nxy");
    nldm::TextFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "r"));
    std::string line;
    // A maximum of 3 cuts "abcdefg" into pieces, and the CR LF after g folds into "g\n".
    ASSERT_TRUE(file.ReadLine(line, 3));
    EXPECT_EQ(line, "abc");
    ASSERT_TRUE(file.ReadLine(line, 3));
    EXPECT_EQ(line, "def");
    ASSERT_TRUE(file.ReadLine(line, 3));
    EXPECT_EQ(line, "g\n");
    ASSERT_TRUE(file.ReadLine(line, 3));
    EXPECT_EQ(line, "xy");
    EXPECT_FALSE(file.ReadLine(line, 3));
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.Error());
}

TEST(TextFile, WritingTurnsLfIntoCrLfUnlessBinary) {
    xmltest::TempDir dir;
    const std::string text = "<a>\n<b>x</b>\n</a>\n";
    {
        nldm::TextFile file;
        ASSERT_TRUE(file.Open(dir.Path("t.xml").c_str(), "w"));
        ASSERT_TRUE(file.Write(text.data(), text.size()));
        // The first file is closed explicitly; the second only by leaving its scope, so its check
        // depends on the destructor writing out the text.
        ASSERT_TRUE(file.Close());
    }
    EXPECT_EQ(xmltest::ReadBytes(dir.Path("t.xml")), "<a>\r\n<b>x</b>\r\n</a>\r\n");
    {
        nldm::TextFile file;
        ASSERT_TRUE(file.Open(dir.Path("b.xml").c_str(), "wb"));
        ASSERT_TRUE(file.Write(text.data(), text.size()));
    }
    EXPECT_EQ(xmltest::ReadBytes(dir.Path("b.xml")), text);
}

// Positions count raw bytes: a reader that takes one line and then jumps
// over part of the next lands where the raw byte count says.
TEST(TextFile, SeekAndTellCountRawBytes) {
    xmltest::TempDir dir;
    const std::string path = dir.Write("f.txt", "12\r\n<data>ABCDEFGH</data>\r\nnext\r\n");
    nldm::TextFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "r"));
    EXPECT_EQ(file.Size(), 33);
    std::string line;
    ASSERT_TRUE(file.ReadLine(line, 100));
    EXPECT_EQ(line, "12\n");
    EXPECT_EQ(file.Tell(), 4);
    ASSERT_TRUE(file.ReadLine(line, 8));
    EXPECT_EQ(line, "<data>AB");
    // After "<data>AB" the position is 12; skipping 13 bytes lands on 25, the CR LF, which reads
    // as "\n".
    ASSERT_TRUE(file.Seek(6 + 7, SEEK_CUR));
    ASSERT_TRUE(file.ReadLine(line, 100));
    EXPECT_EQ(line, "\n");
    ASSERT_TRUE(file.ReadLine(line, 100));
    EXPECT_EQ(line, "next\n");
    // A look-ahead byte pushed back after a lone CR is still counted.
    const std::string lone = dir.Write("g.txt", "a\rb");
    ASSERT_TRUE(file.Open(lone.c_str(), "r"));
    char two[2];
    // Reading "a\r" needs a look-ahead of b to know the CR is lone; b is pushed back, so Tell
    // gives 2, not 3, and the next read returns only b.
    ASSERT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(file.Tell(), 2);
    ASSERT_TRUE(file.Seek(0, SEEK_CUR));
    EXPECT_EQ(file.Read(two, 2), 1u);
    EXPECT_EQ(two[0], 'b');
}

}  // namespace
