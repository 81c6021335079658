/*
 * Reads the scene name from its graph parameter and starts loading it.
 */
#include "game/app/LoadScene.hpp"

#include "game/app/SceneLoader.hpp"

namespace game {

void LoadScene::OnExecute() { SceneLoader::LoadScene(sceneName.value(), {}, true); }

}  // namespace game
