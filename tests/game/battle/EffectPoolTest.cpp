/*
 * Spawns effects and units from their pools, sends them back and spawns them again, checking which
 * state belongs to one use and which to the instance. Most tests register or pick a template,
 * spawn through the factory or a battle executer, move game time on with RunFor and read the
 * components back. An effect spawned through the executer takes its speed and sound from the
 * battle, while one spawned straight from the factory keeps its own speed. Sound checks read a
 * shared list, so it is cleared before the spawn under test.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/media/Audio.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/view/BattleEffect.hpp"
#include "game/battle/view/MultiAttackFX.hpp"
#include "engine/async/Waits.hpp"
#include "engine/reactive/Reactive.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleExecuter;
using game::EffectFactory;

namespace {

// Counts once a second of game time has passed, unless its owner's use ended first.
engine::Task<void> CountLaterAsync(const engine::Object& owner, int* count) {
    // The body does not read owner. The pool test below relies on this wait being canceled when
    // that object goes back, so that the increment is not reached.
    co_await engine::DelayScaledAsync(1);
    ++*count;
}

class EffectPoolTest : public testsupport::BattleSandbox {
protected:
    // A template turned by 90 degrees with a particle system, so rotation and speed can be read.
    void AddTurnedTemplate() {
        EffectFactory::Pool()->AddTemplate("TurnedFX", [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::CreateUI("TurnedFX", parent);
            go->GetTransform()->SetLocalEulerAngles({0, 0, 90});
            go->AddComponent<engine::ParticleSystem>();
            go->AddComponent<game::BattleEffect>()->soundName = "Turned";
            return go;
        });
    }
};

TEST_F(EffectPoolTest, SpawnUsesTemplateRotationNotParents) {
    AddTurnedTemplate();
    auto* parent = engine::GameObject::CreateUI("Parent", canvas)->GetTransform();
    // The parent's 45 degrees would show up as 90 + 45 = 135 if the template's rotation were
    // applied relative to it. The checks read world rotation and position.
    parent->SetLocalEulerAngles({0, 0, 45});
    engine::Transform* fx = EffectFactory::Spawn("TurnedFX", {10, 20, 0}, 0, parent);
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->Rotation().EulerAngles().z, 90, 0.01);
    EXPECT_NEAR(fx->Position().x, 10, 0.001);
    engine::Transform* given = EffectFactory::Spawn("TurnedFX", {}, engine::Quaternion::Euler({0, 0, 30}), 0, parent);
    // A rotation passed in replaces the template's 90 degrees and also ignores the parent's 45.
    EXPECT_NEAR(given->Rotation().EulerAngles().z, 30, 0.01);
}

TEST_F(EffectPoolTest, DespawnsOnTimeAndZeroKeepsAlive) {
    engine::Transform* kept = EffectFactory::Spawn("HitFX01", {}, 0, canvas->GetTransform());
    engine::Transform* timed = EffectFactory::Spawn("HitFX01", {}, 0.5f, canvas->GetTransform());
    // 0.45 s is just short of the 0.5 s lifetime, and the next 0.1 s takes the clock to about 0.55
    // s. The two checks therefore bracket the moment of return.
    RunFor(0.45);
    EXPECT_TRUE(timed->GetGameObject()->ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(timed->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(kept->GetGameObject()->ActiveSelf());
    // One idle instance means that the timed effect went back and the one with lifetime 0 did not.
    EXPECT_EQ(EffectFactory::Pool()->IdleCount("HitFX01"), 1);
    // The returned instance is reused rather than a new one made.
    EXPECT_EQ(EffectFactory::Spawn("HitFX01", {}, 0, canvas->GetTransform()), timed);
    // Three Spawn calls leave two entries, because the third call was served by the recycled
    // instance.
    EXPECT_EQ(spawnedEffects.size(), 2u);
}

TEST_F(EffectPoolTest, WhatIsBoundToAPooledUnitOrEffectEndsWhenItGoesBack) {
    BattleExecuter* executer = Executer();
    game::BattleUnit* unit = SpawnUnit(executer, game::UnitForce::Blue, 0);
    engine::Transform* fx = EffectFactory::Spawn("HitFX01", {}, 0, canvas->GetTransform());
    int ran = 0, heard = 0;
    engine::Task<void> unitTask = CountLaterAsync(*unit, &ran);
    engine::Task<void> fxTask = CountLaterAsync(*fx->GetGameObject(), &ran);
    engine::Subject<int> hits;
    hits.Subscribe([&](const int&) { ++heard; }).AddTo(unit);
    const engine::Ref<game::BattleUnit> handle(unit);

    game::EntityFactory::Despawn(unit->GetTransform());
    EffectFactory::Despawn(fx);
    ASSERT_EQ(SpawnUnit(executer, game::UnitForce::Blue, 0), unit);  // the same shell, rented again
    ASSERT_EQ(EffectFactory::Spawn("HitFX01", {}, 0, canvas->GetTransform()), fx);
    // Both shells are in use again before the signal and the clock move on. A binding that merely
    // asked whether its owner is alive or active would still fire here, so it has to end with the
    // use and not with the object.
    hits.OnNext(1);
    RunFor(1.5);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(heard, 0);
    // A count of zero could also mean that the tasks are still waiting, so their cancellation is
    // checked separately.
    EXPECT_TRUE(unitTask.IsCanceled());
    EXPECT_TRUE(fxTask.IsCanceled());
    EXPECT_EQ(handle.Get(), unit) << "a handle still finds the pooled unit";

    // What is bound in the new use runs.
    engine::Task<void> again = CountLaterAsync(*unit, &ran);
    RunFor(1.5);
    // The count reaches 1 from the new task alone; the two canceled ones add nothing even after
    // another 1.5 s.
    EXPECT_EQ(ran, 1);
}

TEST_F(EffectPoolTest, UnknownOrEmptyNamesGiveNone) {
    EXPECT_EQ(EffectFactory::Spawn("", {}, 0, canvas->GetTransform()), nullptr);
    EXPECT_EQ(EffectFactory::Spawn("NoSuchFX", {}, 0, canvas->GetTransform()), nullptr);
    // There is no result to compare: the test is that a null transform is accepted and the call
    // returns.
    EffectFactory::Despawn(nullptr, 0);
    EXPECT_EQ(game::EntityFactory::Spawn("", {}, std::nullopt, canvas->GetTransform()), nullptr);
}

TEST_F(EffectPoolTest, BattleEffectTakesSpeedAtSpawnAndIsSilentWhileHidden) {
    AddTurnedTemplate();
    BattleExecuter* executer = Executer();
    executer->SetVisible(true);
    // Set before the spawn, because the effect reads the speed at that moment and does not follow
    // later changes.
    executer->battleSpeed.SetValue(2);
    engine::Audio::ClearRecentSounds();
    engine::Transform* fx = executer->SpawnEffect("TurnedFX", {}, 0);
    auto* particles = fx->GetGameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->SimulationSpeed(), 2.2f);
    ASSERT_EQ(engine::Audio::RecentSounds().size(), 1u);
    EXPECT_EQ(engine::Audio::RecentSounds()[0].name, "Turned");
    executer->battleSpeed.SetValue(3);
    EXPECT_FLOAT_EQ(particles->SimulationSpeed(), 2.2f);  // taken once, at spawn

    executer->SetVisible(false);
    // Drops the "Turned" entry of the visible spawn, which would otherwise make the emptiness
    // check fail.
    engine::Audio::ClearRecentSounds();
    engine::Transform* hidden = executer->SpawnEffect("TurnedFX", {}, 0);
    EXPECT_TRUE(engine::Audio::RecentSounds().empty());
    // While hidden, the effect runs at the executer's timeScale instead of a speed derived from
    // battleSpeed, which is still 3 here.
    EXPECT_FLOAT_EQ(hidden->GetGameObject()->GetComponent<engine::ParticleSystem>()->SimulationSpeed(),
                    executer->timeScale);
}

TEST_F(EffectPoolTest, OutsideABattlePlaysSoundAndKeepsSpeed) {
    AddTurnedTemplate();
    engine::Audio::ClearRecentSounds();
    engine::Transform* fx = EffectFactory::Spawn("TurnedFX", {}, 0, canvas->GetTransform());
    EXPECT_EQ(engine::Audio::RecentSounds().size(), 1u);
    // No executer is involved, so nothing rescales the particle system and its speed stays at 1.
    EXPECT_FLOAT_EQ(fx->GetGameObject()->GetComponent<engine::ParticleSystem>()->SimulationSpeed(), 1);
}

TEST(AttackEffectsTable, CommonSets) {
    EXPECT_EQ(game::AttackEffects::commonAttack.use, "");
    EXPECT_EQ(game::AttackEffects::commonAttack.hit, "HitFX01");
    EXPECT_EQ(game::AttackEffects::commonShoot.use, "MuzzleFX01");
    EXPECT_EQ(game::AttackEffects::commonShoot.bullet, "BulletFX01");
    EXPECT_EQ(game::AttackEffects::commonShoot.criHit, "BulletHitFX01");
}

// Each spawn of a multi-hit effect gives all its particles one of the template's velocities.
TEST_F(EffectPoolTest, MultiHitEffectsTakeOneOfTheirVelocitiesAtEachSpawn) {
    const std::vector<engine::Vector3> presets = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    EffectFactory::Pool()->AddTemplate("MultiFX", [&](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::CreateUI("MultiFX", parent);
        go->SetActive(false);  // set up like a template asset, before it is first enabled
        auto* fx = go->AddComponent<game::MultiAttackFX>();
        fx->m_VelocityPresets = presets;
        for (const char* name : {"A", "B"})
            fx->m_ModifiedParticles.emplace_back(
                engine::GameObject::CreateUI(name, go)->AddComponent<engine::ParticleSystem>());
        return go;
    });
    std::set<float> seen;
    // If the presets are drawn evenly at random, the chance that thirty spawns miss one of the
    // three is about 3 x (2/3)^30, or 1 in 60000.
    for (int i = 0; i < 30; ++i) {
        engine::Transform* spawned = EffectFactory::Spawn("MultiFX", {}, 0, canvas->GetTransform());
        auto* fx = spawned->GetGameObject()->GetComponent<game::MultiAttackFX>();
        const engine::Vector3 a = fx->m_ModifiedParticles[0]->Velocity();
        const engine::Vector3 b = fx->m_ModifiedParticles[1]->Velocity();
        // Exact float comparison is fine here, as the velocities are expected to be preset values
        // taken over without arithmetic.
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "one velocity for every particle system";
        EXPECT_NE(std::find_if(presets.begin(), presets.end(),
                               [&](const engine::Vector3& p) { return p.x == a.x && p.y == a.y && p.z == a.z; }),
                  presets.end());
        // Packs a velocity into one number so that a set can count distinct ones: the presets give
        // 1, 20 and 300.
        seen.insert(a.x + 10 * a.y + 100 * a.z);
        // Returning the effect on each pass lets the next Spawn reuse it, so the velocity has to
        // be chosen per spawn and not once when the instance is built.
        EffectFactory::Despawn(spawned, 0);
    }
    EXPECT_EQ(seen.size(), 3u) << "thirty spawns use every preset";
}

}  // namespace
