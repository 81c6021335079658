// The main view's badge and chip ad buttons over the packaged table (five packages of each kind,
// cooldowns 30, 60, 90, 120 and 180 minutes): touches, the claim after a rewarded video, the
// countdown, the grey look and the red dot.
#include <chrono>
#include <optional>
#include <string>

#include "backend/EntryService.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/progression/hub/AdPackageConfig.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace hubtest {
namespace {

using namespace std::chrono_literals;
using game::MainViewPanel;

// Drives the badge button from touch to cooldown with a scripted video player and a canned backend
// answer. Tests choose a starting point through the received count and next time in adData, then
// read the result from the button's labels, material and dot.
class AdPackageButtonsTest : public MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        // Starts from a fixed wall clock; the tests set their next times relative to it through
        // UtcNow.
        SetWallClock(1'800'000'000);
        // A name of its own for the grey material, so that Material() tells the grey look from the
        // normal one, which is an empty name.
        game::EffectFactory::UIGrayscale = "UI-Grayscale";
        game::AdSDK::SetPlayer([this](game::AdSDK::RewardCallback callback, const std::string& scene) {
            scenes.push_back(scene);
            callback(videoSucceeds, videoSucceeds ? std::string() : "广告加载失败");
        });
        Answer("data", "adPackage", [this](const backend::CallContext&) { return answer; });
    }
    // Both values are written before the view opens, so its first drawing uses them. A negative
    // time left means the cooldown is already over. The chip series is left alone.
    MainViewPanel* OpenWith(int count, std::chrono::system_clock::duration left) {
        data->adData.badgeAdReceiveCount = count;
        data->adData.badgeAdNextTime = engine::Clock::UtcNow() + left;
        return OpenView();
    }
    // Looked up through the view's instance on each call, so this and the helpers built on it need
    // an open view.
    static engine::GameObject* Badge() { return MainViewPanel::instance()->GetGameObject()->Find(MainViewPanel::BADGE_AD_ITEM); }
    static engine::Text* Label(const char* name) { return Badge()->FindChild(name)->GetComponent<engine::Text>(); }
    static bool LabelShown(const char* name) { return Badge()->FindChild(name)->ActiveSelf(); }
    static bool BadgeDot() { return DotShown(Badge()->GetComponent<game::UIItem>()); }
    static const std::string& Material() { return Badge()->GetComponent<engine::Image>()->MaterialName(); }
    // Calls the click handler directly, then runs a moment so that a hint or a request can come
    // out.
    void Touch() {
        MainViewPanel::instance()->OnBadgeAdButtonClick();
        RunFor(0.1);
    }

    bool videoSucceeds = true;
    std::vector<std::string> scenes;
    std::string answer = Ok(R"({"rewards":[{"rewardType":1,"itemId":0,"count":40}],"itemDatas":[]})");
};

// Whole hours are dropped, so only the minutes within the hour are seen: 2:05:30 reads "05:30",
// and exactly 60 minutes reads "00:00", just like no time at all.
TEST(AdPackageRulesTest, TheTimerShowsMinutesAndSecondsWithoutHours) {
    struct Case {
        std::chrono::seconds left;
        const char* text;
    };
    for (const Case& c : {Case{2h + 5min + 30s, "05:30"}, Case{75min, "15:00"}, Case{59s, "00:59"}, Case{0s, "00:00"},
                          Case{60min, "00:00"}}) {
        EXPECT_EQ(MainViewPanel::AdTimerText(c.left), c.text) << c.left.count();
    }
}

// Both conditions have to hold. The next time itself already counts as come (0s late passes, -1s
// does not), and a count at or beyond the total refuses however late it is.
TEST(AdPackageRulesTest, APackageCanBeReceivedWhileOneIsLeftAndItsTimeHasCome) {
    const auto now = std::chrono::system_clock::time_point{} + 1000h;
    struct Case {
        int count, total;
        std::chrono::seconds late;  // now minus the next time
        bool can;
    };
    for (const Case& c : {Case{0, 5, 0s, true}, Case{4, 5, 10s, true}, Case{5, 5, 10s, false}, Case{6, 5, 10s, false},
                          Case{2, 5, -1s, false}}) {
        EXPECT_EQ(MainViewPanel::AdCanReceive(c.count, c.total, now - c.late, now), c.can) << c.count << " " << c.late.count();
    }
}

TEST_F(AdPackageButtonsTest, TheTableGivesEachKindItsRowsInOrder) {
    ASSERT_EQ(MainViewPanel::badgePackageConfigs().size(), 5u);
    ASSERT_EQ(MainViewPanel::chipPackageConfigs().size(), 5u);
    EXPECT_EQ(MainViewPanel::badgePackageConfigs().back()->index, 5);
    EXPECT_EQ(MainViewPanel::chipPackageConfigs().front()->type, game::AdPackageType::碎片礼包);
    // Comparing the addresses shows that both calls return the same list; equal contents alone
    // wouldn't prove that.
    EXPECT_EQ(&MainViewPanel::badgePackageConfigs(), &MainViewPanel::badgePackageConfigs()) << "computed once";
}

