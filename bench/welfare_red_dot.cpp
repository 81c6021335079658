// The welfare red dot as the main view asks for it on every refresh (WelfarePanel::CheckRedDot):
// fourteen days of commander missions of the shipped table, none reached nor received, so every day
// is walked, and a record whose point reward is due, which stops at the first test. Run from the
// source folder so the shipped tables are found.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/shop/WelfarePanel.hpp"

namespace {

std::shared_ptr<game::GameData> WelfareBenchState(int points) {
    auto state = std::make_shared<game::GameData>();
    state->createTime = engine::Clock::UtcNow() - std::chrono::hours(24 * 13);  // every day open
    state->CMAData.point = points;
    state->CMAData.progressDict[1] = 0;
    state->flags.dailyWelfareReceived = true;  // the daily claim used: the walk reaches the missions
    return state;
}

void BM_WelfareRedDotAllDays(benchmark::State& st) {
    game::GameData::LoadCurrent(WelfareBenchState(0));
    st.counters["missions"] = static_cast<double>(game::WelfarePageMission::commanderMissionConfigs().size());
    st.counters["days"] = static_cast<double>(game::WelfarePageMission::dailyConfig().size());
    if (game::WelfarePanel::CheckRedDot()) st.SkipWithError("a dot is due: the walk would stop early");
    for (auto _ : st) benchmark::DoNotOptimize(game::WelfarePanel::CheckRedDot());
}
BENCHMARK(BM_WelfareRedDotAllDays);

void BM_WelfareRedDotPointRewardDue(benchmark::State& st) {
    game::GameData::LoadCurrent(WelfareBenchState(10));
    for (auto _ : st) benchmark::DoNotOptimize(game::WelfarePanel::CheckRedDot());
}
BENCHMARK(BM_WelfareRedDotPointRewardDue);

}  // namespace
