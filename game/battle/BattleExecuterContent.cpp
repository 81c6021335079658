#include "game/battle/BattleExecuterContent.hpp"

#include <string>

#include "engine/content/Content.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/ui/BattleUI.hpp"

namespace game {

namespace {
engine::GameObject* Stretched(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = go->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return go;
}

// Six slot markers: 0 to 2 the front row, 3 to 5 the back row; `facing` is -1 for the blue side.
void AddSlots(engine::GameObject* root, float facing) {
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* slot = engine::GameObject::CreateUI("Slot" + std::to_string(i), root);
        float x = facing * (i < 3 ? 150.0f : 350.0f);
        float y = 200.0f - 200.0f * static_cast<float>(i % 3);
        slot->GetRectTransform()->SetAnchoredPosition({x, y});
    }
}
}  // namespace

engine::GameObject* BuildBattleExecuter(engine::GameObject* parent) {
    engine::GameObject* root = Stretched(BattleExecuter::ASSET_NAME, parent);
    // Children first, so that the executer finds them when it wakes.
    Stretched("MapRoot", root);
    AddSlots(Stretched("BlueTeamRoot", root), -1);
    AddSlots(Stretched("RedTeamRoot", root), 1);
    Stretched("RewardDropContainer", root);
    Stretched("EffectContainer", root);
    engine::GameObject* black = Stretched("BlackScreen", root);
    black->AddComponent<engine::CanvasGroup>();
    black->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* uiObject = Stretched("BattleUI", root);
    auto* ui = uiObject->AddComponent<BattleUI>();
    engine::GameObject* label = engine::GameObject::CreateUI("SpeedLabel", uiObject);
    label->GetRectTransform()->SetSizeDelta({200, 60});
    ui->speedLabel = label->AddComponent<engine::Text>();
    root->AddComponent<BattleExecuter>();
    return root;
}

void RegisterBattleExecuterContent() { engine::Content::Register(BattleExecuter::ASSET_NAME, BuildBattleExecuter); }

}  // namespace game
