#include "game/battle/buffs/BuffBase.hpp"

#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/TacticalConcealment.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void BuffBase::Init(BattleUnit* unit) {
    if (target) return;
    target = unit;
}

void BuffBase::RefreshValues(int round, std::int64_t addValue, bool applyAttribute) {
    const bool reapply = applyAttribute && target;
    if (reapply) OnAttributeRestore(target->attribute());
    leftRound = round;
    totalRound = round;
    if (!stackable) {
        value = addValue;
    } else {
        value += addValue;
        if (stackLimit > 0 && value >= addValue * stackLimit) value = addValue * stackLimit;
    }
    if (reapply) OnAttributeApplied(target->attribute());
}

void BuffBase::OnAdded() {
    if (target) OnAttributeApplied(target->attribute());
}

void BuffBase::OnRemoved() {
    if (target) OnAttributeRestore(target->attribute());
}

std::string BuffBase::GetName() const { return StringExtensions::Translate(EnumName(buffType)); }

std::shared_ptr<BuffBase> BuffFactory::Create(BuffType buffType, bool stackable, int stackLimit) {
    switch (buffType) {
        case BuffType::嘲讽:
        case BuffType::易损:
        case BuffType::燃烧:
        case BuffType::物理防御护盾:
        case BuffType::能量防御护盾:
        case BuffType::隐身:
            return nullptr;
        case BuffType::战术隐蔽:
            return std::make_shared<战术隐蔽>(stackable, stackLimit);
        default:
            // Until the buff classes land every other type is a plain buff of its type.
            return std::make_shared<BuffBase>(buffType, stackable, stackLimit);
    }
}

}  // namespace game
