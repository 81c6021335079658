/*
 * Runs two melee casts of energy damage that follow one course: choose the targets, play the cast,
 * close in, strike, spawn the effect, wait, shake the screen, deal the damage, then return and
 * close. RefreshValues keeps the percentage in m_EDP, which the description shows and OnExecute
 * packs into a SkillExtraInfo before its first wait, so a refresh during the animation does not
 * change a running cast. Targets are also fixed before that wait, and a cast without a target ends
 * before any animation.
 */
#include "game/battle/skills/CrossSlash.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr float SLASH_DESPAWN = 1;
constexpr int CROSS_WAIT_MS = 400;
constexpr int SWEEP_WAIT_MS = 100;

// Without a config the percentage is 0, so the description still has a number to show.
int LeveledEnergy(const SkillBase& skill) {
    const std::shared_ptr<SkillConfig> config = skill.skillConfig();
    return config ? Steps::Leveled(*config, 0, 0, skill.skillLevel) : 0;
}

// The target first, then the living units of its side above, below, behind and in front of it.
std::vector<BattleUnit*> CrossOf(const BattleExecuter& battle, BattleUnit* target) {
    // The side is taken from the target's own force, so the neighbours found are the target's
    // allies whichever side the user is on.
    const std::vector<BattleUnit*>& side = target->unitForce() == UnitForce::Red ? battle.redTeam : battle.blueTeam;
    std::vector<BattleUnit*> cross{target};
    const UnitLocation at = target->location();
    // For a target at (1, 1) these are (1, 2), (1, 0), (0, 1) and (2, 1). A cell outside the field
    // needs no check, as it matches no unit. The target's own cell is not listed, so it cannot
    // enter twice.
    const UnitLocation cells[] = {{at.x, at.y + 1}, {at.x, at.y - 1}, {at.x - 1, at.y}, {at.x + 1, at.y}};
    for (const UnitLocation& cell : cells)
        for (BattleUnit* unit : side)
            if (unit && unit->location() == cell && !unit->isDead()) {
                cross.push_back(unit);
                // One unit per cell is enough, which caps the result at five units.
                break;
            }
    return cross;
}
}  // namespace

// ---- 十字斩 ----

void 十字斩::RefreshValues() { m_EDP = LeveledEnergy(*this); }

engine::Task<void> 十字斩::OnExecute(BattleUnit* user) {
    BattleExecuter* battle = user->battleExecuter;
    BattleUnit* target = battle ? battle->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const std::vector<BattleUnit*> cross = CrossOf(*battle, target);
    const SkillExtraInfo attack = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());

    auto approach = Steps::CastAndApproach(user, target);
    co_await approach;
    auto strike = Steps::Strike(user);
    co_await strike;
    // Facing right the slash keeps its template's turn.
    const bool left = user->faceDirection() == FaceDirection::Left;
    // An empty rotation leaves the template's own turn in place; the identity replaces it when the
    // user faces left.
    Steps::Spawn(user, CROSS_ATTACK_FX, user->GetAttackPosition(),
                 left ? std::optional(engine::Quaternion::Identity()) : std::nullopt, SLASH_DESPAWN);
    auto slash = Steps::Delay(user, CROSS_WAIT_MS);
    co_await slash;
    Steps::Shake(user, 0.2f, 10, 40, 90);
    // The attack is captured by value, and the damage is worked out separately for each struck
    // unit.
    auto hits = Steps::ApplyInTurn(cross, [user, attack](BattleUnit* unit) {
        return BattleExecuter::CalculateDamage(attack, user, unit, DamageProperty::无);
    });
    co_await hits;
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 十字斩::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

// ---- 横扫 ----

void 横扫::RefreshValues() { m_EDP = LeveledEnergy(*this); }

engine::Task<void> 横扫::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> candidates = Steps::LivingEnemies(user);
    if (candidates.empty()) co_return;
    std::vector<BattleUnit*> targets;
    // The back row is looked at only when the front gave nobody: with one living unit in front and
    // three behind, just the one in front is struck.
    for (RowType row : {RowType::Front, RowType::Back}) {
        for (BattleUnit* unit : candidates)
            if (unit->rowType() == row) targets.push_back(unit);
        if (!targets.empty()) break;
    }
    const SkillExtraInfo attack = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());
    // Copied here because it is needed only after several waits.
    const std::string use = user->effects().use;

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // Short of the middle cell of the swept line.
    const engine::Vector3 line = user->battleExecuter->GetLocationTransform(targets[0]->location().x, 1)->Position();
    auto walk = user->MoveTo(line + user->GetAttackOffset(), Steps::MOVE_SPEED);
    co_await walk;
    auto strike = Steps::Strike(user);
    co_await strike;
    const std::optional<engine::Quaternion> facing = Steps::Facing(user);
    Steps::Spawn(user, use, user->GetAttackPosition(), facing, Steps::USE_FX_DESPAWN);
    Steps::Spawn(user, SWEEP_FX, user->GetAttackPosition(), facing, SLASH_DESPAWN);
    auto sweep = Steps::Delay(user, SWEEP_WAIT_MS);
    co_await sweep;
    Steps::Shake(user, 0.3f, 10, 30, 90);
    // The hits are started without being awaited, so the user begins its return without waiting
    // for the hit reactions to end.
    for (BattleUnit* target : targets)
        target->ApplyDamage(BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无)).Forget();
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 横扫::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

}  // namespace game
