/*
 * Puts a transform back to its local defaults or empties it of children, and does nothing for a
 * null transform.
 */
#include "game/ui/TransformExtensions.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void TransformExtensions::Reset(engine::Transform* transform) {
    if (!transform) return;
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetLocalScale(engine::Vector3::One());
    transform->SetLocalRotation(engine::Quaternion::Identity());
}

void TransformExtensions::RemoveChildren(engine::Transform* t) {
    if (!t) return;
    engine::GameObject* go = t->GetGameObject();
    while (go->ChildCount() > 0) {
        engine::GameObject* child = go->GetChild(0);
        // The loop ends only because each child is detached here; Destroy alone would leave the
        // count unchanged.
        child->SetParent(nullptr, false);
        engine::Object::Destroy(child);
    }
}

}  // namespace game
