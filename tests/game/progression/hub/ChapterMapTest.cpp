// The battle entrance's chapter map: which map a chapter uses, the points of the current level, the
// idle-time treasure, the start button, the first-pass preview against the local backend, and the
// elite entrance with its arrows.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/modes/elite_bounty/EliteBountyArrowDisplay.hpp"
#include "game/modes/elite_bounty/EliteBountyEntrance.hpp"
#include "game/modes/elite_bounty/EliteBountyItem.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/progression/AutoPropulsionContent.hpp"
#include "game/progression/BattleRewardItem.hpp"
#include "game/progression/hub/BattleEntranceContent.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/hub/ChapterPoint.hpp"
#include "game/progression/hub/FirstPassRewardDisplay.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::BattleEntrancePanel;
using game::ChapterPoint;

// Opens the battle entrance on a chosen chapter and level, with the local backend answering from a
// stored state. Tests then work on the loaded map's points and on the panel's displays.
class ChapterMapTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        ServeState(R"({"currentChapter": 11, "currentLevel": 3, "topChapter": 11, "topLevel": 2})");
        game::RegisterBattleEntranceContent();
        game::RegisterBattleTeamContent();
        // Loaded ahead, so that a test can find the box a few frames after it is asked for.
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    // Only the client's chapter and level are set; the stored state keeps chapter 11, level 3. The
    // values must be in place before the panel opens, because opening it loads the map. Callers
    // check the result for null.
    BattleEntrancePanel* Entrance(int chapter, int level) {
        game::GameData::current->currentChapter = chapter;
        game::GameData::current->currentLevel = level;
        auto* panel = Open<BattleEntrancePanel>();
        Step(3);
        return panel;
    }
    static std::vector<ChapterPoint*> Points(BattleEntrancePanel* panel) {
        engine::GameObject* map = panel->currentChapterObject();
        // Without a loaded map the list is empty, so tests check its size or wait for the map
        // before indexing.
        return map ? map->GetComponent<game::ChapterController>()->points() : std::vector<ChapterPoint*>{};
    }
    static std::string BoxTitle() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        // A missing or hidden box gives an empty title, which lets a test use an empty result to
        // say that no box is up.
        if (!box || !box->IsShow()) return {};
        return box->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::Text>()->GetText();
    }
    static const std::string& CellText(game::BattleRewardItem* cell) { return cell->m_Label->GetText(); }
};

// Ten maps serve all chapters in turn. A last digit of 0 stands for the tenth map, not for a map
// zero: 10 and 20 use Chapter10, while 37 uses Chapter07.
TEST(ChapterMapAddressTest, ChaptersUseTheMapOfTheirLastDigit) {
    const std::pair<int, const char*> cases[] = {{1, "Chapter01"},  {11, "Chapter01"}, {21, "Chapter01"},
                                                 {2, "Chapter02"},  {10, "Chapter10"}, {20, "Chapter10"},
                                                 {37, "Chapter07"}};
    for (const auto& [chapter, address] : cases) EXPECT_EQ(BattleEntrancePanel::ChapterMapAddress(chapter), address) << chapter;
}

TEST(ChapterMapAddressTest, TreasureLevelsAndSpeeds) {
    // Each pair sits on the two sides of a threshold, and the threshold itself belongs to the
    // higher level: 59 seconds is still level 0 and 60 is level 1.
    const std::pair<int, int> levels[] = {{59, 0}, {60, 1}, {599, 1}, {600, 2}, {3599, 2}, {3600, 3}, {10799, 3}, {10800, 4}};
    for (const auto& [seconds, level] : levels) EXPECT_EQ(BattleEntrancePanel::TreasureLevel(seconds), level) << seconds;
    // The speed is half the level, so level 3 gives 1.5 and level 0 stands still.
    EXPECT_EQ(BattleEntrancePanel::TreasureSpeed(0), 0);
    EXPECT_EQ(BattleEntrancePanel::TreasureSpeed(2), 1.0f);
    EXPECT_EQ(BattleEntrancePanel::TreasureSpeed(3), 1.5f);
}

