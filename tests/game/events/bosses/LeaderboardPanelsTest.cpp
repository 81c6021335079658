// The TA02 and server-opening leaderboards: the reward tier of a rank, the own line and the receive
// button around the event's end, the claims and their refusals, the cells and the read-only teams.
#include <map>
#include <mutex>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/bosses/SOALeaderboardPanel.hpp"
#include "game/events/bosses/SOATeamPanel.hpp"
#include "game/events/bosses/TA02LeaderboardPanel.hpp"
#include "game/events/bosses/TA02TeamPanel.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using eventtest::DateTime;
using eventtest::TimeSpan;

// Tiers 1-1, 2-3, 4-10 and 11 on; the badge count tells the tiers apart.
constexpr const char* BOARD_TIERS = R"([
  {"rankingRange": {"x": 1, "y": 1}, "rewards": [{"rewardType": 1, "count": 1000}, {"rewardType": 0, "count": 5}]},
  {"rankingRange": {"x": 2, "y": 3}, "rewards": [{"rewardType": 1, "count": 600}]},
  {"rankingRange": {"x": 4, "y": 10}, "rewards": [{"rewardType": 1, "count": 300}]},
  {"rankingRange": {"x": 11, "y": -1}, "rewards": [{"rewardType": 1, "count": 100}]}])";

// Both leaderboards run against one scripted backend: a test fills `replies` by command and
// operation, sets the clock around the event's end through LoadEntries or SetNow, then opens a
// board and reads its labels, buttons and recorded calls. Replies have to be in place before a
// board is opened, since showing it already fetches.
class LeaderboardPanelsTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        // The local zone is fixed at UTC+8, matching the +08:00 of the event times below, so the
        // shown times don't depend on the machine.
        engine::Clock::SetLocalOffsetMinutes(480);
        // Both tables get the same tiers, so one list of cases can check the two panels.
        WriteTable("TA02RankingRewardConfig", BOARD_TIERS);
        WriteTable("SOARankingRewardConfig", BOARD_TIERS);
        // `command` is captured by value, because the handler outlives this loop.
        for (const char* command : {"timedActivity02", "soa"})
            Answer("activity", command, [this, command](const backend::CallContext& c) {
                // The duration is answered from the fixture's start and end, ahead of the scripted
                // replies, so tests don't have to list it.
                if (c.params.find("\"fetchDuration\"") != std::string::npos)
                    return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                              end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
                std::lock_guard lock(m_RepliesMutex);
                // The operation is searched with its quotes, so a name that is only part of a
                // longer one doesn't match.
                for (const auto& [op, reply] : replies[command])
                    if (c.params.find("\"" + op + "\"") != std::string::npos) return reply;
                // An operation the test didn't script is refused, not answered with an empty
                // success.
                return Refused("unexpected");
            });
    }
    // Only the first reward counts: rank 1 gives 1000 and its second reward of 5 is ignored. An
    // empty list gives 0.
    static int Badges(const std::vector<game::Reward>& rewards) { return rewards.empty() ? 0 : rewards.front().count; }
    // Expected texts go through the same translation as the panels, so the checks hold in
    // whichever language is active.
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }
    template <class T>
    static T* At(engine::Component* root, const std::string& path) {
        // Gives null both when the path is missing and when the object lacks the component, so
        // callers that use the result directly rely on the path being right.
        engine::GameObject* go = root->GetGameObject()->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static std::string Text(engine::Component* root, const std::string& path) {
        auto* t = At<engine::Text>(root, path);
        // The marker tells a missing label from one with an empty text.
        return t ? t->GetText() : "<none>";
    }
    static int ShownRewards(engine::Component* root, const std::string& path) {
        int n = 0;
        // A missing path counts as 0, the same as a row without active items.
        if (engine::GameObject* go = root->GetGameObject()->Find(path))
            for (auto* item : go->GetComponentsInChildren<game::RewardItem>(false)) n += item->GetGameObject()->ActiveInHierarchy();
        return n;
    }
    game::TA02LeaderboardPanel* ShowTA02Board() {
        auto* panel = Open<game::TimedActivity02Panel>();
        auto* board = panel->ShowSubPanel<game::TA02LeaderboardPanel>();
        // Waits for the fetches started by showing the board, so the labels can be read at once.
        EXPECT_TRUE(Settle());
        return board;
    }
    game::SOALeaderboardPanel* ShowSOABoard(int missionType) {
        auto* panel = Open<game::SOAPanel>();
        auto* board = panel->ShowSubPanel<game::SOALeaderboardPanel>();
        // The type is set before settling, so the checks see the board of the requested type: 0 is
        // 深度探测 and 1 is 全力一击.
        board->SetMissionType(missionType);
        EXPECT_TRUE(Settle());
        return board;
    }
    bool Claimed(const char* command) const {
        // Looks at the calls sent, not at their outcome, so false means the panel stopped the
        // claim before it reached the backend.
        for (const std::string& p : Calls(command))
            if (p.find("receiveRankingReward") != std::string::npos) return true;
        return false;
    }

    // By command and operation; set while no call is out, read on the backend's thread.
    std::map<std::string, std::map<std::string, std::string>> replies;
    // Guards `replies` when a test changes it with a board already open.
    std::mutex m_RepliesMutex;
};

