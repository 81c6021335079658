/*
 * Conceals the carrier through the shared fade and heals it from the buff's value. On removal the
 * reveal comes before the last heal, and both Init arguments matter, as the source is passed on as
 * the healer.
 */
#include "game/battle/buffs/TacticalConcealment.hpp"

#include <algorithm>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/FormulaValueDefine.hpp"

namespace game {

void 战术隐蔽::Init(BattleUnit* sourceUnit, BattleUnit* targetUnit) {
    source = sourceUnit;
    BuffBase::Init(targetUnit);
}

void 战术隐蔽::OnAdded() { m_Fade.Begin(target); }

void 战术隐蔽::OnRemoved() {
    m_Fade.Reveal(target);
    DoRecover();
}

void 战术隐蔽::DoRecover() {
    if (!target) return;
    float bonus = 0;
    if (const auto& member = target->characterData; member && member->id == RAISED_MEMBER_ID)
        bonus = std::max(member->GetExclusiveValue(), 0.0f);
    // The gear bonus counts in percent: a bonus of 50 on a value of 200 heals (0.5 + 1) x 200 =
    // 300.
    const std::int64_t heal =
        engine::SaturatingToInt64((bonus * FormulaValueDefine::pointZeroOne + 1) * static_cast<float>(value));
    // A concealment without strength heals nothing rather than showing "+0".
    if (heal < 1) return;
    target->ApplyHeal(source, static_cast<std::uint64_t>(heal), false).Forget();
}

}  // namespace game
