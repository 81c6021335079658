// The seven-day and sign-in pages (gifts I against login days D), the clear-stage rebate's rows and
// stages, and the video-ad page's rows, countdown and bonus, against answers of the test's own.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/StateEdit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/shop/welfare/WelfareAdConfig.hpp"
#include "game/shop/welfare/WelfareAdItem.hpp"
#include "game/shop/welfare/WelfareItem.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/shop/welfare/WelfareLevelItem.hpp"
#include "game/shop/welfare/WelfareOnlineItem.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/shop/welfare/WelfareWorld.hpp"

namespace {

namespace json = boost::json;
using game::WelfareLevelItem;
using LevelState = game::WelfareLevelItem::State;

// Drives the welfare pages against fixed answers, so that each test decides what the server
// accepts and then checks labels, buttons, dots, currency and the requests sent. A test writes its
// table first, sets up the player, opens the page through OpenPage and then either refreshes it or
// runs one of its actions. The pages read the current GameData, so a test may edit the record and
// call Refresh to reach another state on the same page. Popups are closed between claims, and the
// clock is advanced where a repeated press would otherwise be ignored.
class WelfarePagesTest : public welfaretest::WelfareWorld {
protected:
    void SetUp() override {
        WelfareWorld::SetUp();
        // Opening the welfare panel can seed a fresh mission record with a "cma" call. It is
        // accepted here so that no refusal message gets in the way of the hints these tests wait
        // for.
        Answer("activity", "cma", [](const backend::CallContext&) { return Ok(R"("")"); });
    }
    // Returns null when the panel does not open, so callers assert on the result. The two runs add
    // up to 0.4 s of game time, which the countdown test has to allow for.
    template <class Page>
    Page* OpenPage() {
        auto* panel = Open<game::WelfarePanel>();
        if (!panel) return nullptr;
        RunFor(0.2);
        panel->ShowPage<Page>();
        RunFor(0.2);
        return panel->GetPage<Page>();
    }
    // Handles both kinds of reward popup, since the caller need not know which one a claim opens.
    // The waits let it appear first and close afterwards.
    void ClosePopups() {
        RunFor(0.3);
        game::RewardPanel* reward = nullptr;
        if (game::UIManager::IsPanelShow(reward) && reward) reward->HideSelf();
        game::CurrencyReceivedPanel* currency = nullptr;
        if (game::UIManager::IsPanelShow(currency) && currency) currency->HideSelf();
        RunFor(0.5);
    }
    // Takes the earlier amount as text, as the currency's str() gives it. Both amounts must fit
    // into 64 bits for the conversion.
    static long long GoldGained(const std::string& before) {
        return std::stoll(game::DataBridge::gold.Value().str()) - std::stoll(before);
    }
    // A missing key throws and so fails the test, rather than passing as 0.
    static int Param(const std::string& call, const char* key) {
        return static_cast<int>(json::parse(call).at(key).as_int64());
    }
    // Sets the two numbers both gift pages work from. A gift is due while received is below
    // loginDays: 1 of 3 leaves two due, 4 of 4 leaves none.
    std::shared_ptr<game::GameData> Gifts(int received, int loginDays) {
        auto data = Player();
        data->flags.welfare7DaysIndex = received;
        data->statData.totalLoginDays = loginDays;
        return data;
    }
};

// ---- seven-day and sign-in

TEST_F(WelfarePagesTest, TheSevenDayPageShowsWhatIsReceivedClaimableAndNext) {
    // The cases cover two gifts due, caught up with gifts still to come, the very first gift, and
    // all seven taken. In the last, 9 login days exceed the 7 gifts, yet the button stays closed
    // because the page has no eighth gift.
    struct Case {
        int received, loginDays;
        const char* button;
        bool enabled;
    } cases[] = {{1, 3, "领取奖励", true}, {4, 4, "明日可领取", false}, {0, 1, "领取奖励", true}, {7, 9, "全部已领取", false}};
    auto data = Gifts(0, 0);
    auto* page = OpenPage<game::WelfarePage7Days>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->items().size(), 7u);
    // One page serves all the cases in turn, so Refresh also has to undo what the case before it
    // has shown.
    for (const Case& c : cases) {
        data->flags.welfare7DaysIndex = c.received;
        data->statData.totalLoginDays = c.loginDays;
        page->Refresh();
        const std::string at = std::to_string(c.received) + "/" + std::to_string(c.loginDays);
        EXPECT_EQ(page->getBtnLabel->GetText(), game::Tr(c.button)) << at;
        EXPECT_EQ(page->getBtn->IsInteractable(), c.enabled) << at;
        EXPECT_EQ(page->m_RedDot->ActiveSelf(), c.enabled) << at;
        EXPECT_EQ(page->dayCountLabel->GetText(),
                  game::Tr("累计登录") + "：" + std::to_string(c.loginDays) + game::Tr("天")) << at;
        for (int day = 0; day < 7; ++day) {
            game::WelfareItem* item = page->items()[static_cast<std::size_t>(day)].Get();
            EXPECT_EQ(item->received(), day < c.received) << at << " day " << day + 1;
            // For 1 received on 3 login days, cell 0 is received, cells 1 and 2 can be claimed and
            // cell 3 onward cannot. For 7 on 9 no cell is left to claim.
            EXPECT_EQ(item->canGet->ActiveSelf(), c.received <= day && day < c.loginDays) << at << " day " << day + 1;
            // The highlighted background marks the next gift alone, even when several are due. The
            // seventh cell is left out of this comparison.
            if (day < 6) {
                EXPECT_EQ(item->bg->Sprite(), page->bgSps[day == c.received ? 1 : 0]) << at << " day " << day + 1;
            }
        }
    }
    EXPECT_EQ(page->items()[0]->textDay->GetText(), game::StringExtensions::TranslateFormat("第x天", 1));
}

