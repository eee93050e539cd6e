// Login 0xAE by challenge and response, and that no key byte sequence ever
// reaches the line, the frame texts or the log file.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/os/clock.h"
#include "platform/proto/login.h"
#include "tests/nlarl/nlarl_support.h"

namespace nlarl_test {
namespace {

// Builds n consecutive bytes from first, wrapping past 0xFF. For example, Key(4, 0x40) is 40 41 42
// 43, and Key(32, 0x41) differs from Key(32, 0x40) in every byte.
Bytes Key(std::size_t n, std::uint8_t first) {
    Bytes key(n);
    std::iota(key.begin(), key.end(), first);
    return key;
}

// The reader's side of the login, with the key it holds.
struct ReaderLogin {
    Bytes key;
    std::uint8_t keyType = 2;
    // When set, one bit of the reader's proof is flipped, so the reply stays well formed but must
    // fail the host's check.
    bool forgeProof = false;
    // Number of nonce bytes in the challenge reply. A value below kLoginNonceSize gives the host a
    // short reply.
    std::size_t nonceSize = nlproto::kLoginNonceSize;
    // Set on the challenge step and read on the proof step, so the two requests must reach the
    // same ReaderLogin in that order.
    nlproto::LoginNonce nonce{};

    // Status 0x81 answers a request that is not a parsable login. The challenge step gets the
    // nonce. The proof step gets 0x19 on a wrong key type or host proof, and otherwise the
    // reader's own MAC.
    std::vector<Answer> operator()(const Request& r) {
        nlproto::LoginRequest request;
        if (r.command != nlproto::kLoginCommand || !nlproto::ParseLoginRequest(r.data, request))
            return {{ReplyTo(r, 0x81)}};
        if (request.step == nlproto::kLoginChallengeStep) {
            // A fixed nonce (0xC0, 0xC1, ...) makes every run repeatable.
            for (std::size_t i = 0; i < nonce.size(); ++i) nonce[i] = static_cast<std::uint8_t>(0xC0 + i);
            return {{ReplyTo(r, 0x00, Bytes(nonce.begin(), nonce.begin() + nonceSize))}};
        }
        if (request.keyType != keyType || !nlproto::CheckHostProof(key, request, nonce, r.busAddress))
            return {{ReplyTo(r, 0x19)}};
        nlproto::LoginMac mac;
        nlproto::ReaderLoginMac(key, request.hostNonce, nonce, mac);
        if (forgeProof) mac[0] ^= 1;
        return {{ReplyTo(r, 0x00, Bytes(mac.begin(), mac.end()))}};
    }
};

class LoginTest : public ConnectedTest {
protected:
    // The lambda's call is const, so the state lives behind a shared_ptr. This lets the nonce
    // stored on the challenge survive until the proof request.
    void Hold(ReaderLogin login) {
        auto shared = std::make_shared<ReaderLogin>(std::move(login));
        reader.SetScript([shared](const Request& r) { return (*shared)(r); });
    }
    // Sends to bus address 0x07, with the length taken from the key itself, so a 20-byte key
    // reaches the library as length 20.
    int Login(const Bytes& sentKey, std::uint8_t keyType) {
        return NLARL_0xAE_ReaderAuthent(h, 0x07, 0, keyType, static_cast<unsigned char>(sentKey.size()), sentKey.data(),
                                        0);
    }
    std::string LastState() {
        char text[256] = "";
        EXPECT_EQ(NLARL_GetLastState(h, text), 0);
        return text;
    }

