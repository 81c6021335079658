// Fast exploration: the day's allowance and prices, the refusals, the claim with its pop-up, the
// badges, the analytics event and the mission report; on the battle entrance against the local
// backend's stored state.
#include <memory>
#include <string>
#include <vector>

#include "game/app/TimeEventProcessor.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/AutoPropulsionContent.hpp"
#include "game/progression/battle_end/BattleRewardDisplayPanel.hpp"
#include "game/progression/battle_end/FastExplorePanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::FastExplorePanel;

// Expected texts pass through Translate like this, so the tests compare against the translated
// string and don't hard-code any wording.
std::string FastExploreTr(const char* key) { return game::StringExtensions::Translate(key); }

// CostAfter takes a price scale and the number of explorations already used that day. Zero used
// costs nothing, one used costs 50, and once the count runs past the scale its last price is
// repeated, so 6 and 9 used both cost 200. The BT scale is looked up with the same counts and has
// its own prices.
TEST(FastExploreRulesTest, TheFirstIsFreeThenTheScaleWithItsLastPriceRepeating) {
    struct Case {
        int used, normal, bt;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 50, 2500}, Case{2, 80, 4000}, Case{4, 120, 6000}, Case{6, 200, 10000},
                          Case{9, 200, 10000}}) {
        EXPECT_EQ(FastExplorePanel::CostAfter(FastExplorePanel::ExploreCosts(false), c.used), c.normal) << c.used;
        EXPECT_EQ(FastExplorePanel::CostAfter(FastExplorePanel::ExploreCosts(true), c.used), c.bt) << c.used;
    }
    // The argument is the privilege's value, added to a base of four: a value of 3 gives 7
    // explorations a day.
    EXPECT_EQ(FastExplorePanel::AvailableTimes(0), 4);
    EXPECT_EQ(FastExplorePanel::AvailableTimes(3), 7);
}

// Runs the panel against one canned backend answer and tiny mission tables. A test presses the
// real confirm button, then checks the three places a claim leaves its mark: the badge value in
// DataBridge, the counters in GameData's flags and the recorded analytics events.
class FastExplorePanelTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("MainMissionConfig", "[]");
        // The only mission row in the three tables, so the progress that DailyProgress reads can
        // come from nothing else.
        WriteTable("DailyMissionConfig", R"([{"type":10,"missionParams":[10]}])");
        WriteTable("WeeklyMissionConfig", "[]");
        Answer("data", "refreshMissionProgress", [](const backend::CallContext&) { return Ok("0"); });
        // The lambda reads the member when the call arrives, so a test can replace the answer
        // after the set-up has run.
        Answer("battle", "fastExplore", [this](const backend::CallContext&) { return answer; });
        game::RegisterBattleRewardPopupContent();
        // Enough for a whole day at the normal prices: 0 + 50 + 80 + 100 + 120 is 350, which
        // leaves 650.
        game::DataBridge::snowFoxBadge.SetValue(1000);
    }
    void TearDown() override {
        // The edition flag is a static that outlives the fixture. Left set, it would give later
        // tests the BT prices.
        game::GlobalDefine::isBTServer = false;
        ProgressionWorld::TearDown();
    }
    // The sub-panel alone over the normal layer, shown.
    FastExplorePanel* Show() {
        engine::GameObject* layer = game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject();
        game::BuildFastExplorePanel(layer);
        auto* panel = layer->GetComponentInChildren<FastExplorePanel>(true);
        panel->Show();
        RunFor(0.3);
        return panel;
    }
    // Presses the button and closes the reward pop-up it opens.
    void Explore(FastExplorePanel* panel) {
        // The count is read before the press, so the wait below works from whatever number of
        // explorations a test starts with.
        const int before = Used();
        panel->m_ConfirmButton->onClick.Invoke();
        // Waits for the counter and the pop-up together, since either alone could be seen before
        // the other. A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(Until([&] { return Used() == before + 1 && game::UIManager::IsPanelShow<game::BattleRewardDisplayPanel>(); }));
        RunFor(0.3);
        // Hiding the pop-up is part of the claim, because the rewards are applied at that moment.
        // The run after it lets the hide finish before the next press.
        game::UIManager::Hide<game::BattleRewardDisplayPanel>();
        RunFor(0.5);
    }
    static int Badges() { return game::DataBridge::snowFoxBadge.Value(); }
    static int Used() { return game::GameData::current->flags.fastExploreTimes; }
    static int DailyProgress() {
        const auto& dict = game::GameData::current->flags.dailyMissionProgressDict;
        // An absent entry means no progress has been recorded yet and reads as 0, so a test can
        // ask before the first exploration.
        auto it = dict.find(0);
        return it == dict.end() ? 0 : it->second;
    }

    // One reward of type 0 with a count of 3000, which reaches the player as 3000 gold.
    std::string answer = Ok(R"({"rewards":[{"rewardType":0,"count":3000,"itemId":0,"rarity":0}],"itemDatas":[]})");
};

