/*
 * Fills the widgets of one buff slot from the buff given to SetBuff, which has to be called again
 * when rounds or value change, since the texts are copies.
 */
#include "game/battle/buffs/BuffItem.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/SpriteCache.hpp"

namespace game {

void BuffItem::SetBuff(BuffBase* value) {
    // Only a raw pointer is stored; null clears it and leaves the widgets as they were.
    m_Buff = value;
    if (!value) return;
    if (value->showIcon()) {
        GetGameObject()->SetActive(true);
        m_IconName = value->iconPath();
        AsyncLoadExtensions::LoadSprite(m_Icon.Get(), m_IconName);
        if (m_RoundLabel)
            m_RoundLabel->SetText(value->leftRound == BuffBase::ENDLESS_ROUND ? "∞" : std::to_string(value->leftRound));
    } else {
        GetGameObject()->SetActive(false);
    }
    if (m_ValueLabel) {
        m_ValueLabel->GetGameObject()->SetActive(value->stackable);
        if (value->stackable) m_ValueLabel->SetText(std::to_string(value->value));
    }
}

}  // namespace game
