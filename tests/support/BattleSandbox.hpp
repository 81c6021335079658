// The battle sandbox: a world with the hand-driven clock, a fixed wall clock and seed, the battle
// content registered, a canvas to hold executers, a recording effect pool, an entity pool, and
// figure stand-ins on both sides of the grid that raise "OnAttack" and "OnShoot" at known times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "tests/support/World.hpp"

namespace testsupport {

// A figure that plays "Attack" (raises "OnAttack" at ATTACK_EVENT_TIME) and "Shoot" (raises "OnShoot"
// at SHOOT_EVENT_TIME), both ANIMATION_SECONDS long, in game time divided by its time scale.
class SkeletonStandIn : public engine::Component {
public:
    static constexpr float ATTACK_EVENT_TIME = 0.3f;
    static constexpr float SHOOT_EVENT_TIME = 0.2f;
    static constexpr float ANIMATION_SECONDS = 0.6f;

    void Play(const std::string& animation, float timeScale = 1);
    const std::string& CurrentAnimation() const { return m_Current; }
    engine::Event<const std::string&> onEvent;
    engine::Event<const std::string&> onComplete;

private:
    std::string m_Current = "Idle";
    engine::Disposable m_EventTimer, m_EndTimer;
};

class BattleSandbox : public WorldTest {
protected:
    static constexpr std::int64_t WALL_CLOCK = 1767225600;  // 2026-01-01 00:00 UTC
    static constexpr std::uint64_t SEED = 20260101;

    void SetUp() override;
    void TearDown() override;

    // The executer of `field`, created (or found) and waited for on the hand-driven clock.
    game::BattleExecuter* Executer(game::BattleFieldType field = game::BattleFieldType::主战场);
    // A stand-in figure on each slot of `slots` of both sides; blue ones first.
    void PlaceTeams(game::BattleExecuter* executer, int slotsPerSide = 3);

    engine::GameObject* canvas = nullptr;
    std::vector<engine::Ref<SkeletonStandIn>> blueTeam, redTeam;
    // Every effect the "Effect" pool spawned, by name, in order.
    std::vector<std::string> spawnedEffects;
    // Names the effect pool knows.
    static const std::vector<std::string>& EffectNames();
};

}  // namespace testsupport
