// The storm's team view and damage board: the saved team cleaned and uploaded, the bonus-career
// tips, another player's team, the board's periods and its cells.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/world_boss/STSLeaderboardPanel.hpp"
#include "game/modes/world_boss/STSTeamPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::BattleFieldType;
using game::DataBridge;
using game::SpaceTimeStormPanel;
using game::STSLeaderboardCell;
using game::STSLeaderboardPanel;
using game::STSTeamPanel;

// Opens the real storm screen over scripted backend answers and reaches the team view and the
// damage board as its sub panels. Characters and the saved team sit in shared game data, so a test
// fills them before the screen opens. The reply strings belong to the fixture and are read when a
// call arrives, so a test can swap one between two steps and change how the next call ends. The
// ranking table and the avatar names are checked through static functions, with no screen of their
// own.
constexpr BattleFieldType STS_TEAM_FIELD = BattleFieldType::时空风暴;

// Members made here share one id, so the uuid is what ties a character to a slot of the saved
// team, and the career decides the bonus tip.
std::shared_ptr<game::CharacterData> STSTeamMember(const std::string& uuid, game::Career career) {
    auto member = std::make_shared<game::CharacterData>();
    member->uuid = uuid;
    member->id = 1001;
    member->career = career;
    return member;
}

class STSTeamAndBoardTest : public testsupport::ScreenWorldTest {
protected:
    // The base set-up comes first because the answers below are registered on its world. The
    // panel's statics outlive a test, so they are cleared before a screen can read them.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        SpaceTimeStormPanel::ResetStatics();
        game::RegisterSpaceTimeStormContent();
        // One handler serves the whole STS command and branches on the operation in the
        // parameters. An operation it does not know is refused by name instead of getting an empty
        // success. The bonus career 101 in the boss answer is what gives 突击兵 its tip in the tests
        // below.
        Answer("data", "STS", [this](const backend::CallContext& c) {
            const boost::json::object p = boost::json::parse(c.params).as_object();
            const std::string op(p.at("operation").as_string());
            if (op == "fetchBossInfo")
                return Ok(R"({"maxHps":[10,0,0,0,0,0],"currentHps":[10,0,0,0,0,0],"reviveTime":"2025-12-31T00:00:00+00:00",)"
                          R"("weeklyBonusCareers":[101]})");
            if (op == "fetchRanking") return Ok(R"({"ranking":0,"damage":0})");
            if (op == "fetchLeaderboard") return p.at("isPrevious").as_bool() ? previousBoard : currentBoard;
            return Refused("unexpected " + op);
        });
        // The lambda holds the fixture, not a copy of the string, so the reply set last before a
        // save is the one that save gets.
        Answer("battle", "uploadBattleTeam", [this](const backend::CallContext&) { return uploadReply; });
    }
    void TearDown() override {
        SpaceTimeStormPanel::ResetStatics();
        ScreenWorldTest::TearDown();
    }
    // Waits for the subscription, since opening alone does not mean the screen has finished
    // loading. A helper that returns a value cannot use the ASSERT macros, so callers must check
    // the pointer for null themselves.
    SpaceTimeStormPanel* Storm() {
        auto* storm = Open<SpaceTimeStormPanel>();
        EXPECT_NE(storm, nullptr);
        if (storm) {
            EXPECT_TRUE(Until([storm] { return storm->isSubscribed(); }));
        }
        return storm;
    }
    // Passing the static own-player data is what makes the view editable. The storm pointer is
    // used unchecked, and the result is looked up afresh, so a caller that reopens the view should
    // take the new pointer.
    STSTeamPanel* OwnTeam(SpaceTimeStormPanel* storm) {
        Finish(storm->OpenTeamPanelAsync(SpaceTimeStormPanel::selfPlayerData));
        RunFor(0.5);
        return storm->FindSubPanel<STSTeamPanel>();
    }
    static bool TipShown(STSTeamPanel* team, std::size_t slot) { return team->TipOf(slot)->ActiveSelf(); }

    std::string uploadReply = Ok("[]");
    // Two rows here against one in the previous period let a test tell the periods apart by the
    // row count. Row a also carries markup in its name and a path as its avatar for the cell test.
    std::string currentBoard = Ok(
        R"([{"userInfo":{"uid":"a","username":"<size=80>甲</size>","avatar":"../secret"},"level":12,"ranking":1,"damage":900},)"
        R"({"userInfo":{"uid":"b","username":"乙","avatar":"Avatar07"},"level":3,"ranking":2,"damage":100}])");
    std::string previousBoard = Ok(R"([{"userInfo":{"uid":"c","username":"丙","avatar":"Avatar02"},"level":1,"ranking":1,"damage":5}])");
};

