/*
 * Turns a config row into the numbers of one chain attack and plays that attack as a coroutine.
 * RefreshValues keeps a bad row's message instead of throwing, and OnExecute raises it when the
 * skill is used. CastFor copies the fields before the animation starts, so a later refresh leaves
 * a running cast alone. ApplyBuff stands apart from this path and reads the row again for the
 * given unit's rarity.
 */
#include "game/battle/skills/StranglingChain.hpp"

#include <stdexcept>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// The highest value index read is 4, by ApplyBuff, so a usable row holds at least 5 values.
constexpr std::size_t VALUE_COUNT = 5;
constexpr std::size_t ADDITION_COUNT = 2;
constexpr std::size_t BUFF_ROUND_INDEX = 4;
constexpr int EXCLUSIVE_DEBUFF_ROUND = 3;
constexpr float DASH_SPEED = 9;
constexpr float STRANGLING_CHAIN_EFFECT_SECONDS = 3;
constexpr int STRANGLING_CHAIN_STRIKE_WAIT_MS = 500;
constexpr int STRANGLING_CHAIN_CLOSING_WAIT_MS = 100;
constexpr int STRANGLING_CHAIN_MIDDLE_ROW = 1;

}  // namespace

void 疾绞连环::RefreshValues() {
    m_ConfigError.clear();
    try {
        const SkillRowReader row(TYPE, skillConfig(), skillLevel, VALUE_COUNT, ADDITION_COUNT);
        m_EDP = row.Leveled(0, 0);
        m_DeBuffValue = row.Value(1);
        m_DebuffRound = row.Value(2);
        m_BuffValue = row.Leveled(3, 1);
    } catch (const std::invalid_argument& e) {
        m_ConfigError = e.what();
        // A throw part way may leave some fields already assigned, so they are zeroed together and
        // GetDescription never shows a mix.
        m_EDP = m_DeBuffValue = m_DebuffRound = m_BuffValue = 0;
    }
}

疾绞连环::Cast 疾绞连环::CastFor(const BattleUnit& user) const {
    Cast cast{m_EDP, m_DeBuffValue, m_DebuffRound};
    const float exclusive = user.characterData ? user.characterData->GetExclusiveValue() : 0.0f;
    // An exclusive value of 12 on an m_EDP of 150 gives 162 and sets the rounds to 3, whatever the
    // row says. Missing character data counts as 0 and changes nothing.
    if (exclusive > 0) {
        cast.edp += engine::SaturatingToInt(exclusive);
        cast.debuffRound = EXCLUSIVE_DEBUFF_ROUND;
    }
    return cast;
}

engine::Task<void> 疾绞连环::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    BattleExecuter* battle = user->battleExecuter;
    const std::vector<BattleUnit*> targets = LivingEnemiesOfUnit(*user);
    if (targets.empty() || !battle) co_return;
    const Cast cast = CastFor(*user);
    const SkillExtraInfo record = SkillExtraInfo::Create(0, static_cast<float>(cast.edp), damageType());
    auto casting = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await casting;

    // The middle row of the other side, between its back and front cells.
    const bool red = user->unitForce() == UnitForce::Red;
    // Red aims between columns 0 and 1, the other side between 3 and 2. If either cell has no
    // transform, the dash is skipped and the attack plays from where the user stands.
    engine::Transform* back = battle->GetLocationTransform(red ? 0 : 3, STRANGLING_CHAIN_MIDDLE_ROW);
    engine::Transform* front = battle->GetLocationTransform(red ? 1 : 2, STRANGLING_CHAIN_MIDDLE_ROW);
    if (back && front) {
        const engine::Vector3 destination = (back->Position() + front->Position()) * 0.5f + user->GetAttackOffset();
        auto dash = user->MoveTo(destination, DASH_SPEED);
        co_await dash;
    }
    if (user->animator) {
        user->animator->Play(user->attackAnimation, battle->timeScale);
        auto strike = user->animator->WaitForAttack(&battle->Simulation());
        co_await strike;
    }
    // Dividing by the time scale keeps the effect in step with the battle speed: at scale 2, 3
    // seconds become 1.5.
    battle->SpawnEffect(SWIFTLY_TWISTE_FX, user->GetAttackPosition(), STRANGLING_CHAIN_EFFECT_SECONDS / battle->timeScale);
    auto strikeWait = BattleWait(*user, STRANGLING_CHAIN_STRIKE_WAIT_MS);
    co_await strikeWait;
    battle->ShakeScreen(0.2f, 10, 40, 90, false);

    for (std::size_t i = 0; i < targets.size(); ++i) {
        BattleUnit* target = targets[i];
        const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
        // A miss still goes through ApplyDamage below but gives no slow.
        if (damage.isHit)
            target->AddBuff(BuffType::速度下降, cast.debuffRound, cast.debuffValue, false, false, 0).Forget();
        // The hits overlap: with three targets, the first two are started and left to run, and the
        // third is awaited before the return. The empty check above guarantees a last one.
        if (i + 1 < targets.size()) {
            target->ApplyDamage(damage).Forget();
        } else {
            auto last = target->ApplyDamage(damage);
            co_await last;
        }
    }
    auto returning = user->Return(DASH_SPEED);
    co_await returning;
    auto closing = BattleWait(*user, STRANGLING_CHAIN_CLOSING_WAIT_MS);
    co_await closing;
}

void 疾绞连环::ApplyBuff(BattleUnit* user) {
    if (!user) return;
    // Valued for this member's rarity without refreshing the shared fields a running cast may read.
    const SkillRowReader row(TYPE, skillConfig(), SkillRowReader::LevelFor(user->rarity), VALUE_COUNT, ADDITION_COUNT);
    user->AddBuff(BuffType::闪避率上升, row.Value(BUFF_ROUND_INDEX), row.Leveled(3, 1), false, true, 0).Forget();
}

std::string 疾绞连环::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_EDP), ColorDefine::MIX_DAMAGE_COLOR),
        ColoredPercent(static_cast<float>(m_DeBuffValue), ColorDefine::DEBUFF_COLOR),
        ColoredPercent(static_cast<float>(m_BuffValue), ColorDefine::BUFF_COLOR));
}

}  // namespace game
