// Visual effects from the shared spawn pool "Effect", battle objects from the pool "Entity", and the
// user-interface materials the start-up preloads.
#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "game/battle/AttackEffects.hpp"

namespace game {

class EffectFactory {
public:
    // Loads "UI-Grayscale", "UI-Addtive" and "UI-LinearDodge" from content, one after the other;
    // a failed load fails the task.
    static engine::Task<void> PreloadAsync();
    static void Reset();

    static constexpr const char* POOL_NAME = "Effect";
    // None for an empty name or one the pool cannot spawn. Without a rotation the template's is used;
    // with `autoDespawnDelay` above 0 the effect goes back to the pool after that many seconds.
    static engine::Transform* Spawn(const std::string& name, engine::Vector3 position,
                                    std::optional<engine::Quaternion> rotation, float autoDespawnDelay,
                                    engine::Transform* parent);
    static engine::Transform* Spawn(const std::string& name, engine::Vector3 position, float autoDespawnDelay,
                                    engine::Transform* parent) {
        return Spawn(name, position, std::nullopt, autoDespawnDelay, parent);
    }
    static void Despawn(engine::Transform* instance, float delay = 0);
    // The pool "Effect", looked up again once the stored one is gone.
    static engine::SpawnPool* Pool();

    // Material names; empty (the default material) until preloaded.
    static std::string UIGrayscale;
    static std::string UIAddtive;
    static std::string UILinearDodge;
};

// Battle objects: unit shells ("BattleUnit"), reward drops ("BattleRewardEntity"), bullets ("Bullet").
class EntityFactory {
public:
    static constexpr const char* POOL_NAME = "Entity";
    static engine::Transform* Spawn(const std::string& name, engine::Transform* parent);
    // None for an empty name or one the pool cannot spawn; no automatic despawn.
    static engine::Transform* Spawn(const std::string& name, engine::Vector3 position,
                                    std::optional<engine::Quaternion> rotation, engine::Transform* parent);
    static void Despawn(engine::Transform* instance, float delay = 0);
    static engine::SpawnPool* Pool();
};

}  // namespace game
