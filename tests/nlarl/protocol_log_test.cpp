// The last frames ("LOGPROT", "SENDSTR", "RECSTR") and the log file
// ("LogFile", "LogFilename").
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/os/clock.h"
#include "tests/nlarl/nlarl_support.h"

namespace nlarl_test {
namespace {

class ProtocolLogTest : public ConnectedTest {
protected:
    // Counts newline characters, so each complete logged line counts once and an unfinished last
    // line does not count.
    std::size_t Lines(const std::string& path) {
        const std::string text = ReadFile(path);
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    TempDir dir;
};

TEST_F(ProtocolLogTest, LastFramesAreKeptAsHexTextOnlyWhileSwitchedOn) {
    reader.AnswerAll(0x00, {0xAB});
    unsigned char input = 0;
    EXPECT_EQ(NLARL_0x74_ReadInput(h, 255, &input), 0);
    // LOGPROT is still at its default 0, so a successful exchange leaves SENDSTR empty.
    EXPECT_EQ(connection.Para("SENDSTR"), "");

    connection.SetPara("LOGPROT", "1");
    EXPECT_EQ(NLARL_0x74_ReadInput(h, 255, &input), 0);
    // Rebuilds the expected frames with the protocol builders: address 255, command 0x74, and the
    // reply's single data byte 0xAB that the script sends.
    const Bytes request = nlproto::BuildRequest(nlproto::FrameKind::kStandard, 255, 0x74, {});
    const Bytes reply = nlproto::BuildReply(nlproto::FrameKind::kStandard, 255, 0x74, 0x00, Bytes{0xAB});
    EXPECT_EQ(connection.Para("SENDSTR"), Hex(request));
    EXPECT_EQ(connection.Para("RECSTR"), Hex(reply));
    char text[1024];
    EXPECT_EQ(NLARL_GetLastSendProt(h, text, 1), 0);
    EXPECT_EQ(text, Hex(request));
    EXPECT_EQ(NLARL_GetLastRecProt(h, text, 1), 0);
    EXPECT_EQ(text, Hex(reply));

    connection.SetPara("LOGPROT", "0");
    // Switching off clears the stored text at once, not only at the next frame.
    EXPECT_EQ(connection.Para("SENDSTR"), "");
    EXPECT_EQ(NLARL_0x74_ReadInput(h, 255, &input), 0);
    EXPECT_EQ(connection.Para("RECSTR"), "");
}

// A 1000-byte reply is about 3000 characters as hex. It must be cut to at most 1023 characters and
// end in " ..." to mark the cut.
TEST_F(ProtocolLogTest, LongFrameTextsAreCutToFitTheirBuffer) {
    connection.SetPara("LOGPROT", "1");
    // Advanced frames are needed for a reply this long.
    connection.SetPara("FRAMESUPPORT", "ADVANCED");
    reader.AnswerAll(0x00, Bytes(1000, 0x5A));
    unsigned char reply[2000];
    int length = 0;
    const Bytes request = {0x01};
    EXPECT_EQ(NLARL_0xB0_ISOCmd(h, 255, request.data(), 1, reply, &length, 0), 0);
    const std::string received = connection.Para("RECSTR");
    EXPECT_LE(received.size(), 1023u);
    // The cut keeps the start of the frame, so its first bytes remain readable.
    EXPECT_EQ(received.substr(0, 15), "02 03 F0 FF B0 ");
    EXPECT_EQ(received.substr(received.size() - 4), " ...");
}

TEST_F(ProtocolLogTest, LogFileGetsOneLinePerFrameUntilSwitchedOff) {
    const std::string log = dir.File("nlarl.txt");
    connection.SetPara("LogFilename", log.c_str());
    connection.SetPara("LogFile", "1");
    // Switching LogFile on creates the file at once, before any frame.
    EXPECT_TRUE(std::filesystem::exists(log));
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), 0);
    // One exchange writes two lines, a SEND line and a REC line.
    EXPECT_EQ(Lines(log), 2u);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find(" SEND " + Hex(nlproto::BuildRequest(nlproto::FrameKind::kStandard, 255, 0x52, {})) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find(" REC  06 FF 52 00 "), std::string::npos);

