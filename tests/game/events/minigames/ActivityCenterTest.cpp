// The activity centre: reward levels, the period and its bounds, the game page's texts and button,
// the fetches of the period and the game, finished challenges and the ticket count.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/minigames/ActivityCenterGamePage.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/minigames/ActivityCollectGamePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using engine::text::DateTime;
using engine::text::TimeSpan;
using game::ActivityCenterGamePage;
using game::ActivityCenterPanel;

const DateTime CENTER_START = DateTime::FromDate(2026, 9, 1, 10, 0, 0, 0, 480);
const DateTime CENTER_END = DateTime::FromDate(2026, 9, 7, 22, 0, 0, 0, 480);

class ActivityCenterTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        WriteTable("MaterialData", R"([{"id": 409042, "name": "活动券", "rarity": 3}])");
        ASSERT_TRUE(engine::Localization::LoadTable(
            "zh-CN", R"({"装备天降说明": "{0}|{1}|{2}|{3}", "可乐收集说明": "可乐{0}-{1}-{2}-{3}"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        engine::Clock::SetLocalOffsetMinutes(480);
        ActivityCenterPanel::gameType = 0;
        ActivityCenterPanel::duration = {CENTER_START, CENTER_END};
        SetNow(CENTER_START + TimeSpan(1, 0, 0, 0));
        Answer("activity", "center", [this](const backend::CallContext& c) {
            std::lock_guard lock(replyMutex);
            for (const auto& [operation, reply] : replies)
                if (c.params.find("\"" + operation + "\"") != std::string::npos) return reply;
            return Refused("no answer");
        });
    }
    void Reply(const std::string& operation, const std::string& reply) {
        std::lock_guard lock(replyMutex);
        replies[operation] = reply;
    }
    static void SetPlayed(int count) { game::GameData::current->activityCenterData.challengedCount = count; }
    ActivityCenterPanel* OpenCentre() {
        auto* panel = Open<ActivityCenterPanel>();
        EXPECT_NE(panel, nullptr);
        Step(2);
        return panel;
    }
    static ActivityCenterGamePage* Page(ActivityCenterPanel* panel) { return panel->GetPage<ActivityCenterGamePage>(); }
    static std::string Text(engine::Component* owner, const char* path) {
        engine::GameObject* go = owner->GetGameObject()->Find(path);
        return go ? go->GetComponent<engine::TextBase>()->GetText() : "<missing>";
    }
    static bool Dot(engine::Component* owner, const std::string& path) {
        engine::GameObject* go = owner->GetGameObject()->Find(path);
        return go && go->GetComponent<game::RedDot>()->IsShow();
    }
    static engine::Button* ChallengeButton(ActivityCenterGamePage* page) {
        return page->GetGameObject()->Find(ActivityCenterGamePage::CHALLENGE_BUTTON)->GetComponent<engine::Button>();
    }

    std::mutex replyMutex;
    std::map<std::string, std::string> replies;
};

TEST_F(ActivityCenterTest, ScoresGiveTheirRewardLevelForEveryType) {
    const struct {
        int point;
        int level;
    } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {50000, 2}};
    for (int type = 0; type < 3; ++type)
        for (const auto& c : cases) {
            ActivityCenterPanel::gameType = type;
            EXPECT_EQ(ActivityCenterPanel::GetRewardLevel(c.point), c.level) << "type " << type << " point " << c.point;
        }
}

TEST_F(ActivityCenterTest, TheCentreIsInProgressFromItsStartToItsEndInstantIncluded) {
    const struct {
        DateTime now;
        bool inProgress;
    } cases[] = {{CENTER_START, true},
                 {CENTER_END, true},
                 {CENTER_START + TimeSpan(-1), false},
                 {CENTER_END + TimeSpan(1), false},
                 // The same instant written with another offset.
                 {CENTER_END.ToOffset(0), true}};
    for (const auto& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(ActivityCenterPanel::isInProgress(), c.inProgress) << c.now.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
        EXPECT_EQ(ActivityCenterPanel::CheckRedDot(), c.inProgress);
    }
    ActivityCenterPanel::duration = {};
    EXPECT_FALSE(ActivityCenterPanel::isInProgress());  // before any fetch
}

TEST_F(ActivityCenterTest, ThePageShowsThePeriodTitleRulesAndRemainingChallenges) {
    SetPlayed(1);
    auto* page = Page(OpenCentre());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, "TimeLabel"), "9月1日10时-9月7日22时");
    EXPECT_EQ(Text(page, "TitleLabel"), "装备天降");
    EXPECT_EQ(Text(page, "DescriptionLabel"), "999|1000|1999|2000");
    EXPECT_EQ(Text(page, "ChallengeCountLabel"), "今日剩余挑战次数 2/3");
    EXPECT_TRUE(Dot(page, ActivityCenterGamePage::CHALLENGE_RED_DOT));
    EXPECT_TRUE(ChallengeButton(page)->Interactable());

    ActivityCenterPanel::gameType = 1;
    page->Refresh();
    EXPECT_EQ(Text(page, "DescriptionLabel"), "可乐999-1000-1999-2000");
    EXPECT_EQ(ActivityCenterGamePage::limitedSeconds, 60.0f);
    ActivityCenterPanel::gameType = 0;
    EXPECT_EQ(ActivityCenterGamePage::limitedSeconds, 45.0f);
}

