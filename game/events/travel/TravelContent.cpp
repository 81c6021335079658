// The screens of the two travel platforms and the TA03 event panel's way in.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/events/minigames/TA04TravelCollectPanel.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/events/travel/TA04TravelFriendCell.hpp"
#include "game/events/travel/TA04TravelLevelPoint.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

namespace {

using engine::GameObject;

// Hands back the object it was given, so a placement can wrap a creation call and still be chained
// into AddComponent or SetActive.
GameObject* TravelPlace(GameObject* go, engine::Vector2 at) {
    go->GetRectTransform()->SetAnchoredPosition(at);
    return go;
}

// The red dot is a child named "RedDot" of the button and exists only when `dot` is true, so code
// that looks one up under a button built without it finds no such child.
GameObject* TravelButton(GameObject* parent, const char* name, const std::string& caption, engine::Vector2 at, bool dot) {
    GameObject* go = TravelPlace(MakeButton(name, parent, caption)->GetGameObject(), at);
    if (dot) GameObject::CreateUI("RedDot", go)->AddComponent<RedDot>();
    return go;
}

// The views of one platform share this size and get no position here, so they start out on top of
// each other until the panel moves them. The panel's VIEW_OFFSET of 720 is 20 more than the width
// of 700; keep it larger when widening a view.
GameObject* TravelView(GameObject* window, const char* name) {
    GameObject* view = GameObject::CreateUI(name, window);
    view->GetRectTransform()->SetSizeDelta({700, 800});
    return view;
}

// Object names here are one half of a contract: joined by slashes they form the paths declared as
// constants in TA04TravelPlatformPanel, such as "Window/MapRect/BattleButton". Rename or re-parent
// an object only together with its constant.
void BuildTA04Platform(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    TravelPlace(MakeLabel("Title", window, Tr("异元入侵"))->GetGameObject(), {0, 420});
    TravelPlace(MakeLabel("PointCountLabel", window, "0")->GetGameObject(), {620, 420});
    TravelPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {740, 420})
        ->AddComponent<HidePanelOnClick>();

    GameObject* map = TravelView(window, "MapRect");
    GameObject* points = GameObject::CreateUI("LevelPoints", map);
    points->GetRectTransform()->StretchToParent();
    for (int i = 0; i < TA04TravelPlatformPanel::LEVEL_COUNT; ++i) {
        // The points zigzag from left to right: point 0 is at (-300, 120), point 1 at (-200, 200)
        // and point 6 at (300, 120), which keeps all seven inside the 700 wide view.
        GameObject* point = TravelPlace(GameObject::CreateUI("LevelPoint" + std::to_string(i), points),
                                        {-300.0f + 100.0f * i, i % 2 == 0 ? 120.0f : 200.0f});
        point->AddComponent<engine::Image>();
        MakeLabel(TA04TravelLevelPoint::PORTAL, point, Tr("传送门"))->GetGameObject()->SetActive(false);
        MakeLabel(TA04TravelLevelPoint::LOCK, point, "🔒")->GetGameObject()->SetActive(false);
        // The label counts from 1 while the object name and the level index count from 0, so
        // "LevelPoint0" shows 1.
        MakeLabel(TA04TravelLevelPoint::LEVEL_LABEL, point, std::to_string(i + 1));
        // Added last, when the portal, lock and label children it names already exist.
        point->AddComponent<TA04TravelLevelPoint>();
    }
    TravelButton(map, "BattleButton", Tr("挑战"), {0, -150}, true);
    // Shares its position with the battle button and therefore starts inactive; only one of the
    // two should be active at a time.
    TravelButton(map, "CollectButton", Tr("收集"), {0, -150}, false)->SetActive(false);
    TravelButton(map, "RewardButton", Tr("奖励"), {-200, -300}, true);
    TravelButton(map, "FriendButton", Tr("好友"), {200, -300}, true);

