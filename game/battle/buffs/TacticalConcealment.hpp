// 战术隐蔽: tactical concealment. The carrier is concealed as under 隐蔽 (without its rate points);
// after each of its turns, and once more when the concealment ends, it is healed through the buff's
// source.
#pragma once

#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/Concealment.hpp"

namespace game {

class 战术隐蔽 : public BuffBase {
public:
    static constexpr int RAISED_MEMBER_ID = 61001;

    战术隐蔽(bool isStackable, int limit) : BuffBase(BuffType::战术隐蔽, isStackable, limit) {}
    using BuffBase::Init;
    // The unit that gave the concealment, then the carrier.
    void Init(BattleUnit* sourceUnit, BattleUnit* targetUnit);
    void OnAdded() override;
    // The reveal, then a recovery.
    void OnRemoved() override;
    // Fire-and-forget heal of the carrier by the value, raised by the exclusive gear of member 61001,
    // through the source as healer (none when the buff has no source).
    void DoRecover();
    const ConcealmentFade& fade() const { return m_Fade; }

    // The unit that gave the buff and heals through it; none for a buff added by type.
    BattleUnit* source = nullptr;

private:
    ConcealmentFade m_Fade;
};

}  // namespace game