TEST_F(LeaderboardPanelsTest, RankingTiersGiveTheHoldingRowElseTheLast) {
    // The cases sit on both edges of the tiers. Rank 500 falls in the last row, whose y of -1
    // means no upper end; 0 and -1 fit no row and get the last one as a fallback.
    const struct {
        int ranking;
        int badges;
    } cases[] = {{1, 1000}, {2, 600}, {3, 600}, {4, 300}, {10, 300}, {11, 100}, {500, 100}, {0, 100}, {-1, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranking);
        EXPECT_EQ(Badges(game::TA02LeaderboardPanel::GetRewardsByRanking(c.ranking)), c.badges);
        EXPECT_EQ(Badges(game::SOALeaderboardPanel::GetRewardsByRanking(c.ranking)), c.badges);
    }
}

TEST_F(LeaderboardPanelsTest, AnEmptyRankingTableGivesNoRewards) {
    WriteTable("TA02RankingRewardConfig", "[]");
    WriteTable("SOARankingRewardConfig", "[]");
    // With no rows there is no last tier to fall back on, so the lookup has to cope with an empty
    // table.
    EXPECT_TRUE(game::TA02LeaderboardPanel::GetRewardsByRanking(3).empty());
    EXPECT_TRUE(game::SOALeaderboardPanel::GetRewardsByRanking(0).empty());
}