TEST_F(WelfarePagesTest, ASevenDayClaimSendsTypeZeroAppliesRowIAndRaisesI) {
    auto data = Gifts(1, 3);
    // The answer carries no rewards, so the badges and the gold checked below have to come from
    // the client's own table row.
    Answer("data", "getSignReward", [](const backend::CallContext&) { return Ok("[]"); });
    auto* page = OpenPage<game::WelfarePage7Days>();
    ASSERT_NE(page, nullptr);
    const std::string gold = game::DataBridge::gold.Value().str();
    Finish(page->OnGetBtnClickAsync());
    ASSERT_EQ(Calls("getSignReward").size(), 1u);
    EXPECT_EQ(Param(Calls("getSignReward")[0], "type"), 0);
    // Row 1 of the seven-day rows: 2000 gold and 20 badges.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 20);
    EXPECT_EQ(GoldGained(gold), 2000);
    // The count of gifts received is also the index of the row to give: with 1 received the second
    // row is paid out, and the count rises to 2. The highlight then moves on to the third cell.
    EXPECT_EQ(data->flags.welfare7DaysIndex, 2);
    EXPECT_TRUE(data->flags.welfare7DaysChecked);
    EXPECT_TRUE(page->items()[1]->received());
    EXPECT_EQ(page->items()[2]->bg->Sprite(), page->bgSps[1]);
}

