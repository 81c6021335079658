// The battle entrance's tree: its title, the automatic advance's display and its four sub-panels.
#include "game/progression/AutoPropulsionContent.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/AutoPropulsionBoostPanel.hpp"
#include "game/progression/AutoPropulsionDisplay.hpp"
#include "game/progression/AutoPropulsionFuelItem.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/AutoPropulsionTeamPanel.hpp"
#include "game/progression/hub/BattleEntranceContent.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

void Place(GameObject* part, engine::Vector2 position) { part->GetRectTransform()->SetAnchoredPosition(position); }
// Lets labels, buttons and fuel items be placed directly; the position goes to the object that
// carries the component.
void Place(engine::Component* part, engine::Vector2 position) { Place(part->GetGameObject(), position); }

// Builds the title, speed and start button, then hands them to the display component, whose
// refresh and click code work through these pointers and skip a null one.
void BuildDisplay(GameObject* parent) {
    GameObject* go = GameObject::CreateUI("AutoPropulsionDisplay", parent);
    engine::Text* title = MakeLabel("TitleText", go, "");
    engine::Text* speed = MakeLabel("SpeedText", go, "");
    engine::Button* start = MakeButton("AutoPropulsionStartButton", go, Tr("自动推进"));
    auto* display = go->AddComponent<AutoPropulsionDisplay>();
    display->m_TitleText = title;
    display->m_SpeedText = speed;
    display->m_StartButton = start;
    // The display is built hidden, and nothing in this builder turns it on.
    go->SetActive(false);
}

// Builds the view of a running advance as a sub-panel with its own window: four texts, the
// progress image and the two buttons.
void BuildRunning(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<AutoPropulsionPanel>(parent);
    GameObject* window = MakeWindow(go);
    engine::Text* addition = MakeLabel("SpeedAdditionText", window, "");
    engine::Text* level = MakeLabel("CurrentLevelText", window, "");
    engine::Text* rest = MakeLabel("RestTimeText", window, "");
    engine::Text* speed = MakeLabel("BaseSpeedText", window, "");
    auto* fill = GameObject::CreateUI("ProcessImage", window)->AddComponent<engine::Image>();
    // A filled image can draw just a part of itself, which is what lets it serve as a progress
    // bar.
    fill->SetType(engine::Image::Type::Filled);
    // The texts step down by 60 units from 120 to -60, and the two buttons share the row at -140,
    // 150 units to either side of the middle.
    Place(addition, {0, 120});
    Place(level, {0, 60});
    Place(rest, {0, 0});
    Place(speed, {0, -60});
    engine::Button* boost = MakeButton("BoostButton", window, Tr("加速"));
    engine::Button* stop = MakeButton("StopButton", window, Tr("停止推进"));
    Place(boost, {-150, -140});
    Place(stop, {150, -140});
    auto* panel = go->AddComponent<AutoPropulsionPanel>();
    panel->m_SpeedAdditionText = addition;
    panel->m_CurrentLevelText = level;
    panel->m_RestTimeText = rest;
    panel->m_BaseSpeedText = speed;
    panel->m_ProcessImage = fill;
    panel->m_BoostButton = boost;
    panel->m_StopButton = stop;
}

