// The object trees of the storm screen, its team view and its leaderboard.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/modes/world_boss/STSLeaderboardPanel.hpp"
#include "game/modes/world_boss/STSTeamPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// Models are numbered from 0, so the figures are Boss0 to Boss2. Building and sprite registration
// both loop to this count.
constexpr int BOSS_MODELS = 3;
constexpr engine::Vector2 BOSS_FIGURE_SIZE{240, 240};

// Model 1 gives "SpaceTimeStorm_Boss1". Loading and registration both take the name from here, so
// the two can't drift apart.
std::string BossFigureSprite(int model) { return "SpaceTimeStorm_Boss" + std::to_string(model); }
constexpr int CAREER_ICONS = 4;

// Hands its argument back so that creation and placement fit in one expression. For a GameObject
// pointer the plain overload below is chosen over this template.
template <class T>
T* At(T* component, engine::Vector2 position) {
    component->GetRectTransform()->SetAnchoredPosition(position);
    return component;
}

GameObject* At(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// The object names are a contract with STSTeamPanel::OnInit, which looks up SlotRoot,
// AutoConfigButton, SaveButton and TeamAdditionDisplay under "Window". Renaming one here leaves
// the matching pointer null there, and its feature silently stops working.
void BuildTeamView(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<STSTeamPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 700});
    At(MakeLabel("Title", window, Tr("时空风暴")), {0, 310});
    GameObject* slotRoot = GameObject::CreateUI("SlotRoot", window);
    for (BattleMemberItem* slot : BattleMemberItem::CreateSlots(slotRoot)) {
        // Named by the constant that STSTeamPanel uses to find it, and placed inside the slot, so
        // each slot carries its own tip.
        GameObject* tip = At(MakeLabel(STSTeamPanel::BONUS_TIP, slot->GetGameObject(), Tr("加成"))->GetGameObject(), {0, 80});
        tip->AddComponent<engine::CanvasGroup>();
        // Hidden until RefreshCareerTips finds a member whose career is in the week's bonus list.
        tip->SetActive(false);
    }
    At(TeamAdditionDisplay::Create(window)->GetGameObject(), {0, -240});
    At(MakeButton("AutoConfigButton", window, Tr("一键配置")), {-200, -310});
    At(MakeButton("SaveButton", window, Tr("保存")), {200, -310});
    At(MakeButton("TeamCloseButton", window, Tr("关闭")), {480, 310})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    // Added after the children, so the tree it searches by name is already complete.
    go->AddComponent<STSTeamPanel>();
}

// Builds one row; its child names must match the paths in STSLeaderboardCell::Awake.
STSLeaderboardCell* BuildCell(GameObject* parent) {
    GameObject* cell = GameObject::CreateUI("STSLeaderboardCell", parent);
    cell->GetRectTransform()->SetSizeDelta({1000, STSLeaderboardScrollView::CELL_HEIGHT});
    engine::Button* avatar = At(MakeButton("AvatarButton", cell, ""), {-440, 0});
    avatar->GetRectTransform()->SetSizeDelta({100, 100});
    // Nested in the button, hence the path "AvatarButton/AvatarImage" in the cell. It takes no
    // raycasts, so a click on the picture reaches the button.
    GameObject::CreateUI("AvatarImage", avatar->GetGameObject())->AddComponent<engine::Image>()->SetRaycastTarget(false);
    At(MakeLabel("RankingLabel", cell, ""), {-300, 30});
    At(MakeLabel("NameLabel", cell, ""), {-300, -30});
    At(MakeLabel("LevelLabel", cell, ""), {-120, -30});
    At(MakeLabel("DamageLabel", cell, ""), {60, 30});
    At(MakeLabel("CELabel", cell, ""), {60, -30});
    At(MakeLabel("RewardLabel", cell, ""), {260, 0});
    At(MakeButton("ViewTeamButton", cell, Tr("查看阵容")), {420, 0});
    // The cell component comes last because its Awake looks the children up once; any child added
    // later would stay unknown to it.
    return cell->AddComponent<STSLeaderboardCell>();
}

void BuildLeaderboard(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<STSLeaderboardPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 760});
    At(MakeLabel("Title", window, Tr("排行榜")), {0, 340});
    At(MakeToggle("CurrentToggle", window, Tr("本期"), true), {-400, 340});
    At(BuildSTSLeaderboardScrollView(window, {1040, 600}), {0, -20});
    GameObject* empty = At(MakeLabel("EmptyHint", window, Tr("暂无数据"))->GetGameObject(), {0, 0});
    // Stays hidden until a fetch ends without rows or with an error.
    empty->SetActive(false);
    At(MakeButton("BoardCloseButton", window, Tr("关闭")), {480, 340})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<STSLeaderboardPanel>();
}

