// The suit list's column of suits: one toggle per row of the suit table, those of the chosen career
// shown, one selected at a time.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

struct CareerConfig;
struct EquipmentSuitConfig;

// A suit's toggle; switching on raises onSelected with the item.
class EquipmentSuitItem : public engine::Component {
public:
    using ItemEvent = engine::Event<EquipmentSuitItem*>;

    // The toggle on this object, found on first use.
    engine::Toggle* toggle();
    const std::shared_ptr<EquipmentSuitConfig>& config() const { return m_Config; }
    // The label reads the translated suit name.
    void SetConfig(std::shared_ptr<EquipmentSuitConfig> config);
    ItemEvent& onSelected() { return m_OnSelected; }
    void OnValueChanged(bool isOn);
    static EquipmentSuitItem* Make(engine::GameObject* parent, engine::ToggleGroup* group);

    engine::Ref<engine::Text> m_SuitNameLabel;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Toggle> m_Toggle;
    std::shared_ptr<EquipmentSuitConfig> m_Config;
    ItemEvent m_OnSelected;
    engine::Subscription m_ToggleListener;
};

class EquipmentSuitSelector : public engine::Component {
public:
    // The suit chosen; none when the career has no suit listed.
    using SuitSelctEvent = engine::Event<std::shared_ptr<EquipmentSuitConfig>>;

    // Shows the suits of the career (the career-free ones for none) and selects the first shown.
    EquipmentSuitSelector* FilterCareer(const std::shared_ptr<CareerConfig>& careerConfig);
    void OnSuitItemSelected(EquipmentSuitItem* suitItem);
    SuitSelctEvent& onSuitSelected() { return m_OnSuitSelected; }
    const std::vector<EquipmentSuitItem*>& suitItems() const { return m_SuitItems; }
    static EquipmentSuitSelector* Make(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    std::vector<EquipmentSuitItem*> m_SuitItems;
    SuitSelctEvent m_OnSuitSelected;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
