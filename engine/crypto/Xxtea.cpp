#include "engine/crypto/Xxtea.hpp"

#include "engine/crypto/Bytes.hpp"

#include <array>

namespace engine::crypto {

namespace {

using Key = std::array<std::uint32_t, 4>;

constexpr std::uint32_t DELTA = 0x9e3779b9u;

std::uint32_t LoadWord(const std::uint8_t* p, std::size_t available) {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4 && i < available; ++i) w |= std::uint32_t{p[i]} << (8 * i);
    return w;
}

void StoreWord(std::uint32_t w, std::uint8_t* p) {
    for (std::size_t i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(w >> (8 * i));
}

Key MakeKey(std::span<const std::uint8_t> key) {
    std::array<std::uint8_t, Xxtea::KEY_SIZE> bytes{};
    for (std::size_t i = 0; i < bytes.size() && i < key.size(); ++i) bytes[i] = key[i];
    Key k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = LoadWord(bytes.data() + 4 * i, 4);
    return k;
}

std::uint32_t Mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e, const Key& k) {
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// The published algorithm needs two words; a single word is left as it is.
void EncryptWords(std::vector<std::uint32_t>& v, const Key& k) {
    const std::size_t n = v.size();
    if (n < 2) return;
    std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += DELTA;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            const std::uint32_t y = v[p + 1];
            z = v[p] += Mx(sum, y, z, p, e, k);
        }
        z = v[n - 1] += Mx(sum, v[0], z, p, e, k);
    }
}

void DecryptWords(std::vector<std::uint32_t>& v, const Key& k) {
    const std::size_t n = v.size();
    if (n < 2) return;
    const std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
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
    const std::size_t dataWords = (data.size() + 3) / 4;
    std::vector<std::uint32_t> v(dataWords + 1);
    for (std::size_t i = 0; i < dataWords; ++i) v[i] = LoadWord(data.data() + 4 * i, data.size() - 4 * i);
    v[dataWords] = static_cast<std::uint32_t>(data.size());
    EncryptWords(v, MakeKey(key));

    std::vector<std::uint8_t> out(v.size() * 4);
    for (std::size_t i = 0; i < v.size(); ++i) StoreWord(v[i], out.data() + 4 * i);
    return out;
}

std::optional<std::vector<std::uint8_t>> Xxtea::Decrypt(std::span<const std::uint8_t> data,
                                                        std::span<const std::uint8_t> key) {
    if (data.empty() || data.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint32_t> v(data.size() / 4);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = LoadWord(data.data() + 4 * i, 4);
    DecryptWords(v, MakeKey(key));

    // Zero padding fills only the last data word, so the length lies within its last four bytes.
    const std::size_t padded = data.size() - 4;
    const std::uint32_t length = v.back();
    if (length > padded || std::size_t{length} + 3 < padded) return std::nullopt;

    std::vector<std::uint8_t> out(padded);
    for (std::size_t i = 0; i + 1 < v.size(); ++i) StoreWord(v[i], out.data() + 4 * i);
    out.resize(length);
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
