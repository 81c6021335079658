// The workshop's star-probability pop-up: one row per star count, the chance that a manufactured piece
// of one kind gets it at the current manufacture level.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class EquipmentStarProbabilityPanel : public UISubPanelBase {
public:
    // Row i: "X星装备" filled with i + 1, and the i-th weight of the current manufacture row with "%".
    void SetEquipmentType(WorkshopItemType workshopItemType);
    // The pop-up under `parent` with `rows` star rows and its close button, hidden.
    static EquipmentStarProbabilityPanel* Make(engine::GameObject* parent, int rows);

    // Equal length, in star order.
    std::vector<engine::Ref<engine::Text>> m_EquipmentStarLabels, m_ProbabilityLabels;

protected:
    void OnInit() override;
    // Reads the workshop manufacture page's type.
    void OnShow() override;

private:
    engine::Subscription m_Close;
};

}  // namespace game
