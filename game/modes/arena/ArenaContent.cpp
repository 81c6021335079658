// The object trees of the arena hub, joint training with its opponent cards, the team view, the
// leaderboard and the challenge records.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/modes/arena/ArenaChallengeRecordPanel.hpp"
#include "game/modes/arena/ArenaLeaderboardPanel.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaTeamPanel.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// Number of opponent cards built in advance, at indices 0 to 4.
constexpr int INITIAL_CARDS = 5;

// Places a component's object and hands the same pointer back, so a widget can be created,
// positioned and chained further in one expression.
template <class T>
T* At(T* component, engine::Vector2 position) {
    component->GetRectTransform()->SetAnchoredPosition(position);
    return component;
}

// The same for a bare GameObject. Overload resolution prefers this non-template version when the
// argument is a GameObject pointer.
GameObject* At(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// The nesting matters: the record item and the leaderboard cell both look up the path
// "AvatarButton/AvatarImage" when they wake. The image is no raycast target, so it does not take
// the clicks meant for the button under it.
void Avatar(GameObject* parent, engine::Vector2 position) {
    engine::Button* avatar = At(MakeButton("AvatarButton", parent, ""), position);
    avatar->GetRectTransform()->SetSizeDelta({90, 90});
    GameObject::CreateUI("AvatarImage", avatar->GetGameObject())->AddComponent<engine::Image>()->SetRaycastTarget(false);
}

void Hidden(GameObject* go) { go->SetActive(false); }

// Builds one entry of the hub. The labels and the button have to exist before ArenaItem is added,
// because its Awake looks them up at once and does not search again. An entry without the button
// would get no click listener.
void BuildItem(GameObject* parent, const char* name, ArenaType type, const char* target, engine::Vector2 position) {
    GameObject* go = At(GameObject::CreateUI(name, parent), position);
    go->GetRectTransform()->SetSizeDelta({500, 260});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    At(MakeLabel("TitleLabel", go, ""), {0, 90});
    At(MakeLabel("SeasonLabel", go, ""), {0, 40});
    At(MakeLabel("RankTitleLabel", go, ""), {-80, -20});
    At(MakeLabel("RankLabel", go, ""), {80, -20});
    At(MakeLabel("ChallengeCountLabel", go, ""), {0, -80});
    auto* item = go->AddComponent<ArenaItem>();
    item->arenaType = type;
    // ArenaItem::OnClick passes this name to FindSubPanel, so it has to match the name of the
    // sub-panel that should open. An empty name makes the click show a hint instead.
    item->targetPanelName = target;
    // Set after the fields: the title is written when the entry wakes, which AddComponent did.
    if (item->m_TitleLabel) item->m_TitleLabel->SetText(Tr(type == ArenaType::联合训练 ? "联合训练" : "敬请期待"));
}

// Builds the joint training view with its texts empty or at a starting value. The object names
// serve as lookup keys elsewhere, so renaming one here means changing the matching path too.
void BuildJointTraining(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<JointTrainingPanel>(parent);
    GameObject* window = MakeWindow(go, {1600, 900});
    At(MakeLabel("Title", window, Tr("联合训练")), {0, 410});
    At(MakeLabel("PointLabel", window, ""), {-620, 330});
    At(MakeLabel("CELabel", window, ""), {-620, 280});
    At(MakeLabel("RankLabel", window, ""), {-620, 230});
    At(MakeLabel("ArenaLevelLabel", window, ""), {-620, 180});
    At(MakeLabel("DoubleExpTitle", window, Tr("双倍经验")), {-620, 120});
    At(MakeLabel("DoubleExpLabel", window, "0"), {-500, 120});
    At(MakeLabel("RewardTitle", window, Tr("排名奖励")), {-620, 60});
    At(GameObject::CreateUI("RewardPreview", window), {-620, 0});
    // Shares its position with the reward preview and starts hidden, so the two do not overlap at
    // first.
    Hidden(At(MakeLabel("EmptyRewardHint", window, Tr("暂未上榜")), {-620, 0})->GetGameObject());
    At(MakeButton("TeamButton", window, Tr("阵容配置")), {-620, -160});
    At(MakeButton("LeaderboardButton", window, Tr("排行榜")), {-620, -230});
    engine::Button* records = At(MakeButton("RecordButton", window, Tr("挑战记录")), {-620, -300});
    // The RedDot component sits on a holder object and gets the child label as the object it works
    // on, which keeps the component's own object apart from the visible dot.
    GameObject* holder = GameObject::CreateUI("RedDot", records->GetGameObject());
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
    At(MakeButton("RefreshButton", window, Tr("刷新")), {500, -330});
    // This label and the cost label below occupy the same spot, so only one of them should be
    // visible at a time.
    At(MakeLabel("FreeRefreshLabel", window, ""), {500, -280});
    At(MakeLabel("RefreshCostLabel", window, ""), {500, -280});
    At(MakeLabel("ChallengeCountLabel", window, ""), {100, -330});
    At(MakeButton("JointTrainingCloseButton", window, Tr("返回")), {740, 410})
        ->GetGameObject()
        ->AddComponent<HideSubPanelOnClick>();
    // A child of the panel object itself, not of the window, so its path has no "Window/" prefix.
    GameObject* list = At(GameObject::CreateUI("Opponents", go), {100, 60});
    for (int i = 0; i < INITIAL_CARDS; ++i) BuildArenaPlayerItem(list, i);
    // Added after the children, like the other panel components here, so that a lookup made while
    // it starts finds the full tree.
    go->AddComponent<JointTrainingPanel>();
}

// Builds the team view with all three action buttons present. Nothing here chooses between them,
// so which ones suit the current use has to be decided after the view is built.
void BuildTeamView(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<ArenaTeamPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 700});
    At(MakeLabel("Title", window, Tr("阵容配置")), {0, 310});
    BattleMemberItem::CreateSlots(GameObject::CreateUI("SlotRoot", window));
    At(TeamAdditionDisplay::Create(window)->GetGameObject(), {0, -240});
    At(MakeButton("AutoConfigButton", window, Tr("一键配置")), {-300, -310});
    At(MakeButton("SaveButton", window, Tr("保存")), {0, -310});
    At(MakeButton("ChallengeButton", window, Tr("挑战")), {300, -310});
    At(MakeButton("TeamCloseButton", window, Tr("关闭")), {480, 310})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<ArenaTeamPanel>();
}

// Makes one leaderboard row. The component goes on last, since ArenaLeaderboardCell::Awake
// resolves the avatar, labels, button and reward root by these exact names. The height is the
// constant that the grid also receives, so rows and grid spacing cannot drift apart.
ArenaLeaderboardCell* BuildCell(GameObject* parent) {
    GameObject* cell = GameObject::CreateUI("ArenaLeaderboardCell", parent);
    cell->GetRectTransform()->SetSizeDelta({1000, ArenaLeaderboardScrollView::CELL_HEIGHT});
    Avatar(cell, {-440, 0});
    At(MakeLabel("RankingLabel", cell, ""), {-300, 30});
    At(MakeLabel("NameLabel", cell, ""), {-300, -30});
    At(MakeLabel("LevelLabel", cell, ""), {-120, -30});
    At(MakeLabel("PointLabel", cell, ""), {0, 30});
    At(MakeLabel("CELabel", cell, ""), {0, -30});
    At(GameObject::CreateUI("Rewards", cell), {220, 0});
    At(MakeButton("ViewTeamButton", cell, Tr("查看阵容")), {420, 0});
    return cell->AddComponent<ArenaLeaderboardCell>();
}

// The list's object name and the hint's name are the ones that ArenaLeaderboardPanel::OnInit
// searches for under "Window/".
void BuildLeaderboard(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<ArenaLeaderboardPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 760});
    At(MakeLabel("Title", window, Tr("排行榜")), {0, 340});
    At(BuildArenaLeaderboardScrollView(window, {1040, 600}), {0, -20});
    // Starts hidden, so an empty list is not reported before a fetch has finished.
    Hidden(At(MakeLabel("EmptyHint", window, Tr("暂无数据"))->GetGameObject(), {0, 0}));
    At(MakeButton("BoardCloseButton", window, Tr("关闭")), {480, 340})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<ArenaLeaderboardPanel>();
}

// Creates only the frame and an empty "Records" object; the rows are added later by
// ArenaChallengeRecordPanel::SetData as they are needed.
void BuildRecords(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<ArenaChallengeRecordPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 760});
    At(MakeLabel("Title", window, Tr("挑战记录")), {0, 340});
    At(GameObject::CreateUI("Records", window), {0, 200});
    Hidden(At(MakeLabel("EmptyHint", window, Tr("暂无记录"))->GetGameObject(), {0, 0}));
    At(MakeButton("RecordCloseButton", window, Tr("关闭")), {480, 340})->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<ArenaChallengeRecordPanel>();
}

