/*
 * Switches an item between its record view and its empty view and sends clicks to the focus
 * selector. SetData shows either rarity and icon or the background, and panel() reaches the
 * selector through the loaded HirePanel and keeps it for later clicks.
 */
#include "game/roster/IntelligenceItem.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/RareIntelligenceSelectorPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
void IntelligenceItemSetShown(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}
}  // namespace

void IntelligenceItem::SetData(std::shared_ptr<ItemDataBase> data) {
    m_Data = std::move(data);
    const bool has = m_Data != nullptr;
    IntelligenceItemSetShown(m_RarityItem.Get(), has);
    IntelligenceItemSetShown(m_IconImage.Get(), has);
    IntelligenceItemSetShown(m_BgImage.Get(), !has);
    // The flag is read only here, so isTopItem must be set before the record is.
    if (m_Attention) m_Attention->SetActive(has && isTopItem);
    if (m_NameLabel) m_NameLabel->SetText(has ? m_Data->GetName() : std::string());
    if (!has) return;
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    if (m_IconImage) m_IconImage->SetSprite(m_Data->iconPath());
}

RareIntelligenceSelectorPanel* IntelligenceItem::panel() {
    // A failed search is not remembered, so the next click tries again.
    if (!m_Panel)
        if (HirePanel* hire = UIManager::FindPanel<HirePanel>())
            m_Panel = hire->FindSubPanel<RareIntelligenceSelectorPanel>();
    return m_Panel.Get();
}

void IntelligenceItem::OnPointerClick(engine::PointerEventData&) {
    if (RareIntelligenceSelectorPanel* selector = panel()) selector->OnAttentionItemClick(this);
}

}  // namespace game