TEST_F(STSTeamAndBoardTest, SavingClearsADismissedMemberAndHidesTheViewOnSuccessOnly) {
    auto& data = *game::GameData::current;
    data.characterDatas = {STSTeamMember("m1", game::Career::突击兵)};
    // No character has the uuid "gone", so it stands for a member dismissed after the team was
    // saved.
    DataBridge::GetBattleTeam(STS_TEAM_FIELD) = {std::string("m1"), std::string("gone")};
    SpaceTimeStormPanel* storm = Storm();
    ASSERT_NE(storm, nullptr);
    STSTeamPanel* team = OwnTeam(storm);
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(team->isSelf());
    EXPECT_TRUE(team->saveButton()->GetGameObject()->ActiveSelf());

    // The refusal comes first to show that the clean-up of the local team does not depend on the
    // upload succeeding.
    uploadReply = Refused("保存失败");
    Finish(team->SaveAsync());
    EXPECT_FALSE(DataBridge::GetBattleTeam(STS_TEAM_FIELD)[1].has_value()) << "the dismissed member is cleared";
    EXPECT_TRUE(Until([&] { return HintShown("保存失败"); }));
    EXPECT_TRUE(team->isShow()) << "a failed upload keeps the view open";
    RunFor(0.5);

    uploadReply = Ok("[]");
    Finish(team->SaveAsync());
    EXPECT_TRUE(Until([&] { return HintShown("阵容配置保存成功"); }));
    const auto uploads = Calls("uploadBattleTeam");
    // The refused attempt is recorded too, so index 1 is the successful save.
    ASSERT_EQ(uploads.size(), 2u);
    // A cleared member leaves a null in its place: the team is sent as six positions and later
    // members would not move up.
    EXPECT_NE(uploads[1].find(R"("team":["m1",null,null,null,null,null])"), std::string::npos) << uploads[1];
    EXPECT_NE(uploads[1].find(R"("battleFieldType":7)"), std::string::npos) << uploads[1];
    RunFor(0.5);
    EXPECT_FALSE(team->isShow());
    ASSERT_TRUE(DataBridge::GetBattleTeam(STS_TEAM_FIELD)[0].has_value());
    // Reopening fills the slots from the saved team again, which would bring the dismissed member
    // back if only the view had been cleaned.
    team = OwnTeam(storm);
    EXPECT_EQ(team->slots()[1]->data(), nullptr) << "the slot stays empty";
}

TEST_F(STSTeamAndBoardTest, ABonusCareerShowsItsTipAndAnEmptiedSlotHidesIt) {
    auto& data = *game::GameData::current;
    data.characterDatas = {STSTeamMember("m1", game::Career::突击兵), STSTeamMember("m2", game::Career::破冰者)};
    DataBridge::GetBattleTeam(STS_TEAM_FIELD) = {std::string("m1"), std::string("m2")};
    SpaceTimeStormPanel* storm = Storm();
    ASSERT_NE(storm, nullptr);
    STSTeamPanel* team = OwnTeam(storm);
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(TipShown(team, 0));
    EXPECT_FALSE(TipShown(team, 1)) << "not a bonus career";
    EXPECT_FALSE(TipShown(team, 2)) << "empty";
    // The slot is emptied without reopening the view, so the tip has to follow the slot's own
    // change.
    team->slots()[0]->SetData(nullptr);
    EXPECT_FALSE(TipShown(team, 0));
}

