#include "engine/crypto/Base64.hpp"

#include <array>

#include "engine/crypto/Bytes.hpp"

namespace engine::crypto {

namespace {

constexpr std::string_view STANDARD = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view URL_SAFE = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint8_t INVALID = 0xff;

using Table = std::array<std::uint8_t, 256>;

constexpr Table MakeTable(std::string_view alphabet) {
    Table t{};
    for (auto& v : t) v = INVALID;
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return t;
}

constexpr Table STANDARD_TABLE = MakeTable(STANDARD);
constexpr Table URL_SAFE_TABLE = MakeTable(URL_SAFE);

std::string EncodeWith(std::span<const std::uint8_t> data, std::string_view alphabet) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t g = std::uint32_t{data[i]} << 16 | std::uint32_t{data[i + 1]} << 8 | data[i + 2];
        out += alphabet[g >> 18 & 63];
        out += alphabet[g >> 12 & 63];
        out += alphabet[g >> 6 & 63];
        out += alphabet[g & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        std::uint32_t g = std::uint32_t{data[i]} << 16;
        if (rest == 2) g |= std::uint32_t{data[i + 1]} << 8;
        out += alphabet[g >> 18 & 63];
        out += alphabet[g >> 12 & 63];
        out += rest == 2 ? alphabet[g >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> DecodeWith(std::string_view text, const Table& table) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t symbols = last ? 4 - padding : 4;
        std::uint32_t g = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint8_t v = 0;
            if (j < symbols) {
                v = table[static_cast<unsigned char>(text[i + j])];
                if (v == INVALID) return std::nullopt;
            }
            g = g << 6 | v;
        }
        // A padded group must not carry bits beyond its bytes, or two texts would give one result.
        const std::size_t bytes = symbols - 1;
        if (bytes < 3 && (g & ((1u << (8 * (3 - bytes))) - 1)) != 0) return std::nullopt;
        for (std::size_t b = 0; b < bytes; ++b) out.push_back(static_cast<std::uint8_t>(g >> (16 - 8 * b)));
    }
    return out;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> data) { return EncodeWith(data, STANDARD); }

std::string Base64::Encode(std::string_view data) { return EncodeWith(AsBytes(data), STANDARD); }

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    return DecodeWith(text, STANDARD_TABLE);
}

std::string Base64::EncodeUrlSafe(std::span<const std::uint8_t> data) { return EncodeWith(data, URL_SAFE); }

std::optional<std::vector<std::uint8_t>> Base64::DecodeUrlSafe(std::string_view text) {
    return DecodeWith(text, URL_SAFE_TABLE);
}

std::string Base64::ToUrlSafe(std::string_view base64) {
    std::string out(base64);
    for (char& c : out) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return out;
}

}  // namespace engine::crypto
