// Command 0xAE: the reader login by challenge and response. The key stays on
// this host: only nonces and AES-CMAC proofs cross the line (and so reach the
// frame texts and the log).
#include "platform/proto/login.h"
#include "platform/nlarl.h"
#include "platform/nlarl/errors.h"
#include "platform/nlarl/exchange.h"

using namespace nlarl;

int NLARL_0xAE_ReaderAuthent(int readerHandle, unsigned char busAddress, unsigned char /*reserved1*/,
                             unsigned char keyType, unsigned char keyLength, const unsigned char* key,
                             int /*reserved2*/) {
    if (!key) return kErrNullArgument;
    switch (nlproto::CheckLoginKey(keyType, keyLength)) {
    case nlproto::LoginKeyCheck::kBadLength: return kErrKeyLength;
    case nlproto::LoginKeyCheck::kTypeMismatch: return kErrKeyType;
    case nlproto::LoginKeyCheck::kOk: break;
    }
    const std::span<const std::uint8_t> secret(key, keyLength);

    Reply challenge;
    int result =
        Exchange(readerHandle, busAddress, nlproto::kLoginCommand, nlproto::LoginChallengeData(keyType), challenge);
    if (result != 0) return result;
    const std::span<const std::uint8_t> readerNonce = challenge.Data();
    if (readerNonce.size() != nlproto::kLoginNonceSize) return SetLastState(readerHandle, kErrReplyLayout);

    nlproto::LoginNonce hostNonce;
    std::vector<std::uint8_t> response;
    if (!nlproto::LoginResponseData(secret, keyType, busAddress, readerNonce, nlproto::SystemRandom, hostNonce,
                                    response))
        return SetLastState(readerHandle, kErrLoginFailed);

    Reply proof;
    result = Exchange(readerHandle, busAddress, nlproto::kLoginCommand, response, proof);
    if (result != 0) return result;
    if (!nlproto::CheckReaderProof(secret, hostNonce, readerNonce, proof.Data()))
        return SetLastState(readerHandle, kErrLoginProof);
    return 0;
}
