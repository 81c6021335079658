/*
 * Builds its prefabs and content assets when the first creator awakes and marks the instances to
 * survive scene loads. A static flag makes later creators do nothing until Reset clears it.
 */
#include "game/app/GlobalObjectCreator.hpp"

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_GlobalObjectCreatorReset{"GlobalObjectCreator", &GlobalObjectCreator::Reset};
}

bool GlobalObjectCreator::s_IsCreated = false;

void GlobalObjectCreator::Awake() {
    if (s_IsCreated) return;
    for (auto& prefab : prefabs)
        if (engine::GameObject* instance = prefab()) engine::Object::DontDestroyOnLoad(instance);
    for (auto& address : contentAssets) InstantiateContentAsset(address);
    // Set without waiting for the content assets, so isCreated can be true before they exist or
    // after one has failed.
    s_IsCreated = true;
}

void GlobalObjectCreator::InstantiateContentAsset(const std::string& address) {
    engine::Content::InstantiateAsync(address)->OnCompleted(
        [address](const engine::ContentResult<engine::Ref<engine::GameObject>>& r) {
            if (!r.Succeeded() || !r.value) {
                engine::Log::Error("Global object '" + address + "' could not be created: " + r.error);
                return;
            }
            engine::Object::DontDestroyOnLoad(r.value.Get());
        });
}

}  // namespace game
