/*
 * Tests the text written to the protocol log. HexText prints bytes as uppercase hex pairs
 * separated by spaces and ends long output with "..." at a character limit. FrameLogText prints a
 * frame the same way but writes "**" for the secret bytes, and for the checksum, of requests that
 * CarriesSecret flags, judged by command alone or by command and sub-command. Replies, requests
 * without secrets and bytes that form no frame are printed unchanged.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/proto/frame.h"
#include "platform/proto/protocol_log.h"

namespace {

using nlproto::Direction;
using nlproto::FrameKind;
using Bytes = std::vector<std::uint8_t>;

TEST(ProtocolLog, HexTextAndItsLimit) {
    EXPECT_EQ(nlproto::HexText(Bytes{0x02, 0x00, 0x0C, 0xaf, 0x0F}), "02 00 0C AF 0F");
    EXPECT_EQ(nlproto::HexText({}), "");

    // 341 bytes need 1022 characters and fit; one more byte is cut.
    const std::string full = nlproto::HexText(Bytes(341, 0x5A));
    // 341 bytes take 341 × 2 digits + 340 spaces = 1022 characters; 342 bytes would take 1025, so
    // that output is cut to kLogTextMax.
    EXPECT_EQ(full.size(), 1022u);
    EXPECT_EQ(full.substr(full.size() - 3), " 5A");
    const std::string cut = nlproto::HexText(Bytes(342, 0x5A));
    EXPECT_EQ(cut.size(), nlproto::kLogTextMax);
    EXPECT_EQ(cut.substr(cut.size() - 9), "5A 5A ...");

    // With a limit of 8, three bytes need exactly 8 characters and fit. Four need 11, so only "01
    // " plus "..." is kept. A limit of 2 shortens the marker itself.
    EXPECT_EQ(nlproto::HexText(Bytes{1, 2, 3}, 8), "01 02 03");
    EXPECT_EQ(nlproto::HexText(Bytes{1, 2, 3, 4}, 8), "01 ...");
    EXPECT_EQ(nlproto::HexText(Bytes{1, 2, 3}, 2), "..");
}

TEST(ProtocolLog, MasksTheSecretsOfRequests) {
    const Bytes key{0x7E, 0x3A, 0x91, 0xC4, 0xB5, 0x8D, 0x26, 0xF1, 0x7A, 0x1C, 0x93, 0xE5, 0xB4, 0xD8, 0x2F, 0x6A};
    // Three bytes from inside the key; if the key were printed in the clear, this text would
    // appear.
    const std::string keyText = nlproto::HexText(std::span(key).subspan(1, 3));
    struct Case {
        std::uint8_t command;
        Bytes head;  // the data bytes before the secret
    };
    const Case cases[] = {
        {0xA0, {}},            // reader password
        {0xA1, {0x10}},        // password texts with their lengths
        {0xA2, {0x00, 0x01}},  // transponder key
        {0xA3, {0x00, 0x01, 0x02, 0x10}},
        {0xA4, {0x01, 0x00, 0x10}},
        {0xAD, {0x00, 0x01, 0x10}},
    };
    for (const Case& c : cases) {
        for (FrameKind kind : {FrameKind::kStandard, FrameKind::kAdvanced}) {
            Bytes data = c.head;
            data.insert(data.end(), key.begin(), key.end());
            const Bytes frame = nlproto::BuildRequest(kind, 0xFF, c.command, data);
            const std::string text = nlproto::FrameLogText(frame, Direction::kRequest);
            SCOPED_TRACE(text);
            EXPECT_TRUE(nlproto::CarriesSecret(c.command));
            EXPECT_EQ(text.find(keyText), std::string::npos);
            // Every byte up to and including the command stays readable, and each byte takes three
            // characters with its space.
            const std::size_t clear = nlproto::CommandOffset(kind) + 1;
            EXPECT_EQ(text.substr(0, clear * 3), nlproto::HexText(std::span(frame).first(clear)) + " ");
            EXPECT_EQ(text.substr(text.size() - 5), "** **");  // the checksum too
        }
    }
}

TEST(ProtocolLog, MasksTheKeysOfTransponderSubCommands) {
    struct Case {
        std::uint8_t command;
        Bytes data;  // the sub-command first, a key from the third byte on
        bool masked;
    };
    // For these commands the first data byte selects the sub-command. 0xC1 with 0xBD, and 0xB0
    // with 0xC4, are not masked.
    const Case cases[] = {
        {0xC1, {0xC4, 0x00, 0x7E, 0x3A, 0x91}, true},  // DESFire key change
        {0xC3, {0xC4, 0x01, 0x7E, 0x3A, 0x91}, true},  {0xB2, {0xB0, 0x08, 0x7E, 0x3A, 0x91}, true},  // MIFARE key
        {0xC1, {0xBD, 0x00, 0x7E, 0x3A, 0x91}, false}, {0xB0, {0xC4, 0x00, 0x7E, 0x3A, 0x91}, false},
    };
    for (const Case& c : cases) {
        const Bytes frame = nlproto::BuildRequest(FrameKind::kStandard, 0xFF, c.command, c.data);
        const std::string text = nlproto::FrameLogText(frame, Direction::kRequest);
        SCOPED_TRACE(text);
        EXPECT_EQ(nlproto::CarriesSecret(c.command, c.data), c.masked);
        EXPECT_EQ(text.find("7E 3A 91") == std::string::npos, c.masked);
        // The sub-command stays readable.
        EXPECT_EQ(text.substr(9, 2), nlproto::HexText(std::span(c.data).first(1)));
    }
}

TEST(ProtocolLog, WritesOtherFramesAsTheyAre) {
    const Bytes request = nlproto::BuildRequest(FrameKind::kAdvanced, 0xFF, 0x66, Bytes{0x00});
    const Bytes reply = nlproto::BuildReply(FrameKind::kStandard, 0x01, 0xAD, 0x00, {});
    const Bytes login = nlproto::BuildRequest(FrameKind::kStandard, 0x01, 0xAE, Bytes{0x00, 0x02, 0x01});
    for (const auto& [frame, direction] :
         {std::pair{request, Direction::kRequest}, {reply, Direction::kReply}, {login, Direction::kRequest}}) {
        // A request with no secret, a reply to 0xAD (which is masked as a request) and an 0xAE
        // login request all print unchanged.
        EXPECT_EQ(nlproto::FrameLogText(frame, direction), nlproto::HexText(frame));
    }
    // Bytes that are no frame are written as they are; a bare header is too.
    EXPECT_EQ(nlproto::FrameLogText(Bytes{0x00, 0xA3, 0x11}, Direction::kRequest), "00 A3 11");
    EXPECT_EQ(nlproto::FrameLogText(Bytes{0x09, 0xFF}, Direction::kRequest), "09 FF");
    // 0x09 claims a 9-byte standard frame. Once command 0xA3 is present, the bytes after it are
    // masked even though the frame is unfinished.
    EXPECT_EQ(nlproto::FrameLogText(Bytes{0x09, 0xFF, 0xA3, 0x11}, Direction::kRequest), "09 FF A3 **");
}

}  // namespace
