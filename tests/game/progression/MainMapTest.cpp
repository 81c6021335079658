// The base map: the daily gift and its time action, the guide repair, the invaders and scrolling to
// a building; the gift dialog; the field map's travel platform.
#include "engine/core/Time.hpp"
#include "engine/text/Time.hpp"
#include "game/app/TimeManager.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/events/core/InteractableMonster.hpp"
#include "game/progression/InteractableCharacter.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/hub/CharacterDialogConfig.hpp"
#include "game/progression/hub/CharacterDialogGiftPanel.hpp"
#include "game/progression/hub/FieldMap.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace hubtest {
namespace {

using game::InteractableCharacter;
using game::MainMap;
using game::MainViewPanel;
using game::TimeManager;

// The device and the game clock both at UTC+8.
std::int64_t AtUtc8(int hour, int minute, int second) {
    // The offset is given in minutes, 8 * 60 = 480, and the division turns milliseconds into the
    // seconds that SetWallClock takes here. AtUtc8(9, 0, 0) is therefore 01:00:00 UTC on the same
    // day.
    return engine::text::DateTime::FromDate(2026, 12, 23, hour, minute, second, 0, 480).ToUnixMilliseconds() / 1000;
}

class MainMapTest : public MainViewTest {
protected:
    // The order matters. The base SetUp fills in `data`, the preload has to finish before
    // FindCharacterConfig can look a character up, and the member is held and placed in team slot
    // 2 before a test opens the map.
    void SetUp() override {
        MainViewTest::SetUp();
        SetTimeZone(480);
        game::RegisterBattleFigureContent();
        Finish(game::CharacterFactory::PreloadAsync());
        // The handler ignores its call context and answers Ok for every claim, so closing the gift
        // dialog can succeed without a claim rule on the backend side.
        Answer("data", "receiveDialogGift", [](const backend::CallContext&) { return Ok("2"); });
        member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(2001));
        member->uuid = "walker";
        data->characterDatas.push_back(member);
        game::DataBridge::GetBattleTeam(game::BattleFieldType::主战场)[2] = "walker";
    }
    void TearDown() override {
        // TimeManager is reached through static calls, so what one test started or registered
        // would otherwise carry over into the next.
        TimeManager::Reset();
        MainViewTest::TearDown();
    }
    // Opens the main view and lets the figures take their team slots.
    MainMap* OpenMap() {
        MainMap* map = OpenView()->mainMap();
        // A reload takes a gift bubble down, so each one has to be finished here. One still
        // running when a test calls SetGift could remove the bubble the test is about to count.
        for (const auto& figure : map->characters()) Finish(figure->ReloadAnimator());
        return map;
    }
    static int Gifts(const MainMap* map) {
        int n = 0;
        for (const auto& figure : map->characters()) n += figure->isGiftShown() ? 1 : 0;
        return n;
    }
    std::shared_ptr<game::CharacterData> member;
};

TEST_F(MainMapTest, OnlyTheFigureShowingAMemberCarriesTheGift) {
    // One member stands in the team, at index 2, so the count must be exactly one, and the loop
    // then pins it to the figure with that teamIndex rather than to just one of them.
    MainMap* map = OpenMap();
    map->SetGift();
    ASSERT_EQ(Gifts(map), 1);
    for (const auto& figure : map->characters())
        EXPECT_EQ(figure->isGiftShown(), figure->teamIndex == 2) << figure->teamIndex;
}

TEST_F(MainMapTest, TheSecondGiftWaitsForThreeOClockAndTheThirdNeverComes) {
    // The count and the clock are set before the map opens, because opening the main view is what
    // registers the gift's time action.
    data->flags.dialogGiftTimes = 1;
    SetWallClock(AtUtc8(14, 59, 0));
    MainMap* map = OpenMap();
    map->SetGift();
    EXPECT_EQ(Gifts(map), 0) << "14:59 on the device";
    // From here SetGift is not called again by the test. The clock goes 14:59:00 + 60 s =
    // 15:00:00, where nothing shows yet, then + 6 s = 15:00:06, just past the action, so the
    // bubble can only come from the action itself.
    TimeManager::Run();
    RunFor(60);
    EXPECT_EQ(Gifts(map), 0) << "15:00:00 but the action is at 15:00:05";
    RunFor(6);
    EXPECT_EQ(Gifts(map), 1) << "the 15:00:05 action";

    Finish(map->characters()[2]->ReloadAnimator());  // takes the bubble down
    // With two gifts taken the hour no longer matters: it is already past 15:00:05 at the first
    // call and 23:00 at the second, and neither brings the bubble back.
    data->flags.dialogGiftTimes = 2;
    map->SetGift();
    EXPECT_EQ(Gifts(map), 0);
    SetWallClock(AtUtc8(23, 0, 0));
    map->SetGift();
    EXPECT_EQ(Gifts(map), 0);
}

