#include "game/battle/buffs/BuffItem.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

void BuffItem::SetBuff(BuffBase* value) {
    m_Buff = value;
    if (!value) return;
    m_IconName = "Icon_Buff_" + EnumName(value->buffType);
    if (m_Icon) m_Icon->SetSprite(m_IconName);
    if (m_RoundLabel)
        m_RoundLabel->SetText(value->leftRound == BuffBase::ENDLESS_ROUND ? "∞" : std::to_string(value->leftRound));
    if (m_ValueLabel) {
        m_ValueLabel->GetGameObject()->SetActive(value->stackable);
        if (value->stackable) m_ValueLabel->SetText(std::to_string(value->value));
    }
}

}  // namespace game
