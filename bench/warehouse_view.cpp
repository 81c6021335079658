// Rebuilding the warehouse view (the type's records collected, sorted, padded and handed to the
// grid, which binds only its visible cells): 3,000 weapons by one entry and 3,000 exclusive pieces by
// one exclusive entry, beside the default order of the same weapons. Run from the source folder so
// the shipped tables are found.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/content/Content.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/ui/Font.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace {

constexpr int PIECES = 3000;
constexpr int SPEED_SORT = static_cast<int>(game::EntryType::速度) + 1;
constexpr int PHYSICAL_SORT = static_cast<int>(game::EntryType::物理输出) + 1;
constexpr int EXCLUSIVE_TAB = 3;
// The entries the exclusive table rolls.
constexpr game::EntryType EXCLUSIVE_ENTRIES[] = {game::EntryType::物理输出, game::EntryType::生命值,
                                                 game::EntryType::暴击率, game::EntryType::暴击伤害};

std::shared_ptr<game::GameData> MakeState() {
    std::mt19937 rng(51);
    auto state = std::make_shared<game::GameData>();
    for (int i = 0; i < PIECES; ++i) {
        auto weapon = std::make_shared<game::WeaponData>();
        weapon->id = 100001 + 100 * static_cast<int>(rng() % 14) + static_cast<int>(rng() % 2);
        weapon->uuid = "w-" + std::to_string(i);
        weapon->rarity = 1 + static_cast<int>(rng() % 6);
        weapon->rank = 1 + static_cast<int>(rng() % 10);
        // About a third of the pieces lack the sorted entry, many share a value.
        for (int e = 0; e < 4; ++e)
            weapon->entryDict[static_cast<game::EntryType>(rng() % 19)] = static_cast<float>(rng() % 50) / 2.0f;
        state->itemDataDict[game::ItemType::武器].push_back(weapon);

        auto gear = std::make_shared<game::ExclusiveData>();
        gear->id = 600001 + static_cast<int>(rng() % 2);
        gear->uuid = "x-" + std::to_string(i);
        gear->rarity = 4 + static_cast<int>(rng() % 2);
        for (game::EntryType entry : EXCLUSIVE_ENTRIES)
            if (rng() % 3 != 0)
                for (int roll = 0; roll < 3; ++roll)
                    gear->exclusiveEntryDict[entry].push_back(static_cast<float>(rng() % 100) / 100.0f);
        state->itemDataDict[game::ItemType::专属].push_back(gear);
    }
    return state;
}

// The user-interface root, the game state and the shown warehouse, built once for every benchmark.
game::WarehousePanel* Warehouse() {
    static game::WarehousePanel* s_Panel = [] {
        engine::Engine::Reset(engine::EngineOptions{.manualClock = true});
        engine::Screen::SetResolution(1920, 1080);
        game::RegisterUIFrameworkContent();
        game::Font::Register(game::UIManager::DEFAULT_FONT_NAME);
        game::RegisterWarehousePanelContent();
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        engine::Engine::Step(1.0f / 60.0f);
        engine::Object::DontDestroyOnLoad(root->Result().value.Get());
        game::GameData::LoadCurrent(MakeState());
        engine::Task<game::WarehousePanel*> show = game::UIManager::ShowAsync<game::WarehousePanel>(false);
        for (int i = 0; i < 600 && !show.IsDone(); ++i) engine::Engine::Step(1.0f / 60.0f);
        engine::Engine::RunFor(1.0, 1.0f / 60.0f);
        return show.IsDone() ? show.Result() : nullptr;
    }();
    return s_Panel;
}

void Rebuild(benchmark::State& state, int tab, int sortType) {
    game::WarehousePanel* panel = Warehouse();
    if (!panel) {
        state.SkipWithError("the warehouse did not open");
        return;
    }
    panel->OnTabChanged(tab);
    for (auto _ : state) {
        panel->OnSortChanged(sortType);  // sets the order and rebuilds the view
        benchmark::DoNotOptimize(panel->currentDisplayItemDatas().data());
    }
    state.SetItemsProcessed(state.iterations() * PIECES);
}

void BM_WeaponsDefaultOrder(benchmark::State& state) { Rebuild(state, 0, 0); }
void BM_WeaponsBySpeed(benchmark::State& state) { Rebuild(state, 0, SPEED_SORT); }
void BM_ExclusiveByPhysicalOutput(benchmark::State& state) { Rebuild(state, EXCLUSIVE_TAB, PHYSICAL_SORT); }

}  // namespace

BENCHMARK(BM_WeaponsDefaultOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponsBySpeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExclusiveByPhysicalOutput)->Unit(benchmark::kMillisecond);