TEST_F(ChapterMapTest, ChapterElevenLevelThreeOnTheBuiltInMap) {
    BattleEntrancePanel* panel = Entrance(11, 3);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->currentChapterObject(), nullptr);
    EXPECT_EQ(panel->currentChapterObject()->Name(), "Chapter01");
    const std::vector<ChapterPoint*> points = Points(panel);
    ASSERT_EQ(points.size(), 20u);
    // Index i holds level i + 1. With level 3 current, index 2 is selected, indices 0 to 2 are
    // open and everything from index 3 on is locked.
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i]->m_Label->GetText(), "11-" + std::to_string(i + 1));
        EXPECT_EQ(points[i]->isLocked(), i >= 3);
        EXPECT_EQ(points[i]->isSelected(), i == 2);
        EXPECT_EQ(points[i]->m_LockObject->ActiveSelf(), i >= 3);
    }
    // It bobs between its place and 8 above, once a second each way; the others stay.
    const float home = points[2]->initAnchoredPosition().y;
    // A hundred steps of 0.02 seconds cover two seconds, one full way up and down, so both
    // extremes are passed. The tolerance allows for samples that fall just beside them.
    float low = home, high = home;
    for (int i = 0; i < 100; ++i) {
        RunFor(0.02, 0.02f);
        low = std::min(low, points[2]->rectTransform()->AnchoredPosition().y);
        high = std::max(high, points[2]->rectTransform()->AnchoredPosition().y);
    }
    EXPECT_NEAR(low, home, 0.05f);
    EXPECT_NEAR(high, home + ChapterPoint::BOB_HEIGHT, 0.05f);
    // A locked neighbour must not have moved from its initial place.
    EXPECT_EQ(points[3]->rectTransform()->AnchoredPosition().y, points[3]->initAnchoredPosition().y);
    // The current point and a locked one have different background materials.
    EXPECT_NE(points[2]->BGImage()->MaterialName(), points[4]->BGImage()->MaterialName());
}

// A level outside the map is pulled to the nearest end: 0 selects the first point and 25 the
// twentieth.
TEST_F(ChapterMapTest, TheCurrentLevelIsHeldBetweenOneAndTwenty) {
    for (const auto& [level, selected] : {std::pair{0, 0}, std::pair{25, 19}}) {
        BattleEntrancePanel* panel = Entrance(1, level);
        ASSERT_NE(panel, nullptr);
        panel->LoadChapterMap(true);
        Step(2);
        const std::vector<ChapterPoint*> points = Points(panel);
        ASSERT_EQ(points.size(), 20u);
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i]->isSelected(), i == static_cast<std::size_t>(selected)) << level << " " << i;
        // Held at twenty, the whole map is open; held at one, the last point is still locked.
        EXPECT_EQ(points.back()->isLocked(), level == 0);
    }
}

// Walks through a failed load, a later successful one and a change of chapter that keeps the same
// map.
TEST_F(ChapterMapTest, TheSameIndexOnlyReEnablesAndAFailedLoadLoadsOnTheNextShow) {
    // Chapter 2's map builds nothing: its load fails.
    engine::Content::Register("Chapter02", [](engine::GameObject*) -> engine::GameObject* { return nullptr; });
    BattleEntrancePanel* panel = Entrance(2, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentChapterObject(), nullptr);
    // The failure is logged with the address of the map, and the panel stays open without one.
    EXPECT_TRUE(log.Contains("Chapter02"));

    // Registers the real builders again, replacing the failing one. As the panel holds no map, the
    // next LoadChapterMap has to load although the chapter hasn't changed.
    game::RegisterChapterMapContent();
    panel->LoadChapterMap(false);
    // The load finishes on a later frame, so the map can't be expected right after the call.
    ASSERT_TRUE(Until([panel] { return panel->currentChapterObject() != nullptr; }));
    engine::GameObject* map = panel->currentChapterObject();
    EXPECT_EQ(map->Name(), "Chapter02");
    EXPECT_EQ(engine::Content::InstanceCount("Chapter02"), 1);

    game::GameData::current->currentChapter = 12;  // the same map index
    game::GameData::current->currentLevel = 5;
    // Chapter 12 ends in 2 as well, so the loaded object is kept. The same pointer and an instance
    // count of 1 prove that nothing was built again, while the selection and the labels follow the
    // new chapter and level.
    panel->LoadChapterMap(true);
    Step(2);
    EXPECT_EQ(panel->currentChapterObject(), map);
    EXPECT_EQ(engine::Content::InstanceCount("Chapter02"), 1);
    EXPECT_TRUE(Points(panel)[4]->isSelected());
    EXPECT_EQ(Points(panel)[0]->m_Label->GetText(), "12-1");
}

// The offline seconds are an observed value: setting them is enough for the panel to choose a new
// treasure level within two steps.
TEST_F(ChapterMapTest, TheTreasureFollowsTheIdleTime) {
    BattleEntrancePanel* panel = Entrance(1, 1);
    ASSERT_NE(panel, nullptr);
    struct Case {
        int seconds, level;
        float speed;
    };
    // The rows climb through the levels and end on 30 seconds, so the last one also checks that a
    // running box goes back to rest.
    for (const Case c : {Case{599, 1, 0.5f}, Case{600, 2, 1.0f}, Case{3599, 2, 1.0f}, Case{3600, 3, 1.5f}, Case{30, 0, 0}}) {
        SCOPED_TRACE(c.seconds);
        game::TimeManager::offlineSeconds().SetValue(c.seconds);
        Step(2);
        EXPECT_EQ(panel->treasureAnimationLevel(), c.level);
        EXPECT_EQ(panel->treasureBoxMaterial().GetFloat("_ShinyFX_Speed_1"), c.speed);
        // The skeleton runs at half the shine's speed: at level 3 the shine moves at 1.5 and the
        // animation at 0.75.
        EXPECT_EQ(panel->m_TreasureBoxSkeletonGraphic->TimeScale(), c.speed / 2);
        EXPECT_EQ(panel->treasureBoxMaterial().GetFloat("_ShinyFX_Intensity_1"), c.level > 0 ? 1.0f : 0.0f);
        // Level 0 leaves the animation track empty, so the box isn't merely slowed to a stop.
        EXPECT_EQ(panel->m_TreasureBoxSkeletonGraphic->GetAnimationState()->GetCurrent(0) != nullptr, c.level > 0);
    }
    // The same level again leaves the box as it is.
    game::TimeManager::offlineSeconds().SetValue(700);
    Step(2);
    // 7 is a marker that no level produces. If setting level 2 again did its work anew, the scale
    // would return to 0.5.
    panel->m_TreasureBoxSkeletonGraphic->SetTimeScale(7);
    panel->SetTreasureAnimationLevel(2);
    EXPECT_EQ(panel->m_TreasureBoxSkeletonGraphic->TimeScale(), 7);

    // 90061 seconds are 25 hours, 1 minute and 1 second. The hours run on past a day, and minutes
    // and seconds are padded to two digits.
    game::TimeManager::offlineSeconds().SetValue(90061);
    Step(2);
    const std::string expected = "25" + game::StringExtensions::Translate("时") + "01" +
                                 game::StringExtensions::Translate("分") + "01" + game::StringExtensions::Translate("秒");
    EXPECT_EQ(panel->m_ExploreTimeLabel->GetText(), expected);
    EXPECT_EQ(BattleEntrancePanel::ExploreTime(26 * 3600 + 5 * 60 + 9).substr(0, 2), "26");
}

TEST_F(ChapterMapTest, StartDuringAutoPropulsionOnlyToasts) {
    BattleEntrancePanel* panel = Entrance(1, 1);
    ASSERT_NE(panel, nullptr);
    // A reference into the game data, so filling in the times and the speed puts the run where the
    // panel looks for it.
    game::PropulsionData& run = game::GameData::current->propulsionData;
    run.startTime = game::DateTimeOffset{} + std::chrono::seconds(100);
    run.endTime = run.startTime + std::chrono::seconds(3600);
    run.speed = 0.5f;
    // Waits for the whole start routine to end, so the missing team panel isn't just one that has
    // yet to open.
    Finish(panel->OnStartBattleButtonClick());
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("自动推进无法战斗提示")));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleTeamPanel>());
}