TEST_F(LeaderboardPanelsTest, TA02ClaimIsRefusedBeforeTheEndAndWithoutAWave) {
    // The claim is scripted to succeed, so a missing call can only come from the panel's own
    // checks.
    replies["timedActivity02"] = {{"fetchRanking", Ok("7")}, {"fetchLeaderboard", Ok("[]")}, {"receiveRankingReward", Ok("[]")}};
    LoadEntries();  // running
    auto* board = ShowTA02Board();
    EXPECT_FALSE(At<engine::Button>(board, "Window/ReceiveButton")->GetGameObject()->ActiveSelf());
    // The button is hidden while the event runs, so the method is called directly to reach its own
    // check.
    Finish(board->ReceiveRankingReward());
    EXPECT_TRUE(HintShown(Tr("排名奖励未结算")));

    // One hour past the end.
    SetNow(end + TimeSpan(0, 1, 0, 0));
    game::GameData::current->TA02Data.maxWave = 0;
    // The board was opened before the clock moved, so its button is refreshed by hand.
    board->RefreshReceiveButton();
    Finish(board->FetchRanking());
    EXPECT_EQ(board->ranking(), 7);
    EXPECT_EQ(Text(board, "Window/RankLabel"), Tr("排名") + "：7");
    EXPECT_EQ(Text(board, "Window/WaveLabel"), Tr("波数") + "：0");
    // Rank 7 lies in the 4-10 tier, which holds a single reward. It is shown although wave 0 earns
    // no claim.
    EXPECT_EQ(ShownRewards(board, "Window/Rewards"), 1);
    Finish(board->ReceiveRankingReward());
    EXPECT_TRUE(HintShown(Tr("没有可领取的奖励")));
    EXPECT_FALSE(Claimed("timedActivity02"));
    EXPECT_FALSE(At<game::RedDot>(board, "Window/ReceiveButton/RedDot")->IsShow());

    // Not ranked: the lowest tier is shown, yet nothing can be claimed.
    game::GameData::current->TA02Data.maxWave = 5;
    {
        std::lock_guard lock(m_RepliesMutex);
        replies["timedActivity02"]["fetchRanking"] = Ok("0");
    }
    Finish(board->FetchRanking());
    EXPECT_EQ(board->ranking(), 0);
    EXPECT_EQ(ShownRewards(board, "Window/Rewards"), 1);
    Finish(board->ReceiveRankingReward());
    EXPECT_FALSE(Claimed("timedActivity02"));
}

TEST_F(LeaderboardPanelsTest, TA02ClaimAfterTheEndMarksTheButtonReceived) {
    replies["timedActivity02"] = {{"fetchRanking", Ok("2")}, {"fetchLeaderboard", Ok("[]")}, {"receiveRankingReward", Ok("[]")}};
    game::GameData::current->TA02Data.maxWave = 12;
    // The event is already two hours over when the board opens, so the button is ready without a
    // refresh.
    LoadEntries(end + TimeSpan(0, 2, 0, 0));
    auto* board = ShowTA02Board();
    auto* button = At<engine::Button>(board, "Window/ReceiveButton");
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(At<game::RedDot>(board, "Window/ReceiveButton/RedDot")->IsShow());
    EXPECT_EQ(Text(board, "Window/ReceiveButton/Label"), Tr("领取"));
    // An empty reward list is still a success and must mark the ranking reward as received.
    Finish(board->ReceiveRankingReward());
    EXPECT_TRUE(Claimed("timedActivity02"));
    EXPECT_TRUE(game::GameData::current->TA02Data.rankingRewardReceived);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(Text(board, "Window/ReceiveButton/Label"), Tr("已领取"));
    EXPECT_FALSE(At<game::RedDot>(board, "Window/ReceiveButton/RedDot")->IsShow());
    // The second claim is answered with a hint from the received flag, though the backend would
    // accept it again.
    Finish(board->ReceiveRankingReward());
    EXPECT_TRUE(HintShown(Tr("奖励已领取")));
}