TEST_F(STSTeamAndBoardTest, AnotherPlayersTeamIsShownReadOnlyWithItsTips) {
    SpaceTimeStormPanel* storm = Storm();
    ASSERT_NE(storm, nullptr);
    auto other = std::make_shared<game::STSPlayerData>();
    // This member is not among the player's own characters, so the view can take it only from the
    // object passed in.
    other->team[2] = STSTeamMember("x", game::Career::突击兵);
    Finish(storm->OpenTeamPanelAsync(other));
    RunFor(0.5);
    auto* team = storm->FindSubPanel<STSTeamPanel>();
    ASSERT_NE(team, nullptr);
    EXPECT_FALSE(team->isSelf());
    EXPECT_FALSE(team->saveButton()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(team->autoConfigButton()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(team->slots()[2]->configable);
    // Compares pointers: the slot shows the very object of the other player's team.
    EXPECT_EQ(team->slots()[2]->data(), other->team[2]);
    EXPECT_TRUE(TipShown(team, 2));
    EXPECT_FALSE(TipShown(team, 0));
}

TEST_F(STSTeamAndBoardTest, TheToggleOffFetchesThePreviousPeriodAndShowingAgainTheCurrentOne) {
    SpaceTimeStormPanel* storm = Storm();
    ASSERT_NE(storm, nullptr);
    auto* board = storm->ShowSubPanel<STSLeaderboardPanel>();
    ASSERT_NE(board, nullptr);
    // Two rows mean the current period has arrived; the toggle must not be switched before that.
    ASSERT_TRUE(Until([board] { return board->scrollView()->contents().size() == 2; }));
    EXPECT_FALSE(board->emptyHint()->ActiveSelf());
    RunFor(0.5);
    board->toggle()->SetIsOn(false);
    ASSERT_TRUE(Until([board] { return board->scrollView()->contents().size() == 1; }));
    EXPECT_EQ(board->scrollView()->contents()[0]->userInfo.uid, "c");
    board->Hide();
    RunFor(0.5);
    board = storm->ShowSubPanel<STSLeaderboardPanel>();
    EXPECT_TRUE(board->toggle()->IsOn());
    ASSERT_TRUE(Until([board] { return board->scrollView()->contents().size() == 2; }));
    std::vector<bool> previous;
    for (const std::string& p : Calls("STS"))
        if (p.find("fetchLeaderboard") != std::string::npos)
            previous.push_back(p.find(R"("isPrevious":true)") != std::string::npos);
    // Exactly three fetches in this order: showing, switching off, showing again. Putting the
    // toggle back on while the board is shown must not add a fourth.
    EXPECT_EQ(previous, (std::vector<bool>{false, true, false}));

    previousBoard = Refused("榜单未开放");
    RunFor(0.5);
    board->toggle()->SetIsOn(false);
    ASSERT_TRUE(Until([] { return HintShown("榜单未开放"); }));
    EXPECT_TRUE(board->emptyHint()->ActiveSelf());
    // The rows of the period shown before must go when the fetch is refused, or they would pass
    // for the previous period's.
    EXPECT_TRUE(board->scrollView()->contents().empty());
}

TEST_F(STSTeamAndBoardTest, ACellEscapesTheNameAndLoadsOnlyAvatarsOfTheSet) {
    SpaceTimeStormPanel* storm = Storm();
    ASSERT_NE(storm, nullptr);
    auto* board = storm->ShowSubPanel<STSLeaderboardPanel>();
    ASSERT_TRUE(Until([board] { return board->scrollView()->contents().size() == 2; }));
    RunFor(0.5);
    auto cells = board->scrollView()->GetGameObject()->GetComponentsInChildren<STSLeaderboardCell>();
    ASSERT_FALSE(cells.empty());
    STSLeaderboardCell* first = nullptr;
    // Looks the cell up by uid, since a cell may hold no data and the order of the children is not
    // relied on.
    for (auto* cell : cells)
        if (cell->data() && cell->data()->userInfo.uid == "a") first = cell;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_NameLabel->GetText().find('<'), std::string::npos) << first->m_NameLabel->GetText();
    EXPECT_NE(first->m_NameLabel->GetText().find("甲"), std::string::npos);
    EXPECT_EQ(first->m_LevelLabel->GetText(), "Lv.12");
    EXPECT_EQ(first->m_RewardLabel->GetText(), "额外110%奖励");

    struct Case {
        const char* avatar;
        const char* sprite;
    };
    // A name passes with "Avatar" and two digits. A path, one digit, three digits, an empty name
    // or a lower-case first letter falls back to Avatar01.
    for (const Case& c : {Case{"Avatar07", "Avatar07"}, Case{"../secret", "Avatar01"}, Case{"Avatar1", "Avatar01"},
                          Case{"Avatar123", "Avatar01"}, Case{"", "Avatar01"}, Case{"avatar01", "Avatar01"}})
        EXPECT_EQ(STSLeaderboardCell::AvatarSpriteName(c.avatar), c.sprite) << c.avatar;
}

TEST_F(STSTeamAndBoardTest, TheExtraRewardFollowsTheRankingTable) {
    struct Case {
        int ranking, percent;
    };
    // Pairs such as 10 and 11, 50 and 51 or 500 and 501 pin both sides of a band's edge. A ranking
    // of zero or below gets 80, the same as places 4 to 10, not the 10 of the last band.
    for (const Case& c : {Case{1, 110}, Case{2, 100}, Case{3, 90}, Case{4, 80}, Case{10, 80}, Case{11, 70}, Case{50, 70},
                          Case{51, 60}, Case{100, 60}, Case{150, 50}, Case{200, 40}, Case{201, 30}, Case{500, 30},
                          Case{501, 10}, Case{0, 80}, Case{-3, 80}})
        EXPECT_EQ(STSLeaderboardCell::GetExtraRewardPercent(c.ranking), c.percent) << c.ranking;
}

}  // namespace
