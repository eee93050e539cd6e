/*
 * Tests the login helpers: AES-CMAC against known vectors, key length per key type, a full
 * two-sided exchange, the exact response bytes, refusal of bad input, and SecretBytes.
 * Exchange::Run follows the handshake order. The host's LoginChallengeData names the key type and
 * the reader draws a nonce. The host's LoginResponseData then draws a host nonce and adds a MAC,
 * which the reader checks with CheckHostProof. Finally, the reader's ReaderLoginMac proof is
 * checked by the host with CheckReaderProof. Each proof is checked on its own side, so one side
 * can accept while the other refuses.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/proto/login.h"
#include "platform/proto/secret.h"

namespace {

using nlproto::LoginKeyCheck;
using nlproto::LoginMac;
using nlproto::LoginNonce;
using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    // Reads two hex digits per byte and ignores an odd trailing digit; std::stoi throws on
    // characters that are not hex.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A source that hands out 1, 2, 3, ...
nlproto::RandomSource Counting() {
    // The counter lives inside the lambda, so it keeps counting across calls of the same source: a
    // 16-byte request gets 1 to 16. The uint8_t counter wraps from 255 to 0.
    return [next = std::uint8_t{1}](std::span<std::uint8_t> out) mutable {
        for (auto& b : out) b = next++;
        return true;
    };
}

TEST(AesCmac, MatchesTheRfcAndNistExamples) {
    const std::string message =
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
    const std::string aes128 = "2b7e151628aed2a6abf7158809cf4f3c";
    struct Case {
        std::string key;
        std::size_t messageLength;
        std::string mac;
    };
    const Case cases[] = {
        {aes128, 0, "bb1d6929e95937287fa37d129b756746"},
        {aes128, 16, "070a16b46b4d4144f79bdd9dd04a287c"},
        {aes128, 40, "dfa66747de9ae63030ca32611497c827"},
        {aes128, 64, "51f0bebf7e3b9d92fc49741779363cfe"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", 0, "d17ddf46adaacde531cac483de7a9367"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", 0, "028962f61b7bf89efc6b551f4667d983"},
    };
    // Each case takes a prefix of one 64-byte message. The lengths 0, 16, 40 and 64 cover an empty
    // message, one full 16-byte block, a partial last block, and several full blocks.
    const Bytes all = FromHex(message);
    for (const Case& c : cases) {
        LoginMac mac{};
        ASSERT_TRUE(nlproto::AesCmac(FromHex(c.key), std::span(all).first(c.messageLength), mac));
        EXPECT_EQ(Bytes(mac.begin(), mac.end()), FromHex(c.mac))
            << c.key.size() / 2 << "-byte key, " << c.messageLength;
    }
    LoginMac mac{};
    // 15 and 0 bytes are not AES key sizes, so AesCmac reports failure.
    EXPECT_FALSE(nlproto::AesCmac(Bytes(15, 1), all, mac));
    EXPECT_FALSE(nlproto::AesCmac({}, all, mac));
}

TEST(Login, KeyLengthAndType) {
    struct Case {
        std::uint8_t type;
        std::size_t length;
        LoginKeyCheck expected;
    };
    // Types 0, 1 and 2 pair with 16, 24 and 32 bytes. A valid AES length with another type,
    // including type 3, is kTypeMismatch, and any other length is kBadLength.
    const Case cases[] = {
        {0, 16, LoginKeyCheck::kOk},           {1, 24, LoginKeyCheck::kOk},
        {2, 32, LoginKeyCheck::kOk},           {0, 32, LoginKeyCheck::kTypeMismatch},
        {2, 16, LoginKeyCheck::kTypeMismatch}, {3, 16, LoginKeyCheck::kTypeMismatch},
        {0, 0, LoginKeyCheck::kBadLength},     {2, 31, LoginKeyCheck::kBadLength},
        {2, 33, LoginKeyCheck::kBadLength},    {0, 8, LoginKeyCheck::kBadLength},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nlproto::CheckLoginKey(c.type, c.length), c.expected) << int{c.type} << "/" << c.length;
}

// Both sides of a login; the reader holds readerKey.
struct Exchange {
    Bytes hostKey;
    std::uint8_t keyType;
    Bytes readerKey;
    std::uint8_t hostAddress = 0xFF;
    std::uint8_t readerAddress = 0xFF;  // the address byte the reader saw

    bool readerAccepted = false;
    bool hostAccepted = false;

    void Run() {
        nlproto::LoginRequest request;
        // The challenge has to parse back as the challenge step with the same key type before a
        // response is built.
        ASSERT_TRUE(nlproto::ParseLoginRequest(nlproto::LoginChallengeData(keyType), request));
        ASSERT_EQ(request.step, nlproto::kLoginChallengeStep);
        ASSERT_EQ(request.keyType, keyType);

        LoginNonce readerNonce;
        ASSERT_TRUE(nlproto::SystemRandom(readerNonce));
        LoginNonce hostNonce;
        Bytes data;
        // hostNonce is an output: the host draws it from the random source and keeps it to check
        // the reader's proof later.
        ASSERT_TRUE(nlproto::LoginResponseData(hostKey, keyType, hostAddress, readerNonce, nlproto::SystemRandom,
                                               hostNonce, data));
        ASSERT_TRUE(nlproto::ParseLoginRequest(data, request));
        // The reader checks with its own key and the address it saw, so either one differing from
        // the host's side makes it refuse.
        readerAccepted = nlproto::CheckHostProof(readerKey, request, readerNonce, readerAddress);

        LoginMac proof;
        // The reader's proof uses the host nonce as the reader parsed it from the response.
        ASSERT_TRUE(nlproto::ReaderLoginMac(readerKey, request.hostNonce, readerNonce, proof));
        hostAccepted = nlproto::CheckReaderProof(hostKey, hostNonce, readerNonce, proof);
    }
};

TEST(Login, TheRightKeyIsAcceptedAndAWrongOneRefusedBothWays) {
    const Bytes key128(16, 0x11), key192(24, 0x22), key256(32, 0x33);
    Bytes almost = key256;
    almost[31] ^= 0x01;
    // The reader's proof is checked by the host on its own: a reader that
    // does not hold the key cannot make it.
    struct Case {
        const char* name;
        Exchange exchange;
        bool readerAccepts;
        bool hostAccepts;
    };
    // Not const because Run writes the two accepted flags. In the last case only the reader
    // refuses, because the host's proof involves the address and the reader's proof does not.
    Case cases[] = {
        {"AES-128", {key128, 0, key128}, true, true},
        {"AES-192", {key192, 1, key192}, true, true},
        {"AES-256 on bus address 3", {key256, 2, key256, 3, 3}, true, true},
        {"one bit off", {key256, 2, almost}, false, false},
        {"another length", {key128, 0, key256}, false, false},
        {"the reader saw another address", {key256, 2, key256, 0xFF, 0x00}, false, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.exchange.Run();
        EXPECT_EQ(c.exchange.readerAccepted, c.readerAccepts);
        EXPECT_EQ(c.exchange.hostAccepted, c.hostAccepts);
    }
}

TEST(Login, ResponseCarriesTheNonceAndTheProofOverTheDocumentedInput) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    LoginNonce readerNonce;
    readerNonce.fill(0xA5);
    LoginNonce hostNonce{};
    Bytes data;
    // Key type 0 matches the 16-byte key. The counting source fixes the host nonce, so the whole
    // response can be predicted.
    ASSERT_TRUE(nlproto::LoginResponseData(key, 0, 0x07, readerNonce, Counting(), hostNonce, data));

    // The counting source made the host nonce 01 02 .. 10.
    const Bytes counted = FromHex("0102030405060708090a0b0c0d0e0f10");
    EXPECT_EQ(Bytes(hostNonce.begin(), hostNonce.end()), counted);
    const Bytes message = FromHex(std::string("48") + "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5" +
                                  "0102030405060708090a0b0c0d0e0f10" + "07" + "00");
    LoginMac mac;
    ASSERT_TRUE(nlproto::AesCmac(key, message, mac));

    // The response is 00 00 02, then the 16-byte host nonce, then the 16-byte MAC, 35 bytes in
    // all. That is why 34 and 36 zero bytes fail to parse below.
    Bytes expected = FromHex("000002");
    for (std::uint8_t b : counted) expected.push_back(b);
    for (std::uint8_t b : mac) expected.push_back(b);
    EXPECT_EQ(data, expected);
    EXPECT_EQ(nlproto::LoginChallengeData(2), (Bytes{0x00, 0x02, 0x01}));
}

TEST(Login, RefusesBadInputBeforeComputingAnything) {
    const Bytes key(32, 0x42);
    const LoginNonce readerNonce{};
    LoginNonce hostNonce;
    Bytes data;
    const auto failing = [](std::span<std::uint8_t>) { return false; };
    // Each call breaks one input in turn: a 32-byte key with type 0, a 20-byte key, a 15-byte
    // reader nonce, and a random source that fails. None of them may fill data.
    EXPECT_FALSE(nlproto::LoginResponseData(key, 0, 0xFF, readerNonce, nlproto::SystemRandom, hostNonce, data));
    EXPECT_FALSE(
        nlproto::LoginResponseData(Bytes(20, 1), 2, 0xFF, readerNonce, nlproto::SystemRandom, hostNonce, data));
    EXPECT_FALSE(nlproto::LoginResponseData(key, 2, 0xFF, Bytes(15, 0), nlproto::SystemRandom, hostNonce, data));
    EXPECT_FALSE(nlproto::LoginResponseData(key, 2, 0xFF, readerNonce, failing, hostNonce, data));
    EXPECT_TRUE(data.empty());

    // Replies that are no proof, and requests that are no login.
    EXPECT_FALSE(nlproto::CheckReaderProof(key, hostNonce, readerNonce, Bytes(15, 0)));
    EXPECT_FALSE(nlproto::CheckReaderProof(key, hostNonce, Bytes(16, 0), Bytes(17, 0)));
    nlproto::LoginRequest request;
    for (const Bytes& bad : {Bytes{}, Bytes{0x00, 0x02}, Bytes{0x01, 0x02, 0x01}, Bytes{0x00, 0x02, 0x03},
                             Bytes{0x00, 0x02, 0x01, 0x00}, Bytes(34, 0x00), Bytes(36, 0x00)})
        EXPECT_FALSE(nlproto::ParseLoginRequest(bad, request)) << testing::PrintToString(bad);
    // A challenge proves nothing.
    ASSERT_TRUE(nlproto::ParseLoginRequest(nlproto::LoginChallengeData(2), request));
    // A parsed challenge carries no host proof, so CheckHostProof refuses it.
    EXPECT_FALSE(nlproto::CheckHostProof(key, request, readerNonce, 0xFF));
}

TEST(SecretBytes, WipesAndMoves) {
    Bytes raw{1, 2, 3, 4};
    nlproto::WipeSecret(raw);
    // WipeSecret zeroes the bytes in place and keeps the size.
    EXPECT_EQ(raw, (Bytes{0, 0, 0, 0}));

    nlproto::SecretBytes key(Bytes(32, 0x5C));
    nlproto::SecretBytes moved(std::move(key));
    EXPECT_EQ(moved.Size(), 32u);
    key = std::move(moved);
    EXPECT_EQ(key.Size(), 32u);
    // After its contents were moved back into key, moved reports size 0.
    EXPECT_EQ(moved.Size(), 0u);
    key.Assign(Bytes(16, 0x01));
    EXPECT_EQ(Bytes(key.Bytes().begin(), key.Bytes().end()), Bytes(16, 0x01));
    key.Clear();
    EXPECT_EQ(key.Size(), 0u);
}

}  // namespace