// Builds the hub window first, then the sub-panels in a container of their own beside it.
// ArenaPanel::OnAwake looks for the level label, the exp label and the slider by the names used
// here.
void BuildArena(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    At(MakeLabel("Title", window, Tr("竞技场")), {0, 410});
    At(MakeLabel("ArenaLevelLabel", window, ""), {-600, 330});
    At(MakeLabel("ArenaExpLabel", window, ""), {-400, 330});
    GameObject* slider = At(GameObject::CreateUI("ArenaExpSlider", window), {-400, 290});
    slider->GetRectTransform()->SetSizeDelta({300, 20});
    // Display only: ShowExp moves the slider, the player cannot.
    slider->AddComponent<engine::Slider>()->SetInteractable(false);
    GameObject* items = GameObject::CreateUI("Items", window);
    BuildItem(items, "JointTrainingItem", ArenaType::联合训练, "JointTrainingPanel", {-300, 0});
    // The empty target makes a click show the "not open yet" hint, and this arena type also skips
    // the refresh in OnEnable.
    BuildItem(items, "ComingSoonItem", ArenaType::敬请期待, "", {300, 0});
    At(MakeButton("CloseButton", window, Tr("关闭")), {740, 410})->GetGameObject()->AddComponent<HidePanelOnClick>();
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    // Stretched to the root so that the sub-panels are laid out against the full panel area and
    // not the hub window.
    subPanels->GetRectTransform()->StretchToParent();
    BuildJointTraining(subPanels);
    BuildTeamView(subPanels);
    BuildLeaderboard(subPanels);
    BuildRecords(subPanels);
    // Added last: the controller lists its children once, when it wakes.
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

// Builds one opponent card and stacks it by index: card 0 sits at y = 300, card 1 at 170 and card
// 4 at -220. The 130 step leaves a gap of 10 between cards 120 high, so a change of height needs a
// change of step.
ArenaPlayerItem* BuildArenaPlayerItem(GameObject* parent, int index) {
    GameObject* card = At(GameObject::CreateUI("ArenaPlayerItem" + std::to_string(index), parent),
                          {0, 300.0f - 130.0f * static_cast<float>(index)});
    card->GetRectTransform()->SetSizeDelta({1000, 120});
    card->AddComponent<engine::Image>();
    Avatar(card, {-440, 0});
    At(MakeLabel("NameLabel", card, ""), {-300, 30});
    At(MakeLabel("LevelLabel", card, ""), {-300, -30});
    At(MakeLabel("RankLabel", card, ""), {-120, 30});
    At(MakeLabel("PointLabel", card, ""), {-120, -30});
    At(MakeLabel("CELabel", card, ""), {60, 0});
    // The ticket and badge marks share one position, with the double exp mark below them. All
    // three start hidden, so a new card shows none until code turns one on.
    Hidden(At(MakeLabel("TicketMark", card, Tr("联合训练券")), {240, 30})->GetGameObject());
    Hidden(At(MakeLabel("BadgeMark", card, ""), {240, 30})->GetGameObject());
    Hidden(At(MakeLabel("DoubleExpMark", card, Tr("双倍经验")), {240, -30})->GetGameObject());
    At(MakeButton("ViewTeamButton", card, Tr("查看阵容")), {330, 0});
    At(MakeButton("ChallengeButton", card, Tr("挑战")), {440, 0});
    return card->AddComponent<ArenaPlayerItem>();
}

// Builds one record row, placed downwards by index: row 0 at y = 0, row 1 at -120, row 2 at -240.
// With a height of 110 that leaves a gap of 10. The component is added last because its Awake
// finds the children by name.
ArenaChallengeRecordItem* BuildArenaChallengeRecordItem(GameObject* parent, int index) {
    GameObject* item = At(GameObject::CreateUI("ArenaChallengeRecordItem" + std::to_string(index), parent),
                          {0, -120.0f * static_cast<float>(index)});
    item->GetRectTransform()->SetSizeDelta({1000, 110});
    Avatar(item, {-440, 0});
    At(MakeLabel("NameLabel", item, ""), {-300, 25});
    At(MakeLabel("LevelLabel", item, ""), {-300, -25});
    At(MakeLabel("PointLabel", item, ""), {0, 0});
    GameObject* result = At(GameObject::CreateUI("ResultBackground", item), {300, 0});
    result->AddComponent<engine::Image>();
    // A child of the coloured background, matching the lookup path "ResultBackground/ResultLabel".
    MakeLabel("ResultLabel", result, "");
    Hidden(At(MakeLabel("ChallengerFlag", item, Tr("被挑战")), {420, 0})->GetGameObject());
    return item->AddComponent<ArenaChallengeRecordItem>();
}

// Makes the list from a recycling grid whose cells are as wide as the view and CELL_HEIGHT high.
// With the 600 high view used by the leaderboard, that is room for four rows of 150.
ArenaLeaderboardScrollView* BuildArenaLeaderboardScrollView(GameObject* parent, engine::Vector2 size) {
    GameObject* go = MakeRecyclingGridObject(parent, "ArenaLeaderboardScrollView", size, 1,
                                             {size.x, ArenaLeaderboardScrollView::CELL_HEIGHT});
    auto* list = go->AddComponent<ArenaLeaderboardScrollView>();
    // The template is a function that builds a row under the parent it is given, so rows are made
    // from code and need no prepared object.
    list->SetCellPrefab([](GameObject* p) { return BuildCell(p); });
    return list;
}

// BuildArena is passed here as the builder for ArenaPanel, not called.
void RegisterArenaContent() { RegisterPanelContent<ArenaPanel>(BuildArena); }

}  // namespace game
