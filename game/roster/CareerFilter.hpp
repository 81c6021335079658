// The row of career toggles above a member list: an entry for all careers and one per base career.
// Choosing an entry other than the chosen one raises onCareerSelected with its career record (none for
// the all-careers entry); the lists filter their members with CharacterDataFilter.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace game {

struct CareerConfig;
struct CharacterData;

// One toggle of the filter; switching on raises onSelected with the item, switching off nothing.
class CareerFilterItem : public engine::Component {
public:
    using ItemEvent = engine::Event<CareerFilterItem*>;

    const std::shared_ptr<CareerConfig>& config() const { return m_CareerConfig; }
    // A different record is stored and its class icon loaded; the same record changes nothing.
    void SetConfig(std::shared_ptr<CareerConfig> config);
    // The toggle on this object, found on first use.
    engine::Toggle* toggle();

    ItemEvent onSelected;
    engine::Ref<engine::Image> m_Icon;

protected:
    void Awake() override;

private:
    void OnValueChanged(bool isOn);

    engine::Ref<engine::Toggle> m_Toggle;
    std::shared_ptr<CareerConfig> m_CareerConfig;
    engine::Subscription m_ToggleListener;
};

class CareerFilter : public engine::Component {
public:
    using CareerSelectEvent = engine::Event<std::shared_ptr<CareerConfig>>;
    // Makes a further entry under the filter, as a copy of the template entry.
    using ItemFactory = std::function<CareerFilterItem*(engine::GameObject* parent)>;

    CareerFilter() = default;
    explicit CareerFilter(ItemFactory itemFactory) : m_ItemFactory(std::move(itemFactory)) {}

    // All members while nothing is chosen; else those whose career has the chosen record's base career.
    bool CharacterDataFilter(const std::shared_ptr<CharacterData>& characterData) const;
    bool CharacterDataFilter(const CharacterData& characterData) const;
    const std::shared_ptr<CareerConfig>& selectedCareer() const { return m_SelectedCareer; }
    // The entries of the base careers in their order.
    const std::vector<engine::Ref<CareerFilterItem>>& careerItems() const { return m_CareerItems; }
    void OnCareerFilterItemSelected(CareerFilterItem* item);

    CareerSelectEvent onCareerSelected;
    // Content; where unset, the children "AllFilterItem" and "CareerFilterItem".
    engine::Ref<CareerFilterItem> m_AllFilterItem;
    engine::Ref<CareerFilterItem> m_CareerFilterItem;  // the template entry, used for the first career
    ItemFactory m_ItemFactory;

protected:
    void Awake() override;

private:
    std::shared_ptr<CareerConfig> m_SelectedCareer;
    std::vector<engine::Ref<CareerFilterItem>> m_CareerItems;
    std::vector<engine::Subscription> m_ItemListeners;
};

// A filter bar under `parent`: the all-careers toggle, on at first, and a toggle per base career, in
// one toggle group.
CareerFilter* MakeCareerFilter(engine::GameObject* parent);

}  // namespace game
