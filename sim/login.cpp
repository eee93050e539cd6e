/*
 * Supplies the crypto pieces of the reader's login: the key length of each key type, AES-CMAC
 * through OpenSSL's EVP_MAC interface, and random nonces.
 */
#include "sim/login.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <random>

namespace nlsim {

std::size_t KeyLengthOfType(std::uint8_t keyType) {
    switch (keyType) {
        case 0: return 16;
        case 1: return 24;
        case 2: return 32;
        default: return 0;
    }
}

// OpenSSL's CMAC is told its AES variant by a CBC cipher name chosen from the key length alone;
// the result stays nullopt if any step fails or the tag is not 16 bytes, and the context and MAC
// are freed on every path.
std::optional<std::array<std::uint8_t, kMacSize>> AesCmac(const Bytes& key, const Bytes& message) {
    const char* cipher = nullptr;
    switch (key.size()) {
        case 16: cipher = "AES-128-CBC"; break;
        case 24: cipher = "AES-192-CBC"; break;
        case 32: cipher = "AES-256-CBC"; break;
        default: return std::nullopt;
    }
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "CMAC", nullptr);
    if (!mac) return std::nullopt;
    EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(mac);
    std::optional<std::array<std::uint8_t, kMacSize>> result;
    if (ctx) {
        OSSL_PARAM params[] = {
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, const_cast<char*>(cipher), 0),
            OSSL_PARAM_construct_end()};
        std::array<std::uint8_t, kMacSize> out{};
        std::size_t outLen = 0;
        if (EVP_MAC_init(ctx, key.data(), key.size(), params) == 1 &&
            EVP_MAC_update(ctx, message.data(), message.size()) == 1 &&
            EVP_MAC_final(ctx, out.data(), &outLen, out.size()) == 1 && outLen == kMacSize) {
            result = out;
        }
        EVP_MAC_CTX_free(ctx);
    }
    EVP_MAC_free(mac);
    return result;
}

void RandomBytes(std::uint8_t* out, std::size_t len) {
    // When OpenSSL's generator fails, std::random_device fills the buffer, one call per byte,
    // keeping the low 8 bits.
    if (RAND_bytes(out, static_cast<int>(len)) == 1) return;
    std::random_device rd;
    for (std::size_t i = 0; i < len; ++i) out[i] = static_cast<std::uint8_t>(rd());
}

}  // namespace nlsim
