#include "game/roster/MemberGridView.hpp"

#include "engine/ui/Selectable.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

MemberGridView* MemberGridView::Make(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                     int perRow) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {180, 180});
    auto* view = go->AddComponent<MemberGridView>();
    view->SetCellPrefab([](engine::GameObject* cellParent) {
        return MakeButton("MemberCell", cellParent, "")->GetGameObject()->AddComponent<MemberCell>();
    });
    return view;
}

}  // namespace game