    GameObject* reward = TravelView(window, "RewardRect");
    TravelButton(reward, "BackButton", Tr("返回"), {-300, 350}, false);
    // Both roots start empty; the mission items are not part of this layout.
    TravelPlace(GameObject::CreateUI("Daily", reward), {0, 200});
    TravelPlace(GameObject::CreateUI("Achievement", reward), {0, -100});

    GameObject* friends = TravelView(window, "FriendRect");
    TravelButton(friends, "BackButton", Tr("返回"), {-300, 350}, false);
    TravelPlace(MakeLabel("AttrAdditionLabel", friends, "")->GetGameObject(), {0, 350});
    TravelPlace(BuildTA04TravelFriendScrollView(friends, {680, 600})->GetGameObject(), {0, -50});

    // Sub-panels hang from the root rather than the window, so they stretch over the root's whole
    // area instead of the 1600 by 900 window.
    GameObject* subs = GameObject::CreateUI("SubPanels", root);
    subs->GetRectTransform()->StretchToParent();
    MakeSubPanelObject<TA04TravelCollectPanel>(subs)->AddComponent<TA04TravelCollectPanel>();
    subs->AddComponent<UISubPanelController>();
}

void BuildTA03Platform(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    TravelPlace(MakeLabel("Title", window, Tr("迷雾之旅"))->GetGameObject(), {0, 420});
    TravelPlace(MakeLabel("PointCountLabel", window, "0")->GetGameObject(), {620, 420});
    TravelPlace(MakeLabel("TimeTitle", window, "")->GetGameObject(), {-500, 420});
    TravelPlace(MakeLabel("NextUpdateLabel", window, "")->GetGameObject(), {-500, 360});
    TravelPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {740, 420})
        ->AddComponent<HidePanelOnClick>();
    GameObject* entries = GameObject::CreateUI("Entries", window);
    entries->GetRectTransform()->StretchToParent();
    // Entries stand 400 apart starting at x = -400, so entry 1 is centred at 0. Names count from 0
    // and captions from 1.
    for (int i = 0; i < TA03TravelPlatformPanel::MAP_COUNT; ++i) {
        GameObject* entry = TravelButton(entries, ("Entry" + std::to_string(i)).c_str(),
                                         Tr("地图") + std::to_string(i + 1), {-400.0f + 400.0f * i, 0}, true);
        entry->AddComponent<engine::Animator>();
        TravelPlace(GameObject::CreateUI("DetailRoot", entry), {0, -200});
    }
    // One detail box is built for all entries, as their sibling, while every entry carries its own
    // "DetailRoot" 200 below it.
    GameObject* detail = GameObject::CreateUI("DetailDisplay", entries);
    detail->GetRectTransform()->SetSizeDelta({360, 300});
    GameObject* body = MakeWindow(detail, {360, 300});
    (void)body;
    GameObject::CreateUI(TA03TravelDetailDisplay::REWARDS, detail)->GetRectTransform()->SetSizeDelta({340, 120});
    TravelPlace(MakeButton(TA03TravelDetailDisplay::ENTER_BUTTON, detail, Tr("未解锁"))->GetGameObject(), {0, -100});
    // As with the level points, the component follows the children whose names it declares.
    detail->AddComponent<TA03TravelDetailDisplay>();
}

}  // namespace

// Passes the builders themselves, so no platform object is created by this call.
void RegisterTravelContent() {
    RegisterPanelContent<TA04TravelPlatformPanel>(BuildTA04Platform);
    RegisterPanelContent<TA03TravelPlatformPanel>(BuildTA03Platform);
}

// Does nothing when the root has no direct "Window" child, so call it after the event panel's
// window is built. Every call adds another button, so call it once per panel.
void AddTravelButton(GameObject* eventPanelRoot, const std::string& platformPanel) {
    GameObject* window = eventPanelRoot->FindChild("Window");
    if (!window) return;
    // On the tab row, right of the event's three tabs and left of the point count.
    GameObject* go = TravelPlace(MakeButton("TravelButton", window, Tr("旅行平台"))->GetGameObject(), {250, 340});
    go->AddComponent<ShowPanelOnClick>()->panelName = platformPanel;
}

}  // namespace game
