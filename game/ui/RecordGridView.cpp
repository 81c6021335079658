/*
 * Builds the objects of a vertical scrolling grid: an image, a scroll rect with its content child,
 * and the recycling grid.
 */
#include "game/ui/RecordGridView.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

// RecordGridView looks up the recycling grid with GetComponent, so it has to be added to the
// returned object itself.
engine::GameObject* MakeRecyclingGridObject(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                            int perRow, engine::Vector2 cellSize) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta(size);
    go->AddComponent<engine::Image>();
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(engine::GameObject::CreateUI("Content", go)->GetRectTransform());
    auto* grid = go->AddComponent<engine::RecyclingGridView>();
    grid->SetItemsPerLine(perRow);
    grid->SetCellSize(cellSize);
    grid->SetSpacing({10, 10});
    return go;
}

}  // namespace game
