// The login gift, the clear-stage rebate and a video-ad row against the local backend's entry
// service: each claim leaves the client's record and the stored state alike.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/StateEdit.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/shop/welfare/WelfareAdItem.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/shop/welfare/WelfareLevelItem.hpp"
#include "tests/game/shop/welfare/WelfareWorld.hpp"

namespace {

namespace json = boost::json;

// Runs claims from the welfare pages through the local backend and compares two records after
// them: the client's GameData and the state the backend has stored. The player is edited first and
// then handed over with ServeCurrent, so both sides start equal. After that, only the pages' own
// actions change either side. Stored reads the backend's state anew, so it has to be called again
// after a claim.
class WelfarePagesBackendTest : public welfaretest::WelfareWorld {
protected:
    json::object Stored() { return json::parse(StoredState()).as_object(); }
    // A stored number may be written as a JSON string or as a JSON number; both become a 64-bit
    // integer.
    static std::int64_t Number(const json::value& v) {
        return v.is_string() ? std::stoll(std::string(v.as_string())) : v.to_number<std::int64_t>();
    }
    // A reward may open either popup. The first wait lets it appear, the last lets it close before
    // the next press. IsPanelShow fills the pointer it is given, and the pointer's type selects
    // the panel.
    void ClosePopups() {
        RunFor(0.3);
        game::RewardPanel* reward = nullptr;
        if (game::UIManager::IsPanelShow(reward) && reward) reward->HideSelf();
        game::CurrencyReceivedPanel* currency = nullptr;
        if (game::UIManager::IsPanelShow(currency) && currency) currency->HideSelf();
        RunFor(0.5);
    }
    void ExpectSameBadgesAndGold() {
        const json::object state = Stored();
        // Gold is compared as decimal text, the form the client's value offers through str().
        EXPECT_EQ(Number(state.at("snowFoxBadge")), game::DataBridge::snowFoxBadge.Value());
        EXPECT_EQ(std::to_string(Number(state.at("gold"))), game::DataBridge::gold.Value().str());
    }
};

TEST_F(WelfarePagesBackendTest, GiftsRebatesAndAdRowsAgreeWithTheStoredState) {
    auto data = Player();
    data->topChapter = 1;
    data->topLevel = 6;  // rows 1-1 and 1-6 of the packaged table cleared
    data->flags.welfare7DaysIndex = 1;
    data->statData.totalLoginDays = 3;
    // Comes after the edits above: a change made to the client's data later would be unknown to
    // the backend.
    ServeCurrent();
    auto* panel = Open<game::WelfarePanel>();
    ASSERT_NE(panel, nullptr);
    RunFor(0.3);

    // The seven-day gift of day 2.
    panel->ShowPage<game::WelfarePage7Days>();
    RunFor(0.3);
    auto* sevenDays = panel->GetPage<game::WelfarePage7Days>();
    ASSERT_NE(sevenDays, nullptr);
    Finish(sevenDays->OnGetBtnClickAsync());
    EXPECT_EQ(data->flags.welfare7DaysIndex, 2);
    json::object state = Stored();
    EXPECT_EQ(state.at("flags").at("welfare7DaysIndex").as_int64(), 2);
    EXPECT_TRUE(state.at("flags").at("welfare7DaysChecked").as_bool());
    ExpectSameBadgesAndGold();

    // The first cleared row in two presses; the third row (1-11) is refused by both sides.
    panel->ShowPage<game::WelfarePageLevel>();
    RunFor(0.3);
    auto* level = panel->GetPage<game::WelfarePageLevel>();
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->stageItems().size(), 3u);
    game::WelfareLevelItem* row = level->stageItems()[0];
    // The first press takes the normal reward, the second the pass reward. The popup is closed in
    // between, and both lists then hold index 0.
    for (int press = 0; press < 2; ++press) {
        Finish(row->OnGetBtnClickAsync());
        ClosePopups();
    }
    EXPECT_EQ(row->state(), game::WelfareLevelItem::State::已领取);
    state = Stored();
    EXPECT_EQ(json::serialize(state.at("flags").at("levelNormalRewardReceived")), "[0]");
    EXPECT_EQ(json::serialize(state.at("flags").at("levelPassRewardReceived")), "[0]");
    EXPECT_EQ(data->flags.levelNormalRewardReceived, std::vector<int>{0});
    EXPECT_EQ(data->flags.levelPassRewardReceived, std::vector<int>{0});
    ExpectSameBadgesAndGold();
    EXPECT_EQ(level->stageItems()[2]->state(), game::WelfareLevelItem::State::无法领取);

    // A video-ad row needing one video: watched, then received.
    game::AdSDK::SetPlayer([](game::AdSDK::RewardCallback done, const std::string&) { done(true, {}); });
    auto* ads = panel->GetPage<game::WelfarePageAd>();
    ASSERT_NE(ads, nullptr);
    ads->Refresh();
    game::WelfareAdItem* adRow = ads->adItems().at(0);
    Finish(adRow->WatchAdAsync());
    // Leaves time between the two actions, so that the second is not dropped as a repeated press.
    RunFor(0.3);
    Finish(adRow->ReceiveRewardAsync());
    ClosePopups();
    state = Stored();
    const json::object& ad = state.at("adData").as_object();
    EXPECT_EQ(json::serialize(ad.at("welfareAdProgressDict")), R"({"0":1})");
    EXPECT_EQ(data->adData.welfareAdProgressDict.at(0), 1);
    EXPECT_EQ(json::serialize(ad.at("welfareAdRewardReceived")), "[0]");
    EXPECT_EQ(data->adData.welfareAdRewardReceived, std::vector<int>{0});
    // The stored time is text, so the client's time is put into the same format for the
    // comparison. Both must show the cool-down the backend has set, which also blocks the next
    // video.
    EXPECT_EQ(std::string(ad.at("welfareAdAvailableTime").as_string()),
              backend::state::IsoText(data->adData.welfareAdAvailableTime));
    EXPECT_FALSE(game::WelfarePageAd::canWatchAd());
    ExpectSameBadgesAndGold();
}

}  // namespace
