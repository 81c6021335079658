// The offline reward pop-up: when it pops up, how it follows the clock and the backend, and the claim.
#include <string>

#include <gtest/gtest.h>

#include "game/app/TimeManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/progression/RewardPopups.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::OfflineRewardPanel;
using game::TimeManager;

// The tests open the pop-up against scripted battle answers and follow the offline seconds, which
// live both in the game state and in an observable value of the time manager. Show sets both to
// the same count, opens the panel and waits for its fetch, so a test begins with the backend's
// answer on screen. From there tests move the observable clock, replace the fetch answer or claim,
// and check that the two counts stay together.
class OfflineRewardPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterOfflineRewardContent();
        // The answer is read at the time of each call, so a test changes later fetches just by
        // assigning fetchAnswer.
        Answer("battle", "fetchOfflineRewards", [this](const backend::CallContext&) { return Ok(fetchAnswer); });
    }
    OfflineRewardPanel* Show(int offlineSeconds) {
        game::GameData::current->offlineSeconds = offlineSeconds;
        TimeManager::offlineSeconds().SetValue(offlineSeconds);
        // Counting from the earlier calls lets one test open the panel several times and still
        // wait for exactly one new fetch.
        const std::size_t before = Calls("fetchOfflineRewards").size();
        auto* panel = Open<OfflineRewardPanel>();
        // The caller has to check for null, since a fatal assertion cannot be used in a function
        // that returns a value.
        if (!panel) return nullptr;
        EXPECT_TRUE(Until([&] {
            return Calls("fetchOfflineRewards").size() == before + 1 && !panel->m_GoldCountLabel->GetText().empty();
        }));
        return panel;
    }
    std::string fetchAnswer =
        R"({"offlineSeconds":4000,"goldPerMinutes":120,"expBookPerMinutes":7,"rewards":[{"rewardType":0,"count":500},{"rewardType":1,"count":30}]})";
};

TEST_F(OfflineRewardPanelTest, AnHourOfOfflineTimeIsWhatPopsUpAndEnablesTheVideo) {
    // The limit is inclusive: 3599 seconds do not pop up, 3600 do.
    game::GameData::current->offlineSeconds = 3599;
    EXPECT_FALSE(OfflineRewardPanel::CheckNeedPopup());
    game::GameData::current->offlineSeconds = 3600;
    EXPECT_TRUE(OfflineRewardPanel::CheckNeedPopup());

    fetchAnswer = R"({"offlineSeconds":3599,"goldPerMinutes":120,"expBookPerMinutes":7})";
    auto* panel = Show(3599);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->m_WatchAdButton->IsInteractable());
    EXPECT_EQ(panel->m_GoldCountLabel->GetText(), "120/" + game::StringExtensions::Translate("分"));
    int played = 0;
    game::AdSDK::SetPlayer([&](game::AdSDK::RewardCallback, const std::string&) { ++played; });
    // The handler is called directly because the button is disabled. It must refuse on its own
    // with a hint and never start the video.
    panel->OnWatchAdButtonClick();
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("探索时间超过一小时可用")); }));
    EXPECT_EQ(played, 0);
    // Changing the clock alone enables the button on the open panel, with no new fetch.
    TimeManager::offlineSeconds().SetValue(3600);
    EXPECT_TRUE(panel->m_WatchAdButton->IsInteractable());
}

TEST_F(OfflineRewardPanelTest, TheBackendsCountReplacesTheLocalOneOnlyBeyondAMinute) {
    struct Case {
        int local, backend, want;
    } cases[] = {{3600, 3660, 3600}, {3600, 3661, 3661}, {3700, 3639, 3639}};
    for (const Case& c : cases) {
        fetchAnswer = R"({"offlineSeconds":)" + std::to_string(c.backend) + R"(,"goldPerMinutes":1,"expBookPerMinutes":1})";
        game::GameData::current->offlineSeconds = c.local;
        TimeManager::offlineSeconds().SetValue(c.local);
        auto* panel = Show(c.local);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TimeManager::offlineSeconds().Value(), c.want) << c.backend;
        EXPECT_EQ(game::GameData::current->offlineSeconds, c.want) << c.backend;
        EXPECT_TRUE(panel->rewardItems().empty());  // no rewards in the answer
        // The panel is closed fully before the next case, so that Show opens it anew and triggers
        // another fetch.
        panel->HideSelf();
        ASSERT_TRUE(Until([&] { return !panel->IsShow(); }));
    }
}