TEST_F(ActivityCenterTest, WithThreePlayedTheButtonOnlyToastsAndOutsideThePeriodItIsOff) {
    SetPlayed(3);
    auto* panel = OpenCentre();
    auto* page = Page(panel);
    EXPECT_EQ(Text(page, "ChallengeCountLabel"), "今日剩余挑战次数 0/3");
    EXPECT_FALSE(Dot(page, ActivityCenterGamePage::CHALLENGE_RED_DOT));
    EXPECT_FALSE(Dot(panel, std::string(ActivityCenterPanel::GAME_TAB) + "/RedDot"));
    ChallengeButton(page)->onClick.Invoke();
    Step(2);
    EXPECT_TRUE(Until([] { return HintShown("挑战次数不足"); }));
    EXPECT_FALSE(panel->FindSubPanel<game::ActivityCollectGamePanel>()->isShow());
    EXPECT_FALSE(game::DrivingGameManager::isDriving);

    SetNow(CENTER_END + TimeSpan(0, 0, 1));
    page->Refresh();
    EXPECT_EQ(Text(page, "ChallengeCountLabel"), "活动尚未开始");
    EXPECT_FALSE(ChallengeButton(page)->Interactable());
}

TEST_F(ActivityCenterTest, TypeZeroOpensTheCollectGameAndTheOthersTheDrivingGame) {
    auto* panel = OpenCentre();
    ChallengeButton(Page(panel))->onClick.Invoke();
    Step(2);
    EXPECT_TRUE(panel->FindSubPanel<game::ActivityCollectGamePanel>()->isShow());
    EXPECT_FALSE(game::DrivingGameManager::isDriving);
    panel->FindSubPanel<game::ActivityCollectGamePanel>()->QuitGame();
    RunFor(0.5);

    ActivityCenterPanel::gameType = 2;
    ChallengeButton(Page(panel))->onClick.Invoke();
    EXPECT_TRUE(game::DrivingGameManager::isDriving);
    EXPECT_FALSE(panel->FindSubPanel<game::ActivityCollectGamePanel>()->isShow());
}

TEST_F(ActivityCenterTest, AFailedFinishCountsNothingAndASuccessPaysAndCountsAtOnce) {
    SetPlayed(1);
    auto* panel = OpenCentre();
    auto* page = Page(panel);
    EXPECT_EQ(Text(panel, ActivityCenterPanel::POINT_LABEL), "0");

    Reply("finishChallenge", Refused("活动不在进行中"));
    Finish(ActivityCenterPanel::FinishChallengeAsync(1500));
    EXPECT_TRUE(Until([] { return HintShown("活动不在进行中"); }));
    EXPECT_EQ(game::GameData::current->activityCenterData.challengedCount, 1);
    EXPECT_EQ(Text(page, "ChallengeCountLabel"), "今日剩余挑战次数 2/3");

    Reply("finishChallenge", Ok(R"({"rewards": [{"rewardType": 4, "itemId": 409042, "count": 40}],
        "itemDatas": [{"$type": "MaterialData", "id": 409042, "count": 40}]})"));
    RunFor(0.3);  // past the repeat guard of the cloud client
    Finish(ActivityCenterPanel::FinishChallengeAsync(1500));
    EXPECT_EQ(game::GameData::current->activityCenterData.challengedCount, 2);
    EXPECT_EQ(Text(page, "ChallengeCountLabel"), "今日剩余挑战次数 1/3");
    EXPECT_TRUE(Dot(panel, std::string(ActivityCenterPanel::GAME_TAB) + "/RedDot"));
    // The ticket count follows the warehouse.
    EXPECT_EQ(Text(panel, ActivityCenterPanel::POINT_LABEL), "40");
    const std::vector<std::string> finishes = Calls("center");
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_NE(finishes[1].find(R"({"command":"center","operation":"finishChallenge","rewardLevel":1})"), std::string::npos)
        << finishes[1];
}

TEST_F(ActivityCenterTest, TheFetchesKeepThePreviousStateOnAFailureOrAnUnknownType) {
    Reply("fetchData", Ok(R"({"gameType": 2, "storeIndexs": [2, 1, 0]})"));
    Finish(ActivityCenterPanel::FetchGameTypeAsync());
    EXPECT_EQ(ActivityCenterPanel::gameType, 2);
    EXPECT_EQ(ActivityCenterPanel::storeIndexs, (std::vector<int>{2, 1, 0}));

    for (const std::string& reply : {Ok(R"({"gameType": 3, "storeIndexs": [0]})"), Ok(R"({"gameType": -1, "storeIndexs": [0]})"),
                                     Refused("服务器繁忙")}) {
        SCOPED_TRACE(reply);
        Reply("fetchData", reply);
        Finish(ActivityCenterPanel::FetchGameTypeAsync());
        EXPECT_EQ(ActivityCenterPanel::gameType, 2);
        EXPECT_EQ(ActivityCenterPanel::storeIndexs, (std::vector<int>{2, 1, 0}));
    }
    EXPECT_TRUE(Until([] { return HintShown("服务器繁忙"); }));

    Reply("fetchDuration", Ok(R"({"startTime": "2026-10-01T02:00:00+00:00", "endTime": "2026-10-07T14:00:00+00:00"})"));
    Finish(ActivityCenterPanel::FetchDuration());
    EXPECT_EQ(ActivityCenterPanel::duration.startTime.OffsetMinutes(), 480);  // local time
    EXPECT_EQ(ActivityCenterGamePage::PeriodText(), "10月1日10时-10月7日22时");
    Reply("fetchDuration", Refused("服务器维护"));
    Finish(ActivityCenterPanel::FetchDuration());
    EXPECT_EQ(ActivityCenterGamePage::PeriodText(), "10月1日10时-10月7日22时");
}

}  // namespace
