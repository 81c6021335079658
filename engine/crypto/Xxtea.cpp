/*
 * Encrypts and decrypts byte buffers with XXTEA over 32-bit words. Encrypt packs the bytes into
 * words, adds the length word, mixes the whole array in place and writes it out; Decrypt undoes
 * these steps and uses the recovered length to reject bad input and cut off the padding. The two
 * word loops must mirror each other exactly, or nothing decrypts.
 */
#include "engine/crypto/Xxtea.hpp"

#include "engine/crypto/Bytes.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace engine::crypto {

namespace {

using Key = std::array<std::uint32_t, 4>;

constexpr std::uint32_t DELTA = 0x9e3779b9u;

[[maybe_unused]] std::uint32_t LoadWord(const std::uint8_t* p, std::size_t available) {
    std::uint32_t w = 0;
    // The first byte lands in the lowest bits: bytes 01 02 with two available give 0x0201, the
    // missing ones counting as zero.
    for (std::size_t i = 0; i < 4 && i < available; ++i) w |= std::uint32_t{p[i]} << (8 * i);
    return w;
}

[[maybe_unused]] void StoreWord(std::uint32_t w, std::uint8_t* p) {
    for (std::size_t i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(w >> (8 * i));
}

// Whole words straight from the bytes on a little-endian machine; the byte loop elsewhere.
void LoadWords(const std::uint8_t* p, std::size_t size, std::uint32_t* words) {
    if constexpr (std::endian::native == std::endian::little) {
        // A size that is not a multiple of four leaves the last word's upper bytes as they were,
        // so the caller passes zeroed words.
        if (size > 0) std::memcpy(words, p, size);
    } else {
        for (std::size_t i = 0; 4 * i < size; ++i) words[i] = LoadWord(p + 4 * i, size - 4 * i);
    }
}

void StoreWords(const std::uint32_t* words, std::size_t count, std::uint8_t* p) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) std::memcpy(p, words, 4 * count);
    } else {
        for (std::size_t i = 0; i < count; ++i) StoreWord(words[i], p + 4 * i);
    }
}

Key MakeKey(std::span<const std::uint8_t> key) {
    std::array<std::uint8_t, Xxtea::KEY_SIZE> bytes{};
    std::copy_n(key.begin(), std::min(key.size(), bytes.size()), bytes.begin());
    Key k;
    LoadWords(bytes.data(), bytes.size(), k.data());
    return k;
}

std::uint32_t Mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e, const Key& k) {
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// The published algorithm needs two words; a single word is left as it is.
void EncryptWords(std::uint32_t* v, const std::size_t n, const Key k) {
    if (n < 2) return;
    // Short arrays get more rounds: 2 words give 6 + 26 = 32, 10 words give 6 + 5 = 11, and above
    // 52 words the division yields 0, leaving 6.
    std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += DELTA;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        // Each word is mixed with its already changed left neighbour (z) and its still unchanged
        // right one (y). Decryption therefore walks from the last word down, to meet the same
        // neighbours.
        for (; p < n - 1; ++p) {
            const std::uint32_t y = v[p + 1];
            z = v[p] += Mx(sum, y, z, p, e, k);
        }
        z = v[n - 1] += Mx(sum, v[0], z, p, e, k);
    }
}

void DecryptWords(std::uint32_t* v, const std::size_t n, const Key k) {
    if (n < 2) return;
    const std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
    // The product wraps modulo 2^32 to the sum encryption ended on. DELTA is odd and there are at
    // most 32 rounds, so stepping back by DELTA reaches zero only after the last one.
    std::uint32_t sum = rounds * DELTA;
    std::uint32_t y = v[0];
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            const std::uint32_t z = v[p - 1];
            y = v[p] -= Mx(sum, y, z, p, e, k);
        }
        y = v[0] -= Mx(sum, y, v[n - 1], p, e, k);
        sum -= DELTA;
    }
}

}  // namespace

std::vector<std::uint8_t> Xxtea::Encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key) {
    // Five bytes take (5 + 3) / 4 = 2 data words, so with the length word the output is 12 bytes.
    const std::size_t dataWords = (data.size() + 3) / 4;
    std::vector<std::uint32_t> v(dataWords + 1);
    LoadWords(data.data(), data.size(), v.data());
    v[dataWords] = static_cast<std::uint32_t>(data.size());
    EncryptWords(v.data(), v.size(), MakeKey(key));

    std::vector<std::uint8_t> out(v.size() * 4);
    StoreWords(v.data(), v.size(), out.data());
    return out;
}

std::optional<std::vector<std::uint8_t>> Xxtea::Decrypt(std::span<const std::uint8_t> data,
                                                        std::span<const std::uint8_t> key) {
    if (data.empty() || data.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint32_t> v(data.size() / 4);
    LoadWords(data.data(), data.size(), v.data());
    DecryptWords(v.data(), v.size(), MakeKey(key));

    // Zero padding fills only the last data word, so the length lies within its last four bytes.
    const std::size_t padded = data.size() - 4;
    const std::uint32_t length = v.back();
    // With 8 padded bytes only lengths 5 to 8 pass: 9 would overrun the data, and 4 would have
    // needed one word less.
    if (length > padded || std::size_t{length} + 3 < padded) return std::nullopt;

    std::vector<std::uint8_t> out(length);
    if constexpr (std::endian::native == std::endian::little) {
        if (length > 0) std::memcpy(out.data(), v.data(), length);
    } else {
        std::vector<std::uint8_t> all(padded);
        StoreWords(v.data(), v.size() - 1, all.data());
        std::copy_n(all.begin(), length, out.begin());
    }
    return out;
}

std::string Xxtea::EncryptString(std::string_view plain, std::string_view key) {
    return ToString(Encrypt(AsBytes(plain), AsBytes(key)));
}

std::optional<std::string> Xxtea::DecryptString(std::string_view encrypted, std::string_view key) {
    auto bytes = Decrypt(AsBytes(encrypted), AsBytes(key));
    if (!bytes) return std::nullopt;
    return ToString(*bytes);
}

}  // namespace engine::crypto
