// Scene-object helpers: a component fetched, found by path or added, a layer set on an object or its whole subtree.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace game {

class SceneObjectExtensions {
public:
    // The object's component T, added when it has none.
    template <class T>
    static T* CheckComponent(engine::GameObject* gameObject);
    // The component T of the object at `path` below `root`, or null when either is missing.
    template <class T>
    static T* FindComponent(engine::GameObject* root, std::string_view path) {
        engine::GameObject* go = root ? root->Find(path) : nullptr;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Sets the layer of the object, and with `includeChildren` of every descendant, inactive ones too.
    static void ChangeLayer(engine::GameObject* gameObject, int layer, bool includeChildren);

private:
    // Reused by ChangeLayer so that it allocates nothing once grown.
    static std::vector<engine::Transform*> s_TempChildren;
};

template <class T>
T* SceneObjectExtensions::CheckComponent(engine::GameObject* gameObject) {
    return gameObject->GetOrAddComponent<T>();
}

}  // namespace game