TEST_F(MainMapTest, TheGiftDialogShowsItsTipBeforeThreeAndClaimsOnClose) {
    SetWallClock(AtUtc8(9, 0, 0));
    MainMap* map = OpenMap();
    map->SetGift();
    InteractableCharacter* figure = map->characters()[2].Get();
    ASSERT_TRUE(figure->isGiftShown());
    // The bubble's own button is invoked, so the whole path from the figure to the opened dialog
    // is covered. The half second after it lets the panel load and show.
    figure->GetGameObject()->FindChild(InteractableCharacter::GIFT)->GetComponent<engine::Button>()->onClick.Invoke();
    RunFor(0.5);
    auto* dialog = game::UIManager::FindPanel<game::CharacterDialogGiftPanel>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsShow());
    EXPECT_TRUE(dialog->GetGameObject()->Find(game::CharacterDialogGiftPanel::EXTRA_TIPS)->ActiveSelf());
    EXPECT_EQ(data->flags.dialogGiftTimes, 0) << "claimed only on close";
    dialog->GetGameObject()->Find(game::CharacterDialogGiftPanel::CLOSE_BUTTON)->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Until([this] { return data->flags.dialogGiftTimes == 1; }));
    // The wait above ends as soon as the count reaches 1. Running on and checking again shows that
    // closing claims once and the count does not climb to 2.
    RunFor(0.5);
    EXPECT_EQ(data->flags.dialogGiftTimes, 1);
    EXPECT_FALSE(figure->isGiftShown());

    // Exactly 15:00:00 already counts as the afternoon for the tip, although the map's own action
    // comes five seconds later.
    SetWallClock(AtUtc8(15, 0, 0));
    bool closed = false;
    dialog = Open<game::CharacterDialogGiftPanel>();
    // This time the dialog is opened directly, without a figure, so the callback given to Init is
    // the only sign that hiding it reports back to its opener.
    dialog->Init([&] { closed = true; });
    EXPECT_FALSE(dialog->GetGameObject()->Find(game::CharacterDialogGiftPanel::EXTRA_TIPS)->ActiveSelf());
    dialog->HideSelf();
    RunFor(0.5);
    EXPECT_TRUE(closed);
}

TEST_F(MainMapTest, AReloadedMainViewHoldsOneGiftActionAndNoneOnceGone) {
    // The count is compared with its value before the view opened, so actions registered elsewhere
    // do not disturb the test. Reopening must give before + 1 again; before + 2 would mean that
    // the released view had left its action behind.
    const std::size_t before = TimeManager::TimeActionCount();
    OpenView();
    EXPECT_EQ(TimeManager::TimeActionCount(), before + 1);
    game::UIManager::ReleasePanel(MainViewPanel::instance());
    RunFor(0.2);
    EXPECT_EQ(TimeManager::TimeActionCount(), before);
    MainMap* map = OpenView()->mainMap();
    EXPECT_EQ(TimeManager::TimeActionCount(), before + 1);
    EXPECT_TRUE(map->hasGiftTimeAction());
}

// ---- guide repair

struct GuideCase {
    // The value of skipNoviceGuide before the main view opens.
    bool skipped;
    int guideIndex;
    // The level within chapter 1, so 5 stands for a player whose top level is 1-5.
    int topLevel;
    // Whether opening the view is expected to show the box and set the skip flag.
    bool repaired;
};

class GuideRepairTest : public MainViewTest, public testing::WithParamInterface<GuideCase> {};

TEST_P(GuideRepairTest, ABrokenForcedGuideIsSkippedWithOneBox) {
    const GuideCase& c = GetParam();
    // This overrides the fixture, which marks the guide as skipped to keep the repair out of other
    // tests. The three values must be in place before OpenView, since the check runs while the
    // view opens.
    data->flags.skipNoviceGuide = c.skipped;
    data->flags.forceGuideIndex = c.guideIndex;
    Top(1, c.topLevel);
    OpenView();
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    // The fixture preloads the box, so the panel is found even in the cases where it must stay
    // hidden. Its visibility is what tells the cases apart.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsShow(), c.repaired);
    // This is checked before a button is pressed: the repair sets the flag on its own when the
    // view opens, and does not wait for the answer to the box.
    EXPECT_EQ(data->flags.skipNoviceGuide, c.skipped || c.repaired);
    if (!c.repaired) return;
    EXPECT_EQ(box->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::Text>()->GetText(),
              game::StringExtensions::Translate("新手引导状态异常"));
    box->GetCancelButton()->onClick.Invoke();  // "跳过引导"
    RunFor(0.5);
    // Only a fresh view runs the check again, so the old one is released and given time to go
    // before the second opening.
    game::UIManager::ReleasePanel(MainViewPanel::instance());
    RunFor(0.2);
    OpenView();
    EXPECT_FALSE(box->IsShow()) << "skipped now: a second wake asks nothing";
}

// The cases mark the edges of the rule. Steps 0 and 1 are broken once level 1-1 is passed, step 2
// is not, step 0 is fine while the top level is still 1-0, and a guide already skipped is left
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, GuideRepairTest,
                         testing::Values(GuideCase{false, 0, 1, true}, GuideCase{false, 1, 5, true},
                                         GuideCase{false, 2, 5, false}, GuideCase{false, 0, 0, false},
                                         GuideCase{true, 0, 5, false}),
                         [](const testing::TestParamInfo<GuideCase>& param) {
                             // The name is built from all three inputs so that it is unique, as
                             // googletest requires. The first case becomes UnskippedStep0Top1x1,
                             // with an x because a hyphen is not allowed in a test name.
                             const GuideCase& c = param.param;
                             return std::string(c.skipped ? "Skipped" : "Unskipped") + "Step" +
                                    std::to_string(c.guideIndex) + "Top1x" + std::to_string(c.topLevel);
                         });

// ---- invaders

class InvadersTest : public MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        map = OpenView()->mainMap();
    }
    // Returns a reference into the live game data, so a test can set the counters before a kill
    // and read back what the map made of them.
    game::TimedActivity02Data& ta02() { return data->TA02Data; }
    MainMap* map = nullptr;
};

TEST_F(InvadersTest, MonstersStartHiddenAndSpawnOneAtATime) {
    EXPECT_TRUE(map->aliveMonsters().empty());
    ASSERT_EQ(map->deadMonsters().size(), 4u);
    EXPECT_FALSE(map->IsMonsterFull());
    // Each call moves one monster from the dead list to the alive list until the four are used up.
    // The fifth call below finds the map full and changes nothing.
    for (int i = 0; i < 4; ++i) map->SpawnRandomMonster();
    EXPECT_EQ(map->aliveMonsters().size(), 4u);
    EXPECT_TRUE(map->IsMonsterFull());
    for (const auto& monster : map->aliveMonsters()) EXPECT_TRUE(monster->GetGameObject()->ActiveSelf());
    map->SpawnRandomMonster();
    EXPECT_EQ(map->aliveMonsters().size(), 4u);
}

TEST_F(InvadersTest, KillingTheLastStandingBringsTheInvadedBackBehindAFade) {
    // One stands and four have invaded. The kill takes the invaded count to 3 and leaves nobody
    // standing, so min(3, 4) = 3 monsters return, and one of the four figures stays in the dead
    // list.
    ta02().monsterAliveCount = 1;
    ta02().monsterInvadedCount = 4;
    map->SpawnRandomMonster();
    game::InteractableMonster* shown = map->aliveMonsters()[0].Get();
    ASSERT_TRUE(shown->GetGameObject()->ActiveSelf());
    // The task is kept instead of finished at once. The lists, the counters and the hidden canvas
    // are already settled when the call returns, and only the reappearance takes time.
    auto kill = map->KillMonster(shown);
    EXPECT_EQ(map->deadMonsters().size(), 1u);
    EXPECT_EQ(ta02().monsterInvadedCount, 3);
    EXPECT_EQ(map->aliveMonsters().size(), 3u) << "three come back";
    EXPECT_EQ(ta02().monsterAliveCount, 3);
    EXPECT_EQ(map->monsterCanvas()->Alpha(), 0.0f);
    // The canvas is still fully hidden at 0.45 s and fully visible at 0.55 s, by which time the
    // task has ended too.
    RunFor(0.45);
    EXPECT_EQ(map->monsterCanvas()->Alpha(), 0.0f);
    RunFor(0.1);
    EXPECT_EQ(map->monsterCanvas()->Alpha(), 1.0f);
    EXPECT_TRUE(kill.IsDone());
}

