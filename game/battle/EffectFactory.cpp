/*
 * Hands out pooled objects by name from two spawn pools and keeps three material names that a
 * preload reads from content. Both factories look their pool up on each call, and a missing pool
 * gives null or does nothing instead of failing. Spawns that take a position share one helper,
 * which fetches the instance first and places it afterwards. The material names are shared static
 * strings, and the reset hook empties them again.
 */
#include "game/battle/EffectFactory.hpp"

#include <stdexcept>

#include "engine/content/Content.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_EffectFactoryReset{"EffectFactory", &EffectFactory::Reset};
}

std::string EffectFactory::UIGrayscale;
std::string EffectFactory::UIAddtive;
std::string EffectFactory::UILinearDodge;

namespace {
// A material asset is registered as data holding the material's name.
engine::Task<std::string> LoadMaterialAsync(std::string address) {
    // `address` is a by-value parameter, so the coroutine owns its copy and can still use it in
    // the error text after the suspension.
    auto result = co_await engine::Content::LoadAssetAsync(address);
    if (!result.Succeeded()) throw std::runtime_error(result.error);
    const std::string* name = result.value->Data<std::string>();
    if (!name) throw std::runtime_error("'" + address + "' is not a material");
    co_return *name;
}
}  // namespace

engine::Task<void> EffectFactory::PreloadAsync() {
    // Each name is stored as soon as its own load ends: if the second load throws, UIGrayscale is
    // already set and the other two keep their previous values.
    UIGrayscale = co_await LoadMaterialAsync("UI-Grayscale");
    UIAddtive = co_await LoadMaterialAsync("UI-Addtive");
    UILinearDodge = co_await LoadMaterialAsync("UI-LinearDodge");
}

namespace {
engine::Transform* SpawnFrom(engine::SpawnPool* pool, const std::string& name, engine::Vector3 position,
                             std::optional<engine::Quaternion> rotation, engine::Transform* parent) {
    if (name.empty() || !pool) return nullptr;
    engine::Transform* instance = pool->Spawn(name, parent);
    if (!instance) return nullptr;
    instance->SetPosition(position);
    if (rotation) {
        instance->SetRotation(*rotation);
    } else if (engine::Transform* templ = pool->Template(name)) {
        // The instance may come back from earlier use, so without a given rotation the template's
        // is written again. If the pool has no such template, the rotation stays as the pool left
        // it.
        instance->SetRotation(templ->LocalRotation());
    }
    return instance;
}
}  // namespace

const AttackEffects AttackEffects::commonAttack{"", "", "HitFX01", "HitFX01"};
const AttackEffects AttackEffects::commonShoot{"MuzzleFX01", "BulletFX01", "BulletHitFX01", "BulletHitFX01"};

engine::SpawnPool* EffectFactory::Pool() { return engine::SpawnPool::Find(POOL_NAME); }

engine::Transform* EffectFactory::Spawn(const std::string& name, engine::Vector3 position,
                                        std::optional<engine::Quaternion> rotation, float autoDespawnDelay,
                                        engine::Transform* parent) {
    engine::SpawnPool* pool = Pool();
    engine::Transform* instance = SpawnFrom(pool, name, position, rotation, parent);
    // A non-null instance implies a non-null pool, so `pool` needs no second check. With a delay
    // of 0 or less the caller has to despawn the instance.
    if (instance && autoDespawnDelay > 0) pool->Despawn(instance, autoDespawnDelay);
    return instance;
}

void EffectFactory::Despawn(engine::Transform* instance, float delay) {
    if (!instance) return;
    if (engine::SpawnPool* pool = Pool()) pool->Despawn(instance, delay);
}

engine::SpawnPool* EntityFactory::Pool() { return engine::SpawnPool::Find(POOL_NAME); }

engine::Transform* EntityFactory::Spawn(const std::string& name, engine::Transform* parent) {
    engine::SpawnPool* pool = Pool();
    // Position and rotation stay as the pool sets them, and unlike the overload below, an empty
    // name is passed on to the pool.
    return pool ? pool->Spawn(name, parent) : nullptr;
}

engine::Transform* EntityFactory::Spawn(const std::string& name, engine::Vector3 position,
                                        std::optional<engine::Quaternion> rotation, engine::Transform* parent) {
    return SpawnFrom(Pool(), name, position, rotation, parent);
}

void EntityFactory::Despawn(engine::Transform* instance, float delay) {
    if (!instance) return;
    if (engine::SpawnPool* pool = Pool()) pool->Despawn(instance, delay);
}

// Clears the material names only; the pools and their spawned instances are not touched.
void EffectFactory::Reset() {
    UIGrayscale.clear();
    UIAddtive.clear();
    UILinearDodge.clear();
}

}  // namespace game