TEST_F(LeaderboardPanelsTest, TA02FailedListShowsTheEmptyHintAndCellsOpenTheBonfireTeam) {
    // The rank succeeds while the list is refused: the failed list must leave the board open, with
    // no cells and the backend's message as a hint.
    replies["timedActivity02"] = {{"fetchRanking", Ok("1")}, {"fetchLeaderboard", Refused("排行榜暂不可用")}};
    LoadEntries();
    auto* board = ShowTA02Board();
    EXPECT_TRUE(board->GetGameObject()->Find("Window/EmptyHint")->ActiveSelf());
    EXPECT_TRUE(board->scrollView()->contents().empty());
    EXPECT_TRUE(HintShown("排行榜暂不可用"));

    // The null at the start of the team holds the place of an empty slot, so the only member must
    // land in slot 1.
    replies["timedActivity02"]["fetchLeaderboard"] =
        Ok(R"([{"userInfo": {"uid": "u9", "username": "九号", "avatar": "Avatar03"}, "level": 31, "ranking": 1, "maxWave": 20,
                "team": [null, {"uuid": "t1", "id": 1001, "level": 10, "rarity": 4, "career": 101}],
                "attributeOverrideData": {"combatLabLevel": 6, "careerRarityDict": {"101": 3}, "memberLevel": -1}}])");
    // Fetching again on the same board has to clear the hint left by the failure.
    Finish(board->FetchLeaderboard());
    EXPECT_FALSE(board->GetGameObject()->Find("Window/EmptyHint")->ActiveSelf());
    auto cells = board->GetGameObject()->GetComponentsInChildren<game::TA02LeaderboardCell>(false);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Text(cells[0], "NameLabel"), "九号");
    EXPECT_EQ(Text(cells[0], "LevelLabel"), "Lv.31");
    EXPECT_EQ(Text(cells[0], "RankingLabel"), Tr("排名") + "：1");
    EXPECT_EQ(Text(cells[0], "WaveLabel"), Tr("波数") + "：20");
    // Rank 1 is the one tier with two rewards.
    EXPECT_EQ(ShownRewards(cells[0], "Rewards"), 2);
    cells[0]->ViewTeam();
    auto* team = game::UIManager::FindPanel<game::TimedActivity02Panel>()->FindSubPanel<game::TA02TeamPanel>();
    ASSERT_TRUE(team->isShow());
    const auto& slots = team->battleMemberItems();
    // Six slots are shown whatever the reply holds; here it lists two entries, one of them null.
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[0]->data(), nullptr);
    ASSERT_NE(slots[1]->data(), nullptr);
    EXPECT_EQ(slots[1]->data()->uuid, "t1");
    EXPECT_EQ(slots[1]->battleFieldType, game::BattleFieldType::仲夏之火);
    EXPECT_FALSE(slots[1]->configable);
    // The members count with that player's context, not the viewer's.
    ASSERT_NE(slots[1]->attributeOverrideData, nullptr);
    EXPECT_EQ(slots[1]->attributeOverrideData->combatLabLevel, 6);
    // The dictionary is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(slots[1]->attributeOverrideData->careerRarityDict.has_value());
    EXPECT_EQ(slots[1]->attributeOverrideData->careerRarityDict->at(static_cast<game::Career>(101)), 3);
}

TEST_F(LeaderboardPanelsTest, SOAStormPlayerBelowAMillionSeesTheTierButNoDotAndCannotClaim) {
    replies["soa"] = {{"fetchRanking", Ok("5")}, {"fetchLeaderboard", Ok("[]")}, {"receiveRankingReward", Ok("{}")}};
    // Rank 5 has a tier, but the damage is below the million needed to claim, so the reward is
    // shown and the claim stays closed.
    game::GameData::current->statData.maxSTSDamage = 400000;
    LoadEntries(end + TimeSpan(0, 3, 0, 0));  // in the day after the end
    auto* board = ShowSOABoard(1);
    EXPECT_EQ(Text(board, "Window/RankLabel"), Tr("排名") + "：5");
    EXPECT_EQ(Text(board, "Window/ProgressLabel"), Tr("伤害") + "：400K");  // the raw damage
    EXPECT_EQ(ShownRewards(board, "Window/Rewards"), 1);
    EXPECT_FALSE(board->GetGameObject()->Find("Window/RewardEmptyLabel")->ActiveSelf());
    auto* button = At<engine::Button>(board, "Window/ReceiveButton");
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    // Below the threshold the button is visible but can't be pressed, unlike during the event,
    // when it is hidden.
    EXPECT_FALSE(button->Interactable());
    // The dot follows the claim: nothing to claim below a million.
    EXPECT_FALSE(game::SOALeaderboardPanel::CheckRedDot(game::SOAServerMissionType::全力一击));
    EXPECT_FALSE(At<game::RedDot>(board, "Window/ReceiveButton/RedDot")->IsShow());
    Finish(board->ReceiveRankingReward());
    EXPECT_TRUE(HintShown(Tr("没有可领取的奖励")));
    EXPECT_FALSE(Claimed("soa"));
    // Exactly 1000000 is enough. The check reads the current game data on each call, so the dot
    // changes without reopening the board.
    game::GameData::current->statData.maxSTSDamage = 1000000;
    EXPECT_TRUE(game::SOALeaderboardPanel::CheckRedDot(game::SOAServerMissionType::全力一击));

    // A day past the end the activity is completely over: no dot.
    SetNow(end + TimeSpan(1, 3, 0, 0));
    EXPECT_FALSE(game::SOALeaderboardPanel::CheckRedDot(game::SOAServerMissionType::全力一击));
}

