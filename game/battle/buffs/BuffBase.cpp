/*
 * Binds a buff to its unit and keeps the unit's statistics in step with the buff's value. Init
 * must run before OnAdded, since without a target the attribute hooks are skipped; RefreshValues
 * later swaps one applied change for another.
 */
#include "game/battle/buffs/BuffBase.hpp"

#include <limits>

#include "game/battle/BattleUnit.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

const std::string& BuffBase::iconPath() const {
    if (m_IconPath.empty()) m_IconPath = "Icon_Buff_" + EnumName(buffType);
    return m_IconPath;
}

void BuffBase::Init(BattleUnit* unit) {
    if (m_HasInit) return;
    m_HasInit = true;
    target = unit;
}

void BuffBase::RefreshValues(int round, std::int64_t addValue, bool applyAttribute) {
    const bool reapply = applyAttribute && target;
    // The old change must come out before value is overwritten, because a subclass may compute its
    // restore from value, as RateBuff does.
    if (reapply) OnAttributeRestore(target->attribute());
    leftRound = round;
    totalRound = round;
    if (!stackable) {
        value = addValue;
    } else {
        // With value 20, addValue 10 and stackLimit 3 the sum 30 meets the cap of 30; one more
        // refresh gives 40 and is cut back to 30.
        if (__builtin_add_overflow(value, addValue, &value))
            value = addValue > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        std::int64_t cap = 0;
        // A cap past the 64-bit range caps nothing.
        if (stackLimit > 0 && !__builtin_mul_overflow(addValue, std::int64_t{stackLimit}, &cap) && value >= cap)
            value = cap;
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

}  // namespace game
