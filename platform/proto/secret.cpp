/*
 * Keeps key bytes in a buffer that is overwritten with OPENSSL_cleanse before its memory is
 * released, and draws random bytes from libcrypto's RAND_bytes.
 */
#include "platform/proto/secret.h"

#include <climits>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace nlproto {

void WipeSecret(std::span<std::uint8_t> bytes) {
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

SecretBytes::SecretBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

// Wipes this object's old key before taking over the other's buffer, and leaves the source empty.
SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        Clear();
        bytes_ = std::move(other.bytes_);
        other.bytes_.clear();
    }
    return *this;
}

SecretBytes::~SecretBytes() { Clear(); }

void SecretBytes::Assign(std::span<const std::uint8_t> bytes) {
    // A fresh buffer, so the old one is wiped whole and never reallocated
    // behind our back.
    Clear();
    bytes_.assign(bytes.begin(), bytes.end());
}

void SecretBytes::Clear() {
    WipeSecret(bytes_);
    // Swapping with an empty vector releases the buffer; clear() alone would keep its capacity.
    std::vector<std::uint8_t>().swap(bytes_);
}

bool SystemRandom(std::span<std::uint8_t> bytes) {
    // RAND_bytes takes an int count, so a larger request fails instead of being cut short.
    if (bytes.size() > INT_MAX) return false;
    return bytes.empty() || RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace nlproto
