// The driving HUD's tree: lives, the centre label, timer and points, the buttons, and the driving
// dialogs under a sub-panel controller.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/game/CarDeadPanel.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/game/ReviveDevicePanel.hpp"
#include "game/driving/map/SupplyPanel.hpp"
#include "game/events/special/AmplificationDisplayPanel.hpp"
#include "game/events/special/AmplificationPanel.hpp"
#include "game/events/special/SpecialEventBattleTeamPanel.hpp"
#include "game/events/special/SpecialEventDetailPanel.hpp"
#include "game/modes/surface/DetectPlanQuitPanel.hpp"
#include "game/modes/surface/ReachEndPointPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

void Place(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// Returns the label so that callers can store it, style it further or hang children under it.
engine::Text* LabelAt(const char* name, GameObject* parent, engine::Vector2 at, const std::string& text = {}) {
    engine::Text* label = MakeLabel(name, parent, text);
    Place(label->GetGameObject(), at);
    return label;
}

engine::Button* ButtonAt(const char* name, GameObject* parent, engine::Vector2 at, const std::string& caption) {
    engine::Button* button = MakeButton(name, parent, caption);
    Place(button->GetGameObject(), at);
    return button;
}

// Unlike the HUD, which looks its parts up by path, this dialog has its fields filled in here by
// the builder. A control added to the panel therefore needs its assignment here as well.
void BuildCarDeadPanel(GameObject* dialogs) {
    GameObject* go = MakeSubPanelObject<CarDeadPanel>(dialogs);
    GameObject* window = MakeWindow(go);
    LabelAt("TitleLabel", window, {0, 140}, Tr("车辆已损坏"));
    auto* panel = go->AddComponent<CarDeadPanel>();
    panel->m_RebirthButton = ButtonAt("RebirthButton", window, {-150, -100}, Tr("重生"));
    panel->m_RepairButton = ButtonAt("RepairButton", window, {150, -100}, Tr("修理"));
    // Shares the x of RepairButton and sits 70 units above it, so the two read as one column. It
    // starts empty.
    panel->m_RepairToolLabel = LabelAt("RepairToolLabel", window, {150, -30});
}

// Built like the car-dead dialog: window first, then the component, then its fields. CountLabel
// starts without text.
void BuildReviveDevicePanel(GameObject* dialogs) {
    GameObject* go = MakeSubPanelObject<ReviveDevicePanel>(dialogs);
    GameObject* window = MakeWindow(go);
    LabelAt("TitleLabel", window, {0, 140}, Tr("复活装置"));
    auto* panel = go->AddComponent<ReviveDevicePanel>();
    panel->m_CountLabel = LabelAt("CountLabel", window, {0, 20});
    panel->m_UseButton = ButtonAt("UseButton", window, {0, -100}, Tr("使用"));
    panel->m_CloseButton = ButtonAt("ReviveCloseButton", window, {260, 160}, "X");
}

// Object names and nesting here are a contract with FindContent, which looks them up by path.
// Renaming or moving a node on one side alone leaves that field null, and the panel then skips the
// feature without an error.
void BuildDrivingGamePanel(GameObject* root) {
    // Must sit on the root itself: the panel fetches the raycaster with GetComponent on its own
    // object.
    root->AddComponent<engine::GraphicRaycaster>();
    GameObject* lives = GameObject::CreateUI("LifeItems", root);
    Place(lives, {-700, 480});
    lives->AddComponent<engine::HorizontalLayoutGroup>();
    // Has no prefab yet; LoadLifeItemAsync sets it once the icon template has loaded.
    lives->AddComponent<PrefabSpawner>();
    // The label gets a group of its own because SetCountdownGroupActive switches the label's
    // parent. Placed directly under the root, hiding the countdown would switch off the whole HUD.
    GameObject* countdown = GameObject::CreateUI("Countdown", root);
    MakeLabel("CountdownLabel", countdown, "");
    LabelAt("TimeLabel", root, {0, 480})->SetFontSize(40);
    engine::Text* pointTitle = LabelAt("PointTitleLabel", root, {600, 480}, Tr("积分"));
    // A child of the title, so OnEnable hides both by switching the title alone. Its position is
    // relative to the title, 40 units below it.
    LabelAt("PointLabel", pointTitle->GetGameObject(), {0, -40}, "0");
    GameObject* miniMap = GameObject::CreateUI("MiniMap", root);
    Place(miniMap, {750, 300});
    miniMap->GetRectTransform()->SetSizeDelta({240, 240});
    ButtonAt("QuitButton", root, {850, 480}, Tr("退出"));
    // Buttons in this layer appear only in special-event mode, since OnEnable switches the layer
    // as a whole. QuitButton stays outside it and is available in every mode.
    GameObject* special = GameObject::CreateUI("SpecialEventLayer", root);
    ButtonAt("MemberInfoButton", special, {-850, 200}, Tr("队员"));
    ButtonAt("AmplificationButton", special, {-850, 100}, Tr("增幅"));
    ButtonAt("EventInfoButton", special, {-850, 0}, Tr("活动详情"));
    ButtonAt("ReviveDeviceButton", special, {-850, -100}, Tr("复活装置"));

    // Common parent for the dialogs that the HUD opens with ShowSubPanel and finds with
    // FindSubPanel.
    GameObject* dialogs = GameObject::CreateUI("SubPanels", root);
    dialogs->GetRectTransform()->StretchToParent();
    MakeSubPanelObject<DetectPlanQuitPanel>(dialogs)->AddComponent<DetectPlanQuitPanel>();
    BuildCarDeadPanel(dialogs);
    MakeSubPanelObject<ReachEndPointPanel>(dialogs)->AddComponent<ReachEndPointPanel>();
    MakeSubPanelObject<SupplyPanel>(dialogs)->AddComponent<SupplyPanel>();
    BuildSpecialEventBattleTeamPanel(dialogs);
    BuildAmplificationPanel(dialogs);
    BuildAmplificationDisplayPanel(dialogs);
    BuildReviveDevicePanel(dialogs);
    // Added last, when the dialogs built above are already in place beneath it.
    dialogs->AddComponent<UISubPanelController>();
}

// Template for one life icon. ShowLifeItems spawns it as engine::Image, so that component has to
// stay on the root of the item.
GameObject* BuildLifeItem(GameObject* parent) {
    GameObject* go = GameObject::CreateUI(DrivingGamePanel::LIFE_ITEM_ADDRESS, parent);
    go->GetRectTransform()->SetSizeDelta({50, 50});
    // The icons are display only and must not catch pointer input.
    go->AddComponent<engine::Image>()->SetRaycastTarget(false);
    return go;
}

// Gives null both when the path leads nowhere and when the object lacks the component, so callers
// cannot tell the two apart.
template <class T>
T* Find(DrivingGamePanel* panel, const char* path) {
    GameObject* go = panel->GetGameObject()->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// The panel wakes as soon as it is added to its tree: it takes its parts from the tree itself.
void DrivingGamePanel::FindContent() {
    // Runs at the start of OnAwake, before listeners are attached, because a button still null at
    // that point would get none. Paths are relative to the panel's own object.
    DrivingGamePanel* panel = this;
    panel->m_LifeItemSpawner = Find<PrefabSpawner>(panel, "LifeItems");
    panel->m_SpecialEventLayer = panel->GetGameObject()->Find("SpecialEventLayer");
    panel->m_MiniMap = panel->GetGameObject()->Find("MiniMap");
    panel->m_MemberInfoButton = Find<engine::Button>(panel, "SpecialEventLayer/MemberInfoButton");
    panel->m_AmplificationButton = Find<engine::Button>(panel, "SpecialEventLayer/AmplificationButton");
    panel->m_EventInfoButton = Find<engine::Button>(panel, "SpecialEventLayer/EventInfoButton");
    panel->m_ReviveDeviceButton = Find<engine::Button>(panel, "SpecialEventLayer/ReviveDeviceButton");
    panel->m_QuitButton = Find<engine::Button>(panel, "QuitButton");
    panel->m_CountdownLabel = Find<engine::Text>(panel, "Countdown/CountdownLabel");
    panel->m_TimeLabel = Find<engine::Text>(panel, "TimeLabel");
    panel->m_PointTitleLabel = Find<engine::Text>(panel, "PointTitleLabel");
    panel->m_PointLabel = Find<engine::Text>(panel, "PointTitleLabel/PointLabel");
    // The last part of this path has to match the name BuildSpecialEventBattleTeamPanel gives its
    // object.
    panel->specialEventBattleTeamPanel = Find<SpecialEventBattleTeamPanel>(panel, "SubPanels/SpecialEventBattleTeamPanel");
}

void RegisterDrivingGamePanelContent() {
    // Registered under the same constant that LoadLifeItemAsync loads, so this has to run before
    // the first HUD wakes; otherwise the icons have no template.
    engine::Content::Register(DrivingGamePanel::LIFE_ITEM_ADDRESS, BuildLifeItem);
    RegisterPanelContent<DrivingGamePanel>(BuildDrivingGamePanel);
    // The event's details as far as the HUD's button needs them.
    if (!engine::Content::Has(PanelName<SpecialEventDetailPanel>())) RegisterPanelContent<SpecialEventDetailPanel>();
}

}  // namespace game