// Follows one bubble through its life: opened by the level selection, closed by a second touch,
// asked for again while busy, and filled by the BT edition. The expected counts depend on chapter
// and level.
TEST_F(ChapterMapTest, ThePreviewShowsTheBackendsFirstPassRewards) {
    BattleEntrancePanel* panel = Entrance(11, 3);
    ASSERT_NE(panel, nullptr);
    game::FirstPassRewardDisplay* bubble = panel->m_FirstPassRewardDisplay;
    // Selecting level 3 opened its preview; level 3 has no crystals.
    ASSERT_TRUE(Until([bubble] { return bubble->GetGameObject()->ActiveSelf() && !bubble->isFetching(); }));
    const std::vector<ChapterPoint*> points = Points(panel);
    EXPECT_EQ(panel->currentChapterPoint(), points[2]);
    EXPECT_TRUE(bubble->m_RewardItems[0]->GetGameObject()->ActiveSelf());
    // For chapter 11, level 3 this comes to 500 + 2200 + 60 = 2760, and the second cell to 20 +
    // 110 + 3 = 133.
    EXPECT_EQ(bubble->m_RewardItems[0]->reward().count, 500u + 200 * 11 + 20 * 3);
    EXPECT_EQ(bubble->m_RewardItems[1]->reward().count, 20u + 10 * 11 + 3);
    EXPECT_FALSE(bubble->m_RewardItems[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bubble->m_RewardItems[3]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(bubble->m_RandomEquipmentInfoItem->ActiveSelf());

    // A second touch closes it.
    panel->ShowFirstPassRewardDisplay(points[2]);
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
    // Closing also forgets the point, so that the next touch on it counts as a first one.
    EXPECT_EQ(panel->currentChapterPoint(), nullptr);

    // Level 5 has crystals; touching level 6 while its request runs does nothing.
    RunFor(0.3);  // past the quick-repeat refusal
    // Counts the requests made so far. Exactly one more afterwards shows that the second touch was
    // dropped without asking the backend.
    const std::size_t asked = entry->Params("battle").size();
    panel->ShowFirstPassRewardDisplay(points[4]);
    panel->ShowFirstPassRewardDisplay(points[5]);
    ASSERT_TRUE(Until([bubble] { return bubble->GetGameObject()->ActiveSelf() && !bubble->isFetching(); }));
    EXPECT_EQ(entry->Params("battle").size(), asked + 1);
    // The point stays the one whose request was running, not the one touched last.
    EXPECT_EQ(panel->currentChapterPoint(), points[4]);
    EXPECT_TRUE(bubble->m_RewardItems[2]->GetGameObject()->ActiveSelf());
    // 5 + 55 gives 60 crystals for level 5 of chapter 11.
    EXPECT_EQ(bubble->m_RewardItems[2]->reward().count, 5u + 5 * 11);
    RunFor(0.5);
    // The bubble is placed over its point; the run before this leaves it time to get there.
    EXPECT_EQ(bubble->GetGameObject()->GetTransform()->Position().x, points[4]->rectTransform()->Position().x);

    // The BT edition shows its item instead of the equipment hint.
    game::GlobalDefine::isBTServer = true;
    panel->HideFirstPassRewardDisplay();
    // The same pause between two requests as above.
    RunFor(0.3);
    panel->ShowFirstPassRewardDisplay(points[6]);
    ASSERT_TRUE(Until([bubble] { return bubble->GetGameObject()->ActiveSelf() && !bubble->isFetching(); }));
    // The flag matters only while the reward cells are filled; the checks below read what has
    // already been drawn.
    game::GlobalDefine::isBTServer = false;
    EXPECT_FALSE(bubble->m_RandomEquipmentInfoItem->ActiveSelf());
    ASSERT_TRUE(bubble->m_RewardItems[3]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(bubble->m_RewardItems[3]->reward().itemId, 511005);
    EXPECT_EQ(bubble->m_RewardItems[3]->reward().count, 10u);
}

// Entrance and arrows depend on a tracked bounty. Without one both are hidden; with one the
// entrance targets a point, and an arrow shows on the side where that point has left the view.
TEST_F(ChapterMapTest, TheEliteEntranceStandsOnItsPointWithArrowsOutsideTheView) {
    game::EliteBountyData& bounty = game::GameData::current->eliteBountyData;
    BattleEntrancePanel* panel = Entrance(1, 10);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->m_Entrance->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->m_ArrowDisplay->GetGameObject()->ActiveSelf());

    // One bounty, tracked by its index in these lists. The entrance position is the index of a map
    // point, so 9 means level 10, the current level.
    bounty.bossIds = {2001};
    bounty.eliteSpawnIndexs = {1};
    bounty.trackedIndex = 0;
    bounty.entrancePosition = 9;
    panel->UpdateEliteEntrancePosition();
    Step(2);
    const std::vector<ChapterPoint*> points = Points(panel);
    ASSERT_TRUE(panel->m_Entrance->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->m_Entrance->target(), points[9]->rectTransform());
    game::EliteBountyArrowDisplay* arrows = panel->m_ArrowDisplay;
    EXPECT_FALSE(arrows->m_LeftArrow->ActiveSelf());  // level 10 is centred
    EXPECT_FALSE(arrows->m_RightArrow->ActiveSelf());

    bounty.entrancePosition = 0;  // far left of the view once the map is scrolled to the right end
    panel->UpdateEliteEntrancePosition();
    auto* content = panel->m_ChapterContainer->GetRectTransform();
    // Moving the content left carries the first point out on the left side, so only the left arrow
    // may light.
    content->SetAnchoredPosition({-1800, 0});
    Step(2);
    EXPECT_TRUE(arrows->m_LeftArrow->ActiveSelf());
    EXPECT_FALSE(arrows->m_RightArrow->ActiveSelf());
    // Moved the other way, the first point is no longer beyond the left edge and its arrow goes
    // out.
    content->SetAnchoredPosition({1800, 0});
    Step(2);
    EXPECT_FALSE(arrows->m_LeftArrow->ActiveSelf());

    // -1 in both fields means that nothing is tracked.
    bounty.trackedIndex = bounty.entrancePosition = -1;
    panel->UpdateEliteEntrancePosition();
    EXPECT_FALSE(panel->m_Entrance->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(arrows->GetGameObject()->ActiveSelf());
}

// With three rewards used up this week the player is asked before the team is set up; with two the
// team panel opens directly.
TEST_F(ChapterMapTest, TheEliteSetUpAsksOnceTheWeeksRewardsAreUsed) {
    BattleEntrancePanel* panel = Entrance(1, 1);
    ASSERT_NE(panel, nullptr);
    game::GameData::current->eliteBountyData.weeklyRewardCount = 3;
    // Not waited for, because the routine stays open until the box is answered. A few steps are
    // enough for the box to appear.
    panel->SetEliteBountyTeam().Forget();
    Step(3);
    EXPECT_EQ(BoxTitle(), game::StringExtensions::Translate("精英悬赏"));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleTeamPanel>());
    // Refusing closes the box, so the second half starts without it and can check that none is
    // raised.
    game::UIManager::FindPanel<game::MessageBox>()->GetCancelButton()->onClick.Invoke();
    RunFor(0.5);

    game::GameData::current->eliteBountyData.weeklyRewardCount = 2;
    Finish(panel->SetEliteBountyTeam());
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::BattleTeamPanel>());
    EXPECT_TRUE(BoxTitle().empty());
}

}  // namespace

namespace {

// DisplayMembers chooses the figures for the entrance from the team and from the members shown so
// far. One slot without a character keeps the member standing there; with two such slots, both get
// a new default figure.
TEST_F(ChapterMapTest, OneEmptyFigureSlotKeepsItsMemberTwoTakeDefaults) {
    auto own = std::make_shared<game::CharacterData>();
    own->uuid = "own";
    game::GameData::current->characterDatas.push_back(own);
    const auto a = std::make_shared<game::CharacterData>(), b = std::make_shared<game::CharacterData>(),
               c = std::make_shared<game::CharacterData>();
    game::DataBridge::Team team{};
    team[3] = "own";
    // An id that belongs to no character, so this place counts as empty although it has a name.
    team[4] = "nobody";
    int defaults = 0;
    // Counts its calls and returns a new object each time, so a default can be told from an old
    // member by its pointer.
    auto pick = [&defaults] {
        ++defaults;
        return std::make_shared<game::CharacterData>();
    };
    const auto two = BattleEntrancePanel::DisplayMembers(team, {a, b}, pick);
    // Shared pointers compare by address, so this demands the very same objects: the player's own
    // character first, and b left in place.
    EXPECT_EQ(two, (std::vector<std::shared_ptr<game::CharacterData>>{own, b}));
    EXPECT_EQ(defaults, 0);
    const auto three = BattleEntrancePanel::DisplayMembers(team, {a, b, c}, pick);
    EXPECT_EQ(three[0], own);
    EXPECT_EQ(defaults, 2);
    EXPECT_NE(three[1], b);
    EXPECT_NE(three[2], c);
}

}  // namespace

namespace {

// Takes a bounty through the local backend from the fetched list to the win, and checks at each
// stage that the data, the map entrance and the list agree.
TEST_F(ChapterMapTest, TheListTracksABountyOnTheNamedPointAndItsWinTakesTheEntranceAway) {
    // Fetched at game entry, before the main view's pages are made.
    Finish(game::EliteBountyPanel::FetchDataAsync());
    RunFor(0.3);
    BattleEntrancePanel* panel = Entrance(11, 3);
    ASSERT_NE(panel, nullptr);
    game::EliteBountyData& bounty = game::GameData::current->eliteBountyData;
    ASSERT_EQ(bounty.eliteSpawnIndexs.size(), 3u);

    // The list is part of the entrance and is shown by hand here.
    auto* list = panel->GetGameObject()->GetComponentInChildren<game::EliteBountyPanel>(true);
    ASSERT_NE(list, nullptr);
    list->Show();
    Step(2);
    ASSERT_EQ(list->items().size(), 3u);
    EXPECT_EQ(list->m_WeeklyCountLabel->GetText(), game::StringExtensions::Translate("本周奖励获得次数") + "：0/3");
    RunFor(0.3);  // past the quick-repeat refusal of "battle"
    list->items()[0]->m_TrackButton->onClick.Invoke();
    // Tracking goes through the backend, so the index changes only after the answer has come.
    ASSERT_TRUE(Until([&bounty] { return bounty.trackedIndex == 0; }));
    Step(2);
    EXPECT_EQ(bounty.entrancePosition, 1);  // the fixture's point of the first bounty
    ASSERT_TRUE(panel->m_Entrance->GetGameObject()->ActiveSelf());
    // Entrance position 1 is the second point of the map.
    EXPECT_EQ(panel->m_Entrance->target(), Points(panel)[1]->rectTransform());
    EXPECT_TRUE(list->items()[0]->m_CancelButton->GetGameObject()->ActiveSelf());
    // While one bounty is tracked, its own item offers the cancel button and the others offer no
    // track button.
    EXPECT_FALSE(list->items()[1]->m_TrackButton->GetGameObject()->ActiveSelf());

    // Another pause, as the win is reported with a further request.
    RunFor(0.3);
    const std::optional<game::RewardResponse> won = Finish(game::EliteBountyPanel::FinishBattle());
    ASSERT_TRUE(won.has_value());
    EXPECT_EQ(won->rewards.size(), 3u);
    // The win changes the bounty data; this call brings the entrance in line with it.
    panel->UpdateEliteEntrancePosition();
    EXPECT_FALSE(panel->m_Entrance->GetGameObject()->ActiveSelf());
    EXPECT_EQ(bounty.completedIndexs, (std::vector<int>{0}));
    EXPECT_EQ(bounty.weeklyRewardCount, 1);
    // The list is refreshed by hand as well. Then the finished bounty carries its mask and the
    // others can be tracked again.
    list->RefreshPanel();
    Step(2);
    EXPECT_TRUE(list->items()[0]->m_CompletedMask->ActiveSelf());
    EXPECT_TRUE(list->items()[1]->m_TrackButton->GetGameObject()->ActiveSelf());
}

}  // namespace
