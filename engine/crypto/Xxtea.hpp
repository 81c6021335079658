// XXTEA (Corrected Block TEA) over bytes, in the form that protects backend parameters and tables.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

// Data is packed into little-endian words, zero-padded, and its byte length is appended as one more
// word before encryption; the key is cut or zero-padded to 16 bytes. Every word is written out, so
// the output is always 4 bytes longer than the data rounded up to whole words.
class Xxtea {
public:
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key);
    // std::nullopt when the input is not whole words, lacks the length word, or its length word
    // does not fit the padded data (wrong key or corrupt bytes).
    static std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> data,
                                                            std::span<const std::uint8_t> key);
    // The same over text: the result of EncryptString is raw bytes held in a string.
    static std::string EncryptString(std::string_view plain, std::string_view key);
    static std::optional<std::string> DecryptString(std::string_view encrypted, std::string_view key);

    static constexpr std::size_t KEY_SIZE = 16;
};

}  // namespace engine::crypto
