// The main view's content: the bottom menu, the base and field maps, the side items, the guide's
// layer and the empty place of the mission strip; the commander display and the two drop-downs;
// then the event entries, and the least screens the tabs and buildings open.
#include <type_traits>

#include "engine/content/Content.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/ui/guide/GuideLibrary.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/data/GameDefine.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/events/core/EventEntriesContent.hpp"
#include "game/events/core/InteractableMonster.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/MainMissionPartController.hpp"
#include "game/progression/AutoPropulsionContent.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/progression/InteractableCharacter.hpp"
#include "game/progression/MainViewWidgets.hpp"
#include "game/progression/RewardPopups.hpp"
#include "game/progression/battle_end/BattleRewardDisplayPanel.hpp"
#include "game/progression/spacetime/TravelAnimationPanel.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/TimePortalContent.hpp"
#include "game/progression/hub/CharacterDialogGiftPanel.hpp"
#include "game/progression/hub/FieldMap.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewItem.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

// Wide enough for the buildings, whose x offsets run from -575 to 575.
constexpr float MAIN_VIEW_CONTENT_MAP_WIDTH = 2200;
// The buildings stand in two rows between the left buttons and the side items, so that at the start
// position none lies under a fixed control.
constexpr float BUILDING_SPACING = 230;
constexpr int BUILDINGS_PER_ROW = 6;
// One y per row, indexed without a bounds check. Two rows of six hold 12 buildings and 11 are
// listed, so a thirteenth needs a third value here.
constexpr float BUILDING_ROWS_Y[] = {420, 300};
constexpr int MONSTER_COUNT = 4;
// The team walks above the main-mission strip, the invaders above the team's gift buttons.
constexpr float FIGURES_Y = -120;
constexpr float MONSTERS_Y = 40;

void Place(GameObject* go, engine::Vector2 position) { go->GetRectTransform()->SetAnchoredPosition(position); }

// A dot that shows "●" while on.
RedDot* MakeRedDot(GameObject* parent) {
    GameObject* holder = GameObject::CreateUI("RedDot", parent);
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
}

// A button with its dot, its lock mark (lockable items) and the panel it opens.
template <class Item = UIItem>
Item* MakeItem(GameObject* parent, const std::string& name, const std::string& caption, const std::string& panel,
               engine::Vector2 position) {
    // Whether the panel has content is asked once, while the item is being built. A panel
    // registered after that keeps an empty panelName on this item until the main view is built
    // again.
    engine::Button* button = MakeButton(name, parent, caption);
    GameObject* go = button->GetGameObject();
    Place(go, position);
    RedDot* dot = MakeRedDot(go);
    Item* item = go->AddComponent<Item>();
    item->SetRedDot(dot);
    // Decided at compile time, so a plain UIItem needs no m_LockObject member for this to compile.
    // The test is also true for LockableUIItem itself, not just for classes derived from it.
    if constexpr (std::is_base_of_v<LockableUIItem, Item>) {
        GameObject* lock = MakeLabel("Lock", go, "🔒")->GetGameObject();
        lock->SetActive(false);
        item->m_LockObject = lock;
    }
    // A screen that has no content yet answers "暂未开放" rather than failing to load.
    go->AddComponent<ShowPanelOnClick>()->panelName = engine::Content::Has(panel) ? panel : std::string();
    return item;
}

// An empty place another screen part fills.
GameObject* MakePlace(GameObject* parent, const char* name, engine::Vector2 position) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go, position);
    return go;
}

