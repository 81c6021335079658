/*
 * Finds or creates a named child under a parent and sets its scale on each call, so a stage that
 * already exists returns to the battle scale too.
 */
#include "game/battle/BattleStage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace game {

engine::Transform* BattleStageIn(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::GameObject* stage = parent->GetGameObject()->FindChild(name);
    if (!stage) stage = engine::GameObject::CreateUI(std::string(name), parent->GetGameObject());
    stage->GetTransform()->SetLocalScale({BATTLE_STAGE_SCALE, BATTLE_STAGE_SCALE, 1});
    return stage->GetTransform();
}

}  // namespace game
