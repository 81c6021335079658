// The monster factory: monster configurations by id, the spawn table by floor, and monster figures.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/async/Task.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"

namespace engine {
class Transform;
}

namespace game {

class SimpleSkeletonAnimator;

class MonsterFactory {
public:
    // Floors past the table repeat its rows from this one on, in cycles of WRAP_CYCLE rows.
    static constexpr int WRAP_FIRST_ROW = 200;
    static constexpr int WRAP_CYCLE = 2000;
    // The least rows a spawn table needs so that every floor resolves to a row.
    static constexpr int MIN_SPAWN_ROWS = WRAP_FIRST_ROW + WRAP_CYCLE;

    static bool isLoaded();
    // Loads the spawn table, then the monster table; finishes at once when already loaded. An unreadable
    // table, or a spawn table of fewer than MIN_SPAWN_ROWS rows (logged), fails the task and keeps nothing.
    static engine::Task<void> PreloadAsync();
    // Null for an id without a row.
    static std::shared_ptr<MonsterConfig> FindMonsterConfig(int monsterID);
    // The row of a floor (floor 1 is row 0, floors below 1 too); null, logged, before the preload.
    static std::shared_ptr<MonsterSpawnConfig> FindMonsterSpawnConfig(int floor);
    // The row index of a floor in a table of `rowCount` rows; -1 when the table is too short for it.
    static int SpawnRowIndex(int floor, int rowCount);
    // Instantiates the figure at the row's resPath under `parent` and names it after the path; null
    // for no row, a failed instantiation or a figure without an animator.
    static engine::Task<SimpleSkeletonAnimator*> Spawn(std::shared_ptr<MonsterConfig> config,
                                                       engine::Transform* parent);
    static engine::Task<SimpleSkeletonAnimator*> Spawn(int monsterId, engine::Transform* parent);
    // Releases the figure, which destroys it; null is ignored.
    static void Despawn(SimpleSkeletonAnimator* animator);
};

}  // namespace game