    // Two bytes are not a whole reply, so the call ends in kErrNoReply. The REC line shows the raw
    // bytes followed by the error text in parentheses.
    reader.SetScript([](const Request&) { return std::vector<Answer>{{Bytes{0x00, 0x01}}}; });
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), nlarl::kErrNoReply);
    EXPECT_NE(ReadFile(log).find(" REC  00 01 (Error in Module NLARL: No reply"), std::string::npos);

    connection.SetPara("LogFile", "0");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), nlarl::kErrNoReply);
    // With LogFile off, the third exchange adds nothing: 2 lines from the first exchange and 2
    // from the failed one make 4.
    EXPECT_EQ(Lines(log), 4u);
}

TEST_F(ProtocolLogTest, LogFileStaysTheFileOpenedWhileOnAndStartsAnewWhenSwitchedOnAgain) {
    const std::string log = dir.File("nlarl_log.txt");
    connection.SetPara("LogFilename", log.c_str());
    connection.SetPara("LogFile", "1");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), 0);
    // A name taken over during the run does not take its lines.
    std::filesystem::rename(log, dir.File("kept.txt"));
    WriteFile(log, "planted\n");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), 0);
    EXPECT_EQ(Lines(dir.File("kept.txt")), 4u);
    EXPECT_EQ(ReadFile(log), "planted\n");

    connection.SetPara("LogFile", "0");
    std::filesystem::remove(log);
    // Switching on again opens the name afresh, so the new file holds only this exchange's 2
    // lines.
    connection.SetPara("LogFile", "1");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), 0);
    EXPECT_EQ(Lines(log), 2u);
}

TEST_F(ProtocolLogTest, PlantedLinkAtTheLogNameIsRefusedAndItsTargetUntouched) {
    const std::string log = dir.File("nlarl_log.txt");
    WriteFile(dir.File("target.txt"), "precious\n");
    std::filesystem::create_symlink(dir.File("target.txt"), log);
    connection.SetPara("LogFilename", log.c_str());
    // The refusal leaves LogFile at 0, the exchange still succeeds without logging, and the link's
    // target keeps its content.
    EXPECT_EQ(NLARL_SetReaderPara(h, "LogFile", "1"), nlarl::kErrLogFile);
    EXPECT_EQ(connection.Para("LogFile"), "0");
    EXPECT_EQ(NLARL_0x52_GetBaud(h, 255), 0);
    EXPECT_EQ(ReadFile(dir.File("target.txt")), "precious\n");

    // Renaming a log that is on to a planted link is refused as well.
    connection.SetPara("LogFilename", dir.File("own.txt").c_str());
    ASSERT_EQ(NLARL_SetReaderPara(h, "LogFile", "1"), 0);
    // Renaming to the link while logging is on is refused too, and logging is switched off.
    EXPECT_EQ(NLARL_SetReaderPara(h, "LogFilename", log.c_str()), nlarl::kErrLogFile);
    EXPECT_EQ(connection.Para("LogFile"), "0");
    EXPECT_EQ(ReadFile(dir.File("target.txt")), "precious\n");
}

TEST_F(ProtocolLogTest, LogFileThatCannotBeOpenedIsRefused) {
    connection.SetPara("LogFilename", dir.File("missing/folder/log.txt").c_str());
    // A folder that does not exist makes the open fail, and LogFile stays at 0.
    EXPECT_EQ(NLARL_SetReaderPara(h, "LogFile", "1"), nlarl::kErrLogFile);
    EXPECT_EQ(connection.Para("LogFile"), "0");
}

}  // namespace
}  // namespace nlarl_test
