/*
 * Builds a column of toggles, one for each row of the suit table, and reports which suit is
 * selected. Awake reuses the items already below the selector, makes the missing ones and pairs
 * item i with suit i. A toggle that switches on passes its item to the selector, which raises
 * onSuitSelected with that item's config. FilterCareer works on the list Awake filled, so it has
 * to run after it.
 */
#include "game/equipment/EquipmentSuitSelector.hpp"

#include "engine/ui/Layout.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// ---- Suit item

void EquipmentSuitItem::Awake() {
    if (!m_SuitNameLabel) m_SuitNameLabel = SceneObjectExtensions::FindComponent<engine::Text>(GetGameObject(), "Label");
    if (engine::Toggle* t = toggle()) m_ToggleListener = t->onValueChanged.AddListener([this](bool on) { OnValueChanged(on); });
}

engine::Toggle* EquipmentSuitItem::toggle() {
    // Looks again on each call until a toggle is found, so the result can be null and callers
    // check it.
    if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
    return m_Toggle.Get();
}

// The label has to be found first: without it, or with a null config, the text stays as it was.
void EquipmentSuitItem::SetConfig(std::shared_ptr<EquipmentSuitConfig> config) {
    m_Config = std::move(config);
    if (m_SuitNameLabel && m_Config) m_SuitNameLabel->SetText(StringExtensions::Translate(EnumName(m_Config->suitName)));
}

void EquipmentSuitItem::OnValueChanged(bool isOn) {
    // Switching off is silent, so moving the selection within the group reports just the newly
    // chosen item.
    if (isOn) m_OnSelected.Invoke(this);
}

EquipmentSuitItem* EquipmentSuitItem::Make(engine::GameObject* parent, engine::ToggleGroup* group) {
    engine::Toggle* t = MakeToggle("SuitItem", parent, "");
    t->SetGroup(group);
    t->GetGameObject()->GetRectTransform()->SetSizeDelta({200, 70});
    return t->GetGameObject()->AddComponent<EquipmentSuitItem>();
}

// ---- Selector

void EquipmentSuitSelector::Awake() {
    engine::GameObject* root = GetGameObject();
    auto* group = root->GetComponent<engine::ToggleGroup>();
    if (!group) group = root->AddComponent<engine::ToggleGroup>();
    m_SuitItems = root->GetComponentsInChildren<EquipmentSuitItem>(true);
    const auto& suits = ConfigLoader::equipmentSuitConfigs();
    while (m_SuitItems.size() < suits.size()) m_SuitItems.push_back(EquipmentSuitItem::Make(root, group));
    for (std::size_t i = 0; i < m_SuitItems.size(); ++i) {
        EquipmentSuitItem* item = m_SuitItems[i];
        // Surplus items are hidden here and cut from the list after the loop: with 5 items and 3
        // suits, items 3 and 4 go.
        item->GetGameObject()->SetActive(i < suits.size());
        if (i >= suits.size()) continue;
        // Items that were already in the tree join the same group as the new ones.
        if (item->toggle()) item->toggle()->SetGroup(group);
        item->SetConfig(suits[i]);
        // Named after the suit, so a tap can find it.
        item->GetGameObject()->SetName(EnumName(suits[i]->suitName));
        m_Listeners.push_back(item->onSelected().AddListener([this](EquipmentSuitItem* s) { OnSuitItemSelected(s); }));
    }
    m_SuitItems.resize(std::min(m_SuitItems.size(), suits.size()));
}

EquipmentSuitSelector* EquipmentSuitSelector::FilterCareer(const std::shared_ptr<CareerConfig>& careerConfig) {
    // The match is exact: a given career does not also show the ALL_CAREER suits, which appear
    // when no career is given.
    const int wanted = careerConfig ? static_cast<int>(careerConfig->career) : GameDefine::ALL_CAREER;
    EquipmentSuitItem* first = nullptr;
    for (EquipmentSuitItem* item : m_SuitItems) {
        const bool shown = item->config() && static_cast<int>(item->config()->career) == wanted;
        item->GetGameObject()->SetActive(shown);
        if (shown && !first) first = item;
    }
    if (!first) {
        // Listeners get a null suit, so they learn that nothing is selected.
        m_OnSuitSelected.Invoke(nullptr);
        return this;
    }
    engine::Toggle* t = first->toggle();
    // A toggle that is already on makes no switch from off to on, so the selection is reported
    // directly.
    if (!t || t->IsOn()) OnSuitItemSelected(first);
    else t->SetIsOn(true);
    return this;
}

void EquipmentSuitSelector::OnSuitItemSelected(EquipmentSuitItem* suitItem) {
    if (suitItem) m_OnSuitSelected.Invoke(suitItem->config());
}

EquipmentSuitSelector* EquipmentSuitSelector::Make(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("SuitSelector", parent);
    go->GetRectTransform()->SetSizeDelta({220, 800});
    go->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
    go->AddComponent<engine::ToggleGroup>();
    return go->AddComponent<EquipmentSuitSelector>();
}

}  // namespace game
