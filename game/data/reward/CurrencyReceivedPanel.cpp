/*
 * Shows one received currency in a pop-up and credits it in the same call. The builder at the end
 * creates the elements, OnAwake finds them by the same names, and SetContent fills them and passes
 * the amount to DataBridge. A renamed element has to change in both places.
 */
#include "game/data/reward/CurrencyReceivedPanel.hpp"

#include "game/data/DataBridge.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// Each call adds `count` to the balance, so call it once per grant and not to refresh the display.
CurrencyReceivedPanel* CurrencyReceivedPanel::SetContent(CurrencyType type, int count) {
    const auto index = static_cast<std::size_t>(type);
    if (auto* text = m_CountText.Get()) {
        text->SetText(std::to_string(count));
        text->SetColor(ColorDefine::GetCurrencyColor(type));
    }
    // The two sprite lists differ in length, so each has its own bound. Index 4 sets the picture
    // but leaves the icon as it was.
    if (auto* picture = m_Picture.Get(); picture && index < imgSps.size()) picture->SetSprite(imgSps[index]);
    if (auto* icon = m_Icon.Get(); icon && index < iconSps.size()) icon->SetSprite(iconSps[index]);
    // Passing true asks DataBridge for the gain hint; Reward.cpp passes false because it shows its
    // own. A type outside these four cases credits nothing.
    switch (type) {
        case CurrencyType::金币:
            DataBridge::AddGold(count, true);
            break;
        case CurrencyType::雪狐徽章:
            DataBridge::AddSnowFoxBadge(count, true);
            break;
        case CurrencyType::时空能量:
            DataBridge::AddSpaceTimeEnergy(count, true);
            break;
        case CurrencyType::时空结晶:
            DataBridge::AddSpaceTimeCrystal(count, true);
            break;
    }
    return this;
}

void CurrencyReceivedPanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    // These lookups are not null-checked: the window and its elements must exist by the time the
    // panel awakes.
    m_Picture = window->Find("Picture")->GetComponent<engine::Image>();
    m_Icon = window->Find("Icon")->GetComponent<engine::Image>();
    m_CountText = window->Find("Count")->GetComponent<engine::Text>();
    auto* close = window->Find("CloseButton")->GetComponent<engine::Button>();
    m_CloseListener = close->onClick.AddListener([this] { HideSelf(); });
}

namespace {

void BuildCurrencyReceivedPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {600, 500});
    engine::GameObject::CreateUI("Picture", window)->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("Icon", window)->AddComponent<engine::Image>();
    MakeLabel("Count", window, "");
    MakeButton("CloseButton", window, StringExtensions::Translate("确定"));
}

}  // namespace

void RegisterCurrencyReceivedPanelContent() { RegisterPanelContent<CurrencyReceivedPanel>(BuildCurrencyReceivedPanel); }

}  // namespace game