TEST_F(LeaderboardPanelsTest, SOAClaimTurnsOffOnlyItsTypesDotAndReadsTheCurrentGameData) {
    replies["soa"] = {{"fetchRanking", Ok("3")}, {"fetchLeaderboard", Ok("[]")},
                      {"receiveRankingReward", Ok(R"({"rewards": [{"rewardType": 1, "count": 600}], "itemDatas": []})")}};
    // Chapter and space-time level give two types progress, so claiming one can be seen to leave
    // the other's dot on.
    game::GameData::current->topChapter = 12;
    game::GameData::current->spaceTimeLevel = 4;
    LoadEntries(end + TimeSpan(0, 3, 0, 0));
    auto* board = ShowSOABoard(0);
    // The game data replaced after the board was made is the one it reads.
    auto fresh = std::make_shared<game::GameData>();
    // The new data carries the same progress but no received rewards.
    fresh->topChapter = 12;
    fresh->spaceTimeLevel = 4;
    fresh->snowFoxBadge = 0;
    game::GameData::current = fresh;
    using Type = game::SOAServerMissionType;
    EXPECT_TRUE(game::SOALeaderboardPanel::CheckRedDot(Type::深度探测));
    EXPECT_TRUE(game::SOALeaderboardPanel::CheckRedDot(Type::时空穿越));
    EXPECT_FALSE(game::SOALeaderboardPanel::CheckRedDot(Type::冰冻三尺));  // no progress
    EXPECT_TRUE(At<engine::Button>(board, "Window/ReceiveButton")->Interactable());
    Finish(board->ReceiveRankingReward());
    EXPECT_TRUE(Claimed("soa"));
    // at() throws when the key is missing, so this also proves that the claim was written to the
    // new data and not to the object the board was opened with.
    EXPECT_TRUE(fresh->SOAData.rankingRewardReceivedDict.at(Type::深度探测));
    EXPECT_FALSE(game::SOALeaderboardPanel::CheckRedDot(Type::深度探测));
    // Received rewards are kept per type: claiming 深度探测 leaves 时空穿越 open.
    EXPECT_TRUE(game::SOALeaderboardPanel::CheckRedDot(Type::时空穿越));
    EXPECT_EQ(Text(board, "Window/ReceiveButton/Label"), Tr("已领取"));
    EXPECT_FALSE(At<engine::Button>(board, "Window/ReceiveButton")->Interactable());
}

