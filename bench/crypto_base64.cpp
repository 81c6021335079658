// Base64 encode and decode, ours beside OpenSSL's block coder on the same bytes. Both sides
// allocate their output each time, as a caller receiving a new string would.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include "bench/Payload.hpp"

#include "engine/crypto/Base64.hpp"

namespace {

using bench::Payload;

using engine::crypto::Base64;

void BM_Base64Encode(benchmark::State& state) {
    const auto data = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Base64::Encode(data));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Base64EncodeOpenSsl(benchmark::State& state) {
    const auto data = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string out((data.size() + 2) / 3 * 4 + 1, '\0');
        const int n =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
        out.resize(static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Base64Decode(benchmark::State& state) {
    const auto text = Base64::Encode(Payload(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Base64::Decode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Base64DecodeOpenSsl(benchmark::State& state) {
    const auto text = Base64::Encode(Payload(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        std::vector<std::uint8_t> out(text.size() / 4 * 3);
        const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_Base64Encode)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Base64EncodeOpenSsl)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Base64Decode)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Base64DecodeOpenSsl)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace
