// Joint training against answered calls: the day's challenges with their payments and limits, the
// empty team, the refreshes charged after success, the finished battle's rewards, and the screen's
// own card with its reward preview.
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaTeamPanel.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/modes/arena/JointTrainingData.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/shop/LogisticsServiceType.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::DataBridge;
using game::JointTrainingPanel;
using game::MaterialData;

// Drives challenges, settlements, opponent refreshes and the arena screens against scripted
// replies. SetUp routes a call by its operation name to reply strings held in the fixture, and a
// test swaps such a string before the call it wants refused or changed. ChallengeAsync starts a
// battle and FinishBattleAsync settles it. Results land in the shared game data, DataBridge and
// the panel's static fields, so the tests write starting values there and read the outcome from
// the same places. That state carries over between passes of a loop, which is why loops set it
// again by hand.
class JointTrainingPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterArenaContent();
        Answer("battle", "arena", [this](const backend::CallContext& c) {
            const std::string op(boost::json::parse(c.params).at("operation").as_string());
            // The reply strings are read when the call arrives, through the captured fixture, so a
            // test can replace them long after SetUp.
            if (op == "enterBattle") return enterReply;
            if (op == "finishBattle") return finishReply;
            if (op == "fetchOpponents") return opponentsReply;
            if (op == "fetchRanking") return Ok("7");
            if (op == "fetchChallengeRecord") return Ok(R"({"challengeRecords":[],"isChallenged":false,"point":1000})");
            if (op == "fetchDuration") return durationReply;
            // An operation nobody planned for is refused by name, so it shows as an error text
            // instead of passing for a success.
            return Refused("unexpected " + op);
        });
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = "m1";
        member->id = 1001;
        game::GameData::current->characterDatas = {member};
        // A challenge needs somebody in the team. This one slot is the whole team here, so
        // clearing it is enough to produce the empty-team error.
        DataBridge::GetBattleTeam(game::BattleFieldType::联合训练)[0] = std::string("m1");
        // Gives Challenge the indexes 0 to 2 before a refresh has fetched a list; one test goes up
        // to index 2.
        Data().opponents.resize(3);
        JointTrainingPanel::Refresh();
    }
    // Returns a reference into the live game data, so a write through it changes what the panel
    // code sees.
    static game::JointTrainingData& Data() { return game::GameData::current->jointTrainingData; }
    static int Tickets() { return DataBridge::GetWarehouseItemCountById(MaterialData::JOINT_TRAINING_TICKET_ID); }
    void Challenge(int index = 0) {
        Finish(JointTrainingPanel::ChallengeAsync(index));
        RunFor(0.5);  // past the guard against a repeated call
    }

    std::string durationReply = Ok(R"({"startTime":"2025-12-29T00:00:00+08:00","endTime":"2026-01-04T23:59:59+08:00"})");
    std::string enterReply = Ok("0");
    // Ranking 12 and point 1020 differ from the 7 and 1000 of the two fetch replies above, so a
    // test can tell that the settlement's values were taken over.
    std::string finishReply = Ok(R"({"ranking":12,"point":1020})");
    std::string opponentsReply = Ok(R"([{"userInfo":{"uid":"g1","username":"竞技守卫"},"arenaExp":10,"point":1100},)"
                                    R"({"userInfo":{"uid":"g2","username":"乙"},"point":900}])");
};

// The first pair is held before the sixth challenge, the last pair after it. `goes` tells whether
// the enter call is made, `badgeHint` whether the too-few-badges toast appears; the two are
// independent, since a ticket can pay while the toast shows. A paid challenge costs 50 badges: 60
// leave 10.
struct PaidChallengeCase {
    int badges, tickets;
    bool goes, badgeHint;
    int badgesAfter, ticketsAfter;
};

