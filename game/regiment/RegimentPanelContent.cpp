// The hub's object tree: the regiment's face and its sub-panels.
#include "engine/ui/Graphic.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

void RegimentContentDot(engine::GameObject* parent) {
    engine::GameObject* holder = engine::GameObject::CreateUI("RedDot", parent);
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
}

template <class T>
void RegimentContentSubPanel(engine::GameObject* subPanels, const char* title) {
    engine::GameObject* go = MakeSubPanelObject<T>(subPanels);
    engine::GameObject* window = MakeWindow(go, {1200, 700});
    MakeLabel("Title", window, Tr(title));
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<T>();
}

void BuildRegimentPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1600, 900});
    MakeLabel("Title", window, Tr("战团"));
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HidePanelOnClick>();
    engine::GameObject::CreateUI("AvatarItem", window)->AddComponent<RegimentAvatarItem>();
    for (const char* label : {"NameLabel", "LevelLabel", "ChiefCommanderLabel", "RankLabel", "NoticeLabel"})
        MakeLabel(label, window, "");
    RegimentContentDot(MakeButton("SignInButton", window, Tr("资源签收"))->GetGameObject());
    RegimentContentDot(MakeButton("AffairButton", window, Tr("战团事务"))->GetGameObject());
    engine::GameObject* subPanels = engine::GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    RegimentContentSubPanel<RegimentListPanel>(subPanels, "战团列表");
    RegimentContentSubPanel<RegimentMemberPanel>(subPanels, "战团成员");
    RegimentContentSubPanel<RegimentAffairPanel>(subPanels, "战团事务");
    RegimentContentSubPanel<RegimentBuildPanel>(subPanels, "战团建筑");
    // The battle line's and the supply's places, which the mission jumps open by name.
    for (const char* name : {"RegimentBattlelinePanel", "RegimentSupplyAllocPanel"}) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, subPanels);
        go->GetRectTransform()->StretchToParent();
        MakeLabel("Title", go, Tr("战团") + " " + name);
        go->SetActive(false);
    }
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

void RegisterRegimentPanelContent() { RegisterPanelContent<RegimentPanel>(BuildRegimentPanel); }

}  // namespace game
