// Internal to the engine: the scene manager's state shared by objects, the frame loop and the
// interface passes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Scene;
namespace detail {
std::vector<std::unique_ptr<GameObject>>& SceneRoots(Scene* scene);
bool IsBuildingScene();
// The loaded scenes as SceneManager::LoadedScenes lists them, without a list: the active scene,
// then the one kept across loads or null.
std::array<Scene*, 2> LoadedScenePair();
// Counts changes of what the frame loop's walk reads: activity, destruction, parents, child order,
// components, per-frame work and the loaded scenes. An unchanged count lets a frame reuse the lists
// the last one collected.
inline std::uint64_t s_TreeEpoch = 0;
inline void TreeChanged() { ++s_TreeEpoch; }
}  // namespace detail
}  // namespace engine
