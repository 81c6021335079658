// The rewarded video: the ticket path against the local backend, the ad network's load, cache and
// showing as the network is scripted, the pause and the blocker, the analytics attributes, the
// watched-ad mission and the ticket mark of the ad buttons.
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/ads/AdItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "tests/game/shop/ads/AdNetworkScript.hpp"
#include "tests/game/shop/store/StoreWorld.hpp"

namespace shoptest {
namespace {

using game::AdSDK;
using game::StringExtensions;
using Result = std::optional<std::pair<bool, std::string>>;

// Plays rewarded videos through AdSDK with the local backend on one side and the scripted ad
// network on the other. SetUp brings up the store world, installs the network and serves a state
// without tickets; HoldTickets serves one that has them. Play starts an ad, steps the game until
// the callback has run and returns its outcome, which stays empty if no answer came. Tests that
// look at the time before the answer call AdSDK themselves and step by hand. Results are then read
// from the network's counters, the ticket count, the analytics events and the mission progress.
class AdSDKTest : public StoreWorld {
protected:
    void SetUp() override {
        StoreWorld::SetUp();
        // The base set-up has to come first, because its reset would remove the classes Install
        // defines.
        network.Install();
        ServeState(R"({"snowFoxBadge":0})");
    }
    void HoldTickets(int count) {
        ServeState(R"({"snowFoxBadge":0,"itemDataDict":{"4":[{"$type":"MaterialData","id":409002,"count":)" +
                   std::to_string(count) + "}]}}");
    }
    // Starts a play and steps until its callback ran (at most `seconds` of game frames).
    Result Play(const std::string& scene, double seconds = 1) {
        // Held by shared pointers because the callback may still come after the wait has run out
        // and Play has returned.
        auto result = std::make_shared<Result>();
        auto calls = std::make_shared<int>(0);
        AdSDK::PlayRewardVideoAd(
            [result, calls](bool ok, const std::string& error) {
                ++*calls;
                *result = std::make_pair(ok, error);
            },
            scene);
        Until([result] { return result->has_value(); });
        if (!result->has_value()) RunUntil([result] { return result->has_value(); }, seconds);
        // Keeps running a little after the first answer, so that a second call of the callback
        // would be counted.
        RunFor(0.1);
        // Zero calls pass here; the caller sees them as an empty result.
        EXPECT_LE(*calls, 1);
        return *result;
    }
    static int Tickets() { return game::DataBridge::GetWarehouseItemCountById(game::MaterialData::AD_TICKET_ID); }
    static std::vector<std::map<std::string, std::string>> AdPlays() {
        std::vector<std::map<std::string, std::string>> out;
        // Events and attributes are two lists with matching positions: the attributes of event i
        // are at index i.
        const auto& events = game::AnalyticsAgent::events();
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].first == "Ad_Plays") out.push_back(game::AnalyticsAgent::eventAttributes()[i]);
        return out;
    }

    AdNetworkScript network;
};

TEST_F(AdSDKTest, AHeldTicketIsSpentInsteadOfAVideo) {
    HoldTickets(3);
    game::AdItem* mark = game::AdItem::Create(engine::GameObject::CreateUI("AdButton"));
    // The label reads needed/held: one ticket a play, three in the warehouse.
    ASSERT_EQ(mark->label->GetText(), "1/3");
    const int before = MissionProgress(AD_MISSION_ROW);

    const Result result = Play("测试");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::make_pair(true, std::string()));
    // The ticket alone earns the reward, so the network is not asked for anything.
    EXPECT_EQ(network.loads(), 0);
    EXPECT_EQ(Sent("removeItem").size(), 1u);
    EXPECT_EQ(Tickets(), 2);
    // The existing mark follows the new count without being created again.
    EXPECT_EQ(mark->label->GetText(), "1/2");
    EXPECT_TRUE(mark->label->GetGameObject()->ActiveSelf());
    // A play paid with a ticket advances the watched-ad mission like a video does.
    EXPECT_EQ(MissionProgress(AD_MISSION_ROW), before + 1);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    // The stored count went down with the local one.
    LoadClientState();
    EXPECT_EQ(Tickets(), 2);
}

TEST_F(AdSDKTest, TheMarkShowsTheAdIconWithoutTickets) {
    game::AdItem* mark = game::AdItem::Create(engine::GameObject::CreateUI("AdButton"));
    EXPECT_FALSE(mark->label->GetGameObject()->ActiveSelf());
    // Setting the ticket count is enough to switch the mark. The label is checked at once, the
    // icon's sprite after a short run.
    game::DataBridge::addTickets.SetValue(1);
    EXPECT_TRUE(mark->label->GetGameObject()->ActiveSelf());
    EXPECT_EQ(mark->label->GetText(), "1/1");
    RunFor(0.2);
    EXPECT_EQ(mark->icon->Sprite(), game::AdItem::ICON_AD_TICKET);
    game::DataBridge::addTickets.SetValue(0);
    RunFor(0.2);
    EXPECT_EQ(mark->icon->Sprite(), game::AdItem::ICON_AD);
}

TEST_F(AdSDKTest, ARefusedTicketFallsBackToAVideoAndTheTicketStays) {
    // The client counts a ticket the stored state no longer has: the backend refuses its removal.
    game::DataBridge::AddItem(game::MaterialData::AD_TICKET_ID, 1, true);
    ASSERT_EQ(Tickets(), 1);
    const Result result = Play("测试");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->first);
    // The refused removal was sent once, and the same play then went on to the network and still
    // ended with a reward.
    EXPECT_EQ(network.loads(), 1);
    EXPECT_EQ(network.shows(), 1);
    EXPECT_EQ(Sent("removeItem").size(), 1u);
    EXPECT_EQ(Tickets(), 1);
    // The player gets the video and is not told that the ticket was refused.
    EXPECT_FALSE(HintShown("物品数量不足"));
}

