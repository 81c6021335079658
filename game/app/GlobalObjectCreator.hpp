// Creates, once per run, the objects that live for the whole run and survive every scene change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace game {

class GlobalObjectCreator : public engine::Component {
public:
    // Templates built in order when the creator's object is created.
    std::vector<std::function<engine::GameObject*()>> prefabs;
    // Content addresses instantiated afterwards, without waiting for them.
    std::vector<std::string> contentAssets;

    // Fire-and-forget; the instance is marked to survive scene changes once it exists.
    static void InstantiateContentAsset(const std::string& address);
    static bool isCreated() { return s_IsCreated; }
    static void Reset() { s_IsCreated = false; }

protected:
    void Awake() override;

private:
    static bool s_IsCreated;
};

}  // namespace game
