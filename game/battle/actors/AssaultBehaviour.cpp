/*
 * Gives an anger career extra pips when it is hit and a percentage on both defences, each read
 * from a table by bonus level. The extra gain comes on top of the base charge, which runs first.
 */
#include "game/battle/actors/AssaultBehaviour.hpp"

#include <array>

#include "engine/text/Format.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/UnitAttribute.hpp"

namespace game {

namespace {
constexpr std::array<int, 4> INJURED_ANGER = {0, 0, 1, 1};
constexpr std::array<int, 4> DEFENCE_ADDITION = {0, 20, 20, 40};

std::uint64_t Raised(float factor, std::uint64_t amount) { return FloatToAmount(factor * AmountToFloat(amount)); }
}  // namespace

int BB_突击兵::injuredAnger() const { return INJURED_ANGER[static_cast<std::size_t>(careerAdditionLevel())]; }

int BB_突击兵::defenceAddition() const { return DEFENCE_ADDITION[static_cast<std::size_t>(careerAdditionLevel())]; }

void BB_突击兵::OnInjured(BattleUnit* sender, DamageInfo& damageInfo) {
    BB_AngerBase::OnInjured(sender, damageInfo);
    // Needs its own uuid: the base call above has already stored this one in its field, so
    // comparing with that would reject each hit.
    if (damageInfo.uuid == m_LastUUID || damageInfo.isReflection) return;
    m_LastUUID = damageInfo.uuid;
    // Goes straight to SetAnger, without ChargeOne's branch into extra anger.
    if (BattleBehaviourRunner* gauge = runner()) gauge->SetAnger(gauge->anger() + injuredAnger());
}

void BB_突击兵::ApplyAttributeAddition(UnitAttribute& attribute) const {
    // At bonus level 1 the factor is 1.2, so a defence of 500 becomes 600; a second call would
    // raise it again.
    const float factor = 1 + 0.01f * static_cast<float>(defenceAddition());
    attribute.physicalDef = Raised(factor, attribute.physicalDef);
    attribute.energyDef = Raised(factor, attribute.energyDef);
}

std::string BB_突击兵::GetDescription() const {
    return engine::text::Format(GetRawDescription(), injuredAnger(), engine::text::Format("{0}%", defenceAddition()));
}

}  // namespace game