TEST_F(FastExplorePanelTest, WithThePrivilegeOfOneFiveAreAllowedFreeThenRisingUntilNoneIsLeft) {
    // The privilege needs both halves: a service config that grants it with value 1, and remaining
    // days for that service in the flags. Together they raise the allowance from 4 to 5.
    game::LogisticsServicePage::SetLogisticsServiceConfigs({std::make_shared<game::LogisticsServiceConfig>(
        game::LogisticsServiceConfig{.type = game::LogisticsServiceType::后勤统筹, .description = {}, .durationDays = 30, .rewards = {},
                                     .privileges = {{static_cast<game::PrivilegeType>(FastExplorePanel::EXPLORE_PRIVILEGE), 1}}})});
    game::GameData::current->flags.logisticsServiceRemainDaysDict[game::LogisticsServiceType::后勤统筹] = 3;
    FastExplorePanel* panel = Show();
    EXPECT_EQ(panel->availableTimes(), 5);
    EXPECT_EQ(panel->m_DescriptionLabel->GetText(), FastExploreTr("快速探索描述"));
    EXPECT_EQ(panel->m_ExploreButtonLabel->GetText(), FastExploreTr("免费"));
    EXPECT_FALSE(panel->m_CostIcon->ActiveSelf());
    // Kept as a running expectation and lowered by each price, so after the five rounds it reads
    // 1000, 950, 870, 770 and 650.
    int badges = Badges();
    std::vector<std::string> labels;
    // The prices in the order they fall due. Each round checks the price on offer before paying
    // it, so a panel that failed to redraw after the previous claim would fail at the next price.
    for (int price : {0, 50, 80, 100, 120}) {
        SCOPED_TRACE(price);
        EXPECT_EQ(panel->currentCost(), price);
        if (price > 0) {
            EXPECT_TRUE(panel->m_CostIcon->ActiveSelf());
            EXPECT_EQ(panel->m_CostLabel->GetText(), std::to_string(price));
        }
        Explore(panel);
        badges -= price;
        EXPECT_EQ(Badges(), badges);
        // The event carries the price that was paid, read after the claim; the free exploration is
        // reported too, as "0".
        EXPECT_EQ(game::AnalyticsAgent::events().back(), (std::pair<std::string, std::string>{"FastExplore", std::to_string(price)}));
        labels.push_back(panel->m_leftTimeslabel->GetText());
    }
    // Labels are collected after each claim, so the first one already shows 5 - 1 = 4 and the last
    // one shows 0, which is drawn in red.
    EXPECT_EQ(labels.front(), FastExploreTr("今日剩余次数") + "4");
    EXPECT_EQ(labels.back(), FastExploreTr("今日剩余次数") + game::StringExtensions::Colorful("0", {1, 0, 0, 1}));
    EXPECT_EQ(panel->m_ExploreButtonLabel->GetText(), FastExploreTr("探索"));
    EXPECT_FALSE(panel->m_CostIcon->ActiveSelf());
    EXPECT_EQ(Used(), 5);
    EXPECT_EQ(DailyProgress(), 5);

    // A sixth press with nothing left is refused on the client: the hint appears and the number of
    // backend calls stays at five.
    panel->m_ConfirmButton->onClick.Invoke();
    RunFor(0.5);
    EXPECT_TRUE(HintShown(FastExploreTr("今日探索次数已用完")));
    EXPECT_EQ(Calls("fastExplore").size(), 5u);
}

// Counting and rewarding happen at different times: the use is counted once the pop-up is open,
// while the gold waits for it to be hidden.
TEST_F(FastExplorePanelTest, TheRewardsAreAppliedWhenThePopupStartsToHide) {
    FastExplorePanel* panel = Show();
    const game::BigInteger gold = game::DataBridge::gold.Value();
    panel->m_ConfirmButton->onClick.Invoke();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::BattleRewardDisplayPanel>(); }));
    RunFor(0.5);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold) << "not while the pop-up shows";
    EXPECT_EQ(Used(), 1) << "counted right after the pop-up opened";
    game::UIManager::Hide<game::BattleRewardDisplayPanel>();
    // No time runs between Hide and this check, so the gold has to be added as the hiding begins,
    // not when it has finished.
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 3000);
}

TEST_F(FastExplorePanelTest, ABadgeShortageStopsAtTheHintWithoutACall) {
    game::GameData::current->flags.fastExploreTimes = 1;
    // One badge short of the 50 that the second exploration costs, the tightest case that must
    // still be refused.
    game::DataBridge::snowFoxBadge.SetValue(49);
    FastExplorePanel* panel = Show();
    ASSERT_EQ(panel->currentCost(), 50);
    panel->m_ConfirmButton->onClick.Invoke();
    RunFor(0.5);
    EXPECT_TRUE(Calls("fastExplore").empty());
    EXPECT_EQ(Badges(), 49);
    EXPECT_EQ(Used(), 1);
    bool hinted = false;
    // Matched as a part of the hint, so other text around the translated message doesn't matter.
    for (const std::string& hint : Hints()) hinted = hinted || hint.find(FastExploreTr("余额不足")) != std::string::npos;
    EXPECT_TRUE(hinted);
}

