// Every benchmark program says how it and its peers were built, in the context lines of its report.
#include <benchmark/benchmark.h>

namespace {

const bool s_Registered = [] {
    benchmark::AddCustomContext("build flags", GAME_BENCH_FLAGS);
#ifdef NDEBUG
    benchmark::AddCustomContext("assertions", "off (ours and the peers)");
#else
    benchmark::AddCustomContext("assertions", "ON: not a release build; use the bench preset for figures");
#endif
    return true;
}();

}  // namespace
