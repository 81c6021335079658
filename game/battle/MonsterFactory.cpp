/*
 * Keeps the monster rows by id and the spawn rows by floor in one process-wide state, and creates
 * and releases monster figures through content. The preload fills both tables and sets the loaded
 * flag last; the lookups read whatever the state holds when they are called. Spawning by id
 * resolves the row first and then follows the same path as spawning by row. A figure that was
 * handed out goes back through the despawn, which releases its content instance.
 */
#include "game/battle/MonsterFactory.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"

namespace game {

namespace {
// The monster tables kept for the process; Engine::Reset empties them.
struct MonsterFactoryFactoryState {
    void Reset() {
        isLoaded = false;
        monsterConfigDict.clear();
        monsterSpawnConfigs.clear();
    }

    // Set after both tables are stored, so true means that both lookups have their data.
    bool isLoaded = false;
    std::unordered_map<int, std::shared_ptr<MonsterConfig>> monsterConfigDict;
    ConfigList<MonsterSpawnConfig> monsterSpawnConfigs;
};

MonsterFactoryFactoryState& MonsterFactoryState() {
    // Built on the first call, so access does not depend on the order in which static objects of
    // different files are initialised.
    static MonsterFactoryFactoryState state;
    return state;
}

const engine::ResetHook s_MonsterFactoryReset{"MonsterFactory", [] { MonsterFactoryState().Reset(); }};

template <class T>
engine::Task<ConfigList<T>> LoadTableAsync() {
    ConfigLoader::Loaded<T> rows = co_await ConfigLoader::LoadAsync<T>();
    // Throwing here ends the awaiting preload before it has stored anything.
    if (!rows) throw std::runtime_error("MonsterFactory: cannot read " + ConfigLoader::GetConfigFilePath<T>());
    co_return std::move(*rows);
}
}  // namespace

bool MonsterFactory::isLoaded() { return MonsterFactoryState().isLoaded; }

engine::Task<void> MonsterFactory::PreloadAsync() {
    if (MonsterFactoryState().isLoaded) co_return;
    // Held in a local until the second table has been read as well, so a failure in either load
    // leaves the shared state as it was.
    ConfigList<MonsterSpawnConfig> spawnConfigs = co_await LoadTableAsync<MonsterSpawnConfig>();
    // The floor wrap reads rows up to MIN_SPAWN_ROWS - 1; a shorter table is refused rather than read past.
    if (spawnConfigs.size() < static_cast<std::size_t>(MIN_SPAWN_ROWS)) {
        const std::string error = "MonsterFactory: the monster spawn table has " + std::to_string(spawnConfigs.size()) +
                                  " rows, fewer than " + std::to_string(MIN_SPAWN_ROWS);
        engine::Log::Error(error);
        throw std::runtime_error(error);
    }
    ConfigList<MonsterConfig> monsterConfigs = co_await LoadTableAsync<MonsterConfig>();
    // There is no suspension from here to the end, so other coroutines on the same thread see the
    // tables and the flag change together.
    MonsterFactoryFactoryState& state = MonsterFactoryState();
    state.monsterSpawnConfigs = std::move(spawnConfigs);
    state.monsterConfigDict.clear();
    for (auto& row : monsterConfigs) state.monsterConfigDict[row->id] = row;  // a later row replaces an earlier one
    state.isLoaded = true;
}

std::shared_ptr<MonsterConfig> MonsterFactory::FindMonsterConfig(int monsterID) {
    const auto& dict = MonsterFactoryState().monsterConfigDict;
    auto it = dict.find(monsterID);
    return it == dict.end() ? nullptr : it->second;
}

int MonsterFactory::SpawnRowIndex(int floor, int rowCount) {
    // Widened to 64 bits before the subtraction, because the smallest int minus 1 would overflow.
    // Floors of 1 and below all give index 0.
    std::int64_t index = std::max<std::int64_t>(std::int64_t{floor} - 1, 0);
    // With 2200 rows, floor 2200 uses row 2199 directly, floor 2201 wraps to (2200 - 200) % 2000 +
    // 200 = 200, and floor 2350 to 349. The remainder keeps its sign, so in a table shorter than
    // 200 rows an index below 200 comes out unchanged and the next check turns it into -1.
    if (index >= rowCount) index = (index - WRAP_FIRST_ROW) % WRAP_CYCLE + WRAP_FIRST_ROW;
    return index < rowCount ? static_cast<int>(index) : -1;
}

std::shared_ptr<MonsterSpawnConfig> MonsterFactory::FindMonsterSpawnConfig(int floor) {
    const ConfigList<MonsterSpawnConfig>& rows = MonsterFactoryState().monsterSpawnConfigs;
    const int index = SpawnRowIndex(floor, static_cast<int>(rows.size()));
    if (index < 0) {
        engine::Log::Error("MonsterFactory: no spawn row for floor " + std::to_string(floor) +
                           " (the monster tables are not loaded)");
        return nullptr;
    }
    return rows[static_cast<std::size_t>(index)];
}

engine::Task<SimpleSkeletonAnimator*> MonsterFactory::Spawn(std::shared_ptr<MonsterConfig> config,
                                                            engine::Transform* parent) {
    if (!config) co_return nullptr;
    // Copied from the row, as the path is needed again after the await for the name and the error
    // texts.
    const std::string address = config->resPath;
    auto operation = engine::Content::InstantiateAsync(address, parent ? parent->GetGameObject() : nullptr, false);
    engine::ContentResult<engine::Ref<engine::GameObject>> result = co_await operation;
    engine::GameObject* instance = result.value.Get();
    if (!result.Succeeded() || !instance) {
        engine::Log::Error("MonsterFactory: cannot create the figure " + address + ": " + result.error);
        co_return nullptr;
    }
    instance->SetName(address);
    auto* animator = instance->GetComponent<SimpleSkeletonAnimator>();
    if (!animator) {
        // Nobody could despawn a figure that is not handed out.
        engine::Log::Error("MonsterFactory: the figure " + address + " has no SimpleSkeletonAnimator");
        // `animator` is null on this path, so the caller gets null and the instance has to be
        // released here.
        engine::Content::ReleaseInstance(instance);
    }
    co_return animator;
}

engine::Task<SimpleSkeletonAnimator*> MonsterFactory::Spawn(int monsterId, engine::Transform* parent) {
    // The row is looked up at the moment of the call. An unknown id passes a null row on, which
    // the other overload answers with null and without a log entry.
    return Spawn(FindMonsterConfig(monsterId), parent);
}

void MonsterFactory::Despawn(SimpleSkeletonAnimator* animator) {
    if (!animator) return;
    engine::Content::ReleaseInstance(animator->GetGameObject());
}

}  // namespace game
