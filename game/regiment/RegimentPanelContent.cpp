// The hub's object tree: the regiment's face and its sub-panels.
#include "engine/ui/Graphic.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentInfoPanel.hpp"
#include "game/regiment/RegimentRoleManagePanel.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/regiment/battleline/ShowRegimentSubPanelOnClick.hpp"
#include "game/regiment/supply/RegimentSupplyAllocPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Sets the position relative to the object's anchor, so every coordinate passed below is an offset
// within the parent and not a screen position.
void RegimentContentPlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// Puts a dot under `parent` in two layers: the RedDot component sits on the holder and is handed
// the child mark as the object it controls. Hiding the mark therefore leaves the component's own
// object active.
void RegimentContentDot(engine::GameObject* parent) {
    engine::GameObject* holder = engine::GameObject::CreateUI("RedDot", parent);
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
}

// Builds one titled sub-panel with a close button, then its own content through `build`. A null
// `build` leaves just the title and the button.
template <class T>
void RegimentContentSubPanel(engine::GameObject* subPanels, const char* title, void (*build)(engine::GameObject*) = nullptr) {
    engine::GameObject* go = MakeSubPanelObject<T>(subPanels);
    engine::GameObject* window = MakeWindow(go, {1200, 700});
    MakeLabel("Title", window, Tr(title));
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    if (build) build(window);
    // T goes on last, when the window and its content already stand. Such panels look their
    // children up by name (RegimentRoleManagePanel::OnInit does), so adding T earlier could leave
    // it with null pointers.
    go->AddComponent<T>();
}

// Lays out the hub in two branches under `root`: the window with the regiment's face and buttons,
// and beside it the SubPanels container. The sub-panels are not children of the window, so hiding
// one does not touch the face.
void BuildRegimentPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1600, 900});
    RegimentContentPlace(MakeLabel("Title", window, Tr("战团"))->GetGameObject(), {0, 420});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    RegimentContentPlace(close->GetGameObject(), {740, 420});
    close->GetGameObject()->AddComponent<HidePanelOnClick>();
    RegimentContentPlace(engine::GameObject::CreateUI("AvatarItem", window), {-600, 250});
    window->FindChild("AvatarItem")->AddComponent<RegimentAvatarItem>();
    // The five labels stack downwards in steps of 80, at y = 300, 220, 140, 60 and -20. A sixth
    // would land at -100, still above the buttons at -300.
    float y = 300;
    for (const char* label : {"NameLabel", "LevelLabel", "ChiefCommanderLabel", "RankLabel", "NoticeLabel"}) {
        RegimentContentPlace(MakeLabel(label, window, "")->GetGameObject(), {-200, y});
        y -= 80;
    }
    engine::GameObject* signIn = MakeButton("SignInButton", window, Tr("资源签收"))->GetGameObject();
    RegimentContentPlace(signIn, {-300, -300});
    RegimentContentDot(signIn);
    engine::GameObject* affair = MakeButton("AffairButton", window, Tr("战团事务"))->GetGameObject();
    RegimentContentPlace(affair, {300, -300});
    RegimentContentDot(affair);
    // The container is stretched over the whole root, so the sub-panels placed in it have the
    // hub's full area and not just the window's.
    engine::GameObject* subPanels = engine::GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    RegimentContentSubPanel<RegimentListPanel>(subPanels, "战团列表", BuildRegimentListContent);
    RegimentContentSubPanel<RegimentMemberPanel>(subPanels, "战团成员", BuildRegimentMemberContent);
    RegimentContentSubPanel<RegimentAffairPanel>(subPanels, "战团事务", BuildRegimentAffairContent);
    RegimentContentSubPanel<RegimentRoleManagePanel>(subPanels, "职务管理", BuildRegimentRoleManageContent);
    RegimentContentSubPanel<RegimentInfoPanel>(subPanels, "战团信息", BuildRegimentInfoContent);
    // Passes no builder, so at this point the sub-panel holds only its title and close button.
    RegimentContentSubPanel<RegimentBuildPanel>(subPanels, "战团建筑");
    // The battle line and the supply, which the mission jumps also open by name.
    BuildRegimentBattlelinePanel(subPanels);
    BuildRegimentSupplyPanels(subPanels);
    RegimentContentPlace(MakeButton("BattlelineButton", window, Tr("战线推进"))->GetGameObject(), {-300, -380});
    // The target is held as a string, which the compiler does not check. If the sub-panel is
    // renamed, this text has to change with it, and the same goes for the supply button below.
    window->FindChild("BattlelineButton")->AddComponent<ShowRegimentSubPanelOnClick>()->panelName = "RegimentBattlelinePanel";
    RegimentContentPlace(MakeButton("SupplyButton", window, Tr("战团补给"))->GetGameObject(), {300, -380});
    window->FindChild("SupplyButton")->AddComponent<ShowRegimentSubPanelOnClick>()->panelName = "RegimentSupplyAllocPanel";
    // Needs both branches, the window and the sub-panel container, so it runs after both exist and
    // before the controller is attached.
    RegimentBuildEntriesBuild(window, subPanels);
    // The controller is attached after the last sub-panel, so it starts with the complete set
    // beneath it. Add new sub-panels above this line.
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

void RegisterRegimentPanelContent() {
    // Hands over the builder function itself, not a finished tree.
    RegisterPanelContent<RegimentPanel>(BuildRegimentPanel);
    RegisterRegimentBuildContent();
    // The icons of the regiment coin and the friendship point, where the packaged content has none.
    for (const char* address : {"Icon_战团币", "Icon_友情点"})
        if (!engine::Content::Has(address)) SpriteCache::Register(address, {120, 120});
}

}  // namespace game
