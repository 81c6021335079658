#include "engine/crypto/Aead.hpp"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

#include "engine/crypto/Random.hpp"

namespace engine::crypto {

namespace {
using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context NewContext() {
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("cipher context unavailable");
    return ctx;
}

int Size(std::size_t n) {
    if (n > 1u << 30) throw std::length_error("value too large to seal");
    return static_cast<int>(n);
}
}  // namespace

std::vector<std::uint8_t> Aead::Seal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> plain,
                                     std::span<const std::uint8_t> associated) {
    if (key.size() != KEY_SIZE) throw std::invalid_argument("key must be 32 bytes");
    std::vector<std::uint8_t> out(NONCE_SIZE + plain.size() + TAG_SIZE);
    FillRandomBytes(std::span(out).first(NONCE_SIZE));
    auto ctx = NewContext();
    int n = 0;
    bool ok =
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1 &&
        (associated.empty() ||
         EVP_EncryptUpdate(ctx.get(), nullptr, &n, associated.data(), Size(associated.size())) == 1) &&
        (plain.empty() ||
         EVP_EncryptUpdate(ctx.get(), out.data() + NONCE_SIZE, &n, plain.data(), Size(plain.size())) == 1) &&
        EVP_EncryptFinal_ex(ctx.get(), out.data() + NONCE_SIZE + plain.size(), &n) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE, out.data() + NONCE_SIZE + plain.size()) == 1;
    if (!ok) throw std::runtime_error("encryption failed");
    return out;
}

std::optional<std::vector<std::uint8_t>> Aead::Open(std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> sealed,
                                                    std::span<const std::uint8_t> associated) {
    if (key.size() != KEY_SIZE || sealed.size() < NONCE_SIZE + TAG_SIZE) return std::nullopt;
    const std::size_t length = sealed.size() - NONCE_SIZE - TAG_SIZE;
    std::vector<std::uint8_t> plain(length);
    std::vector<std::uint8_t> tag(sealed.end() - TAG_SIZE, sealed.end());
    auto ctx = NewContext();
    int n = 0;
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1 &&
              (associated.empty() ||
               EVP_DecryptUpdate(ctx.get(), nullptr, &n, associated.data(), Size(associated.size())) == 1) &&
              (length == 0 ||
               EVP_DecryptUpdate(ctx.get(), plain.data(), &n, sealed.data() + NONCE_SIZE, Size(length)) == 1) &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), plain.data() + length, &n) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace engine::crypto
