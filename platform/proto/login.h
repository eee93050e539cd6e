// Reader login (command 0xAE) by challenge and response, so that the key
// never crosses the line and never shows in a protocol log:
//
//   1. host   request data  00 keyType 01
//      reader reply         status 00, data Nr (16 random bytes)
//   2. host   request data  00 keyType 02 Nh(16) MACh(16)
//             MACh = AES-CMAC(key, "H" Nr Nh busAdr keyType)
//      reader reply         status 00, data MACr(16)
//             MACr = AES-CMAC(key, "R" Nh Nr)
//      or a non-zero status without data when MACh is wrong (another key).
//
// busAdr is the address byte of the host's request frames. keyType 0, 1 and
// 2 stand for AES-128, AES-192 and AES-256 and fix the key length at 16, 24
// and 32 bytes; the host checks key and type before it sends anything. The
// host accepts the login only when MACr proves that the reader holds the key.
//
// Everything here is pure: the caller sends the frames (frame.h) and owns the
// key (secret.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/proto/secret.h"

namespace nlproto {

constexpr std::uint8_t kLoginCommand = 0xAE;
constexpr std::uint8_t kLoginChallengeStep = 0x01;
constexpr std::uint8_t kLoginResponseStep = 0x02;
constexpr std::size_t kLoginNonceSize = 16;
constexpr std::size_t kLoginMacSize = 16;

using LoginNonce = std::array<std::uint8_t, kLoginNonceSize>;
using LoginMac = std::array<std::uint8_t, kLoginMacSize>;

enum class LoginKeyCheck {
    kOk,
    kBadLength,     // the key is not 16, 24 or 32 bytes long
    kTypeMismatch,  // the key type is not the one of that length (or none)
};

LoginKeyCheck CheckLoginKey(std::uint8_t keyType, std::size_t keyLength);

// AES-CMAC with AES-128, -192 or -256 by the key's length; false when the
// key has another length or libcrypto fails.
bool AesCmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message, LoginMac& mac);

// The two proofs of the exchange.
bool HostLoginMac(std::span<const std::uint8_t> key, const LoginNonce& readerNonce, const LoginNonce& hostNonce,
                  std::uint8_t busAddress, std::uint8_t keyType, LoginMac& mac);
bool ReaderLoginMac(std::span<const std::uint8_t> key, const LoginNonce& hostNonce, const LoginNonce& readerNonce,
                    LoginMac& mac);

// --- host side

// Request data of step 1.
std::vector<std::uint8_t> LoginChallengeData(std::uint8_t keyType);

// Request data of step 2 for the reader's step-1 reply data (its nonce); the
// host's nonce is drawn from random and kept in hostNonce for step 3. False
// when the key does not fit the type, the reply data are not a nonce, or the
// source or libcrypto fails.
bool LoginResponseData(std::span<const std::uint8_t> key, std::uint8_t keyType, std::uint8_t busAddress,
                       std::span<const std::uint8_t> readerReply, const RandomSource& random, LoginNonce& hostNonce,
                       std::vector<std::uint8_t>& data);

// Whether the reader's step-2 reply data are the MACr of this key.
bool CheckReaderProof(std::span<const std::uint8_t> key, const LoginNonce& hostNonce,
                      std::span<const std::uint8_t> readerNonce, std::span<const std::uint8_t> replyData);

// --- reader side

struct LoginRequest {
    std::uint8_t keyType = 0;
    std::uint8_t step = 0;
    LoginNonce hostNonce{};  // step 2 only
    LoginMac hostMac{};      // step 2 only
};

// Parses the request data of either step; false when they are neither.
bool ParseLoginRequest(std::span<const std::uint8_t> data, LoginRequest& request);

// Whether a step-2 request proves the key, for the nonce this reader sent
// and the address byte of the request frame.
bool CheckHostProof(std::span<const std::uint8_t> key, const LoginRequest& request, const LoginNonce& readerNonce,
                    std::uint8_t busAddress);

}  // namespace nlproto