// Builds the tabs as one toggle group, then the cover that can block them. MainViewPanel collects
// the items below MENU and tells them apart by targetPageType, so their order may change, but a
// page type must not appear twice: FindItem returns the first match.
void BuildMenu(GameObject* root) {
    GameObject* menu = GameObject::CreateUI(MainViewPanel::MENU, root);
    Place(menu, {0, -480});
    auto* group = menu->AddComponent<engine::ToggleGroup>();
    struct Tab {
        const char* name;
        const char* caption;
        MainViewPageType page;
    };
    const Tab tabs[] = {{"BaseItem", "基地", MainViewPageType::Base},
                        {"FieldItem", "野外", MainViewPageType::Field},
                        {"BattleItem", "战斗", MainViewPageType::Battle},
                        {MainViewPanel::MEMBER_ITEM, "队员", MainViewPageType::Member},
                        {"MissionItem", "任务", MainViewPageType::Mission}};
    // Steps of 300 put the five tabs at -600, -300, 0, 300 and 600, centred on the menu.
    float x = -600;
    for (const Tab& tab : tabs) {
        // The base toggle is created already on, before any item listens, so its first state is
        // not announced as a change. What is built active must agree with it: the main map and
        // base-only objects stay on, the field map is switched off.
        engine::Toggle* toggle = MakeToggle(tab.name, menu, Tr(tab.caption), tab.page == MainViewPageType::Base);
        toggle->SetGroup(group);
        GameObject* go = toggle->GetGameObject();
        Place(go, {x, 0});
        x += 300;
        RedDot* dot = MakeRedDot(go);
        GameObject* lock = MakeLabel("Lock", go, "🔒")->GetGameObject();
        lock->SetActive(false);
        // Added once the toggle is on the object, because MainViewItem::Awake looks for the toggle
        // and subscribes to nothing if it finds none.
        auto* item = go->AddComponent<MainViewItem>();
        item->targetPageType = tab.page;
        item->SetRedDot(dot);
        item->m_LockObject = lock;
    }
    // Created after the menu at the same place, so as a later sibling it lies in front. Its width
    // of 1600 spans the tab centres from -600 to 600, and the Image gives taps something to hit.
    // It stays off until SetMenuSwitchable(false).
    GameObject* blocker = GameObject::CreateUI(MainViewPanel::MENU_BLOCKER, root);
    blocker->GetRectTransform()->SetSizeDelta({1600, 120});
    Place(blocker, {0, -480});
    blocker->AddComponent<engine::Image>();
    blocker->SetActive(false);
}

// Buildings, team figures and monsters hang below the scroll's content, because only what is below
// it moves with a drag. The names taken from MainMap and the two Interactable classes are shared
// with those classes, so keep using the constants.
void BuildMainMap(GameObject* root) {
    GameObject* map = GameObject::CreateUI(MainViewPanel::MAIN_MAP, root);
    map->GetRectTransform()->StretchToParent();
    GameObject* scrollObject = GameObject::CreateUI(MainMap::SCROLL, map);
    scrollObject->GetRectTransform()->StretchToParent();
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    GameObject* viewport = GameObject::CreateUI("Viewport", scrollObject);
    viewport->GetRectTransform()->StretchToParent();
    engine::RectTransform* content = GameObject::CreateUI("Content", viewport)->GetRectTransform();
    content->SetSizeDelta({MAIN_VIEW_CONTENT_MAP_WIDTH, 800});
    scroll->SetViewport(viewport->GetRectTransform());
    scroll->SetContent(content);

    GameObject* buildings = GameObject::CreateUI("Buildings", content->GetGameObject());
    struct Site {
        const char* name;
        const char* panel;
    };
    // The place in this list fixes the place on the map, and name serves twice: as the object's
    // name and, through Tr, as its caption.
    const Site sites[] = {{MainMap::MEMBER_PROMOTION, "CharacterPromotionPanel"},
                          {MainMap::STORE, "StorePanel"},
                          {MainMap::WORKSHOP, "WorkshopPanel"},
                          {MainMap::TIME_PORTAL, "TimePortalPanel"},
                          {MainMap::INSTITUTE, "SpaceTimeInstitutePanel"},
                          {MainMap::HIRE, "HirePanel"},
                          {MainMap::COMBAT_LAB, "CombatLabPanel"},
                          {MainMap::TRADE_CENTER, "TradeCenterPanel"},
                          {MainMap::GARAGE, "GaragePanel"},
                          {MainMap::REGIMENT, "RegimentPanel"},
                          {MainMap::ACTIVITY_CENTER, "ActivityCenterPanel"}};
    int index = 0;
    for (const Site& site : sites) {
        // Fills a row before starting the next. TRADE_CENTER has index 7, so it gets row 1 and
        // column 1, which gives x = 230 * (1 - 2.5) = -345 and y = 300.
        const int row = index / BUILDINGS_PER_ROW, column = index % BUILDINGS_PER_ROW;
        // Dividing by 2.0f keeps the half of 2.5 that centres the row; integer division would give
        // 2 and shift the row 115 to the right.
        const float x = BUILDING_SPACING * (static_cast<float>(column) - (BUILDINGS_PER_ROW - 1) / 2.0f);
        MakeItem<LockableUIItem>(buildings, site.name, Tr(site.name), site.panel, {x, BUILDING_ROWS_Y[row]});
        ++index;
    }

    GameObject* figures = GameObject::CreateUI("Characters", content->GetGameObject());
    // One figure per team slot, whether or not the slot is filled; teamIndex ties the figure to
    // its slot. The x values start at -500 in steps of 200, so slot 2 stands at -100.
    for (int slot = 0; slot < GameDefine::MAX_BATTLE_UNIT_COUNT; ++slot) {
        GameObject* figure = MakePlace(figures, "Character", {-500.0f + 200.0f * slot, FIGURES_Y});
        figure->AddComponent<engine::Image>();  // takes the taps
        MakeLabel(InteractableCharacter::FIGURE, figure, "");
        Place(MakeButton(InteractableCharacter::GIFT, figure, Tr("礼物"))->GetGameObject(), {0, 60});
        Place(MakeLabel("Text", MakePlace(figure, InteractableCharacter::DIALOG_BUBBLE, {0, 110}), "")->GetGameObject(), {0, 0});
        Place(MakeLabel("Text", MakePlace(figure, InteractableCharacter::EMOJI_BUBBLE, {0, 160}), "")->GetGameObject(), {0, 0});
        GameObject* path = GameObject::CreateUI(InteractableCharacter::PATH_POINTS, figure);
        const float origin = -500.0f + 200.0f * slot;
        for (float dx : {-40.0f, 40.0f}) GameObject::CreateUI("Point", path)->GetTransform()->SetLocalPosition({origin + dx, FIGURES_Y, 0});
        figure->AddComponent<InteractableCharacter>()->teamIndex = slot;
    }

    GameObject* monsters = GameObject::CreateUI("Monsters", content->GetGameObject());
    // A group on the parent lets the monsters be faded or made untappable together, without
    // touching each one.
    monsters->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < MONSTER_COUNT; ++i) {
        GameObject* monster = MakePlace(monsters, "Monster", {-300.0f + 200.0f * i, MONSTERS_Y});
        monster->AddComponent<engine::Image>();  // takes the taps
        MakeLabel(InteractableMonster::ICON, monster, Tr("入侵者"));
        monster->AddComponent<InteractableMonster>();
    }
    map->AddComponent<MainMap>();
}

