/*
 * Lets the player pick one of two supplies and applies it to the health map of the current game
 * data. OnInit finds or builds the window and wires its controls; the toggles only record the
 * pending choice, and the select button applies it, runs the caller's one-time callback and hides
 * the panel. Showing and hiding stop and release the car through m_Frozen.
 */
#include "game/driving/map/SupplyPanel.hpp"

#include <algorithm>
#include <vector>

#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

constexpr int FULL_ABOVE = 99;

// Health above 99 is stored as no entry, so 60 + 50 removes the member while 40 + 50 leaves 90.
// The lookup would create a missing member at 0, so callers pass only members already in the map.
void Heal(std::map<std::string, int>& hp, const std::string& uuid) {
    int& value = hp[uuid];
    value += SupplyPanel::HEAL_PERCENT;
    if (value > FULL_ABOVE) hp.erase(uuid);
}

}  // namespace

void SupplyPanel::Apply(int supply, std::map<std::string, int>& memberHpDict) {
    // Heal can erase entries, which would invalidate an iterator over the map itself, so the loop
    // walks a copy.
    std::vector<std::pair<std::string, int>> snapshot(memberHpDict.begin(), memberHpDict.end());
    if (supply == DRINK) {
        for (const auto& [uuid, value] : snapshot)
            if (value >= 1) Heal(memberHpDict, uuid);
        return;
    }
    // Without entries there is no weakest member, and min_element would return an end iterator
    // that must not be read.
    if (snapshot.empty()) return;
    // The weakest, the first in the map's order among equals; knocked-out members too.
    const auto weakest = std::min_element(snapshot.begin(), snapshot.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    Heal(memberHpDict, weakest->first);
}

void SupplyPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    // The HUD makes the bare sub-panel object; the window is built here when the content has none.
    if (!root->Find("Window")) {
        engine::GameObject* window = MakeWindow(root, {700, 400});
        MakeToggle("DrinkToggle", window, StringExtensions::Translate("补给饮料"))->GetRectTransform()->SetAnchoredPosition({-150, 100});
        MakeToggle("NeedleToggle", window, StringExtensions::Translate("急救针"))->GetRectTransform()->SetAnchoredPosition({150, 100});
        MakeLabel("DescriptionLabel", window, "");
        MakeButton("SelectButton", window, StringExtensions::Translate("确认"))->GetRectTransform()->SetAnchoredPosition({0, -120});
    }
    if (!m_SelectButton)
        if (engine::GameObject* go = root->Find("Window/SelectButton")) m_SelectButton = go->GetComponent<engine::Button>();
    if (!m_DescriptionLabel)
        if (engine::GameObject* go = root->Find("Window/DescriptionLabel")) m_DescriptionLabel = go->GetComponent<engine::Text>();
    if (m_SelectButton) m_SelectListener = m_SelectButton->onClick.AddListener([this] { OnSelectButtonClick(); });
    if (engine::GameObject* go = root->Find("Window/DrinkToggle"))
        if (auto* t = go->GetComponent<engine::Toggle>()) m_DrinkListener = t->onValueChanged.AddListener([this](bool on) { OnDrinkToggleChanged(on); });
    if (engine::GameObject* go = root->Find("Window/NeedleToggle"))
        if (auto* t = go->GetComponent<engine::Toggle>()) m_NeedleListener = t->onValueChanged.AddListener([this](bool on) { OnNeedleToggleChanged(on); });
    // Sets the default choice and its description, so it has to follow the label lookup above.
    OnDrinkToggleChanged(true);
}

void SupplyPanel::OnShow() {
    // The flag pairs each stop with one release, so hiding a panel that was not shown does not
    // free a car held by something else.
    if (m_Frozen) return;
    m_Frozen = true;
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(false);
}

void SupplyPanel::OnHide() {
    if (!m_Frozen) return;
    m_Frozen = false;
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(true);
}

SupplyPanel* SupplyPanel::OnSelected(std::function<void()> callback) {
    m_OnSelectedCallback = std::move(callback);
    return this;
}

void SupplyPanel::OnDrinkToggleChanged(bool isOn) {
    // Switching one toggle may turn the other off; ignoring that event keeps it from overriding
    // the new choice.
    if (!isOn) return;
    m_CurrentSelectedIndex = DRINK;
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(StringExtensions::Translate("补给饮料描述"));
}

void SupplyPanel::OnNeedleToggleChanged(bool isOn) {
    if (!isOn) return;
    m_CurrentSelectedIndex = NEEDLE;
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(StringExtensions::Translate("急救针描述"));
}

void SupplyPanel::OnSelectButtonClick() {
    if (GameData::current) Apply(m_CurrentSelectedIndex, GameData::current->specialEventData.memberHpDict);
    // The callback is taken out before it runs, so it fires once and may itself register a new one
    // without that being cleared afterwards.
    std::function<void()> callback = std::move(m_OnSelectedCallback);
    m_OnSelectedCallback = nullptr;
    if (callback) callback();
    Hide();
}

}  // namespace game