TEST_F(OfflineRewardPanelTest, RewardsAreListedAndFetchedAgainOnceThirtyTicksHavePassed) {
    auto* panel = Show(4000);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rewardItems().size(), 2u);
    EXPECT_EQ(panel->rewardItems()[1]->reward().count, 30u);
    // Thirty ticks pass without a request and the thirty-first, at 4031, sends one.
    for (int tick = 1; tick <= 30; ++tick) TimeManager::offlineSeconds().SetValue(4000 + tick);
    Step(2);
    EXPECT_EQ(Calls("fetchOfflineRewards").size(), 1u);
    TimeManager::offlineSeconds().SetValue(4031);
    EXPECT_TRUE(Until([&] { return Calls("fetchOfflineRewards").size() == 2; }));
    fetchAnswer = R"({"offlineSeconds":4031,"goldPerMinutes":1,"expBookPerMinutes":1})";
    // Counting starts over after each fetch: 32 to 62 are 31 more ticks, enough for exactly one
    // more. Its answer has no rewards, so the list is emptied.
    for (int tick = 32; tick <= 62; ++tick) TimeManager::offlineSeconds().SetValue(4000 + tick);
    EXPECT_TRUE(Until([&] { return Calls("fetchOfflineRewards").size() == 3 && panel->rewardItems().empty(); }));
}

TEST_F(OfflineRewardPanelTest, AWatchedVideoClaimsDoubleAndAFailedClaimKeepsTheSeconds) {
    Answer("battle", "receiveOfflineRewards", [](const backend::CallContext&) { return Refused("领取失败"); });
    auto* panel = Show(4000);
    ASSERT_NE(panel, nullptr);
    game::AdSDK::SetPlayer([](game::AdSDK::RewardCallback done, const std::string& scene) {
        // Reports a finished video only for the panel's own scene name, so a claim also proves
        // that the right scene was asked for.
        done(scene == OfflineRewardPanel::AD_SCENE, "");
    });
    panel->OnWatchAdButtonClick();
    ASSERT_TRUE(Until([&] { return Calls("receiveOfflineRewards").size() == 1 && HintShown("领取失败"); }));
    EXPECT_NE(Calls("receiveOfflineRewards")[0].find(R"("isDouble":true)"), std::string::npos);
    // A refused claim leaves both counts alone, so the same time can be claimed again.
    EXPECT_EQ(TimeManager::offlineSeconds().Value(), 4000);
    EXPECT_EQ(game::GameData::current->offlineSeconds, 4000);

    // The panel closes even though the claim failed, and has to be gone before it is opened again
    // below.
    ASSERT_TRUE(Until([&] { return !panel->IsShow(); }));
    Step(30);
    Answer("battle", "receiveOfflineRewards", [](const backend::CallContext&) {
        return Ok(R"({"rewards":[{"rewardType":0,"count":1000}],"itemDatas":[]})");
    });
    panel = Show(4000);
    const game::BigInteger gold = game::DataBridge::gold.Value();
    panel->m_ReceivedButton->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return TimeManager::offlineSeconds().Value() == 0; }));
    // Recorded calls add up over the whole test, so index 1 is this second claim. The plain button
    // asks for the single amount.
    EXPECT_NE(Calls("receiveOfflineRewards")[1].find(R"("isDouble":false)"), std::string::npos);
    // The gold added is the amount in the claim's answer, not the one listed when the panel was
    // opened.
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 1000);
    EXPECT_EQ(game::GameData::current->offlineSeconds, 0);
}

}  // namespace
