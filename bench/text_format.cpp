// Cost of the formats the screens write every frame: composite items, custom and standard
// numeric formats, and the shortest text of a float.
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

static void BM_ShortestFloat(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToString(v));
        v *= 1.0001f;
    }
}
BENCHMARK(BM_ShortestFloat);

static void BM_Utf16Length(benchmark::State& state) {
    const std::string name = "指挥官Commander😀";
    for (auto _ : state) benchmark::DoNotOptimize(Utf16Length(name));
}
BENCHMARK(BM_Utf16Length);