TEST_F(WelfarePagesTest, TheSignInPageCountsItsCycleFromTheGiftsReceived) {
    // The first seven gifts belong to the seven-day page and are subtracted here. From 9 received,
    // 2 fall into this cycle; from 12 login days, 5 do. Cells 0 and 1 are therefore received,
    // cells 2 to 4 can be claimed and cell 2 is highlighted.
    auto data = Gifts(9, 12);
    Answer("data", "getSignReward", [](const backend::CallContext&) { return Ok("[]"); });
    auto* page = OpenPage<game::WelfarePageSignIn>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getBtnLabel->GetText(), game::Tr("领取奖励"));
    const std::string gold = game::DataBridge::gold.Value().str();
    for (int day = 0; day < 7; ++day) {
        game::WelfareItem* item = page->items()[static_cast<std::size_t>(day)].Get();
        EXPECT_EQ(item->received(), day < 2) << day + 1;
        EXPECT_EQ(item->canGet->ActiveSelf(), day >= 2 && day <= 4) << day + 1;
        if (day < 6) {
            EXPECT_EQ(item->bg->Sprite(), page->bgSps[day == 2 ? 1 : 0]) << day + 1;
        }
    }
    Finish(page->OnGetBtnClickAsync());
    ASSERT_EQ(Calls("getSignReward").size(), 1u);
    // Both pages use the same request; type 1 tells the sign-in gift from the seven-day one, which
    // sends 0.
    EXPECT_EQ(Param(Calls("getSignReward")[0], "type"), 1);
    // Row 2 of the sign-in rows: 1500 gold and 15 badges.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 15);
    EXPECT_EQ(GoldGained(gold), 1500);
    EXPECT_EQ(data->flags.welfare7DaysIndex, 10);
    // A sign-in claim raises the shared count but leaves the seven-day flag alone.
    EXPECT_FALSE(data->flags.welfare7DaysChecked);

    // Caught up: the press sends nothing.
    data->flags.welfare7DaysIndex = 12;
    page->Refresh();
    EXPECT_EQ(page->getBtnLabel->GetText(), game::Tr("已领取"));
    EXPECT_FALSE(page->getBtn->IsInteractable());
    // The handler is called directly, past the disabled button, so it has to check for itself that
    // a gift is due.
    Finish(page->OnGetBtnClickAsync());
    EXPECT_EQ(Calls("getSignReward").size(), 1u);
}

TEST_F(WelfarePagesTest, ARefusedGiftShowsTheMessageAndChangesNothing) {
    auto data = Gifts(9, 12);
    Answer("data", "getSignReward", [](const backend::CallContext&) { return Refused("今日奖励已领取，明日再来"); });
    auto* page = OpenPage<game::WelfarePageSignIn>();
    ASSERT_NE(page, nullptr);
    Finish(page->OnGetBtnClickAsync());
    // The server's own message follows a fixed prefix. The hint may appear a little later, so the
    // test waits for it.
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("领取失败：") + "今日奖励已领取，明日再来"); }));
    EXPECT_EQ(data->flags.welfare7DaysIndex, 9);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
    // The gift stays due after a refusal, so the button must open again for another try.
    EXPECT_TRUE(page->getBtn->IsInteractable());
}

// ---- clear-stage rebate

// Stage 1: three rows with normal and pass badges (the last for 2-5); stage 2: two pass-only rows.
constexpr const char* WELFARE_PAGES_TEST_LEVELS = R"([
  {"index":0,"stage":1,"chapter":1,"level":5,"normalCount":10,"passCount":20},
  {"index":2,"stage":1,"chapter":2,"level":5,"normalCount":30,"passCount":60},
  {"index":1,"stage":1,"chapter":2,"level":1,"normalCount":20,"passCount":40},
  {"index":3,"stage":2,"chapter":3,"level":1,"normalCount":0,"passCount":80},
  {"index":4,"stage":2,"chapter":3,"level":9,"normalCount":0,"passCount":90}])";