void BuildFieldMap(GameObject* root) {
    GameObject* map = GameObject::CreateUI(MainViewPanel::FIELD_MAP, root);
    map->GetRectTransform()->StretchToParent();
    struct Site {
        const char* name;
        const char* caption;
        const char* panel;
    };
    // These panel names also stand in ATTACHED_PANELS of MainViewPanel.cpp under the field page.
    // Keep the two lists in step: a name missing there makes MainViewPanel::SwitchToPage log a
    // warning and stay where it is instead of turning to this map.
    const Site sites[] = {{FieldMap::SURFACE_DETECT, "地表探测", "SurfaceDetectPanel"},
                          {FieldMap::SNOW_FOX_ACTION, "雪狐行动", "SpecialEventPanel"},
                          {FieldMap::ARENA, "竞技场", "ArenaPanel"},
                          {FieldMap::EDGE_ZONE, "边缘地带", "EdgeZonePanel"},
                          {FieldMap::SPACE_TIME_STORM, "时空风暴", "SpaceTimeStormPanel"}};
    float x = -600;
    for (const Site& site : sites) {
        MakeItem<LockableUIItem>(map, site.name, Tr(site.caption), site.panel, {x, 100});
        x += 300;
    }
    MakeItem(map, FieldMap::TRAVEL_PLATFORM, Tr("旅行平台"), "TA04TravelPlatformPanel", {0, -150});
    map->AddComponent<FieldMap>();
    // Awake with its entries, hidden until the field tab.
    map->SetActive(false);
}

// MainViewPanel switches this one object with the base tab, so anything to be hidden with that tab
// belongs below it. OnAwake there searches the side items by path; after a rename here it finds
// nothing and leaves its reference empty, without an error.
void BuildBaseOnly(GameObject* root) {
    GameObject* baseOnly = GameObject::CreateUI(MainViewPanel::BASE_ONLY, root);
    baseOnly->GetRectTransform()->StretchToParent();
    GameObject* side = MakePlace(baseOnly, "SideItems", {820, 0});
    float y = 360;
    // Lowers y before using it, so the first item lands at 260, not 360, and the eighth at -440.
    // One call per statement keeps the items in the order written.
    auto next = [&y] { return engine::Vector2{0, y -= 100}; };
    MakeItem(side, MainViewPanel::MAIL_ITEM, Tr("邮件"), "MailPanel", next());
    MakeItem(side, MainViewPanel::FRIEND_ITEM, Tr("好友"), "FriendPanel", next());
    MakeItem(side, MainViewPanel::MALL_ITEM, Tr("商城"), "MallPanel", next());
    MakeItem(side, MainViewPanel::WELFARE_ITEM, Tr("福利"), "WelfarePanel", next());
    // The "BT" edition's daily gifts have their own panel.
    MakeItem(side, MainViewPanel::FIRST_RECHARGE_ITEM, Tr("首充"),
             GlobalDefine::isBTServer ? "FirstRechargeGiftPanelBT" : "FirstRechargeGiftPanel", next());
    MakeItem<LockableUIItem>(side, MainViewPanel::QUESTS_ITEM, Tr("目标任务"), "ActivityMissionPanel", next());
    MakeItem<LockableUIItem>(side, MainViewPanel::MANUAL_ITEM, Tr("指挥官手册"), "CommanderManualPanel", next());
    MakeItem(side, "WarehouseButton", Tr("仓库"), PanelName<WarehousePanel>(), next());
    // A plain button without ShowPanelOnClick: MainViewPanel::OnNoticeClicked handles the click,
    // since it shows a hint instead when no notice is available.
    Place(MakeButton("NoticeButton", baseOnly, Tr("公告"))->GetGameObject(), {-820, 260});
    MakeItem(baseOnly, "LuckyTurntableButton", Tr("幸运转盘"), "LuckyTurntablePanel", {-820, 160});
    BuildAdPackageItems(baseOnly);
}

