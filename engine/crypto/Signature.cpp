/*
 * Signs and verifies whole messages with Ed25519 through OpenSSL's EVP calls. Both functions take
 * the same path: check the sizes, load the raw key, make a context, bind the two and run the
 * operation in one call. The smart pointers release whatever was made on each early return.
 */
#include "engine/crypto/Signature.hpp"

#include <memory>

#include <openssl/evp.h>

namespace engine::crypto {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

}  // namespace

bool VerifyEd25519(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> signature) {
    if (publicKey.size() != ED25519_KEY_SIZE || signature.size() != ED25519_SIGNATURE_SIZE) return false;
    KeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
    ContextPtr ctx(EVP_MD_CTX_new());
    if (!key || !ctx) return false;
    // Ed25519 hashes internally, so no digest is named.
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Only 1 means a valid signature; an error can come back negative, which a plain truth test
    // would take as a pass.
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

std::vector<std::uint8_t> SignEd25519(std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> message) {
    if (privateKey.size() != ED25519_KEY_SIZE) return {};
    KeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
    ContextPtr ctx(EVP_MD_CTX_new());
    if (!key || !ctx) return {};
    if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
    std::vector<std::uint8_t> signature(ED25519_SIGNATURE_SIZE);
    // Goes in as the room in the buffer, 64, and comes back as the bytes written.
    std::size_t size = signature.size();
    if (EVP_DigestSign(ctx.get(), signature.data(), &size, message.data(), message.size()) != 1) return {};
    signature.resize(size);
    return signature;
}

}  // namespace engine::crypto