TEST_F(WelfarePagesTest, AFirstStageRowIsReceivedInTwoPressesOnceItsLevelIsCleared) {
    // The table is written before the page opens and builds its rows from it.
    WriteTable("WelfareLevelConfig", WELFARE_PAGES_TEST_LEVELS);
    auto data = Player();
    data->topChapter = 2;
    // One level short of 2-5, so that the step to 5 further down is the only thing that makes the
    // row ready.
    data->topLevel = 4;
    int claims = 0;
    Answer("data", "getLevelPassedReward", [&claims](const backend::CallContext&) {
        ++claims;
        return Ok("0");
    });
    auto* page = OpenPage<game::WelfarePageLevel>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->stageItems().size(), 3u);
    // Rows follow chapter and level, not the table, which lists 2-5 before 2-1. The page holds the
    // three rows of stage 1 and none of stage 2.
    WelfareLevelItem* row = page->stageItems()[2];  // sorted: 1-5, 2-1, 2-5
    EXPECT_EQ(row->m_LevelLabel->GetText(), "2-5");
    EXPECT_EQ(row->state(), LevelState::无法领取);
    EXPECT_EQ(row->m_GetBtnLabel->GetText(), game::Tr("无法领取"));
    EXPECT_FALSE(row->m_GetBtn->IsInteractable());
    EXPECT_EQ(page->m_TitleLabel->GetText(), game::Tr("雪狐通行证"));
    // 120 is the sum of the stage's pass badges, 20 + 40 + 60; the normal ones are not counted in
    // it.
    EXPECT_EQ(page->m_StageInfoLabel->GetText(), game::StringExtensions::TranslateFormat("过关返利描述", 120));
    EXPECT_TRUE(page->m_FreeRewardTitle->ActiveSelf());

    // The comparison is inclusive: having cleared 2-5 itself is enough.
    data->topLevel = 5;
    page->Refresh();
    EXPECT_EQ(row->state(), LevelState::可领取);
    EXPECT_TRUE(row->m_RedDot->ActiveSelf());
    EXPECT_TRUE(game::WelfarePageLevel::CheckRedDot());

    // A second press while the first is under way is ignored.
    engine::Task<void> first = row->OnGetBtnClickAsync();
    Finish(row->OnGetBtnClickAsync());
    Finish(std::move(first));
    EXPECT_EQ(claims, 1);
    ASSERT_EQ(Calls("getLevelPassedReward").size(), 1u);
    // The request names the row by its index field from the table. For 2-5 this is 2, which
    // happens to be its sorted position as well.
    EXPECT_EQ(Param(Calls("getLevelPassedReward")[0], "index"), 2);
    ClosePopups();
    // The first press pays the normal 30 and leaves the pass reward open, hence the label to go on
    // receiving.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 30);
    EXPECT_EQ(row->state(), LevelState::继续领取);
    EXPECT_EQ(row->m_GetBtnLabel->GetText(), game::Tr("继续领取"));
    EXPECT_TRUE(row->m_NormalGotObject->ActiveSelf());
    EXPECT_FALSE(row->m_PassGotObject->ActiveSelf());

    RunFor(0.3);  // past the repeat guard
    Finish(row->OnGetBtnClickAsync());
    ClosePopups();
    // The second press adds the pass reward: 30 + 60 = 90. The row is finished once both of its
    // rewards are recorded.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 90);
    EXPECT_EQ(row->state(), LevelState::已领取);
    EXPECT_FALSE(row->m_GetBtn->IsInteractable());
    EXPECT_FALSE(row->m_RedDot->ActiveSelf());
    EXPECT_TRUE(row->m_PassGotObject->ActiveSelf());
    EXPECT_EQ(data->flags.levelNormalRewardReceived, std::vector<int>{2});
    EXPECT_EQ(data->flags.levelPassRewardReceived, std::vector<int>{2});
}

TEST_F(WelfarePagesTest, ARefusedRebateShowsTheMessageAndLeavesTheRowReady) {
    WriteTable("WelfareLevelConfig", WELFARE_PAGES_TEST_LEVELS);
    auto data = Player();
    // Chapter 3 lies beyond the chapter of the first row, 1-5, so that row counts as cleared
    // whatever the top level is.
    data->topChapter = 3;
    Answer("data", "getLevelPassedReward", [](const backend::CallContext&) { return Refused("关卡未通关"); });
    auto* page = OpenPage<game::WelfarePageLevel>();
    ASSERT_NE(page, nullptr);
    WelfareLevelItem* row = page->stageItems()[0];
    Finish(row->OnGetBtnClickAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("领取失败：") + "关卡未通关"); }));
    // The guard against a second press must be released after a refusal too; otherwise the row
    // would stay blocked although it is still ready.
    EXPECT_FALSE(row->isOperating());
    EXPECT_EQ(row->state(), LevelState::可领取);
    EXPECT_TRUE(data->flags.levelNormalRewardReceived.empty());
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
}

TEST_F(WelfarePagesTest, TheStageMovesOnByTheCountsReceivedAndStaysOnTheLast) {
    WriteTable("WelfareLevelConfig", WELFARE_PAGES_TEST_LEVELS);
    auto data = Player();
    data->topChapter = 3;
    data->topLevel = 1;
    auto* page = OpenPage<game::WelfarePageLevel>();
    ASSERT_NE(page, nullptr);
    auto* panel = game::UIManager::FindPanel<game::WelfarePanel>();
    ASSERT_NE(panel, nullptr);
    // The stage follows from how many rewards are received. Stage 1 has three rows, so three pass
    // entries lead to stage 2 while two do not. It is worked out anew from the lists: the last
    // case empties them and is back on stage 1. The dot looks at the current stage, where 3-1 is
    // cleared at top level 3-1 but 3-9 is not.
    struct Case {
        std::vector<int> normal, pass;
        int stage;
        bool dot;
    } cases[] = {
        {{0, 1, 2}, {0, 1}, 1, true},         // two pass entries: still stage 1
        {{0, 1, 2}, {0, 1, 2}, 2, true},      // 3-1 cleared, its pass reward not received
        {{0, 1, 2}, {0, 1, 2, 3}, 2, false},  // 3-9 not cleared
        {{}, {}, 1, true},
    };
    for (const Case& c : cases) {
        data->flags.levelNormalRewardReceived = c.normal;
        data->flags.levelPassRewardReceived = c.pass;
        // Refreshing through the panel updates the page's rows and the dot on its tab together, so
        // both can be compared with the same case.
        panel->RefreshCurrentPage();
        EXPECT_EQ(game::WelfarePageLevel::currentStage(), c.stage) << c.pass.size();
        // The number of pass entries differs in every case, 2, 3, 4 and 0, and so names the
        // failing one.
        EXPECT_EQ(game::WelfarePageLevel::CheckRedDot(), c.dot) << c.pass.size();
        EXPECT_EQ(panel->m_LevelRedDot->ActiveSelf(), c.dot) << c.pass.size();
        EXPECT_EQ(page->stageItems().size(), c.stage == 1 ? 3u : 2u) << c.pass.size();
    }
    // Chapter 4 puts both stage 2 rows behind the player. With all five pass rewards taken there
    // is no further stage, and the page stays on the last with its rows shown as received.
    data->topChapter = 4;
    data->flags.levelNormalRewardReceived = {0, 1, 2};
    data->flags.levelPassRewardReceived = {0, 1, 2, 3, 4};
    panel->RefreshCurrentPage();
    EXPECT_EQ(game::WelfarePageLevel::currentStage(), 2);
    EXPECT_EQ(page->m_TitleLabel->GetText(), game::Tr("雪狐通行证") + "2");
    // The rows of stage 2 have a normal count of 0, so the free column disappears, both its title
    // and its part in each row.
    EXPECT_FALSE(page->m_FreeRewardTitle->ActiveSelf());
    ASSERT_EQ(page->stageItems().size(), 2u);
    for (WelfareLevelItem* row : page->stageItems()) {
        EXPECT_EQ(row->state(), LevelState::已领取);
        EXPECT_FALSE(row->m_NormalObject->ActiveSelf());
    }
    EXPECT_FALSE(game::WelfarePageLevel::CheckRedDot());
    EXPECT_FALSE(panel->m_LevelRedDot->ActiveSelf());
}

// ---- video ads

constexpr const char* WELFARE_PAGES_TEST_ADS = R"([
  {"index":0,"watchCount":3,"reward":{"rewardType":1,"itemId":0,"count":30}},
  {"index":1,"watchCount":1,"reward":{"rewardType":0,"itemId":0,"count":500}}])";

TEST_F(WelfarePagesTest, ARowWaitsForTheCoolDownAndThePageRefreshesWhenItEnds) {
    WriteTable("WelfareAdConfig", WELFARE_PAGES_TEST_ADS);
    auto data = Player();
    // One of the three videos this row needs has been watched, so its first icon is in colour and
    // the other two are grey. The receive button stays hidden until all three are done.
    data->adData.welfareAdProgressDict[0] = 1;
    // The odd five seconds keep the label away from a full minute, so that minutes and seconds are
    // both checked.
    data->adData.welfareAdAvailableTime = engine::Clock::UtcNow() + std::chrono::minutes(4) + std::chrono::seconds(5);
    auto* page = OpenPage<game::WelfarePageAd>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->adItems().size(), 2u);
    game::WelfareAdItem* row = page->adItems()[0];
    ASSERT_EQ(row->adIcons().size(), 3u);
    EXPECT_EQ(row->adIcons()[0]->MaterialName(), "");
    EXPECT_EQ(row->adIcons()[1]->MaterialName(), game::EffectFactory::UIGrayscale);
    EXPECT_EQ(row->adIcons()[2]->MaterialName(), game::EffectFactory::UIGrayscale);
    EXPECT_TRUE(row->m_WatchAdButton->GetGameObject()->ActiveSelf());
    // The button is visible but closed: the row still needs videos, and only the cool-down stands
    // in the way. The dot stays dark for the same reason.
    EXPECT_FALSE(row->m_WatchAdButton->IsInteractable());
    EXPECT_FALSE(row->m_ReceiveRewardButton->GetGameObject()->ActiveSelf());
    // The page opened 0.4 s after the cool-down was set; the count shows whole seconds left, floored.
    const std::string time = "04" + game::Tr("分") + "04" + game::Tr("秒");
    EXPECT_EQ(page->m_HintLabel->GetText(), game::StringExtensions::TranslateFormat("视讯部广告冷却描述", time));
    EXPECT_TRUE(page->countdownRunning());
    EXPECT_FALSE(game::WelfarePageAd::CheckRedDot());
    EXPECT_FALSE(game::WelfarePageAd::needShowRedDot);

    // Steps of one second. About 4 min 4.6 s were left, so 62 s later it is 3 min 2.6 s, shown as
    // 03 and 02.
    RunFor(62, 1.0f);
    EXPECT_EQ(page->m_HintLabel->GetText(),
              game::StringExtensions::TranslateFormat("视讯部广告冷却描述", "03" + game::Tr("分") + "02" + game::Tr("秒")));
    // Passes the end of the cool-down. No refresh is called: the page has to stop its countdown,
    // restore the hint and open the button on its own.
    RunFor(4 * 60, 1.0f);
    EXPECT_FALSE(page->countdownRunning());
    EXPECT_EQ(page->m_HintLabel->GetText(), game::Tr("通过查看视频信息获取奖励内容"));
    EXPECT_TRUE(row->m_WatchAdButton->IsInteractable());
}

TEST_F(WelfarePagesTest, AFailedVideoShowsTheAdServicesMessageAndChangesNothing) {
    WriteTable("WelfareAdConfig", WELFARE_PAGES_TEST_ADS);
    auto data = Player();
    std::vector<std::string> scenes;
    // The player fails at once with a message and notes the scene name it was asked for.
    game::AdSDK::SetPlayer([&scenes](game::AdSDK::RewardCallback done, const std::string& scene) {
        scenes.push_back(scene);
        done(false, "广告播放失败");
    });
    auto* page = OpenPage<game::WelfarePageAd>();
    ASSERT_NE(page, nullptr);
    Finish(page->adItems()[0]->WatchAdAsync());
    EXPECT_EQ(scenes, std::vector<std::string>{"视讯部"});
    EXPECT_TRUE(Until([] { return HintShown("广告播放失败"); }));
    // The server hears of a video only after it has succeeded, so a failed one leaves no request
    // and no progress.
    EXPECT_TRUE(Calls("welfareAd").empty());
    EXPECT_TRUE(data->adData.welfareAdProgressDict.empty());
}

TEST_F(WelfarePagesTest, RowsThenTheBonusAreReceivedOnceAndTheDailyResetStartsAfresh) {
    WriteTable("WelfareAdConfig", WELFARE_PAGES_TEST_ADS);
    auto data = Player();
    const auto next = engine::Clock::UtcNow() + std::chrono::minutes(5);
    // One request name serves several operations. Watching answers with the time of the next video
    // as a quoted JSON string; the others answer with an empty list, so the rewards come from the
    // client's table.
    Answer("data", "welfareAd", [next](const backend::CallContext& c) {
        const json::object p = json::parse(c.params).as_object();
        if (p.at("operation").as_string() == "watchAd") return Ok("\"" + backend::state::IsoText(next) + "\"");
        return Ok("[]");
    });
    game::AdSDK::SetPlayer([](game::AdSDK::RewardCallback done, const std::string&) { done(true, {}); });
    auto* page = OpenPage<game::WelfarePageAd>();
    ASSERT_NE(page, nullptr);
    // This row needs a single video, so one watch is enough to swap the watch button for the
    // receive button.
    game::WelfareAdItem* row = page->adItems()[1];
    Finish(row->WatchAdAsync());
    ASSERT_EQ(Calls("welfareAd").size(), 1u);
    EXPECT_EQ(Param(Calls("welfareAd")[0], "index"), 1);
    EXPECT_EQ(data->adData.welfareAdProgressDict.at(1), 1);
    // Compared in whole seconds, so that a fraction lost on the way through text does not matter.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(data->adData.welfareAdAvailableTime),
              std::chrono::floor<std::chrono::seconds>(next));
    EXPECT_FALSE(row->m_WatchAdButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(row->m_ReceiveRewardButton->IsInteractable());
    // The bonus asks for every row to be received, and so far none is.
    EXPECT_FALSE(page->m_GetAdTicketButton->IsInteractable());
    const std::string gold = game::DataBridge::gold.Value().str();
    RunFor(0.3);  // past the repeat guard
    Finish(row->ReceiveRewardAsync());
    ClosePopups();
    EXPECT_EQ(GoldGained(gold), 500);
    EXPECT_EQ(row->m_ReceiveRewardButtonLabel->GetText(), game::Tr("已领取"));
    // A repeated claim is answered with a hint and no request. The total stays at two: one watch
    // and one receive.
    Finish(row->ReceiveRewardAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("已领取")); }));
    EXPECT_EQ(Calls("welfareAd").size(), 2u);

    // Completes the set of two rows directly in the record, which is enough to open the bonus
    // after a refresh.
    data->adData.welfareAdRewardReceived.push_back(0);  // the other row, received elsewhere
    page->Refresh();
    EXPECT_TRUE(page->m_GetAdTicketButton->IsInteractable());
    EXPECT_EQ(page->m_GetAdTicketButtonLabel->GetText(), game::Tr("领取"));
    RunFor(0.3);
    Finish(page->GetAdTicketAsync());
    ClosePopups();
    ASSERT_EQ(Calls("welfareAd").size(), 3u);
    // The bonus uses the same request as the rows, with -1 in place of a row index.
    EXPECT_EQ(Param(Calls("welfareAd")[2], "index"), -1);
    EXPECT_EQ(page->m_HintLabel->GetText(), game::Tr("每日0点刷新"));
    EXPECT_EQ(page->m_GetAdTicketButtonLabel->GetText(), game::Tr("已领取"));
    EXPECT_FALSE(page->m_GetAdTicketButton->IsInteractable());
    // Called past the disabled button, so the method itself must see that the bonus is taken.
    Finish(page->GetAdTicketAsync());
    EXPECT_EQ(Calls("welfareAd").size(), 3u);

    // The game clock's daily reset.
    data->adData.welfareAdProgressDict.clear();
    data->adData.welfareAdRewardReceived.clear();
    // Progress, received list and cool-down have to be cleared together. A time left in the future
    // would keep the watch buttons closed, and an old received entry would show its row as done.
    data->adData.welfareAdAvailableTime = game::DateTimeOffset{};
    page->Refresh();
    for (game::WelfareAdItem* r : page->adItems()) {
        EXPECT_TRUE(r->m_WatchAdButton->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(r->m_WatchAdButton->IsInteractable());
        // Icons that are switched off are passed over; those shown must be grey again, since no
        // video counts any more.
        for (const auto& icon : r->adIcons())
            if (icon->GetGameObject()->ActiveSelf()) {
                EXPECT_EQ(icon->MaterialName(), game::EffectFactory::UIGrayscale);
            }
    }
    // After the reset the bonus is closed again because its rows are open, no longer because it
    // was taken.
    EXPECT_FALSE(page->m_GetAdTicketButton->IsInteractable());
    EXPECT_EQ(page->m_HintLabel->GetText(), game::Tr("通过查看视频信息获取奖励内容"));
}

}  // namespace

namespace {

// ---- online-time cell (hosted by no page)

TEST_F(WelfarePagesTest, TheOnlineCellOpensAtItsMinutesAndAClaimOnlyHints) {
    auto data = Player();
    // The cell is built by hand under a root of its own. Its fields have to be assigned before
    // Init and Refresh, which write to the labels and the button.
    engine::GameObject* root = engine::GameObject::CreateUI("WelfareOnlineTestRoot", nullptr);
    auto* item = root->AddComponent<game::WelfareOnlineItem>();
    engine::Button* get = game::MakeButton("GetBtn", root, "");
    item->m_GetBtn = get;
    item->m_GetBtnLabel = get->GetGameObject()->FindChild("Label")->GetComponent<engine::Text>();
    item->m_CountLabel = game::MakeLabel("Count", root, "");
    item->m_DescriptionLabel = game::MakeLabel("Description", root, "");
    item->m_RedDot = game::MakeLabel("RedDot", root, "●")->GetGameObject();
    auto config = std::make_shared<game::WelfareOnlineConfig>();
    config->minutes = 10;
    config->count = 300;
    // The 2 is the cell's index, the number looked for in onlineRewardReceived.
    item->Init(config, 2);
    EXPECT_EQ(item->m_CountLabel->GetText(), "×300");
    EXPECT_EQ(item->m_DescriptionLabel->GetText(), game::StringExtensions::TranslateFormat("在线达到x分钟可领取", 10));
    // 10 minutes are 600 seconds, and the limit is inclusive: 599 is closed, 600 is open. A
    // received cell reads as received only once its time is reached; at 0 seconds it shows the
    // normal label, closed.
    struct Case {
        std::int64_t seconds;
        std::vector<int> received;
        const char* label;
        bool open;
    } cases[] = {{599, {}, "领取奖励", false}, {600, {}, "领取奖励", true}, {600, {2}, "已领取", false}, {0, {2}, "领取奖励", false}};
    for (const Case& c : cases) {
        data->flags.onlineRewardReceived = c.received;
        item->Refresh(c.seconds);
        EXPECT_EQ(item->m_GetBtnLabel->GetText(), game::Tr(c.label)) << c.seconds;
        EXPECT_EQ(item->m_GetBtn->IsInteractable(), c.open) << c.seconds;
        EXPECT_EQ(item->m_RedDot->ActiveSelf(), c.open) << c.seconds;
    }
    // Cleared so that the press below is not turned away as already received.
    data->flags.onlineRewardReceived.clear();
    const std::string gold = game::DataBridge::gold.Value().str();
    // The press shows the hint and does nothing else: the gold stays as it was and no index is
    // recorded.
    item->OnGetBtnClick();
    EXPECT_TRUE(Until([] { return HintShown(game::Tr(game::WelfareOnlineItem::UNAVAILABLE)); }));
    EXPECT_EQ(game::DataBridge::gold.Value().str(), gold);
    EXPECT_TRUE(data->flags.onlineRewardReceived.empty());
    // No page owns this root, so the test removes it itself.
    engine::GameObject::Destroy(root);
}

}  // namespace
