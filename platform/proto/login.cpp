/*
 * Builds and checks a two-step challenge-response login whose proofs are AES-CMACs computed
 * through OpenSSL's EVP_MAC interface. The host sends challenge data with a key type, takes the
 * reader's nonce from its reply, and answers with its own random nonce and a MAC over an
 * 'H'-labelled message; the reader parses that request and checks the MAC with CheckHostProof. The
 * host checks the reader's proof, a MAC over an 'R'-labelled message, with CheckReaderProof. Both
 * sides must use the same key, key type and bus address, or the MACs differ.
 */
#include "platform/proto/login.h"

#include <algorithm>
#include <memory>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace nlproto {

namespace {

constexpr std::uint8_t kLoginPrefix = 0x00;  // first request byte, always 0
// The labels open the two MAC messages, so the host's and the reader's MACs differ even when the
// key and nonces are the same.
constexpr std::uint8_t kHostLabel = 'H';
constexpr std::uint8_t kReaderLabel = 'R';
constexpr std::size_t kChallengeDataSize = 3;
// The three challenge bytes, followed by the host nonce and then the host MAC.
constexpr std::size_t kResponseDataSize = kChallengeDataSize + kLoginNonceSize + kLoginMacSize;

// A single deleter type serves both OpenSSL objects, so each unique_ptr frees its object with the
// matching free call.
struct MacDeleter {
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

// The key length picks the AES variant; any other length gives nullptr, which CheckLoginKey and
// AesCmac treat as failure.
const char* CmacCipher(std::size_t keyLength) {
    switch (keyLength) {
    case 16: return "AES-128-CBC";
    case 24: return "AES-192-CBC";
    case 32: return "AES-256-CBC";
    default: return nullptr;
    }
}

// Any other type gives 0, which never equals a valid key length, so CheckLoginKey reports
// kTypeMismatch for it.
std::size_t KeyLengthOfType(std::uint8_t keyType) {
    switch (keyType) {
    case 0: return 16;
    case 1: return 24;
    case 2: return 32;
    default: return 0;
    }
}

// CRYPTO_memcmp takes the same time wherever the bytes differ; the size test runs first, so a
// shorter span is refused before any byte is read.
bool SameMac(const LoginMac& expected, std::span<const std::uint8_t> given) {
    return given.size() == expected.size() && CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

// The length is tested before the type, so for example type 1 with a 16-byte key passes the first
// test (AES-128) but fails the second (type 1 means 24) and gives kTypeMismatch.
LoginKeyCheck CheckLoginKey(std::uint8_t keyType, std::size_t keyLength) {
    if (!CmacCipher(keyLength)) return LoginKeyCheck::kBadLength;
    if (KeyLengthOfType(keyType) != keyLength) return LoginKeyCheck::kTypeMismatch;
    return LoginKeyCheck::kOk;
}

bool AesCmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message, LoginMac& mac) {
    const char* cipher = CmacCipher(key.size());
    if (!cipher) return false;
    const std::unique_ptr<EVP_MAC, MacDeleter> algorithm(EVP_MAC_fetch(nullptr, "CMAC", nullptr));
    if (!algorithm) return false;
    // Freeing the context wipes the key schedule libcrypto keeps in it.
    const std::unique_ptr<EVP_MAC_CTX, MacDeleter> context(EVP_MAC_CTX_new(algorithm.get()));
    if (!context) return false;
    // A length of 0 makes OpenSSL take the cipher name's own length.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, const_cast<char*>(cipher), 0),
        OSSL_PARAM_construct_end(),
    };
    std::size_t written = 0;
    // The result is true only when every step succeeds and final writes exactly mac.size() bytes;
    // on false, mac may hold partial output.
    return EVP_MAC_init(context.get(), key.data(), key.size(), params) == 1 &&
           EVP_MAC_update(context.get(), message.data(), message.size()) == 1 &&
           EVP_MAC_final(context.get(), mac.data(), &written, mac.size()) == 1 && written == mac.size();
}

bool HostLoginMac(std::span<const std::uint8_t> key, const LoginNonce& readerNonce, const LoginNonce& hostNonce,
                  std::uint8_t busAddress, std::uint8_t keyType, LoginMac& mac) {
    // The host message binds the MAC to the bus address and the key type as well as to both
    // nonces.
    std::vector<std::uint8_t> message{kHostLabel};
    Append(message, readerNonce);
    Append(message, hostNonce);
    message.push_back(busAddress);
    message.push_back(keyType);
    return AesCmac(key, message, mac);
}

bool ReaderLoginMac(std::span<const std::uint8_t> key, const LoginNonce& hostNonce, const LoginNonce& readerNonce,
                    LoginMac& mac) {
    // The nonces appear in the opposite order to the host message, and no address or key type is
    // included.
    std::vector<std::uint8_t> message{kReaderLabel};
    Append(message, hostNonce);
    Append(message, readerNonce);
    return AesCmac(key, message, mac);
}

std::vector<std::uint8_t> LoginChallengeData(std::uint8_t keyType) {
    return {kLoginPrefix, keyType, kLoginChallengeStep};
}

bool LoginResponseData(std::span<const std::uint8_t> key, std::uint8_t keyType, std::uint8_t busAddress,
                       std::span<const std::uint8_t> readerReply, const RandomSource& random, LoginNonce& hostNonce,
                       std::vector<std::uint8_t>& data) {
    // An empty random source, or one that reports failure, ends the step before any MAC is
    // computed.
    if (CheckLoginKey(keyType, key.size()) != LoginKeyCheck::kOk || readerReply.size() != kLoginNonceSize || !random ||
        !random(hostNonce))
        return false;
    LoginNonce readerNonce;
    std::copy(readerReply.begin(), readerReply.end(), readerNonce.begin());
    LoginMac mac;
    if (!HostLoginMac(key, readerNonce, hostNonce, busAddress, keyType, mac)) return false;
    data = {kLoginPrefix, keyType, kLoginResponseStep};
    Append(data, hostNonce);
    Append(data, mac);
    return true;
}

bool CheckReaderProof(std::span<const std::uint8_t> key, const LoginNonce& hostNonce,
                      std::span<const std::uint8_t> readerNonce, std::span<const std::uint8_t> replyData) {
    if (readerNonce.size() != kLoginNonceSize) return false;
    LoginNonce nonce;
    std::copy(readerNonce.begin(), readerNonce.end(), nonce.begin());
    LoginMac expected;
    return ReaderLoginMac(key, hostNonce, nonce, expected) && SameMac(expected, replyData);
}

bool ParseLoginRequest(std::span<const std::uint8_t> data, LoginRequest& request) {
    if (data.size() < kChallengeDataSize || data[0] != kLoginPrefix) return false;
    const std::uint8_t step = data[2];
    if (!(step == kLoginChallengeStep && data.size() == kChallengeDataSize) &&
        !(step == kLoginResponseStep && data.size() == kResponseDataSize))
        return false;
    // The request is reset first, so fields left from an earlier parse do not remain after a
    // challenge.
    request = LoginRequest{};
    request.keyType = data[1];
    request.step = step;
    if (step == kLoginResponseStep) {
        const auto nonce = data.subspan(kChallengeDataSize, kLoginNonceSize);
        const auto mac = data.subspan(kChallengeDataSize + kLoginNonceSize, kLoginMacSize);
        std::copy(nonce.begin(), nonce.end(), request.hostNonce.begin());
        std::copy(mac.begin(), mac.end(), request.hostMac.begin());
    }
    return true;
}

bool CheckHostProof(std::span<const std::uint8_t> key, const LoginRequest& request, const LoginNonce& readerNonce,
                    std::uint8_t busAddress) {
    // A challenge request carries no host proof, so it never passes this check.
    if (request.step != kLoginResponseStep) return false;
    LoginMac expected;
    return HostLoginMac(key, readerNonce, request.hostNonce, busAddress, request.keyType, expected) &&
           SameMac(expected, request.hostMac);
}

}  // namespace nlproto