TEST_F(AdSDKTest, TheSlotAsksForAVerticalFullScreenVideoWithDeepLinks) {
    ASSERT_TRUE(Play("测试"));
    const engine::AndroidJavaObject& slot = network.slot();
    EXPECT_EQ(slot.Get<std::string>("setCodeId"), AdSDK::PLACEMENT_ID);
    EXPECT_TRUE(slot.Get<bool>("setDeepLink"));
    EXPECT_EQ(slot.Get<int>("setImageSize"), 1080);
    EXPECT_EQ(slot.Get<int>("height"), 1920);
    EXPECT_EQ(slot.Get<int>("setOrientation"), game::adnetwork::ORIENTATION_VERTICAL);
    ASSERT_TRUE(Play("测试"));
    // After two plays the client was fetched once and reused, while permissions were requested on
    // both.
    EXPECT_EQ(network.clients(), 1);
    EXPECT_EQ(network.permissionRequests(), 2);
}

TEST_F(AdSDKTest, AnUnansweredLoadTimesOutAfterFiveUnscaledSeconds) {
    network.Script(AdNetworkScript::Load::NoAnswer);
    auto result = std::make_shared<Result>();
    AdSDK::PlayRewardVideoAd([result](bool ok, const std::string& error) { *result = std::make_pair(ok, error); }, "测试");
    RunFor(1);
    EXPECT_FALSE(result->has_value());
    // The game is paused during the wait, so a timeout counted in scaled time would never run out.
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    RunFor(3.8);
    EXPECT_FALSE(result->has_value());
    RunFor(0.4);
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, std::make_pair(false, StringExtensions::Translate("广告加载超时")));
    // The timeout must lift both the pause and the blocker, or the game would stay frozen behind
    // them.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(network.shows(), 0);
}

TEST_F(AdSDKTest, EveryFailedEndingGivesItsTextRestoresTheGameAndSendsNoPlay) {
    struct Case {
        AdNetworkScript::Load load;
        AdNetworkScript::Show show;
        std::string error;
        int shows;
    };
    const std::string failed = StringExtensions::Translate("广告播放失败");
    // The load error carries the network's code and message into the text, while both failed
    // showings give the same general text. The last number is how many showings the case should
    // add.
    for (const Case& c : {Case{AdNetworkScript::Load::Error, AdNetworkScript::Show::Rewarded,
                               "Ad load failed，errorCode：40001，errorMessage：no fill", 0},
                          Case{AdNetworkScript::Load::Loaded, AdNetworkScript::Show::ClosedEarly, failed, 1},
                          Case{AdNetworkScript::Load::Loaded, AdNetworkScript::Show::VideoError, failed, 1}}) {
        // The network's counters and the mission run on through the cases, so the values before
        // each play are kept for comparison.
        const int shows = network.shows();
        const int before = MissionProgress(AD_MISSION_ROW);
        network.Script(c.load, c.show);
        const Result result = Play("测试");
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, std::make_pair(false, c.error));
        EXPECT_EQ(network.shows() - shows, c.shows);
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FALSE(game::UIBlocker::IsBlocking());
        // The mission moves on after a failed play as well, whereas the analytics event is kept
        // for successful ones.
        EXPECT_EQ(MissionProgress(AD_MISSION_ROW), before + 1);
    }
    EXPECT_TRUE(AdPlays().empty());
    // The two ads that were loaded were disposed of after their failure; the load error handed out
    // no ad.
    EXPECT_EQ(network.disposes(), 2);
}

TEST_F(AdSDKTest, AnUncachedVideoIsShownAfterThreeSeconds) {
    // The ad is reported as loaded but its cached report never comes, so the showing has to start
    // from the wait alone: not yet at 2.8 seconds, done by 3.2.
    network.Script(AdNetworkScript::Load::NeverCached);
    auto result = std::make_shared<Result>();
    AdSDK::PlayRewardVideoAd([result](bool ok, const std::string& error) { *result = std::make_pair(ok, error); }, "测试");
    RunFor(2.8);
    EXPECT_EQ(network.shows(), 0);
    RunFor(0.4);
    EXPECT_EQ(network.shows(), 1);
    ASSERT_TRUE(result->has_value());
    EXPECT_TRUE((*result)->first);
    EXPECT_TRUE(log.Contains("广告下载超时，尝试直接播放"));
}

TEST_F(AdSDKTest, ATicketPlayThenAVideoPlayEachSendTheirOwnAttributes) {
    // One ticket covers the first play and leaves none for the second, which therefore has to go
    // to the network.
    HoldTickets(1);
    ASSERT_TRUE(Play("商店刷新"));
    ASSERT_EQ(Tickets(), 0);
    ASSERT_TRUE(Play("视讯部"));
    const auto plays = AdPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0], (std::map<std::string, std::string>{{"scene", "商店刷新"}, {"useAdTickets", "True"}}));
    // The second event carries its own scene and "False", with nothing left over from the ticket
    // play.
    EXPECT_EQ(plays[1], (std::map<std::string, std::string>{{"scene", "视讯部"}, {"useAdTickets", "False"}}));
    EXPECT_EQ(network.loads(), 1);
    // The bar click of the video is its own event, without attributes.
    int clicks = 0;
    // The comparison adds 1 for a click event and 0 otherwise. The script clicks the bar once per
    // rewarded showing, and there was one showing.
    for (const auto& event : game::AnalyticsAgent::events()) clicks += event.first == "Ad_Clicks";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace shoptest