TEST_F(AdPackageButtonsTest, ASeriesUsedUpIsGreyWithoutCountOrDotAndSaysSo) {
    // All five are taken and the time has passed, so only the count can be the reason for the
    // refusal.
    OpenWith(5, -1min);
    EXPECT_FALSE(LabelShown(MainViewPanel::AD_COUNT_LABEL));
    EXPECT_FALSE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    EXPECT_EQ(Material(), "UI-Grayscale");
    EXPECT_FALSE(BadgeDot());
    Touch();
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("广告礼包领取完毕提示")));
    // No scene recorded means the refusal comes before any video is started.
    EXPECT_TRUE(scenes.empty());
}

TEST_F(AdPackageButtonsTest, ACooldownShowsItsTimerHidesTheDotAndRefusesTheTouch) {
    // Two are taken, so the third package is on offer. Of the 75 minutes the timer shows only the
    // part beyond the full hour.
    OpenWith(2, 75min);
    EXPECT_TRUE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    EXPECT_EQ(Label(MainViewPanel::AD_TIMER_LABEL)->GetText(), "14:59");  // the view took half a second to show
    EXPECT_EQ(Label(MainViewPanel::AD_COUNT_LABEL)->GetText(), "40");    // the third package's badges
    // A cooldown keeps the normal material; the grey look is for a series that is used up.
    EXPECT_EQ(Material(), "");
    EXPECT_FALSE(BadgeDot());
    Touch();
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("礼包冷却中")));
    EXPECT_TRUE(scenes.empty());
    // Once the time has come the next tick hides the timer and lights the dot.
    data->adData.badgeAdNextTime = engine::Clock::UtcNow() + 2s;
    // Runs past the new next time by more than a second, so that a tick falls after it.
    RunFor(3.1);
    EXPECT_FALSE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    EXPECT_TRUE(BadgeDot());
}

TEST_F(AdPackageButtonsTest, AFailedVideoShowsItsMessageAndSendsNothing) {
    OpenWith(0, -1s);
    // The video is asked for and fails, so the scene is recorded, but the claim is never sent and
    // the count stays.
    videoSucceeds = false;
    Touch();
    EXPECT_EQ(scenes, std::vector<std::string>{"徽章广告礼包"});
    EXPECT_TRUE(HintShown("广告加载失败"));
    RunFor(0.5);
    EXPECT_TRUE(Calls("adPackage").empty());
    EXPECT_EQ(data->adData.badgeAdReceiveCount, 0);
}

// The package is chosen by the count before the claim: with two taken it is the third, worth 40
// badges with a 90 minute cooldown. Afterwards the count is 3 and the button already advertises
// the fourth package's 50.
TEST_F(AdPackageButtonsTest, AClaimListsTheRewardsCountsOneAndWaitsThePackageTakensCooldown) {
    OpenWith(2, -1s);
    EXPECT_TRUE(BadgeDot());
    const int badges = game::DataBridge::snowFoxBadge.Value();
    Touch();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
    // Compares the full list of requests, so a second claim or a different operation would fail
    // here.
    ASSERT_EQ(Calls("adPackage"), std::vector<std::string>{R"({"command":"adPackage","operation":"receiveBadge"})"});
    auto* popup = game::UIManager::FindPanel<game::RewardPanel>();
    // The pop-up can be up before its cells are filled, hence the second wait.
    ASSERT_TRUE(Until([&] { return popup->cells().size() == 1; }));
    EXPECT_EQ(popup->cells()[0]->reward()->count, 40);
    // The badges are credited while the pop-up is still showing.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges + 40);
    EXPECT_EQ(data->adData.badgeAdReceiveCount, 3);
    // The third package waits 90 minutes, the fourth would wait 120.
    const auto left = data->adData.badgeAdNextTime - engine::Clock::UtcNow();
    // A range, because some time has run since the claim set the next time.
    EXPECT_GT(left, 89min);
    EXPECT_LE(left, 90min);
    // Drawn at the claim or a tick later: "30:00" or "29:5x"; 120 minutes would read "00:00" or "59:5x".
    const std::string timer = Label(MainViewPanel::AD_TIMER_LABEL)->GetText();
    EXPECT_TRUE(timer == "30:00" || timer.starts_with("29:5")) << timer;
    EXPECT_EQ(Label(MainViewPanel::AD_COUNT_LABEL)->GetText(), "50");
    EXPECT_FALSE(BadgeDot());
}

