/*
 * Shows the upgradable pieces in a recycling grid and swaps in a text when there are none. Make
 * builds the grid, gives it its cell factory and adds the text; UpdateContents then switches the
 * text with each new list.
 */
#include "game/equipment/EquipmentSuitUpgradeGridView.hpp"

#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentSuitUpgradeGridView::SetupCellTemplate() {
    SetCellPrefab([](engine::GameObject* parent) { return EquipmentSuitUpgradeCell::Make(parent); });
}

void EquipmentSuitUpgradeGridView::UpdateContents(List items) {
    // Read before the list is moved into the base call, after which its content can no longer be
    // relied on.
    const bool empty = items.empty();
    Base::UpdateContents(std::move(items));
    if (m_EmptyObject) m_EmptyObject->SetActive(empty);
}

EquipmentSuitUpgradeGridView* EquipmentSuitUpgradeGridView::Make(engine::GameObject* parent, const std::string& name,
                                                                 engine::Vector2 size, int perRow) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {150, 150});
    auto* view = go->AddComponent<EquipmentSuitUpgradeGridView>();
    view->SetupCellTemplate();
    engine::GameObject* empty = MakeLabel("Empty", parent, StringExtensions::Translate("暂无可进阶的套装"))->GetGameObject();
    // Hidden until the first UpdateContents knows whether the list is empty.
    empty->SetActive(false);
    view->m_EmptyObject = empty;
    return view;
}

}  // namespace game
