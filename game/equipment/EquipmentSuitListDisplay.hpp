// The suit list of the workshop's smelting page: a career filter, the suits of the chosen career, the
// chosen suit's information and the smelt window that slides in over it.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

struct CareerConfig;
struct EquipmentSuitConfig;
class CareerFilter;
class EquipmentSuitInfoWindow;
class EquipmentSuitSelector;
class EquipmentSuitSmeltWindow;

class EquipmentSuitListDisplay : public engine::Component {
public:
    void OnCareerSelected(const std::shared_ptr<CareerConfig>& careerConfig);
    // Information in, smelt window out, both at once. For none (a career without suits) both hide.
    void OnSuitSelected(const std::shared_ptr<EquipmentSuitConfig>& suitConfig);

    // Builds the display's content into `go` and adds the display.
    static EquipmentSuitListDisplay* Build(engine::GameObject* go);

    // Content, found by name when the display wakes.
    engine::Ref<CareerFilter> m_CareerFilter;
    engine::Ref<EquipmentSuitSelector> m_SuitSelector;
    engine::Ref<EquipmentSuitInfoWindow> m_InfoWindow;
    engine::Ref<EquipmentSuitSmeltWindow> m_SmeltWindow;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Task<void> FilterNextFrame();

    std::vector<engine::Subscription> m_Listeners;
    bool m_Started = false;
};

}  // namespace game
