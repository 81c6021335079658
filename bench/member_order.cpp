// The member page's sorted list rebuilt from a roster of 500 members of every shipped character row
// (six of them in the main team): team, rarity and combat power computed once per member, then the
// sort, in rosters per wall second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/MemberPanel.hpp"

namespace {
constexpr int MEMBER_COUNT = 500;
constexpr int TEAM_SIZE = 6;

std::shared_ptr<game::GameData> MakeState() {
    const auto& rows = game::CharacterFactory::characterConfigs();
    if (rows.empty()) return nullptr;
    auto state = std::make_shared<game::GameData>();
    for (int i = 0; i < MEMBER_COUNT; ++i) {
        auto m = std::make_shared<game::CharacterData>(rows[static_cast<std::size_t>(i) % rows.size()]);
        m->uuid = "m" + std::to_string(i);
        m->level = 1 + i * 7 % 200;
        m->rarity = 1 + i % 12;
        state->characterDatas.push_back(m);
    }
    for (int i = 0; i < TEAM_SIZE; ++i)
        state->battleTeamDict[game::BattleFieldType::主战场][static_cast<std::size_t>(i)] = "m" + std::to_string(i * 41);
    return state;
}

void BM_MemberOrderRebuild(benchmark::State& state) {
    std::shared_ptr<game::GameData> data = MakeState();
    if (!data) {
        state.SkipWithError("no shipped character table found; run from the source folder");
        return;
    }
    game::GameData::current = data;
    game::DataBridge::Init(data);
    for (auto _ : state) {
        game::MemberPanel::List sorted = game::MemberPanel::SortedMembers(data->characterDatas);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["rosters/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemberOrderRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
