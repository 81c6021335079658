/*
 * Supplies the pieces of a close-range attack that a skill strings together: the approach, the
 * strike, the hits and the way home, with lookups, target queries and tooltip text beside them. It
 * keeps no state of its own. Calls work on the unit passed in and reach the battle through its
 * battleExecuter, which also provides the time scale for animations and tweens. The coroutines
 * await one step before starting the next, except where a hit is deliberately left running.
 */
#include "game/battle/skills/MeleeSkillSteps.hpp"

#include "game/battle/skills/SkillSteps.hpp"

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// Level 0 with no additions, so the result is the plain row value whatever level the skill has.
int MeleeSkillSteps::Value(const SkillConfig& config, std::size_t index) {
    return skill_steps::Leveled(config, index, 0, skill_steps::Additions::None);
}

// With a value of 100 and additions of 20 and 30, levels 0, 1 and 2 give 100, 120 and 150. The
// level comes last here but third in skill_steps::Leveled; both are integers, so swapping them
// would still compile.
int MeleeSkillSteps::Leveled(const SkillConfig& config, std::size_t index, std::size_t additionIndex, int level) {
    return skill_steps::Leveled(config, index, level, skill_steps::Additions::Both, additionIndex);
}

float MeleeSkillSteps::ExclusiveValue(const BattleUnit* user) {
    return user->characterData ? user->characterData->GetExclusiveValue() : 0.0f;
}

// The result is the raise alone, so a unit without a runner gets 0 and not `percent`.
int MeleeSkillSteps::ExtraAngerBonus(const BattleUnit* user, int percent) {
    const BattleBehaviourRunner* runner = user->behaviourRunner();
    return runner ? SkillBase::AddExtraAngerDamage(percent, runner->extraAnger()) : 0;
}

float MeleeSkillSteps::TimeScale(const BattleUnit* user) {
    return user->battleExecuter ? user->battleExecuter->timeScale : 1.0f;
}

engine::Task<void> MeleeSkillSteps::Delay(BattleUnit* user, int milliseconds) {
    if (!user->battleExecuter) co_return;
    auto wait = user->battleExecuter->Delay(milliseconds);
    co_await wait;
}

// The walk is created only after the cast has finished, so the two never overlap.
engine::Task<void> MeleeSkillSteps::CastAndApproach(BattleUnit* user, BattleUnit* target) {
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto walk = user->MoveTo(target, MOVE_SPEED);
    co_await walk;
}

engine::Task<void> MeleeSkillSteps::ReturnAndClose(BattleUnit* user) {
    auto back = user->Return(MOVE_SPEED);
    co_await back;
    auto closing = Closing(user);
    co_await closing;
}

// Without an animator there is no attack event to wait for, and the caller's hit follows at once.
engine::Task<void> MeleeSkillSteps::Strike(BattleUnit* user) {
    if (!user->animator) co_return;
    user->animator->Play(user->attackAnimation, TimeScale(user));
    auto strike = user->animator->WaitForAttack(user->battleExecuter ? &user->battleExecuter->Simulation() : nullptr);
    co_await strike;
}

engine::Transform* MeleeSkillSteps::Spawn(BattleUnit* user, const std::string& name, engine::Vector3 position,
                                          std::optional<engine::Quaternion> rotation, float despawn) {
    // Null is a normal result here, so callers check it or pass it on to Slide, which ignores it.
    if (!user->battleExecuter || name.empty()) return nullptr;
    return user->battleExecuter->SpawnEffect(name, position, rotation, despawn);
}

std::optional<engine::Quaternion> MeleeSkillSteps::Facing(const BattleUnit* user) {
    engine::Transform* facing = user->directionalTransform();
    return facing ? std::optional<engine::Quaternion>(facing->Rotation()) : std::nullopt;
}

void MeleeSkillSteps::Shake(BattleUnit* user, float duration, float strength, int vibrato, float randomness) {
    if (user->battleExecuter) user->battleExecuter->ShakeScreen(duration, strength, vibrato, randomness, false);
}

// Both parameters are taken by value because the coroutine still needs them after its caller's
// temporaries are gone.
engine::Task<void> MeleeSkillSteps::ApplyInTurn(std::vector<BattleUnit*> units,
                                                std::function<DamageInfo(BattleUnit*)> hit) {
    // Writing i + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list. Of three
    // units, 0 and 1 are started and forgotten and 2 is awaited below.
    for (std::size_t i = 0; i + 1 < units.size(); ++i) units[i]->ApplyDamage(hit(units[i])).Forget();
    if (units.empty()) co_return;
    auto last = units.back()->ApplyDamage(hit(units.back()));
    co_await last;
}

void MeleeSkillSteps::Slide(BattleUnit* user, engine::Transform* effect, engine::Vector3 position, float seconds) {
    if (effect) engine::Tweens::Move(effect, position, seconds).SetTimeScale(TimeScale(user));
}

std::vector<BattleUnit*> MeleeSkillSteps::LivingEnemies(const BattleUnit* user) {
    std::vector<BattleUnit*> living;
    if (!user->battleExecuter) return living;
    for (BattleUnit* unit : user->battleExecuter->allUnits())
        if (unit && unit->unitForce() != user->unitForce() && !unit->isDead()) living.push_back(unit);
    return living;
}

// Averages two cells of row 1: columns 0 and 1 for a Red user, 2 and 3 otherwise. Cells at x 4 and
// 6 would give 5.
engine::Vector3 MeleeSkillSteps::EnemyMiddle(const BattleUnit* user) {
    const bool red = user->unitForce() == UnitForce::Red;
    const BattleExecuter* battle = user->battleExecuter;
    return (battle->GetLocationTransform(red ? 0 : 2, 1)->Position() +
            battle->GetLocationTransform(red ? 1 : 3, 1)->Position()) *
           0.5f;
}

BattleUnit* MeleeSkillSteps::UnitOn(const BattleUnit* user, UnitLocation cell) {
    if (!user->battleExecuter) return nullptr;
    for (BattleUnit* unit : user->battleExecuter->allUnits())
        if (unit && unit->location() == cell) return unit;
    return nullptr;
}

// A Red user looks one column lower, anyone else one higher: a front-row target at x 1 gives 0 for
// Red, one at x 2 gives 3 for Blue. The unit found may be dead, as UnitOn does not filter.
BattleUnit* MeleeSkillSteps::UnitBehind(const BattleUnit* user, const BattleUnit* target) {
    if (target->rowType() != RowType::Front) return nullptr;
    UnitLocation cell = target->location();
    cell.x += user->unitForce() == UnitForce::Red ? -1 : 1;
    return UnitOn(user, cell);
}

// Every call draws anew, so keep the result when one decision is used twice.
bool MeleeSkillSteps::Roll(const BattleUnit* user, int percent) {
    RandomSource rng = DrawSource(*user);
    return CommonUtils::HitProbability(percent, 0, 100, rng);
}

engine::Task<void> MeleeSkillSteps::Stun(BattleUnit* unit, int rounds) {
    auto stun = unit->AddBuff(BuffType::眩晕, rounds, 0, false, false, 0);
    co_await stun;
}

std::string MeleeSkillSteps::Percent(int value, engine::Color color) {
    return StringExtensions::Colorful(engine::text::Format("{0}%", value), color);
}

// Takes fractional values, which reach the formatter unrounded.
std::string MeleeSkillSteps::Percent(float value, engine::Color color) {
    return StringExtensions::Colorful(engine::text::Format("{0}%", value), color);
}

}  // namespace game
