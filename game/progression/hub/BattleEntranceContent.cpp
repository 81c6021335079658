/*
 * Builds the object tree of the battle entrance in code: the chapter maps, the treasure button,
 * the first-pass bubble and the elite bounty parts. BuildBattleEntranceMap puts the built-in first
 * map and the other parts under the window, and the sub-panels under the root;
 * RegisterChapterMapContent registers a builder for each further map, which runs when that address
 * is instantiated. Both ways share BuildChapterMap, so all maps have the same shape. Object names
 * are the link to BattleEntrancePanel, which finds its parts by path. Where a component has
 * reference fields, they are assigned right after it is added, often with the object still
 * inactive.
 */
#include "game/progression/hub/BattleEntranceContent.hpp"

#include <memory>
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameDefine.hpp"
#include "game/modes/elite_bounty/EliteBountyArrowDisplay.hpp"
#include "game/modes/elite_bounty/EliteBountyEntrance.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/progression/battle_end/FastExplorePanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/hub/ChapterPoint.hpp"
#include "game/progression/hub/FirstPassRewardDisplay.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

constexpr float POINT_SPACING = 120;
// One spacing more than there are points leaves a full spacing free at either end: with twenty
// points, 120 * 21 = 2520.
constexpr float MAP_WIDTH = POINT_SPACING * (GameDefine::TOTAL_LEVEL_PER_CHAPTER + 1);
// The visible part of the map. The elite arrows are placed from it too, at half its width to
// either side.
constexpr float VIEW_WIDTH = 1200;
constexpr float VIEW_HEIGHT = 400;

// One map: twenty points in a wave left to right, a bridge between neighbours, the controller last
// so that it finds them.
GameObject* BuildChapterMap(const std::string& name, GameObject* parent) {
    GameObject* map = GameObject::CreateUI(name, parent);
    map->GetRectTransform()->SetSizeDelta({MAP_WIDTH, VIEW_HEIGHT});
    for (int i = 0; i < GameDefine::TOTAL_LEVEL_PER_CHAPTER; ++i) {
        GameObject* go = GameObject::CreateUI(engine::text::Format("Point{0:00}", i + 1), map);
        // Inactive until the label, lock and button are assigned below, so the point never becomes
        // active with these fields empty.
        go->SetActive(false);
        go->GetRectTransform()->SetSizeDelta({80, 80});
        // Positions count from the map's centre. The first point is at x = -1260 + 120 = -1140 and
        // y = -40, the twentieth at x = -1260 + 2400 = 1140 and y = 40.
        go->GetRectTransform()->SetAnchoredPosition(
            {-MAP_WIDTH / 2 + POINT_SPACING * static_cast<float>(i + 1), (i % 2 == 0 ? -40.0f : 40.0f)});
        go->AddComponent<engine::Image>();
        engine::Text* label = MakeLabel("Label", go, "");
        GameObject* lock = GameObject::CreateUI("Lock", go);
        lock->SetActive(false);
        engine::Button* firstPass = MakeButton("FirstPassRewardButton", go, Tr("首通奖励"));
        auto* point = go->AddComponent<ChapterPoint>();
        point->m_Label = label;
        point->m_LockObject = lock;
        point->m_FirstPassRewardButton = firstPass;
        go->SetActive(true);
        // The first point has no left neighbour, so twenty points get nineteen bridges; "Bridge01"
        // is made right after "Point02" and joins it to "Point01".
        if (i > 0) GameObject::CreateUI(engine::text::Format("Bridge{0:00}", i), map)->AddComponent<ChapterBridge>();
    }
    map->AddComponent<ChapterController>();
    return map;
}

BattleRewardItem* BuildRewardCell(const std::string& name, GameObject* parent) {
    return BattleRewardItem::Create(parent, name);
}

void BuildFirstPassDisplay(GameObject* window) {
    GameObject* go = GameObject::CreateUI("FirstPassRewardDisplay", window);
    // Stays inactive when this returns; showing the bubble is left to the panel's first-pass
    // methods.
    go->SetActive(false);
    MakeLabel("Title", go, Tr("首通奖励"));
    // The array type has to match the display's field, which takes all the cells in one
    // assignment.
    std::array<BattleRewardItem*, 4> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = BuildRewardCell(engine::text::Format("RewardItem{0}", i), go);
    GameObject* random = GameObject::CreateUI("RandomEquipmentInfoItem", go);
    MakeLabel("Label", random, Tr("随机装备"));
    auto* display = go->AddComponent<FirstPassRewardDisplay>();
    display->m_RewardItems = cells;
    display->m_RandomEquipmentInfoItem = random;
}