// Builds the team choice of the advance: member slots in the middle, information above them and
// the row of action buttons below.
void BuildTeam(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<AutoPropulsionTeamPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 650});
    GameObject* slots = GameObject::CreateUI("BattleMemberItems", window);
    // The area is 480 high and so reaches 240 either way from its centre. The labels at 290 and
    // the buttons at -280 are centred beyond it; enlarging the area means moving them as well.
    slots->GetRectTransform()->SetSizeDelta({900, 480});
    BattleMemberItem::CreateSlots(slots);
    engine::Text* upper = MakeLabel("UpperInfoLabel", window, "");
    engine::Text* speed = MakeLabel("SpeedInfoLabel", window, "");
    engine::Button* additionButton = MakeButton("AdditionButton", window, Tr("加成详情"));
    // The label is a child of an object of its own, so showing, hiding or moving that object takes
    // the text along. The panel therefore receives both the object and the label.
    GameObject* additionDisplay = GameObject::CreateUI("AdditionDisplay", window);
    engine::Text* addition = MakeLabel("AdditionLabel", additionDisplay, "");
    engine::Button* autoConfig = MakeButton("AutoConfigButton", window, Tr("一键上阵"));
    engine::Button* confirm = MakeButton("ConfirmButton", window, Tr("开始推进"));
    engine::Button* cancel = MakeButton("CancelButton", window, Tr("取消"));
    Place(upper, {-200, 290});
    Place(speed, {200, 290});
    Place(additionButton, {450, 240});
    Place(additionDisplay, {300, 180});
    Place(autoConfig, {-350, -280});
    Place(confirm, {0, -280});
    Place(cancel, {350, -280});
    auto* panel = go->AddComponent<AutoPropulsionTeamPanel>();
    // The panel is given only the parent of the slots, not the single slots, so they have to
    // remain beneath this object.
    panel->m_BattleMemberItemRoot = slots;
    panel->m_UpperInfoLabel = upper;
    panel->m_SpeedInfoLabel = speed;
    panel->m_AdditionLabel = addition;
    panel->m_AdditionButton = additionButton;
    panel->m_AutoConfigButton = autoConfig;
    panel->m_ConfirmButton = confirm;
    panel->m_CancelButton = cancel;
    panel->m_AdditionDisplay = additionDisplay;
}

// Builds one fuel entry and returns it for the caller to place and wire. It has no item yet: the
// icon, rarity and count are filled once SetItemID runs.
AutoPropulsionFuelItem* BuildFuel(const char* name, GameObject* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // The rarity image sits on the entry's own object, while the icon gets a child object, so each
    // has an image to itself.
    auto* rarity = go->AddComponent<engine::Image>();
    auto* icon = GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    engine::Text* count = MakeLabel("CountLabel", go, "");
    engine::Button* button = MakeButton("Button", go, Tr("使用"));
    GameObject* mask = GameObject::CreateUI("Mask", go);
    MakeLabel("Label", mask, Tr("已使用"));
    // Starts off, like an unused fuel. The label is a child of the mask, so the single SetActive
    // in RefreshItemCount switches both.
    mask->SetActive(false);
    auto* item = go->AddComponent<AutoPropulsionFuelItem>();
    item->m_RarityItem = rarity;
    item->m_IconImage = icon;
    item->m_CountLabel = count;
    item->m_Button = button;
    item->m_Mask = mask;
    return item;
}

// Builds the boost choice with its two fuels side by side. Neither the item ids nor the click
// handlers are set here; both come from SetPrimaryItem and SetAdvancedItem.
void BuildBoost(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<AutoPropulsionBoostPanel>(parent);
    GameObject* window = MakeWindow(go);
    AutoPropulsionFuelItem* primary = BuildFuel("PrimaryBoostItem", window);
    AutoPropulsionFuelItem* advanced = BuildFuel("AdvancedBoostItem", window);
    Place(primary, {-150, 0});
    Place(advanced, {150, 0});
    auto* panel = go->AddComponent<AutoPropulsionBoostPanel>();
    panel->m_PrimaryBoostItem = primary;
    panel->m_AdvancedBoostItem = advanced;
}

}  // namespace

// Registers the function that builds the entrance's tree under the root it is given, and the
// chapter map's content along with it, so one call covers both.
void RegisterBattleEntranceContent() {
    RegisterPanelContent<BattleEntrancePanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1200, 700});
        MakeLabel("Title", window, Tr("战斗"));
        MakeButton("StartBattleButton", window, Tr("开始战斗"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition(
            {0, -250});
        // At a scale of 0.01, 100 units of a child's width or height measure 1 in the parent;
        // depth is left unscaled.
        GameObject::CreateUI("BattleStage", root)->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        // The display belongs to the window and is hidden along with it. The three sub-panels hang
        // from the root beside the window, so they do not depend on its being active.
        BuildDisplay(window);
        BuildRunning(root);
        BuildTeam(root);
        BuildBoost(root);
        BuildBattleEntranceMap(root, window);
    });
    RegisterChapterMapContent();
}

}  // namespace game
