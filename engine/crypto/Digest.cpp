#include "engine/crypto/Digest.hpp"

#include <stdexcept>

#include <openssl/evp.h>

#include "engine/crypto/Bytes.hpp"

namespace engine::crypto {

namespace {

const EVP_MD* Algorithm(HashType type) {
    switch (type) {
        case HashType::SHA1:
            return EVP_sha1();
        case HashType::SHA256:
            return EVP_sha256();
        case HashType::SHA384:
            return EVP_sha384();
        case HashType::SHA512:
            return EVP_sha512();
        case HashType::MD5:
            break;
    }
    return EVP_md5();
}

}  // namespace

std::vector<std::uint8_t> Digest::Compute(HashType type, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    // Only an allocation failure inside OpenSSL makes this fail.
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, Algorithm(type), nullptr) != 1)
        throw std::runtime_error("digest failed");
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> Digest::Compute(HashType type, std::string_view data) { return Compute(type, AsBytes(data)); }

std::string Digest::ComputeHex(HashType type, std::span<const std::uint8_t> data, bool uppercase) {
    return ToHex(Compute(type, data), uppercase);
}

std::string Digest::ComputeHex(HashType type, std::string_view data, bool uppercase) {
    return ToHex(Compute(type, AsBytes(data)), uppercase);
}

std::string Digest::ToHex(std::span<const std::uint8_t> bytes, bool uppercase) {
    const char* digits = uppercase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace engine::crypto
