// The battle sandbox: a world with the hand-driven clock, a fixed wall clock and seed, the battle
// content registered, a canvas to hold executers, a recording effect pool, an entity pool, and
// figure stand-ins on both sides of the grid that raise "OnAttack" and "OnShoot" at known times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/skills/SkillType.hpp"
#include "game/data/config/Career.hpp"
#include "tests/support/World.hpp"

namespace engine {
class SkeletonData;
class SkeletonGraphic;
}  // namespace engine
namespace game {
class SimpleSkeletonAnimator;
struct CharacterData;
}  // namespace game

namespace testsupport {

// The battle screen's content and playlists, and an entity pool whose units are bare `BattleUnit`s:
// enough for a battle's screens and flow without the sandbox's figures.
void AddBareBattleContent();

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
    // A unit shell from the entity pool on a slot of a side, bound to the executer and placed on the grid.
    game::BattleUnit* SpawnUnit(game::BattleExecuter* executer, game::UnitForce force, int slot);
    // A unit ready to take turns: a configuration naming `skill` at `configRarity`, a career row of
    // `baseCareer`, ACTING_UNIT_HP hit points and its runner initialised. `member` may be none.
    static constexpr std::uint64_t ACTING_UNIT_HP = 1000;
    game::BattleUnit* SpawnActingUnit(game::BattleExecuter* executer, game::UnitForce force, int slot,
                                      game::Career baseCareer, game::SkillType skill, int configRarity = 1,
                                      std::shared_ptr<game::CharacterData> member = nullptr);
    // Member data of configuration `id`; with `exclusiveGear` at rarity 11 wearing its own exclusive
    // gear (addition value 30 at level 1), else at rarity 5 without.
    static std::shared_ptr<game::CharacterData> Member(int id, bool exclusiveGear);
    // The executer of the main field at battle time scale 1, so battle waits read as game time.
    game::BattleExecuter* ExecuterAtScaleOne();
    // ExecuterAtScaleOne with the slots a few world units apart, as on the phone's scaled canvas.
    game::BattleExecuter* ExecuterOnPhoneScale();
    // A figure under the unit's figure root with the animations of FigureData and the point of its kind.
    game::SimpleSkeletonAnimator* GiveFigure(game::BattleUnit* unit, bool shooter, float castSeconds = CAST_SECONDS);
    // Idle 1 s, Attack and Shoot ANIMATION_SECONDS with their events, Cast CAST_SECONDS, Hurt, Dead, and
    // Aim AIM_SECONDS; the slots "AttackPoint" and "ShootPoint" hold the point of that name when asked.
    static std::shared_ptr<engine::SkeletonData> FigureData(bool attackPoint, bool shootPoint,
                                                            float castSeconds = CAST_SECONDS);
    // A renderer of FigureData on a child "Skeleton" of `figure`.
    static engine::SkeletonGraphic* AddSkeleton(engine::GameObject* figure, bool attackPoint, bool shootPoint,
                                                float castSeconds = CAST_SECONDS);
    static constexpr float CAST_SECONDS = 0.8f;
    // Member figures of the character factory: a CharacterAnimator with a shoot point and a one-region atlas.
    static void RegisterMemberFigure();
    static constexpr float AIM_SECONDS = 1.0f;

    engine::GameObject* canvas = nullptr;
    std::vector<engine::Ref<SkeletonStandIn>> blueTeam, redTeam;
    // The loaded templates of the unit shell's icons and pips.
    game::BattleUnitShellAssets shellAssets;
    // Every effect the "Effect" pool spawned, by name, in order.
    std::vector<std::string> spawnedEffects;
    // Every spawn of the "Effect" pool, pooled instances used again included, by name, in order.
    std::vector<std::string> effectSpawns;
    // Floating texts under the executer that show `text`.
    static int TextsShown(game::BattleExecuter* executer, const std::string& text);
    // Names the effect pool knows.
    static const std::vector<std::string>& EffectNames();
    // Whole battles run turn by turn: the units in acting order, whether one side is beaten, and the
    // end of a battle's leftovers (texts, buffs, death sequences) with its executer released.
    static std::vector<game::BattleUnit*> ActingOrder(const game::BattleExecuter* executer);
    static bool OneSideBeaten(const game::BattleExecuter* executer);
    void ReleaseAfterBattle(game::BattleFieldType field = game::BattleFieldType::主战场);

    // Turn-by-turn battles: the executer's units in acting order, each living one taking its turn,
    // round after round, until a side has fallen or `maxRounds` have passed. `beforeTurn` and
    // `afterTurn` see the actor's place in that order. False when a turn failed or did not end in
    // `turnSeconds`.
    using TurnHook = std::function<void(std::size_t actor, game::BattleUnit* unit)>;
    bool RunRounds(game::BattleExecuter* executer, int maxRounds, double turnSeconds, const TurnHook& beforeTurn,
                   const TurnHook& afterTurn);
};

}  // namespace testsupport