TEST_F(InvadersTest, NoMoreComeBackThanTheMapHolds) {
    ta02().monsterAliveCount = 1;
    // Nine become eight after the kill, but only four figures exist, so min(8, 4) = 4 come back.
    // The invaded count keeps the full 8 and is not cut to what is on screen.
    ta02().monsterInvadedCount = 9;
    map->SpawnRandomMonster();
    Finish(map->KillMonster(map->aliveMonsters()[0].Get()));
    EXPECT_EQ(map->aliveMonsters().size(), 4u);
    EXPECT_EQ(ta02().monsterAliveCount, 4);
    EXPECT_EQ(ta02().monsterInvadedCount, 8);
}

TEST_F(InvadersTest, AKillWithoutCountersMovesNothing) {
    // The monster is spawned while both counters are still 0. The kill must not take them below
    // zero, remove the figure or leave the canvas hidden.
    map->SpawnRandomMonster();
    Finish(map->KillMonster(map->aliveMonsters()[0].Get()));
    EXPECT_EQ(map->aliveMonsters().size(), 1u);
    EXPECT_EQ(ta02().monsterAliveCount, 0);
    EXPECT_EQ(ta02().monsterInvadedCount, 0);
    EXPECT_EQ(map->monsterCanvas()->Alpha(), 1.0f);
}

// ---- scrolling, the field map

TEST_F(MainViewTest, ScrollingToABuildingCentresItAndAnUnknownNameDoesNothing) {
    MainMap* map = OpenView()->mainMap();
    engine::ScrollRect* scroll = map->scrollRect();
    // The position on opening serves as the reference: the last step scrolls to the hire building
    // and must land on the same value.
    const engine::Vector2 atHire = scroll->NormalizedPosition();
    MainViewPanel::ScrollToBuilding("宿舍", false, 0);
    EXPECT_EQ(scroll->NormalizedPosition().x, atHire.x);
    // With no animation and a duration of 0 the position changes within the call, so it can be
    // compared without running a frame. The animated scroll below needs its 0.25 s, which the 0.3
    // s run covers.
    MainViewPanel::ScrollToBuilding(MainMap::MEMBER_PROMOTION, false, 0);
    EXPECT_LT(scroll->NormalizedPosition().x, atHire.x);
    MainViewPanel::ScrollToBuilding(MainMap::HIRE, true, 0.25f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, atHire.x);
}

TEST_F(MainViewTest, TheTravelPlatformShowsOnlyWhileItsEventRuns) {
    MainViewPanel* view = OpenView();
    // The platform is looked up first and must exist, so that the check below proves it is
    // inactive and not simply absent.
    engine::GameObject* travel = view->fieldMap()->GetGameObject()->FindChild(game::FieldMap::TRAVEL_PLATFORM);
    ASSERT_NE(travel, nullptr);
    EXPECT_FALSE(travel->ActiveSelf()) << "no TA04 period is known";
    EXPECT_FALSE(game::FieldMap::CheckRedDot());
}

}  // namespace
}  // namespace hubtest

namespace hubtest {
namespace {

class ShippedDialogTableTest : public testsupport::WorldTest {};

TEST_F(ShippedDialogTableTest, EveryRowHasAnIdAndLines) {
    auto rows = game::ConfigLoader::Load<game::CharacterDialogConfig>();
    ASSERT_TRUE(rows.has_value());
    // An empty table would pass the loop below without testing a single row, so it is ruled out
    // first. The assertion before it guards the dereference of the load result.
    ASSERT_FALSE(rows->empty());
    for (const auto& row : *rows) {
        EXPECT_GT(row->id, 0);
        EXPECT_FALSE(row->dialogs.empty()) << row->id;
    }
}

}  // namespace
}  // namespace hubtest
