// XXTEA throughput over envelope- and table-sized buffers.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/crypto/Bytes.hpp"
#include "engine/crypto/Xxtea.hpp"

namespace {

using engine::crypto::Xxtea;

std::vector<std::uint8_t> Payload(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return data;
}

const auto KEY = engine::crypto::AsBytes("0123456789abcdef");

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

BENCHMARK(BM_XxteaEncrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_XxteaDecrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace
