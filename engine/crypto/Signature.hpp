// Ed25519 signatures: the check of downloaded patches, and signing for tools and tests.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::crypto {

constexpr std::size_t ED25519_KEY_SIZE = 32;
constexpr std::size_t ED25519_SIGNATURE_SIZE = 64;

// Fails closed: a key or signature of the wrong size, or any library error, gives false.
bool VerifyEd25519(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> signature);
// The 64-byte signature of message under the 32-byte private key (seed); empty on a wrong key size.
std::vector<std::uint8_t> SignEd25519(std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> message);

}  // namespace engine::crypto