// Makes two siblings under the window, the entrance and its arrows. Both stay inactive here, and
// BattleEntrancePanel switches them on together once the entrance has a valid place on the map.
void BuildEliteEntrance(GameObject* window) {
    GameObject* go = GameObject::CreateUI("EliteBountyEntrance", window);
    go->SetActive(false);
    GameObject* figures = GameObject::CreateUI("AnimatorRoot", go);
    engine::Button* button = MakeButton("EntranceButton", go, Tr("精英悬赏"));
    auto* entrance = go->AddComponent<EliteBountyEntrance>();
    entrance->m_AnimatorRoot = figures->GetTransform();
    entrance->m_EntranceButton = button;

    GameObject* arrows = GameObject::CreateUI("EliteBountyArrowDisplay", window);
    arrows->SetActive(false);
    GameObject* left = GameObject::CreateUI("LeftArrow", arrows);
    GameObject* right = GameObject::CreateUI("RightArrow", arrows);
    // The left and right edge of the visible map, x = -600 and 600. They hang on the window and
    // not on the scrolled content, so they stay put while the map moves.
    left->GetRectTransform()->SetAnchoredPosition({-VIEW_WIDTH / 2, 0});
    right->GetRectTransform()->SetAnchoredPosition({VIEW_WIDTH / 2, 0});
    left->SetActive(false);
    right->SetActive(false);
    auto* display = arrows->AddComponent<EliteBountyArrowDisplay>();
    display->m_LeftArrow = left;
    display->m_RightArrow = right;
}

// Placed under the root rather than the window, so that hiding the window for a battle does not
// take the list with it.
void BuildEliteList(GameObject* root) {
    GameObject* go = MakeSubPanelObject<EliteBountyPanel>(root);
    GameObject* window = MakeWindow(go, {1100, 700});
    // Puts the header parts on one line, at height 300 in a window 700 high.
    auto top = [](engine::Component* part, float x) { part->GetGameObject()->GetRectTransform()->SetAnchoredPosition({x, 300}); };
    top(MakeLabel("Title", window, Tr("精英悬赏")), 0);
    engine::Text* weekly = MakeLabel("WeeklyCountLabel", window, "");
    top(weekly, -350);
    engine::Button* refresh = MakeButton("RefreshButton", window, Tr("刷新"));
    top(refresh, 250);
    GameObject* items = GameObject::CreateUI("Items", window);
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    top(close, 450);
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    auto* panel = go->AddComponent<EliteBountyPanel>();
    panel->m_WeeklyCountLabel = weekly;
    panel->m_RefreshButton = refresh;
    panel->m_ItemRoot = items;
}

// The least the treasure box needs: one root bone and an animation named "Idle", which
// SetTreasureAnimationLevel starts by that name.
std::shared_ptr<engine::SkeletonData> TreasureBoxData() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddBone("root", -1, 0, 0);
    data->AddAnimation("Idle", 1);
    return data;
}

}  // namespace

// The names and the nesting are what FindParts relies on: the explore time label, for one, is
// looked up below the harvest button, not directly below the window.
void BuildBattleEntranceMap(GameObject* root, GameObject* window) {
    MakeLabel("ChapterNameLabel", window, "");
    MakeLabel("TimelineLevelLabel", window, "");
    GameObject* time = GameObject::CreateUI("TimeObject", window);
    MakeLabel("Label", time, Tr("时空之门"));
    GameObject* scroll = GameObject::CreateUI("ChapterScroll", window);
    scroll->GetRectTransform()->SetSizeDelta({VIEW_WIDTH, VIEW_HEIGHT});
    GameObject* container = GameObject::CreateUI("ChapterContainer", scroll);
    // Anchored at the view's left edge with its pivot there, as a horizontal scroll content is.
    engine::RectTransform* content = container->GetRectTransform();
    content->SetAnchorMin({0, 0.5f});
    content->SetAnchorMax({0, 0.5f});
    content->SetPivot({0, 0.5f});
    // The content is 2520 wide in a view of 1200, which leaves 1320 to scroll.
    content->SetSizeDelta({MAP_WIDTH, VIEW_HEIGHT});
    scroll->AddComponent<engine::ScrollRect>()->SetContent(container->GetRectTransform());
    // Starts inactive, since the current chapter may need another map; LoadChapterMapAsync
    // switches it on when its turn comes.
    BuildChapterMap(BattleEntrancePanel::INIT_CHAPTER_NAME, container)->SetActive(false);

    GameObject* harvest = MakeButton("HarvestButton", window, Tr("领取"))->GetGameObject();
    harvest->GetRectTransform()->SetAnchoredPosition({-450, -250});
    GameObject* box = GameObject::CreateUI("TreasureBox", harvest);
    box->AddComponent<engine::SkeletonGraphic>()->Initialize(TreasureBoxData());
    MakeLabel("ExploreTimeLabel", harvest, "");
    MakeButton("FastExploreButton", window, Tr("快速探索"))->GetRectTransform()->SetAnchoredPosition({-225, -250});
    MakeButton("EliteBountyButton", window, Tr("精英悬赏"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition(
        {450, -250});
    // Left empty here. The panel collects the figures below it once, on waking, so figures added
    // later are not picked up.
    GameObject::CreateUI("AnimatorRoot", window);
    BuildFirstPassDisplay(window);
    BuildEliteEntrance(window);
    BuildEliteList(root);
    BuildFastExplorePanel(root);
}

void RegisterChapterMapContent() {
    // Starts at 2 because the first map is built into the tree. The address format has to stay the
    // same as in ChapterMapAddress, or the load finds nothing.
    for (int index = 2; index <= GameDefine::TOTAL_CHAPTER_COUNT; ++index) {
        const std::string address = engine::text::Format("Chapter{0:00}", index);
        // The address is captured by value because the builder runs long after this loop's string
        // is gone.
        engine::Content::Register(address, [address](GameObject* parent) { return BuildChapterMap(address, parent); });
    }
}

}  // namespace game
