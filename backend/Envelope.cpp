#include "backend/Envelope.hpp"

#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Digest.hpp"
#include "engine/crypto/Xxtea.hpp"

namespace backend {

EnvelopeDecoder PlainEnvelopeDecoder() {
    return [](std::string_view envelope) { return std::optional<std::string>(std::string(envelope)); };
}

std::string RequestKey(std::string_view salt) {
    using namespace engine::crypto;
    std::string hex = Digest::ComputeHex(HashType::MD5, salt);
    return Base64::ToUrlSafe(Base64::Encode(hex)).substr(0, 22);
}

EnvelopeDecoder XxteaEnvelopeDecoder(std::string salt) {
    std::string key = RequestKey(salt).substr(0, engine::crypto::Xxtea::KEY_SIZE);
    return [key](std::string_view envelope) -> std::optional<std::string> {
        auto bytes = engine::crypto::Base64::Decode(envelope);
        if (!bytes) return std::nullopt;
        std::string cipher(bytes->begin(), bytes->end());
        return engine::crypto::Xxtea::DecryptString(cipher, key);
    };
}

}  // namespace backend