TEST_F(JointTrainingPanelTest, TheSixthChallengeNeedsATicketOrBadgesAndTakesTheTicketFirst) {
    const PaidChallengeCase cases[] = {
        {100, 1, true, false, 100, 0},  // both held: the ticket pays
        {20, 1, true, true, 20, 0},     // short of badges: the hint, and the ticket pays
        {60, 0, true, false, 10, 0},    // badges only
        {20, 0, false, true, 20, 0},    // neither: nothing happens
    };
    for (const PaidChallengeCase& c : cases) {
        // Folds both balances into one number for the failure text: 100 badges and 1 ticket read
        // 1001, 20 badges and no ticket read 200.
        SCOPED_TRACE(c.badges * 10 + c.tickets);
        // With the free challenges used up, the next one is the sixth. Set again in every pass,
        // because a challenge that goes through raises the count.
        Data().challengeCount = JointTrainingPanel::FREE_CHALLENGE_COUNT;
        DataBridge::snowFoxBadge.SetValue(c.badges);
        DataBridge::RemoveItem(MaterialData::JOINT_TRAINING_TICKET_ID, Tickets());
        if (c.tickets) DataBridge::AddItem(MaterialData::JOINT_TRAINING_TICKET_ID, c.tickets);
        // The call log grows from pass to pass, so the check compares with its length just before
        // this challenge.
        const auto calls = Calls("arena").size();
        Challenge();
        EXPECT_EQ(Calls("arena").size(), calls + (c.goes ? 1u : 0u));
        EXPECT_EQ(HintShown(game::StringExtensions::TranslateAppend("雪狐徽章", {"余额不足"})), c.badgeHint);
        EXPECT_EQ(DataBridge::snowFoxBadge.Value(), c.badgesAfter);
        EXPECT_EQ(Tickets(), c.ticketsAfter);
        EXPECT_EQ(Data().challengeCount, JointTrainingPanel::FREE_CHALLENGE_COUNT + (c.goes ? 1 : 0));
        // Otherwise the second row's toast could still be up in the third row, which expects none.
        RunFor(3);  // the toasts go
    }
}

TEST_F(JointTrainingPanelTest, FreeChallengesCostNothingAndTheDaysLimitRefuses) {
    DataBridge::snowFoxBadge.SetValue(1000);
    for (const bool coordinated : {false, true}) {
        SCOPED_TRACE(coordinated);
        // The service stays set once given, so the pass without it has to come first. It raises
        // the day's limit from 8 to 10.
        if (coordinated) game::GameData::current->flags.logisticsServiceRemainDaysDict[game::LogisticsServiceType::后勤统筹] = 3;
        const int limit = coordinated ? 10 : 8;
        EXPECT_EQ(JointTrainingPanel::totalChallengeCount(), limit);
        Data().challengeCount = 0;
        for (int i = 0; i < JointTrainingPanel::FREE_CHALLENGE_COUNT; ++i) Challenge();
        EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 1000) << "the first five are free";
        // The count is put at the limit directly, so the 1000 badges are still there and the
        // refusal cannot come from a lack of payment.
        Data().challengeCount = limit;
        const auto calls = Calls("arena").size();
        Challenge();
        EXPECT_EQ(Calls("arena").size(), calls);
        EXPECT_TRUE(HintShown(game::StringExtensions::Translate("今日挑战次数已用完")));
        EXPECT_EQ(Data().challengeCount, limit);
        RunFor(3);
    }
}

TEST_F(JointTrainingPanelTest, AFailedEnterTakesAndCountsNothing) {
    // Six challenges done make this one a paid one. A ticket and 80 badges are both at hand, so a
    // payment kept despite the refusal would show in one of the two balances.
    Data().challengeCount = JointTrainingPanel::FREE_CHALLENGE_COUNT + 1;
    DataBridge::snowFoxBadge.SetValue(80);
    DataBridge::AddItem(MaterialData::JOINT_TRAINING_TICKET_ID, 1);
    enterReply = Refused("对手已变化");
    Challenge(1);
    EXPECT_TRUE(Until([] { return HintShown("对手已变化"); }));
    EXPECT_EQ(Data().challengeCount, JointTrainingPanel::FREE_CHALLENGE_COUNT + 1);
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 80);
    EXPECT_EQ(Tickets(), 1);
    // Compares raw request text, so opponentIndex has to follow operation directly in the
    // parameters.
    EXPECT_NE(Calls("arena").back().find(R"("operation":"enterBattle","opponentIndex":1)"), std::string::npos);
}

TEST_F(JointTrainingPanelTest, AnEmptyTeamShowsTheCountErrorAndOpensTheOwnTeamView) {
    auto* arena = Open<game::ArenaPanel>();
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(arena->ShowSubPanel<JointTrainingPanel>(), nullptr);
    RunFor(0.5);
    // Cleared after the panel is open, so the error and the team view come from the challenge
    // itself.
    DataBridge::GetBattleTeam(game::BattleFieldType::联合训练)[0].reset();
    Challenge();
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("出战人数错误")));
    auto* team = arena->FindSubPanel<game::ArenaTeamPanel>();
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(team->isShow());
    EXPECT_EQ(team->teamType, game::ArenaTeamType::Self);
    // The screen may make arena calls of its own, so the log is searched for enterBattle rather
    // than expected to be empty.
    for (const std::string& call : Calls("arena")) EXPECT_EQ(call.find("enterBattle"), std::string::npos) << call;
    EXPECT_EQ(Data().challengeCount, 0);
}

