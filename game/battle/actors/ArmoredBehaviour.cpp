/*
 * Converts anger into damage during an action and into speed between actions. OnActionStarted adds
 * anger times the bonus per pip to both damage additions and remembers the sum; OnActionEnded
 * takes that sum off again and sets the speed buff from the anger held by then. The two calls must
 * alternate, because a second start would overwrite the remembered sum while the first is still in
 * the attribute. The damage hooks add the suit's heal and the call into 疾绞连环.
 */
#include "game/battle/actors/ArmoredBehaviour.hpp"

#include <array>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/StranglingChain.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// Both tables are indexed without a bounds check and rely on careerAdditionLevel staying within 0
// to 3.
constexpr std::array<int, 4> DAMAGE_ADDITION = {0, 2, 4, 6};
constexpr std::array<int, 4> SPEED_ADDITION = {0, 1, 2, 4};

// Counts the thresholds met: passive level 3 against {1, 2, 4} gives 2.
int StepsReached(int passiveLevel, std::initializer_list<int> steps) {
    int reached = 0;
    for (int step : steps) reached += passiveLevel >= step ? 1 : 0;
    return reached;
}

}  // namespace

// Level 0 gives no bonus at all: the passive steps add to a bonus the career line has reached.
int BB_装甲兵::damageAddition() const {
    const int level = careerAdditionLevel();
    if (level == 0) return 0;
    // Bonus level 2 with passive level 4 gives 4 + 3 = 7 points per pip.
    return DAMAGE_ADDITION[static_cast<std::size_t>(level)] + StepsReached(PassiveLevelOf(*this), {1, 2, 4});
}

int BB_装甲兵::speedAddition() const {
    const int level = careerAdditionLevel();
    if (level == 0) return 0;
    return SPEED_ADDITION[static_cast<std::size_t>(level)] + StepsReached(PassiveLevelOf(*this), {3, 5});
}

engine::Task<void> BB_装甲兵::OnActionStarted(bool isSkill) {
    if (BattleUnit* user = unit(); user && runner()) {
        // Five pips at 7 points each add 35 to both additions.
        m_TotalDamageAddition = runner()->anger() * damageAddition();
        user->attribute().physicalDamageAddition += static_cast<float>(m_TotalDamageAddition);
        user->attribute().energyDamageAddition += static_cast<float>(m_TotalDamageAddition);
    }
    auto base = BB_AngerBase::OnActionStarted(isSkill);
    co_await base;
}

engine::Task<void> BB_装甲兵::OnActionEnded(bool isSkill) {
    BattleUnit* user = unit();
    if (user && runner()) {
        m_TotalSpeedAddition = runner()->anger() * speedAddition();
        // Subtracts the remembered sum instead of computing it again, since the anger may have
        // changed during the action.
        user->attribute().physicalDamageAddition -= static_cast<float>(m_TotalDamageAddition);
        user->attribute().energyDamageAddition -= static_cast<float>(m_TotalDamageAddition);
        // Cleared so that an end without a start before it takes nothing off.
        m_TotalDamageAddition = 0;
        // The buff is endless and would not run out by itself, so a bonus of zero has to remove
        // the earlier one.
        if (m_TotalSpeedAddition < 1) user->RemoveBuff(BuffType::速度上升, false);
        else user->AddBuff(BuffType::速度上升, BuffBase::ENDLESS_ROUND, m_TotalSpeedAddition, false, false, 0).Forget();
    }
    auto base = BB_AngerBase::OnActionEnded(isSkill);
    co_await base;
}

void BB_装甲兵::OnInflictDamage(BattleUnit* sender, DamageInfo& damageInfo) {
    BB_AngerBase::OnInflictDamage(sender, damageInfo);
    if (!sender) return;
    const auto suit = WornSuitValueOf(*sender, EquipmentSuitName::生命汲取);
    if (!suit) return;
    // Just the energy part of the hit heals: a suit value of 10 and 300 energy damage give 30.
    const std::uint64_t heal = FloatToAmount(*suit * AmountToFloat(damageInfo.energyDamage) * 0.01f);
    sender->ApplyHeal(heal, false, false).Forget();
}

void BB_装甲兵::OnInjured(BattleUnit* sender, DamageInfo& damageInfo) {
    BB_AngerBase::OnInjured(sender, damageInfo);
    BattleUnit* user = unit();
    // Monsters carry no characterData and stop here. Unlike the anger charge, the hook is not
    // limited to once per uuid, so it runs for each damage event that is not a reflection.
    if (!user || damageInfo.isReflection || !user->characterData || user->characterData->id != CHAIN_MEMBER_ID) return;
    // Inside the damage handling: a failure of the hook is logged, never raised into the hit.
    try {
        // A skill that is not found or has another type casts to null, and the hook is skipped.
        if (auto* chain = dynamic_cast<疾绞连环*>(SkillFactory::FindSkill(疾绞连环::TYPE))) chain->ApplyBuff(user);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("BB_装甲兵: 疾绞连环 ApplyBuff failed: ") + e.what());
    }
}

std::string BB_装甲兵::GetDescription() const {
    return engine::text::Format(GetRawDescription(),
                                ColoredPercent(static_cast<float>(damageAddition()), ColorDefine::ENERGY_DAMAGE_COLOR),
                                ColoredPercent(static_cast<float>(speedAddition()), ColorDefine::SKILL_COLOR));
}

}  // namespace game
