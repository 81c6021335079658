// Internal to engine/core: the scene manager's state shared by objects and the frame loop.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Scene;
namespace detail {
std::vector<std::unique_ptr<GameObject>>& SceneRoots(Scene* scene);
bool IsBuildingScene();
}  // namespace detail
}  // namespace engine