TEST_F(JointTrainingPanelTest, AChallengeCopiesTheCardAndSetsTheExperienceReward) {
    JointTrainingPanel::selfPlayerData.point = 1040;
    JointTrainingPanel::selfPlayerData.ranking = 9;
    // No doubles left gives 2 experience; three left give 4, not more: the number says how many
    // challenges are doubled, not by how much.
    for (const int doubles : {0, 3}) {
        JointTrainingPanel::doubleExpCount = doubles;
        Challenge(2);
        EXPECT_EQ(JointTrainingPanel::opponentIndex, 2);
        // The copy holds the standing from before the battle, which the settlement later
        // overwrites in selfPlayerData.
        EXPECT_EQ(JointTrainingPanel::previousSelfPlayerData.point, 1040);
        EXPECT_EQ(JointTrainingPanel::previousSelfPlayerData.ranking, 9);
        ASSERT_EQ(JointTrainingPanel::challengeRewards.size(), 3u);
        EXPECT_EQ(JointTrainingPanel::challengeRewards[0].count, doubles ? 4 : 2);
    }
}

TEST_F(JointTrainingPanelTest, AFinishedBattleWonOrLostAddsTheSameRewardsAndTakesPointAndRanking) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win);
        // The win has a double left and the loss has none, so the 4 and the 2 below come from the
        // doubling and not from the result.
        JointTrainingPanel::doubleExpCount = win ? 1 : 0;
        Challenge();
        // Read after the challenge, so the differences below are the settlement's rewards alone.
        const int exp = DataBridge::arenaExp.Value();
        const int badges = DataBridge::snowFoxBadge.Value();
        const int coins = DataBridge::GetWarehouseItemCountById(MaterialData::ARENA_CURRENCY_ID);
        Finish(JointTrainingPanel::FinishBattleAsync(win));
        RunFor(0.5);
        EXPECT_EQ(DataBridge::arenaExp.Value(), exp + (win ? 4 : 2));
        EXPECT_EQ(DataBridge::snowFoxBadge.Value(), badges + 10);
        EXPECT_EQ(DataBridge::GetWarehouseItemCountById(MaterialData::ARENA_CURRENCY_ID), coins + 100);
        EXPECT_EQ(Data().point, 1020);
        EXPECT_EQ(JointTrainingPanel::selfPlayerData.point, 1020);
        EXPECT_EQ(JointTrainingPanel::selfPlayerData.ranking, 12);
        EXPECT_NE(Calls("arena").back().find(std::string(R"("isWin":)") + (win ? "true" : "false")), std::string::npos);
    }
    finishReply = Refused("结算失败");
    // Taken again, because the two settlements above have already added 4 and 2.
    const int exp = DataBridge::arenaExp.Value();
    Finish(JointTrainingPanel::FinishBattleAsync(true));
    EXPECT_TRUE(Until([] { return HintShown("结算失败"); }));
    EXPECT_EQ(DataBridge::arenaExp.Value(), exp) << "a failed finish grants nothing";
    EXPECT_EQ(Data().point, 1020);
}

TEST_F(JointTrainingPanelTest, RefreshesAreFreeThreeTimesThenCostBadgesOnlyAfterSuccess) {
    DataBridge::snowFoxBadge.SetValue(120);
    for (int i = 0; i < 3; ++i) {
        Finish(JointTrainingPanel::RefreshOpponentsAsync(false));
        RunFor(0.5);
    }
    EXPECT_EQ(Data().refreshCount, 3);
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 120);
    // The reply's two opponents replace the three blank ones from SetUp. The first has arenaExp
    // 10, which gives the level 82 below.
    ASSERT_EQ(Data().opponents.size(), 2u);
    ASSERT_NE(Data().opponents[0].attributeOverrideData, nullptr);
    EXPECT_EQ(Data().opponents[0].attributeOverrideData->memberLevel, 82) << "the opponent's arena level";

    opponentsReply = Refused("刷新失败");
    // The three free refreshes are gone, so this one would be paid, and 120 badges cover its price
    // of 50. The refusal must leave both the badges and the count alone.
    Finish(JointTrainingPanel::RefreshOpponentsAsync(false));
    RunFor(0.5);
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 120) << "a failed paid refresh charges nothing";
    EXPECT_EQ(Data().refreshCount, 3);
    // Puts the count back below three, so the same refusal now meets a free refresh.
    Data().refreshCount = 1;
    Finish(JointTrainingPanel::RefreshOpponentsAsync(false));
    RunFor(0.5);
    EXPECT_EQ(Data().refreshCount, 1) << "a failed free refresh counts nothing";

    // An empty list is still a successful reply, so the paid refresh is charged: 120 - 50 = 70.
    // The count stays at 3.
    opponentsReply = Ok("[]");
    Data().refreshCount = 3;
    Finish(JointTrainingPanel::RefreshOpponentsAsync(false));
    RunFor(0.5);
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 70);
    Finish(JointTrainingPanel::RefreshOpponentsAsync(true));
    RunFor(0.5);
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 70) << "an automatic refresh costs nothing";
    EXPECT_EQ(Data().refreshCount, 3);
    DataBridge::snowFoxBadge.SetValue(30);
    const auto calls = Calls("arena").size();
    Finish(JointTrainingPanel::RefreshOpponentsAsync(false));
    EXPECT_EQ(Calls("arena").size(), calls) << "too few badges: no call";
}

