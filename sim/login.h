// The reader's side of the login (command 0xAE): a challenge-response, so the
// key never crosses the wire.
//
//   1. host  [00][keyType][01]                 reader  status 0, Nr (16 bytes)
//   2. host  [00][keyType][02][Nh 16][MACh 16] reader  status 0, MACr (16 bytes)
//      MACh = AES-CMAC(key, "H" | Nr | Nh | busAddress | keyType)
//      MACr = AES-CMAC(key, "R" | Nh | Nr)
// A MACh that does not match (wrong key) is refused with a non-zero status.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/wire.h"

namespace nlsim {

constexpr std::size_t kNonceSize = 16;
constexpr std::size_t kMacSize = 16;
constexpr std::uint8_t kLoginStepChallenge = 0x01;
constexpr std::uint8_t kLoginStepResponse = 0x02;

// Key length in bytes of key type 0, 1, 2 (AES-128, -192, -256); 0 for others.
std::size_t KeyLengthOfType(std::uint8_t keyType);

// AES-CMAC with a 16, 24 or 32 byte key; nullopt for another key length.
std::optional<std::array<std::uint8_t, kMacSize>> AesCmac(const Bytes& key, const Bytes& message);

// Fills out with random bytes (nonces).
void RandomBytes(std::uint8_t* out, std::size_t len);

}  // namespace nlsim