TEST_F(FastExplorePanelTest, AFailedCallChargesAndCountsNothing) {
    answer = Refused("服务器繁忙");
    // With two used the next exploration would cost 80, so a charge made despite the refusal would
    // show in the badges.
    game::GameData::current->flags.fastExploreTimes = 2;
    FastExplorePanel* panel = Show();
    // The number of events is compared before and after, which holds whatever was recorded
    // earlier.
    const std::size_t events = game::AnalyticsAgent::events().size();
    panel->m_ConfirmButton->onClick.Invoke();
    // The hint joins the translated prefix and the backend's own message with a full-width colon.
    ASSERT_TRUE(Until([] { return HintShown(FastExploreTr("快速探索失败") + "：" + "服务器繁忙"); }));
    EXPECT_EQ(Badges(), 1000);
    EXPECT_EQ(Used(), 2);
    EXPECT_EQ(DailyProgress(), 0);
    EXPECT_EQ(game::AnalyticsAgent::events().size(), events);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleRewardDisplayPanel>());
}

TEST_F(FastExplorePanelTest, TheBTEditionPricesStartAt2500) {
    // Set before the panel is shown, so that its first drawing already uses the BT scale; 3000 -
    // 2500 leaves 500.
    game::GlobalDefine::isBTServer = true;
    game::GameData::current->flags.fastExploreTimes = 1;
    game::DataBridge::snowFoxBadge.SetValue(3000);
    FastExplorePanel* panel = Show();
    EXPECT_EQ(panel->currentCost(), 2500);
    Explore(panel);
    EXPECT_EQ(Badges(), 500);
}

// The battle entrance hosts it beside the harvest; the stored state answers.
class FastExploreEntranceTest : public FastExplorePanelTest {
protected:
    void SetUp() override {
        FastExplorePanelTest::SetUp();
        // The stored state and the client values set below name the same chapter, level and
        // badges, so the two sides start in agreement.
        ServeState(R"({"currentChapter":2,"currentLevel":3,"topChapter":2,"topLevel":2,"snowFoxBadge":1000,"gold":"0","expBook":"0"})");
        game::RegisterBattleEntranceContent();
        game::RegisterBattleTeamContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        game::GameData::current->currentChapter = 2;
        game::GameData::current->currentLevel = 3;
    }
    // Takes the player's way in, through the entrance's own button, and returns the sub-panel that
    // lives inside the entrance.
    FastExplorePanel* OpenFromEntrance() {
        auto* entrance = Open<game::BattleEntrancePanel>();
        Step(3);
        entrance->GetGameObject()->Find("Window/FastExploreButton")->GetComponent<engine::Button>()->onClick.Invoke();
        RunFor(0.3);
        auto* panel = entrance->GetGameObject()->GetComponentInChildren<FastExplorePanel>(true);
        EXPECT_TRUE(panel->isShow());
        return panel;
    }
};

// The first exploration is free and the second costs 50, so 950 must remain both on the client and
// in the stored state. The stored JSON is searched as raw text, so key and value are matched
// together.
TEST_F(FastExploreEntranceTest, TwoExplorationsTheSecondPaidAgreeWithTheStoredBadges) {
    FastExplorePanel* panel = OpenFromEntrance();
    const game::BigInteger gold = game::DataBridge::gold.Value();
    Explore(panel);
    Explore(panel);
    EXPECT_EQ(Badges(), 950);
    const std::string stored = StoredState();
    EXPECT_NE(stored.find(R"("snowFoxBadge":950)"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("fastExploreTimes":2)"), std::string::npos) << stored;
    EXPECT_EQ(Used(), 2);
    // 2000 + 100 x 23 gold each time, as the stored chapter and level give.
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 8600);
}

// With three used the button offers a paid exploration. The daily action must reset the count and
// redraw the open panel by itself: nothing is reopened and no time runs before the checks.
TEST_F(FastExploreEntranceTest, TheDailyActionRedrawsTheShownPanelFree) {
    game::GameData::current->flags.fastExploreTimes = 3;
    FastExplorePanel* panel = OpenFromEntrance();
    ASSERT_EQ(panel->m_ExploreButtonLabel->GetText(), FastExploreTr("探索"));
    auto* processor = engine::GameObject::Create("FastExploreClock")->AddComponent<game::TimeEventProcessor>();
    Step(2);  // it takes the game data when it starts
    processor->DailyTimeAction();
    EXPECT_EQ(Used(), 0);
    EXPECT_EQ(panel->m_ExploreButtonLabel->GetText(), FastExploreTr("免费"));
    EXPECT_EQ(panel->currentCost(), 0);
}

}  // namespace
