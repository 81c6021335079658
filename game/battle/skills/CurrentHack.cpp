/*
 * Sends the user to the nearest enemy for one energy hit that may be followed by a stun.
 * RefreshValues reads the row and stores a failure as text instead of throwing; OnExecute throws
 * that text when the skill is cast. StrikeFor combines the refreshed values with the user's
 * exclusive value and the target's kind, and OnExecute takes its result before the animation, so
 * later refreshes do not alter the running cast.
 */
#include "game/battle/skills/CurrentHack.hpp"

#include <stdexcept>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/Career.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float CURRENT_HACK_WALK_SPEED = 9;
constexpr float HACK_FX_SECONDS = 2;
constexpr int DISCHARGE_WAIT_MS = 800;
constexpr int CURRENT_HACK_CLOSING_WAIT_MS = 100;
}  // namespace

void 电流骇入::RefreshValues() {
    m_ConfigError.clear();
    try {
        const SkillRowReader row(TYPE, skillConfig(), skillLevel, 2, 1);
        m_EDP = row.Leveled(0, 0);
        m_Round = row.Value(1);
    } catch (const std::invalid_argument& e) {
        m_ConfigError = e.what();
        // Zeroing both values keeps numbers from an earlier, readable row out of the description.
        m_EDP = m_Round = 0;
    }
}

电流骇入::Strike 电流骇入::StrikeFor(const BattleUnit& user, const BattleUnit& target) const {
    Strike strike{m_EDP, m_Round, false};
    const bool machine = target.raceType() == RaceType::机械;
    // A target without a career config counts as no android, but it can still be a machine by
    // race.
    const bool android = target.careerConfig && target.careerConfig->baseCareer == Career::仿生人;
    strike.stuns = machine || android;
    const float exclusive = skill_steps::ExclusiveValue(user);
    // With rate 100, round 1 and exclusive value 20, a machine or android target gives 120 and 2
    // rounds. With exclusive value 0 a machine keeps 100 and 1, while an android still gets the
    // extra round: 100 and 2.
    if ((exclusive > 0 && machine) || android) {
        strike.edp += engine::SaturatingToInt(exclusive);
        strike.round += 1;
    }
    return strike;
}

engine::Task<void> 电流骇入::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    const AnimationType attackAnimation = user->attackAnimation;
    BattleExecuter* battle = user->battleExecuter;
    BattleUnit* target = battle ? battle->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const Strike strike = StrikeFor(*user, *target);
    const std::string hackFx = m_ElectricHackFX;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // Taken before the walk, so the effect later appears where the target's hit point was at this
    // moment.
    const engine::Vector3 hitPos = target->GetHitPosition();
    auto walk = user->MoveTo(target, CURRENT_HACK_WALK_SPEED);
    co_await walk;
    // Without an animator the attack pose and its wait are skipped, and the effect follows the
    // walk directly.
    if (user->animator) {
        user->animator->Play(attackAnimation, battle->timeScale);
        auto discharge = user->animator->WaitForAttack(&battle->Simulation());
        co_await discharge;
    }
    battle->SpawnEffect(hackFx, hitPos, HACK_FX_SECONDS);
    auto wait = BattleWait(*user, DISCHARGE_WAIT_MS);
    co_await wait;
    const SkillExtraInfo info = SkillExtraInfo::Create(0, static_cast<float>(strike.edp), damageType());
    const DamageInfo damage = BattleExecuter::CalculateDamage(info, user, target, DamageProperty::无);
    battle->ShakeScreen(0.3f, 10, 10, 90, false);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // The condition looks only at the target's kind and not at damage.isHit, so a missed discharge
    // stuns as well. The stun is added after the damage has been applied and awaited.
    if (strike.stuns) {
        auto stun = target->AddBuff(BuffType::眩晕, strike.round, 0, false, false, 0);
        co_await stun;
    }
    auto back = user->Return(CURRENT_HACK_WALK_SPEED);
    co_await back;
    auto closing = BattleWait(*user, CURRENT_HACK_CLOSING_WAIT_MS);
    co_await closing;
}

std::string 电流骇入::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_EDP), ColorDefine::ENERGY_DAMAGE_COLOR));
}

}  // namespace game