TEST_F(LeaderboardPanelsTest, SOACellsShowReachTimeAndOnlyStormCellsOpenTheStormTeam) {
    // The two entries differ on purpose: the first has the year 1 default as its reach time and a
    // team, the second a real time, another mission type and no team.
    replies["soa"] = {{"fetchRanking", Ok("0")},
                      {"fetchLeaderboard", Ok(R"([
        {"userInfo": {"uid": "a", "username": "甲"}, "level": 9, "missionType": 1, "ranking": 1, "progress": 12345678,
         "reachTime": "0001-01-01T00:00:00+00:00", "team": [{"uuid": "s1", "id": 1001, "level": 10, "rarity": 4, "career": 101}]},
        {"userInfo": {"uid": "b", "username": "乙"}, "level": 8, "missionType": 2, "ranking": 2, "progress": 7,
         "reachTime": "2026-12-21T01:05:00+00:00"}])")}};
    LoadEntries();
    auto* board = ShowSOABoard(1);
    EXPECT_EQ(Text(board, "Window/RankLabel"), Tr("排名") + "：" + Tr("无"));  // no damage yet
    EXPECT_TRUE(board->GetGameObject()->Find("Window/RewardEmptyLabel")->ActiveSelf());
    EXPECT_EQ(ShownRewards(board, "Window/Rewards"), 0);
    auto cells = board->GetGameObject()->GetComponentsInChildren<game::SOALeaderboardCell>(false);
    ASSERT_EQ(cells.size(), 2u);
    // The default time stands for no time, so its label is hidden instead of showing year 1.
    EXPECT_FALSE(cells[0]->GetGameObject()->Find("ReachTimeLabel")->ActiveSelf());
    EXPECT_TRUE(cells[0]->GetGameObject()->Find("ViewTeamButton")->ActiveSelf());
    // 12345678 is cut to whole millions.
    EXPECT_EQ(Text(cells[0], "ProgressLabel"), Tr("伤害") + "：12M");
    EXPECT_TRUE(cells[1]->GetGameObject()->Find("ReachTimeLabel")->ActiveSelf());
    // 01:05 UTC plus the 480 minutes set in SetUp gives 09:05.
    EXPECT_EQ(Text(cells[1], "ReachTimeLabel"), Tr("达成时间") + "：2026.12.21 09:05");
    EXPECT_FALSE(cells[1]->GetGameObject()->Find("ViewTeamButton")->ActiveSelf());
    EXPECT_EQ(Text(cells[1], "ProgressLabel"), Tr("区域") + "：7");

    auto* team = game::UIManager::FindPanel<game::SOAPanel>()->FindSubPanel<game::SOATeamPanel>();
    // The cell without a storm team is tried first, while the panel is still closed; after the
    // other cell has opened it, this check could no longer tell.
    cells[1]->ViewTeam();
    EXPECT_FALSE(team->isShow());
    cells[0]->ViewTeam();
    ASSERT_TRUE(team->isShow());
    ASSERT_NE(team->battleMemberItems().at(0)->data(), nullptr);
    EXPECT_EQ(team->battleMemberItems()[0]->data()->uuid, "s1");
    EXPECT_EQ(team->battleMemberItems()[0]->battleFieldType, game::BattleFieldType::时空风暴);
    // Only one member was sent, so the next slot stays empty.
    EXPECT_EQ(team->battleMemberItems()[1]->data(), nullptr);
}

TEST_F(LeaderboardPanelsTest, SOAProgressTextsUseTheirLabelsAndTheUnitStringFromSixDigits) {
    using Type = game::SOAServerMissionType;
    // Zero reads as none for chapter, level and damage alike. Five digits stay plain, so 99999 is
    // shown in full, while 123456 becomes 123K. The rest is cut, not rounded: 1234567 gives 1234K,
    // not 1235K.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {game::SOALeaderboardPanel::GetProgressText(Type::深度探测, 0), Tr("当前章节") + "：" + Tr("无")},
        {game::SOALeaderboardPanel::GetProgressText(Type::深度探测, 15), Tr("当前章节") + "：15"},
        {game::SOALeaderboardPanel::GetProgressText(Type::冰冻三尺, 3), Tr("区域") + "：3"},
        {game::SOALeaderboardPanel::GetProgressText(Type::时空穿越, 0), Tr("等级") + "：" + Tr("无")},
        {game::SOALeaderboardPanel::GetSTSDamageText(0), Tr("伤害") + "：" + Tr("无")},
        {game::SOALeaderboardPanel::GetSTSDamageText(99999), Tr("伤害") + "：99999"},
        {game::SOALeaderboardPanel::GetSTSDamageText(123456), Tr("伤害") + "：123K"},
        {game::SOALeaderboardPanel::GetSTSDamageText(1234567), Tr("伤害") + "：1234K"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