// When the backend refuses, count and next time must stay as they were, which leaves the package
// claimable: no timer, and the dot still lit.
TEST_F(AdPackageButtonsTest, AFailedCallShowsItsErrorAndStartsNoCooldown) {
    answer = Refused("礼包冷却中了");
    OpenWith(1, -1s);
    const auto next = data->adData.badgeAdNextTime;
    Touch();
    ASSERT_TRUE(Until([] { return HintShown("礼包冷却中了"); }));
    EXPECT_EQ(data->adData.badgeAdReceiveCount, 1);
    EXPECT_EQ(data->adData.badgeAdNextTime, next);
    EXPECT_FALSE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    EXPECT_TRUE(BadgeDot());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::RewardPanel>());
}

TEST_F(AdPackageButtonsTest, ShowingTheViewAgainAndAgainLeavesOneTimerPerButton) {
    OpenWith(1, 30min);
    // Three more shows after the first one. If each left its own timer running, the checks below
    // would see the leftovers at work.
    for (int i = 0; i < 3; ++i) {
        game::UIManager::Hide<MainViewPanel>();
        RunFor(0.5);
        OpenView();
    }
    ASSERT_TRUE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    // The running timer stops at its first refresh after the cooldown ...
    data->adData.badgeAdNextTime = engine::Clock::UtcNow() - 1s;
    RunFor(1.1);
    ASSERT_FALSE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    // ... and no other is left to redraw a cooldown that nothing started.
    data->adData.badgeAdNextTime = engine::Clock::UtcNow() + 10min;
    // Three seconds give a leftover timer several ticks in which to draw the new cooldown.
    RunFor(3);
    EXPECT_FALSE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    // Starting the timer by hand shows the cooldown at once, which proves that the label stayed
    // hidden for lack of a timer and not because of the data.
    MainViewPanel::instance()->StartBadgeAdTimer();
    EXPECT_TRUE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
}

TEST_F(AdPackageButtonsTest, TheViewsRedDotRefreshFollowsCanReceive) {
    MainViewPanel* view = OpenWith(0, -1s);
    game::UIItem* chip = view->GetGameObject()->Find(MainViewPanel::CHIP_AD_ITEM)->GetComponent<game::UIItem>();
    struct Case {
        int badgeCount;
        std::chrono::minutes late;
        bool badgeDot;
    };
    // The dot must agree with BadgeAdCanReceive in each row. A negative lateness puts the next
    // time ahead, and the last row tests the fifth package at the very moment its time comes.
    for (const Case& c : {Case{0, 1min, true}, Case{3, -5min, false}, Case{5, 1min, false}, Case{4, 0min, true}}) {
        data->adData.badgeAdReceiveCount = c.badgeCount;
        data->adData.badgeAdNextTime = engine::Clock::UtcNow() - c.late;
        view->RefreshRedDot();
        EXPECT_EQ(BadgeDot(), c.badgeDot) << c.badgeCount;
        EXPECT_EQ(view->BadgeAdCanReceive(), c.badgeDot) << c.badgeCount;
        // The rows change only badge fields, so the chip button's dot has to survive each refresh.
        EXPECT_TRUE(DotShown(chip)) << "the chip series is untouched";
    }
}

// Swaps the canned answer for the local backend with the packaged tables. The first package is
// worth 20 badges, so 5 becomes 25 on the client and in the stored data alike.
TEST_F(AdPackageButtonsTest, ABadgePackageIsClaimedFromTheLocalBackendAndCoolsOnTheButton) {
    std::optional<backend::EntryService> entry;
    entry.emplace(server, "assets/Backend", "assets/Configs");
    entry->SetGameData("u1", R"({"snowFoxBadge":5})");
    // Matches the stored amount, so both sides can be checked against the same total.
    game::DataBridge::snowFoxBadge.SetValue(5);
    OpenWith(0, -1s);
    Touch();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
    RunFor(0.5);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 25);
    const std::string stored = entry->StoredGameData("u1");
    EXPECT_NE(stored.find(R"("snowFoxBadge":25)"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("badgeAdReceiveCount":1)"), std::string::npos) << stored;
    EXPECT_TRUE(LabelShown(MainViewPanel::AD_TIMER_LABEL));
    const std::string timer = Label(MainViewPanel::AD_TIMER_LABEL)->GetText();  // the first package waits 30 minutes
    EXPECT_TRUE(timer == "30:00" || timer.starts_with("29:5")) << timer;
    // The label has moved on to the second package.
    EXPECT_EQ(Label(MainViewPanel::AD_COUNT_LABEL)->GetText(), "30");
    Touch();
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("礼包冷却中")));
    // The touch during the cooldown started no second video.
    EXPECT_EQ(scenes.size(), 1u);
    entry.reset();
}

}  // namespace
}  // namespace hubtest