    const Bytes key = Key(32, 0x40);
};

TEST_F(LoginTest, RightKeyIsAcceptedAfterTheReaderProvesItHoldsItToo) {
    Hold({key});
    EXPECT_EQ(Login(key, 2), 0);
    const std::vector<Request> sent = reader.Requests();
    // Two requests go out, the challenge and then the proof. The proof carries 3 + 16 + 16 = 35
    // data bytes.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].data, (Bytes{0x00, 0x02, 0x01}));
    EXPECT_EQ(sent[1].data.size(), 3u + 16 + 16);
    EXPECT_EQ(LastState(), "OK");

    const Bytes key16 = Key(16, 0x70);
    // A 16-byte key of type 0 logs in the same way.
    Hold({key16, 0});
    EXPECT_EQ(Login(key16, 0), 0);
}

TEST_F(LoginTest, WrongKeyIsRefusedWithTheReadersStatus) {
    Hold({key});
    // The reader's status is returned as is, and its text becomes the last state.
    EXPECT_EQ(Login(Key(32, 0x41), 2), 0x19);
    EXPECT_EQ(LastState(), "Authentication required");
}

TEST_F(LoginTest, AReaderThatCannotProveTheKeyIsNotTrusted) {
    Hold({key, 2, true});
    // A flipped proof gives kErrLoginProof. A nonce one byte short gives kErrReplyLayout instead.
    EXPECT_EQ(Login(key, 2), nlarl::kErrLoginProof);
    Hold({key, 2, false, 15});
    EXPECT_EQ(Login(key, 2), nlarl::kErrReplyLayout);
}

TEST_F(LoginTest, KeysOfTheWrongLengthOrTypeAreRefusedBeforeSending) {
    // 20 bytes is refused for type 0, and types 1 and 3 are refused. None of these cases, nor the
    // null key, sends a request.
    EXPECT_EQ(Login(Key(20, 1), 0), nlarl::kErrKeyLength);
    EXPECT_EQ(Login(Key(32, 1), 1), nlarl::kErrKeyType);
    EXPECT_EQ(Login(Key(16, 1), 3), nlarl::kErrKeyType);
    EXPECT_EQ(NLARL_0xAE_ReaderAuthent(h, 7, 0, 2, 32, nullptr, 0), nlarl::kErrNullArgument);
    EXPECT_TRUE(reader.Requests().empty());
}

// Every run of four key bytes, as the hexadecimal text of the logs.
std::vector<std::string> KeyPieces(const Bytes& key) {
    std::vector<std::string> pieces;
    // A 32-byte key gives 29 overlapping pieces, so a leak of any four consecutive key bytes is
    // caught.
    for (std::size_t i = 0; i + 4 <= key.size(); ++i)
        pieces.push_back(Hex(Bytes(key.begin() + i, key.begin() + i + 4)));
    return pieces;
}

// Uses the same four-byte windows as KeyPieces but matches raw bytes, which catches a key copied
// into a text or frame in binary.
bool ContainsBytes(const Bytes& haystack, const Bytes& key) {
    for (std::size_t i = 0; i + 4 <= key.size(); ++i)
        if (std::search(haystack.begin(), haystack.end(), key.begin() + i, key.begin() + i + 4) != haystack.end())
            return true;
    return false;
}

TEST_F(LoginTest, NoKeyByteSequenceReachesTheLineTheFrameTextsOrTheLog) {
    TempDir dir;
    const std::string log = dir.File("protocol.txt");
    // The name is set before LogFile is switched on, so the file opens at that place.
    connection.SetPara("LogFilename", log.c_str());
    connection.SetPara("LogFile", "1");
    connection.SetPara("LOGPROT", "1");

    Hold({key});
    EXPECT_EQ(Login(key, 2), 0);
    EXPECT_EQ(Login(Key(32, 0x60), 2), 0x19);
    // Writing a key into the reader must send it, but no text shows it.
    reader.AnswerAll(0x00);
    EXPECT_EQ(NLARL_0xAD_WriteReaderAuthentKey(h, 7, 0, 2, 32, key.data(), 0), 0);

    // The texts searched are the log file, SENDSTR, RECSTR and the two last-frame texts.
    std::vector<std::string> texts = {ReadFile(log), connection.Para("SENDSTR"), connection.Para("RECSTR")};
    char last[1024];
    ASSERT_EQ(NLARL_GetLastSendProt(h, last, 1), 0);
    texts.push_back(last);
    ASSERT_EQ(NLARL_GetLastRecProt(h, last, 1), 0);
    texts.push_back(last);
    // The login request is visible in the log and the key write shows masked bytes. This proves
    // the searches below do not pass on empty texts.
    EXPECT_NE(texts[0].find(" AE 00 02 01 "), std::string::npos);
    EXPECT_NE(texts[1].find("AD ** **"), std::string::npos);
    for (const std::string& text : texts) {
        for (const std::string& piece : KeyPieces(key)) EXPECT_EQ(text.find(piece), std::string::npos) << piece;
        EXPECT_FALSE(ContainsBytes(Bytes(text.begin(), text.end()), key));
    }
    const std::vector<Request> sent = reader.Requests();
    // The loop stops before the last request, the key write, which carries the key. The login
    // requests before it must not carry it.
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) EXPECT_FALSE(ContainsBytes(sent[i].raw, key)) << i;
}

}  // namespace
}  // namespace nlarl_test
