/*
 * Turns a tap on a currency icon into an information panel. Awake hooks the button, and the click
 * handler uses the currency's enum name as the key for icon, title and description.
 */
#include "game/data/reward/CurrencyItem.hpp"

#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

engine::Task<void> CurrencyItem::OnClickAsync() {
    const std::string name = EnumName(currencyType);
    // 雪狐徽章 is shown at rarity 4 and other currencies at 3, the same split that
    // RewardItem::ShowRarity makes.
    const int rarity = currencyType == CurrencyType::雪狐徽章 ? 4 : 3;
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    ItemInfoPanel* panel = co_await show;
    if (panel)
        panel->SetData("Icon_" + name, StringExtensions::Translate(name),
                       StringExtensions::Translate(name + "描述"), 0, rarity);
}

void CurrencyItem::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        m_ClickListener = button->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

}  // namespace game