// Least screens of the panels the tabs and buildings open, until their features bring their own.
template <class T>
void RegisterLeastScreen(const char* title, bool closable) {
    // Leaves a panel alone that already has content, so a feature registered earlier keeps its own
    // screen.
    if (engine::Content::Has(PanelName<T>())) return;
    // The builder runs later, so title is kept as a bare pointer and must outlive the
    // registration; string literals do. Tr is called in the builder too and thus translates when
    // the window is built.
    RegisterPanelContent<T>([title, closable](GameObject* root) {
        GameObject* window = MakeWindow(root, {1200, 700});
        MakeLabel("Title", window, Tr(title));
        if (closable) MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace

// The order of the calls is the drawing order: maps at the back, then base-only items, mission
// strip and menu, with the guide's layer in front.
GameObject* BuildMainViewContent(GameObject* root) {
    BuildMainMap(root);
    BuildFieldMap(root);
    BuildBaseOnly(root);
    MainMissionPartController::Build(MakePlace(root, MainViewPanel::MAIN_MISSION_PART, {-700, -360}));
    BuildMenu(root);
    GameObject::CreateUI(MainViewPanel::GUIDE, root)->GetRectTransform()->StretchToParent();
    GuideLibrary::Place(GameObject::Create("NoviceGuide", root), "MainViewPanel");
    return root;
}

void RegisterMainViewContent() {
    RegisterEventPanelContent();
    RegisterMainViewWidgetContent();
    RegisterWarehousePanelContent();
    RegisterWorkshopContent();
    RegisterTradeCenterContent();
    // Only hands over the builder. It runs when the main view's tree is made, so the registrations
    // further down already count when MakeItem asks for a panel's content.
    RegisterPanelContent<MainViewPanel>(
        [](GameObject* root) {
            // Must run first: BASE_ONLY, the parent of the event entries, is created in here.
            BuildMainViewContent(root);
            // On the base map only, as its side items.
            BuildEventEntries(root->FindChild(MainViewPanel::BASE_ONLY));
        },
        AttachMainViewWidgets);
    RegisterCharacterDialogGiftContent();
    RegisterCommanderManualContent();
    RegisterBattleEntranceContent();
    RegisterBattleTeamContent();
    RegisterTimePortalContent();
    RegisterSpaceTimeInstituteContent();
    RegisterOfflineRewardContent();
    RegisterBattleRewardPopupContent();
    RegisterTravelAnimationContent();
    // Not closable, as for ActivityMissionPanel below: both are hosted by a tab, and switching to
    // another tab hides them.
    RegisterLeastScreen<BattleEntrancePanel>("战斗", false);
    RegisterMemberContent();
    RegisterActivityMissionContent();
    RegisterLeastScreen<ActivityMissionPanel>("任务", false);
    RegisterPromotionContent();
    RegisterStoreContent();
    RegisterLeastScreen<StorePanel>("商店", true);
    RegisterLeastScreen<WorkshopPanel>("车间", true);
    RegisterHireContent();
    RegisterCombatLabContent();
    RegisterLeastScreen<TradeCenterPanel>("贸易中心", true);
    RegisterGarageContent();
    RegisterLeastScreen<ActivityCenterPanel>("活动中心", true);
    RegisterLeastScreen<MallPanel>("商城", true);
    RegisterWelfareContent();
    RegisterEdgeZoneContent();
    RegisterCommanderMissionJumpContent();
    RegisterLeastScreen<WelfarePanel>("福利", true);
    RegisterLeastScreen<FriendPanel>("好友", true);
    RegisterSpaceTimeStormContent();
    RegisterSurfaceDetectContent();
    RegisterArenaContent();
    RegisterFriendPanelContent();
    RegisterRegimentPanelContent();
}

}  // namespace game
