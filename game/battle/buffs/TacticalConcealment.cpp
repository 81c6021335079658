#include "game/battle/buffs/TacticalConcealment.hpp"

#include "game/battle/BattleUnit.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"

namespace game {

void 战术隐蔽::DoRecover() {
    if (!target || value <= 0) return;
    auto amount = static_cast<std::uint64_t>(value);
    if (const auto& member = target->characterData; member && member->id == RAISED_MEMBER_ID) {
        const float exclusive = member->GetExclusiveValue();
        if (exclusive > 0) amount = FloatToAmount((1 + 0.01f * exclusive) * AmountToFloat(amount));
    }
    target->ApplyHeal(source ? source : target, amount, false).Forget();
}

}  // namespace game