TEST_F(JointTrainingPanelTest, TheRewardPreviewIsEmptyWithoutARankingAndTheRowsRewardsWithOne) {
    auto* arena = Open<game::ArenaPanel>();
    ASSERT_NE(arena, nullptr);
    auto* panel = arena->ShowSubPanel<JointTrainingPanel>();
    ASSERT_NE(panel, nullptr);
    RunFor(0.5);
    // Counts the cells afresh at each use, since RefreshSelfInfo changes them between passes.
    const auto shownCells = [panel] {
        int n = 0;
        for (auto* cell : panel->m_RewardRoot->GetComponentsInChildren<game::RewardItem>(false)) n += cell != nullptr;
        return n;
    };
    // Both 0 and the largest int mean no ranking: the hint shows and there are no cells. Rankings
    // 2 and 5000 each give two cells.
    for (const int ranking : {0, std::numeric_limits<int>::max(), 2, 5000}) {
        SCOPED_TRACE(ranking);
        JointTrainingPanel::selfPlayerData.ranking = ranking;
        JointTrainingPanel::RefreshSelfInfo();
        const bool ranked = ranking == 2 || ranking == 5000;
        EXPECT_EQ(panel->m_EmptyRewardHint->ActiveSelf(), !ranked);
        EXPECT_EQ(shownCells(), ranked ? 2 : 0);
    }
    EXPECT_EQ(panel->m_PointLabel->GetText(), game::StringExtensions::Translate("积分") + "：1000");
    EXPECT_EQ(panel->m_ArenaLevelLabel->GetText(), game::StringExtensions::Translate("竞技等级") + ": 80");
}

TEST_F(JointTrainingPanelTest, TheEntryShowsTheSeasonLeftItsEndOrTheFailureAndTheDaysCount) {
    // Refused before the screen opens, so no season is cached when the first case runs.
    durationReply = Refused("no season");
    auto* arena = Open<game::ArenaPanel>();
    ASSERT_NE(arena, nullptr);
    auto* item = arena->GetGameObject()->Find("Window/Items/JointTrainingItem")->GetComponent<game::ArenaItem>();
    ASSERT_NE(item, nullptr);
    RunFor(0.5);
    struct SeasonCase {
        std::string reply;
        std::int64_t now;
        std::string text;
        bool red;
    };
    using game::StringExtensions;
    const std::string left = "02" + StringExtensions::Translate("天") + "03" + StringExtensions::Translate("时") + "04" +
                             StringExtensions::Translate("分");
    // The order matters: the second row leaves a cached season end of January 4, and the third
    // row's clock, 2026-01-10 00:00 UTC, lies past it.
    const SeasonCase cases[] = {
        {Refused("no season"), 1767225600, "获取失败", true},
        // 2026-01-02 12:55:59 UTC: 2 days 3 h 4 min to 2026-01-04 15:59:59 UTC.
        {Ok(R"({"startTime":"2025-12-29T00:00:00+08:00","endTime":"2026-01-04T23:59:59+08:00"})"), 1767358559, left, false},
        // Past the cached end, so fetched again: the next season starts later.
        {Ok(R"({"startTime":"2026-02-01T00:00:00+08:00","endTime":"2026-02-07T23:59:59+08:00"})"), 1768003200,
         StringExtensions::Translate("已结束"), true},
    };
    for (const SeasonCase& c : cases) {
        SCOPED_TRACE(c.text);
        durationReply = c.reply;
        // The clock is set before the refresh, because the time left is worked out from it.
        SetWallClock(c.now);
        Finish(item->RefreshAsync());
        EXPECT_EQ(item->m_SeasonLabel->GetText(), c.text);
        EXPECT_EQ(item->m_SeasonLabel->GetColor() == game::arena_text::RED, c.red);
        RunFor(0.5);
    }
    EXPECT_EQ(item->m_ChallengeCountLabel->GetText(), StringExtensions::Translate("剩余挑战次数") + "：8");
    // Reaches the limit of 8 that holds without logistics coordination; the label then changes to
    // the used-up text instead of showing 0.
    Data().challengeCount = 8;
    Finish(item->RefreshAsync());
    EXPECT_EQ(item->m_ChallengeCountLabel->GetText(), StringExtensions::Translate("今日挑战次数已用完"));
}

}  // namespace
