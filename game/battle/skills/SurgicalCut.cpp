/*
 * Plays two melee cuts that share their opening: find the nearest enemy, cast and run to it,
 * strike, show the effect, and wait for the blow to land. The first skill then lands one hit and
 * may add a wound; the second walks a list of one or two units, front then back, carrying a
 * growing percentage along. Damage is worked out only after the waits, from the state at that
 * moment. Without a battle executer or an enemy, both end before the cast.
 */
#include "game/battle/skills/SurgicalCut.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr float ATTACK_DESPAWN = 1.2f;
constexpr float IGNORE_DESPAWN = 1;
constexpr int SURGICAL_CUT_CUT_WAIT_MS = 400;
constexpr int IGNORE_WAIT_MS = 100;
constexpr int NEXT_CUT_WAIT_MS = 100;
constexpr float TEXT_HEIGHT = 80;
constexpr int SURGICAL_CUT_TEXT_FONT_SIZE = 35;

// A missing config gives 0, so a refresh without one clears the cached percentage.
int CutPercentage(const SkillBase& skill) {
    const std::shared_ptr<SkillConfig> config = skill.skillConfig();
    return config ? Steps::Leveled(*config, 0, 0, skill.skillLevel) : 0;
}

// "无视防御" rises over the user, not over the target.
void ShowIgnoreDefence(BattleUnit* user, BattleUnit* target) {
    FloatingText* text =
        FloatingText::Create(user->moveableTransform(), ColorDefine::PHYSICAL_DAMAGE_COLOR, TEXT_HEIGHT);
    text->SetFontSize(SURGICAL_CUT_TEXT_FONT_SIZE);
    if (BattleExecuter* battle = user->battleExecuter)
        text->SetParent(battle->GetTransform())->SetTimeScale(battle->timeScale);
    text->Show(StringExtensions::Translate(手术切割::IGNORE_DEFENCE_TEXT));
    // This effect sits on the target while the text belongs to the user; neither is awaited, so
    // callers add their own pause.
    Steps::Spawn(user, 手术切割::IGNORE_DEFENCE_FX, target->GetHitPosition(), IGNORE_DESPAWN);
}

// The cast, the run, the cut's animation and effect, and the wait before the first cut lands.
engine::Task<void> OpenCut(BattleUnit* user, BattleUnit* target) {
    auto approach = Steps::CastAndApproach(user, target);
    co_await approach;
    auto strike = Steps::Strike(user);
    co_await strike;
    // Spawned after the run and the strike, since the attack position is read from where the user
    // stands by then.
    Steps::Spawn(user, 手术切割::ATTACK_FX, user->GetAttackPosition(), Steps::Facing(user), ATTACK_DESPAWN);
    auto wait = Steps::Delay(user, SURGICAL_CUT_CUT_WAIT_MS);
    co_await wait;
}

// The living unit on the back column of a front-column target's side, on its row; none otherwise.
BattleUnit* Behind(const BattleExecuter& battle, const BattleUnit* target) {
    const bool red = target->unitForce() == UnitForce::Red;
    // A red target at column 2, row 1 leads to the cell at column 3, row 1; a blue one at column 1
    // leads to column 0. A target already in the back column has nobody behind it.
    const int front = red ? 2 : 1, back = red ? 3 : 0;
    if (target->location().x != front) return nullptr;
    for (BattleUnit* unit : red ? battle.redTeam : battle.blueTeam)
        if (unit && unit->location() == UnitLocation{back, target->location().y})
            return unit->isDead() ? nullptr : unit;
    return nullptr;
}
}  // namespace

// ---- 手术切割 ----

void 手术切割::RefreshValues() { m_PDP = CutPercentage(*this); }

engine::Task<void> 手术切割::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const float exclusive = Steps::ExclusiveValue(user);
    // The record's ignoreDef steers the text with its pause, the damage and the wound, so it is
    // settled before the opening.
    SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    attack.ignoreDef = target->raceType() == RaceType::生物;
    if (exclusive > 0) {
        // The energy part starts from 0: an exclusive value of 12 with a physical 180 makes the
        // record 180 physical and 12 energy.
        attack.energyDamagePercentage += static_cast<float>(engine::SaturatingToInt(exclusive));
        attack.ignoreDef = true;
    }

    auto open = OpenCut(user, target);
    co_await open;
    if (attack.ignoreDef) {
        ShowIgnoreDefence(user, target);
        auto wait = Steps::Delay(user, IGNORE_WAIT_MS);
        co_await wait;
    }
    const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // The wound needs both a hit and ignored defence, so without exclusive gear a non-biological
    // target is not wounded.
    if (damage.isHit && attack.ignoreDef) {
        auto wound = target->AddBuff(BuffType::重伤, WOUND_ROUNDS, 0, false, false, 0);
        co_await wound;
    }
    Steps::Shake(user, 0.4f, 10, 15, 90);
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 手术切割::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                           StringExtensions::Colorful("50%", ColorDefine::DEBUFF_COLOR));
}

// ---- 高级手术切割 ----

void 高级手术切割::RefreshValues() { m_PDP = CutPercentage(*this); }

engine::Task<void> 高级手术切割::OnExecute(BattleUnit* user) {
    int pdp = m_PDP;
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    std::vector<BattleUnit*> units{target};
    // A target was found, so battleExecuter is not null here. The unit behind is chosen before the
    // run and stays chosen.
    if (BattleUnit* behind = Behind(*user->battleExecuter, target)) units.push_back(behind);
    const DamageType type = damageType();

    auto open = OpenCut(user, target);
    co_await open;
    for (BattleUnit* unit : units) {
        // Each cut unit adds the surplus-anger bonus of the percentage reached so far.
        const int extraAnger = user->behaviourRunner() ? user->behaviourRunner()->extraAnger() : 0;
        // With a start of 150 and a bonus of 15, the first unit is cut at 165 and the second's
        // bonus is worked out from 165. The growth stays in the local pdp, so the next cast starts
        // from m_PDP again.
        pdp += AddExtraAngerDamage(pdp, extraAnger);
        SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(pdp), 0, type);
        attack.ignoreDef = unit->raceType() == RaceType::生物;
        if (unit->raceType() == RaceType::机械) {
            attack.physicalPenetration = MECHANICAL_PENETRATION;
        } else {
            ShowIgnoreDefence(user, unit);
            auto wait = Steps::Delay(user, IGNORE_WAIT_MS);
            co_await wait;
        }
        // Each cut is awaited in full and followed by 100 ms, so two units are struck one after
        // the other.
        auto hit = unit->ApplyDamage(BattleExecuter::CalculateDamage(attack, user, unit, DamageProperty::无));
        co_await hit;
        auto next = Steps::Delay(user, NEXT_CUT_WAIT_MS);
        co_await next;
    }
    Steps::Shake(user, 0.4f, 10, 15, 90);
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 高级手术切割::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace game
