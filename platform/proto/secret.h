// Keys in memory and the randomness of login nonces.
//
// Keys are held only as long as a computation needs them, and every copy is
// wiped before its memory is given back. Nothing here logs or prints key
// bytes, and callers must not either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace nlproto {

// Overwrites the bytes with zeros in a way the compiler cannot drop.
void WipeSecret(std::span<std::uint8_t> bytes);

// An owned copy of a key that is wiped when replaced, cleared or destroyed.
// It cannot be copied, so no unwiped copy comes about by accident.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::span<const std::uint8_t> bytes);
    SecretBytes(SecretBytes&& other) noexcept = default;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes();

    void Assign(std::span<const std::uint8_t> bytes);
    void Clear();
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Fills the bytes with random values; false when it cannot. Tests pass their
// own source to get known nonces.
using RandomSource = std::function<bool(std::span<std::uint8_t>)>;

// The system's cryptographic generator (libcrypto).
bool SystemRandom(std::span<std::uint8_t> bytes);

}  // namespace nlproto