// Builds the main window first, then the two sub-panels under a common parent beside it. The
// labels start empty because their texts depend on the boss and the player.
void BuildStorm(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    At(MakeLabel("Title", window, Tr("时空风暴")), {0, 410});
    GameObject* bosses = At(GameObject::CreateUI("BossRoot", window), {0, 200});
    // The boss figures, one per model; the panel shows the one of the period's boss.
    for (int i = 0; i < BOSS_MODELS; ++i) {
        GameObject* figure = GameObject::CreateUI("Boss" + std::to_string(i), bosses);
        figure->GetRectTransform()->SetSizeDelta(BOSS_FIGURE_SIZE);
        auto* image = figure->AddComponent<engine::Image>();
        // The figures are only pictures, so they are kept from catching clicks.
        image->SetRaycastTarget(false);
        AsyncLoadExtensions::LoadSprite(image, BossFigureSprite(i));
    }
    GameObject* slider = At(GameObject::CreateUI("HpSlider", window), {0, 80});
    slider->GetRectTransform()->SetSizeDelta({800, 30});
    // The slider serves as a health bar, so the player must not be able to drag it.
    slider->AddComponent<engine::Slider>()->SetInteractable(false);
    At(MakeLabel("HpLabel", window, ""), {460, 80});
    At(MakeLabel("LevelLabel", window, ""), {-460, 80});
    GameObject* weaken = At(GameObject::CreateUI("Weaken", window), {-460, 30});
    MakeLabel("WeakenLabel", weaken, "");
    weaken->SetActive(false);
    At(MakeLabel("TimerLabel", window, ""), {0, 30});
    At(MakeLabel("BossBuffLabel", window, ""), {460, 30});
    GameObject* careers = At(GameObject::CreateUI("CareerIcons", window), {0, -20});
    for (int i = 0; i < CAREER_ICONS; ++i) {
        // The four icons stand at x = -150, -50, 50 and 150, centred on their parent. Changing
        // CAREER_ICONS alone would shift the row off centre.
        GameObject* icon = At(GameObject::CreateUI("CareerIcon" + std::to_string(i), careers), {-150.0f + 100.0f * i, 0});
        icon->AddComponent<engine::Image>();
        // The icons start hidden, and the label for "none" below sits at the same spot as their
        // row.
        icon->SetActive(false);
    }
    At(MakeLabel("NoneCareerLabel", window, Tr("无")), {0, -20});
    At(MakeLabel("CELabel", window, ""), {-460, -90});
    At(MakeLabel("DamageLabel", window, ""), {0, -90});
    At(MakeLabel("RankLabel", window, ""), {460, -90});
    engine::Text* log = At(MakeLabel("MessageLabel", window, ""), {0, -180});
    auto* layout = log->GetGameObject()->AddComponent<engine::LayoutElement>();
    // Minimum and preferred height are equal, so the log starts at a fixed height of 25.
    layout->SetMinHeight(25);
    layout->SetPreferredHeight(25);
    At(MakeButton("ExpandButton", window, "v"), {560, -180});
    At(MakeButton("ConfigTeamButton", window, Tr("配置阵容")), {-460, -330});
    At(MakeButton("LeaderboardButton", window, Tr("排行榜")), {-160, -330});
    At(MakeLabel("ChallengeCountLabel", window, ""), {160, -270});
    At(MakeButton("ChallengeButton", window, Tr("挑战")), {160, -330});
    engine::Button* box = At(MakeButton("TreasureBoxButton", window, ""), {460, -330});
    // The icon lies on top of the button, so it must let clicks through to it.
    GameObject::CreateUI("Icon", box->GetGameObject())->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // The RedDot component sits on a holder and is given the child label as the object to show or
    // hide, so switching the dot off doesn't deactivate the component's own object.
    GameObject* holder = GameObject::CreateUI("RedDot", box->GetGameObject());
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
    At(MakeButton("CloseButton", window, Tr("关闭")), {740, 410})->GetGameObject()->AddComponent<HidePanelOnClick>();
    // A child of the root rather than of the window, stretched so that the sub-panels are laid out
    // against the whole screen object and not the 1600 by 900 window.
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    BuildTeamView(subPanels);
    BuildLeaderboard(subPanels);
    // Added last: the controller lists its children once, when it wakes.
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

STSLeaderboardScrollView* BuildSTSLeaderboardScrollView(GameObject* parent, engine::Vector2 size) {
    // Each grid cell spans the full width of the list and has the same height that BuildCell gives
    // the row. With the leaderboard's size that makes 1040 by 140.
    GameObject* go = MakeRecyclingGridObject(parent, "STSLeaderboardScrollView", size, 1,
                                             {size.x, STSLeaderboardScrollView::CELL_HEIGHT});
    auto* list = go->AddComponent<STSLeaderboardScrollView>();
    // The list receives a function that builds a cell under a given parent, not a finished cell,
    // so it can make as many as it needs.
    list->SetCellPrefab([](GameObject* p) { return BuildCell(p); });
    return list;
}

// BuildStorm is only handed over here, not run. The sprite names it will load are registered in
// the same call.
void RegisterSpaceTimeStormContent() {
    RegisterPanelContent<SpaceTimeStormPanel>(BuildStorm);
    // Names that already have content are left alone; only missing ones are registered, at the
    // size of the figures.
    for (int i = 0; i < BOSS_MODELS; ++i)
        if (!engine::Content::Has(BossFigureSprite(i))) SpriteCache::Register(BossFigureSprite(i), BOSS_FIGURE_SIZE);
}

}  // namespace game
