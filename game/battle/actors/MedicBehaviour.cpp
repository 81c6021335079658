/*
 * Raises the critical rate for the length of a skill action and, when it ends, heals the living
 * allies by a share of the medic's own damage values. OnActionStarted and OnActionEnded work as a
 * pair: the first adds the suit's bonus and stores it in m_CriAddition, the second subtracts the
 * stored value. Between the two waits at the end, health the allies had no room for can return to
 * the medic.
 */
#include "game/battle/actors/MedicBehaviour.hpp"

#include <array>
#include <vector>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr std::array<int, 4> HEAL_ADDITION = {5, 10, 15, 20};
constexpr int TOP_PASSIVE_LEVEL = 5;
}  // namespace

int BB_医疗兵::healAddition() const { return HEAL_ADDITION[static_cast<std::size_t>(careerAdditionLevel())]; }

std::uint64_t BB_医疗兵::TeamHeal(int healAddition, int passiveLevel, std::uint64_t energyDamage,
                                  std::uint64_t physicalDamage) {
    // With healAddition 10, passive level 5, 1055 energy and 505 physical damage, the parts are
    // 105.5 and 30.3, cut to 105 and 30, so 135 in all.
    std::uint64_t heal = FloatToAmount(0.01f * static_cast<float>(healAddition) * AmountToFloat(energyDamage));
    if (passiveLevel > 0) {
        float rate = 0.01f * static_cast<float>(passiveLevel);
        if (passiveLevel == TOP_PASSIVE_LEVEL) rate += 0.01f;
        heal = SaturatingAdd(heal, FloatToAmount(rate * AmountToFloat(physicalDamage)));
    }
    return heal;
}

engine::Task<void> BB_医疗兵::OnActionStarted(bool isSkill) {
    if (isSkill) {
        // Cleared first, so that a skill without the suit has 0 to take back at its end.
        m_CriAddition = 0;
        if (BattleUnit* user = unit())
            if (const auto suit = WornSuitValueOf(*user, EquipmentSuitName::妙手回春)) {
                // The same whole number is stored and added, so what is subtracted later matches
                // exactly.
                m_CriAddition = engine::SaturatingToInt(*suit);
                user->attribute().cri += static_cast<float>(m_CriAddition);
            }
    }
    // The base starts after the bonus is in place, so its part of the action already sees the
    // raised rate.
    auto base = BB_AngerBase::OnActionStarted(isSkill);
    co_await base;
}

engine::Task<void> BB_医疗兵::OnActionEnded(bool isSkill) {
    BattleUnit* user = unit();
    if (!isSkill || !user) co_return;
    co_await engine::BindTo(user);
    const std::vector<BattleUnit*> allies = LivingAlliesOf(*user);
    // Worked out once before the loop, so the allies are all healed by the same amount.
    const std::uint64_t heal = TeamHeal(healAddition(), PassiveLevelOf(*this), user->attribute().energyDamage,
                                        user->attribute().physicalDamage);
    const bool selfHealing = WearsSuit(*user, EquipmentSuitName::医者自医);
    std::uint64_t selfHeal = 0;
    for (BattleUnit* ally : allies) {
        // The heal's first step, before any wait, leaves what overflowed the ally's missing hp in extraHp.
        ally->ApplyHeal(user, heal, false).Forget();
        // Must be read straight after this ally's heal. Overflows of 50, 0 and 30 add up to 80,
        // and a suit value of 50 later turns that into 40.
        if (selfHealing) selfHeal = SaturatingAdd(selfHeal, ally->extraHp);
    }
    auto wait = BattleWait(*user, TEAM_HEAL_WAIT_MS);
    co_await wait;
    if (selfHeal > 0) {
        const float suit = SuitValueForRank(*user, EquipmentSuitName::医者自医).value_or(0.0f);
        const std::uint64_t amount = FloatToAmount(suit * AmountToFloat(selfHeal) * 0.01f);
        user->ApplyHeal(user, amount, false).Forget();
    }
    // Taken off after the self-heal, so the bonus still holds during both heals; the field is then
    // zeroed so it can't be subtracted twice.
    user->attribute().cri -= static_cast<float>(m_CriAddition);
    m_CriAddition = 0;
    auto closing = BattleWait(*user, CLOSING_WAIT_MS);
    co_await closing;
}

std::string BB_医疗兵::GetDescription() const {
    return engine::text::Format(GetRawDescription(),
                                ColoredPercent(static_cast<float>(healAddition()), ColorDefine::ENERGY_DAMAGE_COLOR));
}

}  // namespace game
