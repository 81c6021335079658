// XXTEA throughput over envelope- and table-sized buffers, ours beside the published reference
// algorithm (corrected block TEA) run on the same bytes with the same length word and allocations.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Payload.hpp"

#include "engine/crypto/Bytes.hpp"
#include "engine/crypto/Xxtea.hpp"

namespace {

using bench::Payload;

using engine::crypto::Xxtea;

const auto KEY = engine::crypto::AsBytes("0123456789abcdef");

// The published reference: n words in place, positive n encrypts, negative decrypts.
void ReferenceBlockTea(std::uint32_t* v, int n, const std::uint32_t key[4]) {
    constexpr std::uint32_t DELTA = 0x9e3779b9;
    std::uint32_t y, z, sum;
    unsigned p, rounds, e;
    auto mx = [&] { return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)); };
    if (n > 1) {
        rounds = 6 + 52 / static_cast<unsigned>(n);
        sum = 0;
        z = v[n - 1];
        do {
            sum += DELTA;
            e = (sum >> 2) & 3;
            for (p = 0; p < static_cast<unsigned>(n - 1); p++) {
                y = v[p + 1];
                z = v[p] += mx();
            }
            y = v[0];
            z = v[n - 1] += mx();
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / static_cast<unsigned>(n);
        sum = rounds * DELTA;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            for (p = static_cast<unsigned>(n - 1); p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= mx();
            }
            z = v[n - 1];
            y = v[0] -= mx();
            sum -= DELTA;
        } while (--rounds);
    }
}

std::vector<std::uint8_t> ReferenceEncrypt(const std::vector<std::uint8_t>& data, const std::uint32_t key[4]) {
    const std::size_t words = (data.size() + 3) / 4;
    std::vector<std::uint32_t> v(words + 1);
    std::memcpy(v.data(), data.data(), data.size());
    v[words] = static_cast<std::uint32_t>(data.size());
    ReferenceBlockTea(v.data(), static_cast<int>(v.size()), key);
    std::vector<std::uint8_t> out(v.size() * 4);
    std::memcpy(out.data(), v.data(), out.size());
    return out;
}

std::vector<std::uint8_t> ReferenceDecrypt(const std::vector<std::uint8_t>& cipher, const std::uint32_t key[4]) {
    std::vector<std::uint32_t> v(cipher.size() / 4);
    std::memcpy(v.data(), cipher.data(), cipher.size());
    ReferenceBlockTea(v.data(), -static_cast<int>(v.size()), key);
    std::vector<std::uint8_t> out(v.back());
    std::memcpy(out.data(), v.data(), out.size());
    return out;
}

std::array<std::uint32_t, 4> ReferenceKey() {
    std::array<std::uint32_t, 4> k{};
    std::memcpy(k.data(), KEY.data(), 16);
    return k;
}

void BM_XxteaEncrypt(benchmark::State& state) {
    const auto data = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Xxtea::Encrypt(data, KEY));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_XxteaDecrypt(benchmark::State& state) {
    const auto cipher = Xxtea::Encrypt(Payload(static_cast<std::size_t>(state.range(0))), KEY);
    for (auto _ : state) benchmark::DoNotOptimize(Xxtea::Decrypt(cipher, KEY));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_XxteaEncryptReference(benchmark::State& state) {
    const auto data = Payload(static_cast<std::size_t>(state.range(0)));
    const auto key = ReferenceKey();
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceEncrypt(data, key.data()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_XxteaDecryptReference(benchmark::State& state) {
    const auto cipher = Xxtea::Encrypt(Payload(static_cast<std::size_t>(state.range(0))), KEY);
    const auto key = ReferenceKey();
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceDecrypt(cipher, key.data()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_XxteaEncrypt)->Arg(64)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_XxteaEncryptReference)->Arg(64)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_XxteaDecrypt)->Arg(64)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_XxteaDecryptReference)->Arg(64)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace
