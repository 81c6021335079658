/*
 * Sets the layer of one object or of its whole subtree, first gathering the transforms in a shared
 * list that is reused from call to call, then applying the layer in a second pass.
 */
#include "game/ui/SceneObjectExtensions.hpp"

#include <cassert>

namespace game {

std::vector<engine::Transform*> SceneObjectExtensions::s_TempChildren;

void SceneObjectExtensions::ChangeLayer(engine::GameObject* gameObject, int layer, bool includeChildren) {
    assert(gameObject);
    if (!includeChildren) {
        gameObject->SetLayer(layer);
        return;
    }
    s_TempChildren.clear();
    s_TempChildren.push_back(gameObject->GetTransform());
    // Breadth-first over the list itself: each entry appends its children behind the walk.
    for (std::size_t i = 0; i < s_TempChildren.size(); ++i) {
        // Copied out before the pushes, because a growing vector moves its elements.
        engine::Transform* t = s_TempChildren[i];
        for (int c = 0; c < t->ChildCount(); ++c) s_TempChildren.push_back(t->GetChild(c));
    }
    for (engine::Transform* t : s_TempChildren) t->GetGameObject()->SetLayer(layer);
}

}  // namespace game
