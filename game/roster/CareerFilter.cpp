/*
 * Builds a row of career toggles and turns the player's choice into a test for character records.
 * A toggle switched on raises its item's onSelected; the filter stores that item's career record
 * and raises onCareerSelected if it differs from the stored one. The all-careers entry has no
 * record, so a null selection means that everyone passes. MakeCareerFilter creates the first two
 * entries before the filter component, because the filter's Awake finds them by name.
 */
#include "game/roster/CareerFilter.hpp"

#include <boost/describe/enum_to_string.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void CareerFilterItem::Awake() {
    if (engine::Toggle* t = toggle())
        m_ToggleListener = t->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

// Looks again on each call until a toggle is found, so it also works before Awake.
engine::Toggle* CareerFilterItem::toggle() {
    if (!m_Toggle) m_Toggle = GetComponent<engine::Toggle>();
    return m_Toggle.Get();
}

// Records are compared by pointer. A null record is stored too, but the icon then keeps its last
// sprite.
void CareerFilterItem::SetConfig(std::shared_ptr<CareerConfig> config) {
    if (config == m_CareerConfig) return;
    m_CareerConfig = std::move(config);
    if (m_Icon && m_CareerConfig) AsyncLoadExtensions::LoadSprite(m_Icon.Get(), m_CareerConfig->classIconPath());
}

// In a toggle group one choice also switches the old toggle off; ignoring that leaves one event
// per choice.
void CareerFilterItem::OnValueChanged(bool isOn) {
    if (isOn) onSelected.Invoke(this);
}

void CareerFilter::Awake() {
    const auto child = [this](const char* name) -> CareerFilterItem* {
        engine::GameObject* go = GetGameObject()->FindChild(name);
        return go ? go->GetComponent<CareerFilterItem>() : nullptr;
    };
    if (!m_AllFilterItem) m_AllFilterItem = child("AllFilterItem");
    if (!m_CareerFilterItem) m_CareerFilterItem = child("CareerFilterItem");
    const auto listen = [this](CareerFilterItem* item) {
        m_ItemListeners.push_back(item->onSelected.AddListener([this](CareerFilterItem* i) { OnCareerFilterItemSelected(i); }));
    };
    if (m_AllFilterItem) listen(m_AllFilterItem.Get());
    for (std::size_t i = 0; i < GameDefine::BASE_CAREERS.size(); ++i) {
        // The first career takes the template entry itself; the others need the factory, so
        // without one the row ends after the first career.
        CareerFilterItem* item = i == 0 ? m_CareerFilterItem.Get() : (m_ItemFactory ? m_ItemFactory(GetGameObject()) : nullptr);
        // Stopping, rather than skipping, keeps item i matched to BASE_CAREERS[i], which
        // MakeCareerFilter relies on for the captions.
        if (!item) break;
        item->SetConfig(CharacterFactory::FindCareerConfig(GameDefine::BASE_CAREERS[i]));
        listen(item);
        m_CareerItems.emplace_back(item);
    }
}

// The selection starts as null, so choosing the all-careers entry first raises nothing. The new
// choice is stored before the event, so listeners can already filter with it.
void CareerFilter::OnCareerFilterItemSelected(CareerFilterItem* item) {
    if (!item || item->config() == m_SelectedCareer) return;
    m_SelectedCareer = item->config();
    onCareerSelected.Invoke(m_SelectedCareer);
}

// A null character passes while nothing is chosen and is rejected otherwise.
bool CareerFilter::CharacterDataFilter(const std::shared_ptr<CharacterData>& characterData) const {
    if (!m_SelectedCareer) return true;
    return characterData && CharacterDataFilter(*characterData);
}

bool CareerFilter::CharacterDataFilter(const CharacterData& characterData) const {
    if (!m_SelectedCareer) return true;
    if (!characterData.careerConfig()) return false;
    // Compares base careers, so a member whose own career differs but shares the base career
    // passes as well.
    return characterData.careerConfig()->baseCareer == m_SelectedCareer->baseCareer;
}

namespace {
// The distance from one entry to the next; the toggle itself is 10 narrower, which leaves the gap.
constexpr float ITEM_WIDTH = 110;
constexpr float ITEM_HEIGHT = 60;

CareerFilterItem* MakeFilterItem(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                 engine::ToggleGroup* group, bool isOn) {
    engine::Toggle* toggle = MakeToggle(name, parent, caption);
    toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(isOn);
    engine::GameObject* go = toggle->GetGameObject();
    go->GetRectTransform()->SetSizeDelta({ITEM_WIDTH - 10, ITEM_HEIGHT});
    // The new toggle is already counted as a child, hence the minus 1: the third entry sits at 2 *
    // 110 = 220.
    go->GetRectTransform()->SetAnchoredPosition({static_cast<float>(parent->ChildCount() - 1) * ITEM_WIDTH, 0});
    auto* icon = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    auto* item = go->AddComponent<CareerFilterItem>();
    item->m_Icon = icon;
    return item;
}
}  // namespace

CareerFilter* MakeCareerFilter(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("CareerFilter", parent);
    auto* group = go->AddComponent<engine::ToggleGroup>();
    MakeFilterItem(go, "AllFilterItem", StringExtensions::Translate("全部"), group, true);
    // The template entry carries the first base career; the others are made like it, each named by
    // its career once the filter has set it.
    MakeFilterItem(go, "CareerFilterItem", "", group, false);
    // The factory goes in through the constructor because Awake needs it to make the remaining
    // entries. It captures the group so that these exclude each other and the first two.
    auto* filter = go->AddComponent<CareerFilter>([group](engine::GameObject* bar) {
        return MakeFilterItem(bar, "CareerFilterItem", "", group, false);
    });
    // Read directly after AddComponent, so Awake must have filled the list by then.
    const auto& items = filter->careerItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const std::string career = boost::describe::enum_to_string(GameDefine::BASE_CAREERS[i], "");
        CareerFilterItem* item = items[i].Get();
        item->GetGameObject()->SetName(career);
        if (engine::GameObject* label = item->GetGameObject()->FindChild("Label"))
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(StringExtensions::Translate(career));
    }
    return filter;
}

}  // namespace game
