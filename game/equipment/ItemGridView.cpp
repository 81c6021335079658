#include "game/equipment/ItemGridView.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/equipment/ItemCellBase.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {

ItemGridView* ItemGridView::Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size, int perRow,
                                 CellPrefab prefab) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta(size);
    go->AddComponent<engine::Image>();
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(engine::GameObject::CreateUI("Content", go)->GetRectTransform());
    auto* grid = go->AddComponent<engine::RecyclingGridView>();
    grid->SetItemsPerLine(perRow);
    grid->SetCellSize({150, 150});
    grid->SetSpacing({10, 10});
    auto* view = go->AddComponent<ItemGridView>();
    view->SetCellPrefab(std::move(prefab));
    return view;
}

void ItemGridView::SetCellPrefab(CellPrefab prefab) {
    m_CellPrefab = std::move(prefab);
    SetupCellTemplate();
}

void ItemGridView::SetupCellTemplate() {
    m_Grid = GetComponent<engine::RecyclingGridView>();
    if (!m_Grid || !m_CellPrefab) return;
    m_Grid->SetCellFactory([this](engine::GameObject* parent) {
        ItemCellBase* cell = m_CellPrefab(parent);
        return cell ? cell->GetGameObject() : nullptr;
    });
    m_Grid->SetBindCell([this](int index, engine::GameObject* cell) {
        if (auto* c = cell->GetComponent<ItemCellBase>())
            c->UpdateContent(index < static_cast<int>(m_Contents.size()) ? m_Contents[static_cast<std::size_t>(index)]
                                                                         : nullptr);
    });
}

void ItemGridView::UpdateContents(List contents) {
    m_Contents = std::move(contents);
    if (!m_Grid) SetupCellTemplate();
    if (m_Grid) m_Grid->SetItemCount(static_cast<int>(m_Contents.size()));
}

void ItemGridView::RefreshItems() {
    if (m_Grid) m_Grid->RefreshCells();
}

void ItemGridView::JumpToIndex(int index) {
    // The recycling grid would clamp a bad index; a jump to nothing is ignored instead.
    if (!m_Grid || index < 0 || index >= static_cast<int>(m_Contents.size())) return;
    m_Grid->JumpTo(index, engine::RecyclingListView::Alignment::Center);
}

void ItemGridView::SetScrollable(bool scrollable) {
    m_Scrollable = scrollable;
    UIExtensions::SetScrollable(GetGameObject(), scrollable);
}

}  // namespace game
