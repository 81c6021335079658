/*
 * Prepares the battle pools asynchronously, steps frames until that task has ended, and then
 * checks the pool behind the effect factory for every listed effect name. Two templates are then
 * spawned under a UI parent and told apart by their components: only the aim line carries a line
 * renderer.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/EffectFactory.hpp"
#include "tests/support/World.hpp"

namespace {

using ShotEffectsPoolTest = testsupport::WorldTest;

TEST_F(ShotEffectsPoolTest, TheBattlePoolsHoldTheShotAndFlightEffectsAndTheAimLineDrawsALine) {
    auto ensure = game::BattleUnitShell::EnsurePoolsAsync();
    // The 2 is the longest time to step. IsDone alone does not tell success from failure, hence
    // the separate check on the next line.
    ASSERT_TRUE(RunUntil([&] { return ensure.IsDone(); }, 2));
    ASSERT_TRUE(ensure.IsCompletedSuccessfully());
    engine::SpawnPool* pool = game::EffectFactory::Pool();
    ASSERT_NE(pool, nullptr);
    for (const char* name : {"ChargeFX01", "AimLine", "AimPoint", "SparkFX", "SniperBulletFX", "HeavyShootFX01",
                             "BulletFX02", "WeakExplosionFX", "HuntingFX", "EjectorFX", "RocketMuzzleFX",
                             "IncendiaryMissileFX", "FireFieldFX", "FireExplosionFX", "TacticsHiddenFX"})
        EXPECT_TRUE(pool->HasTemplate(name)) << name;
    auto* parent = engine::GameObject::CreateUI("Parent")->GetTransform();
    engine::Transform* line = game::EffectFactory::Spawn("AimLine", {1, 2, 0}, 0, parent);
    ASSERT_NE(line, nullptr);
    auto* renderer = line->GetGameObject()->GetComponent<engine::LineRenderer>();
    ASSERT_NE(renderer, nullptr);
    renderer->SetPositions({{1, 2, 0}, {5, 2, 0}});
    // The two points given above replace whatever positions the template came with.
    EXPECT_EQ(renderer->PositionCount(), 2);
    engine::Transform* point = game::EffectFactory::Spawn("AimPoint", {}, 0, parent);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetGameObject()->GetComponent<engine::LineRenderer>(), nullptr);
}

}  // namespace
