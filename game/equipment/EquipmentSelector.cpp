#include "game/equipment/EquipmentSelector.hpp"

#include "game/ui/UIContent.hpp"

namespace game {

void RegisterEquipmentSelectorContent() {
    RegisterPanelContent<EquipmentSelector>([](engine::GameObject* root) { MakeWindow(root, {1200, 800}); });
}

}  // namespace game
