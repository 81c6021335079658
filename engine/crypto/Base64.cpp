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

// Writes into a buffer sized once; a group of three bytes becomes four characters in one store each.
std::string EncodeWith(std::span<const std::uint8_t> data, std::string_view alphabet) {
    std::string out((data.size() + 2) / 3 * 4, '\0');
    char* o = out.data();
    const char* a = alphabet.data();
    const std::uint8_t* p = data.data();
    const std::uint8_t* const whole = p + data.size() / 3 * 3;
    for (; p != whole; p += 3, o += 4) {
        const std::uint32_t g = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        o[0] = a[g >> 18];
        o[1] = a[g >> 12 & 63];
        o[2] = a[g >> 6 & 63];
        o[3] = a[g & 63];
    }
    const std::size_t rest = data.size() % 3;
    if (rest > 0) {
        std::uint32_t g = std::uint32_t{p[0]} << 16;
        if (rest == 2) g |= std::uint32_t{p[1]} << 8;
        o[0] = a[g >> 18];
        o[1] = a[g >> 12 & 63];
        o[2] = rest == 2 ? a[g >> 6 & 63] : '=';
        o[3] = '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> DecodeWith(std::string_view text, const Table& table) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> out(text.size() / 4 * 3 - padding);
    std::uint8_t* o = out.data();
    const auto* c = reinterpret_cast<const unsigned char*>(text.data());
    // Whole groups: an invalid symbol sets the high bit of its table entry, checked once per group.
    const std::size_t wholeGroups = text.size() / 4 - (padding > 0 ? 1 : 0);
    for (std::size_t i = 0; i < wholeGroups; ++i, c += 4, o += 3) {
        const std::uint32_t v0 = table[c[0]], v1 = table[c[1]], v2 = table[c[2]], v3 = table[c[3]];
        if ((v0 | v1 | v2 | v3) & 0x80) return std::nullopt;
        const std::uint32_t g = v0 << 18 | v1 << 12 | v2 << 6 | v3;
        o[0] = static_cast<std::uint8_t>(g >> 16);
        o[1] = static_cast<std::uint8_t>(g >> 8);
        o[2] = static_cast<std::uint8_t>(g);
    }
    if (padding > 0) {
        const std::size_t symbols = 4 - padding;
        std::uint32_t g = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint32_t v = 0;
            if (j < symbols) {
                v = table[c[j]];
                if (v == INVALID) return std::nullopt;
            }
            g = g << 6 | v;
        }
        // A padded group must not carry bits beyond its bytes, or two texts would give one result.
        const std::size_t bytes = symbols - 1;
        if ((g & ((1u << (8 * (3 - bytes))) - 1)) != 0) return std::nullopt;
        for (std::size_t b = 0; b < bytes; ++b) o[b] = static_cast<std::uint8_t>(g >> (16 - 8 * b));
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
