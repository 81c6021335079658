/*
 * Builds the mark from an icon and a label, then redraws it whenever the shared ticket count in
 * DataBridge notifies its subscribers.
 */
#include "game/shop/ads/AdItem.hpp"

#include <string>

#include "game/data/DataBridge.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

AdItem* AdItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("AdItem", parent);
    engine::GameObject* image = engine::GameObject::CreateUI("Icon", go);
    image->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // The children come before the component, because Awake searches for them by name.
    MakeLabel("Label", go, "");
    return go->AddComponent<AdItem>();
}

void AdItem::Awake() {
    // A reference that is already set is kept; only an empty one is looked up.
    if (!icon)
        if (engine::GameObject* go = GetGameObject()->Find("Icon")) icon = go->GetComponent<engine::Image>();
    if (!label)
        if (engine::GameObject* go = GetGameObject()->Find("Label")) label = go->GetComponent<engine::Text>();
    m_TicketWatch = DataBridge::addTickets.Subscribe([this](const int& tickets) { Show(tickets); });
}

// 0 tickets gives the ad icon and hides the label; 3 gives the ticket icon and "1/3".
void AdItem::Show(int tickets) {
    if (icon) AsyncLoadExtensions::LoadSprite(icon.Get(), tickets < 1 ? ICON_AD : ICON_AD_TICKET);
    if (!label) return;
    label->GetGameObject()->SetActive(tickets >= 1);
    if (tickets >= 1) label->SetText("1/" + std::to_string(tickets));
}

}  // namespace game
