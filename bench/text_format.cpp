// Cost of the formats the screens write every frame: composite items, custom and standard
// numeric formats, and the shortest text of a float; snprintf and std::to_chars beside them.
#include <charconv>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/text/Format.hpp"
#include "engine/text/Utf.hpp"

using namespace engine::text;

static void BM_CompositeIntegers(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(Format("{0:00}:{1:00}:{2:00}", i % 24, i % 60, i % 59));
    }
}
BENCHMARK(BM_CompositeIntegers);

// The same text through snprintf into a new string, as a caller of Format receives one.
static void BM_CompositeIntegersSnprintf(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        ++i;
        char buffer[32];
        const int n = std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", i % 24, i % 60, i % 59);
        benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(n)));
    }
}
BENCHMARK(BM_CompositeIntegersSnprintf);

static void BM_CustomDouble(benchmark::State& state) {
    double v = 0.9765625;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToString(v, "0.##"));
        v += 0.001;
    }
}
BENCHMARK(BM_CustomDouble);

static void BM_StandardN1Float(benchmark::State& state) {
    float v = 12.34f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToString(v, "N1"));
        v += 0.01f;
    }
}
BENCHMARK(BM_StandardN1Float);

static void BM_PercentSections(benchmark::State& state) {
    int i = -50;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(Format("{0:+0;-0}%", i % 100));
    }
}
BENCHMARK(BM_PercentSections);

// Finite values only: the walk starts again before it could overflow to infinity.
static float NextFloat(float v) { return v > 1e30f ? 0.1f : v * 1.0001f; }

static void BM_ShortestFloat(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToString(v));
        v = NextFloat(v);
    }
}
BENCHMARK(BM_ShortestFloat);

static void BM_ShortestFloatToChars(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        benchmark::DoNotOptimize(std::string(buffer, result.ptr));
        v = NextFloat(v);
    }
}
BENCHMARK(BM_ShortestFloatToChars);

static void BM_Utf16Length(benchmark::State& state) {
    const std::string name = "指挥官Commander😀";
    for (auto _ : state) benchmark::DoNotOptimize(Utf16Length(name));
}
BENCHMARK(BM_Utf16Length);
