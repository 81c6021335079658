// The arena result's deltas and colours, the challenge records with other players' names and
// avatars, and the leaderboard fetch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/modes/arena/ArenaBattleResultPanel.hpp"
#include "game/modes/arena/ArenaChallengeRecordPanel.hpp"
#include "game/modes/arena/ArenaLeaderboardPanel.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::ArenaBattleResultPanel;
using game::ArenaPlayerData;
using game::StringExtensions;
namespace text = game::arena_text;

// A ranking of 0 stands for a player without one.
ArenaPlayerData ResultCard(int point, int arenaExp, int ranking) {
    ArenaPlayerData card;
    card.point = point;
    card.arenaExp = arenaExp;
    card.ranking = ranking;
    return card;
}

class ArenaResultAndRecordsTest : public testsupport::ScreenWorldTest {
protected:
    // The arena content is registered before the panel is built. The tests then call SetResult on
    // this one shown panel, several times in some of them, so a later result must also overwrite
    // what an earlier one left behind.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterArenaContent();
        canvasObject = engine::GameObject::CreateUI("ResultCanvas", nullptr);
        result = ArenaBattleResultPanel::Build(canvasObject);
        result->Show();
    }
    // Builds the expected point label: the new point, with the coloured delta in brackets unless
    // it is 0. Point(1020, 20) ends in 1020 and a bracketed, coloured +20, while Point(1000, 0)
    // ends in the bare 1000.
    static std::string Point(int point, int delta) {
        const std::string key = StringExtensions::Translate("积分");
        return delta ? key + "：" + std::to_string(point) + "(" + text::ColoredDelta(delta) + ")"
                     : key + "：" + std::to_string(point);
    }
    engine::GameObject* canvasObject = nullptr;
    ArenaBattleResultPanel* result = nullptr;
};

TEST_F(ArenaResultAndRecordsTest, AWinRaisingTheLevelShowsPlusOneInGreenAndALossMinusTwelveInRed) {
    const std::string level = StringExtensions::Translate("竞技等级");
    // Experience 20 is level 84 and 26 is level 85, hence the +1. A smaller ranking is better, so
    // going from 30 to 25 is a rise, and the label shows the distance 5 without a sign.
    result->SetResult(true, game::ArenaType::联合训练, ResultCard(1000, 20, 30), ResultCard(1020, 26, 25));
    EXPECT_EQ(result->m_ArenaLevelLabel->GetText(), level + "：85(" + StringExtensions::Colorful("+1", text::GREEN) + ")");
    EXPECT_EQ(result->m_PointLabel->GetText(), Point(1020, 20));
    EXPECT_TRUE(result->m_RankingChangeLabel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(result->m_RankingChangeLabel->GetText(), "5");
    EXPECT_TRUE(result->m_UpArrow->ActiveSelf());
    EXPECT_FALSE(result->m_DownArrow->ActiveSelf());
    EXPECT_EQ(result->m_TitleLabel->GetText(), StringExtensions::Translate("胜利"));

    // Experience 26 and 28 both give level 85, so the level label loses its bracket. The ranking
    // falls from 25 to 27, which swaps the arrow and turns the number red.
    result->SetResult(false, game::ArenaType::联合训练, ResultCard(1020, 26, 25), ResultCard(1008, 28, 27));
    EXPECT_EQ(result->m_PointLabel->GetText(),
              StringExtensions::Translate("积分") + "：1008(" + StringExtensions::Colorful("-12", text::RED) + ")");
    EXPECT_EQ(result->m_ArenaLevelLabel->GetText(), level + "：85");
    EXPECT_TRUE(result->m_DownArrow->ActiveSelf());
    EXPECT_EQ(result->m_RankingChangeLabel->GetColor(), text::RED);
    EXPECT_EQ(result->m_TitleLabel->GetText(), StringExtensions::Translate("失败"));
}

TEST_F(ArenaResultAndRecordsTest, NoRankingChangeWithoutAPreviousRankingAndTheRewardsOfJointTrainingOnly) {
    // The rewards are a static list, set here so that the count of three below doesn't depend on
    // what ran before.
    game::JointTrainingPanel::challengeRewards = game::JointTrainingPanel::DefaultChallengeRewards();
    // The old card has ranking 0, so there is nothing to compare 40 with: the change label and
    // both arrows stay hidden, while the new ranking itself is still shown.
    result->SetResult(true, game::ArenaType::联合训练, ResultCard(1000, 0, 0), ResultCard(1020, 2, 40));
    EXPECT_FALSE(result->m_RankingChangeLabel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(result->m_UpArrow->ActiveSelf());
    EXPECT_FALSE(result->m_DownArrow->ActiveSelf());
    EXPECT_EQ(result->m_RankingLabel->GetText(), StringExtensions::Translate("排名") + "：" + ResultCard(0, 0, 40).GetRankingString());
    int shown = 0;
    for (auto* cell : result->rewardItems()) shown += cell->GetGameObject()->ActiveSelf();
    EXPECT_EQ(shown, 3);
    // Same panel with another arena type: the three reward cells filled above must be hidden
    // again. Both cards are equal, which also covers a point delta of 0.
    result->SetResult(true, game::ArenaType::敬请期待, ResultCard(1000, 0, 5), ResultCard(1000, 0, 5));
    shown = 0;
    for (auto* cell : result->rewardItems()) shown += cell->GetGameObject()->ActiveSelf();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(result->m_PointLabel->GetText(), Point(1000, 0)) << "no bracket without a change";
}

TEST_F(ArenaResultAndRecordsTest, RecordsShowTheirColoursPlainNamesAndOnlyAvatarSetKeys) {
    auto* arena = Open<game::ArenaPanel>();
    ASSERT_NE(arena, nullptr);
    auto* records = arena->ShowSubPanel<game::ArenaChallengeRecordPanel>();
    ASSERT_NE(records, nullptr);
    // Null is valid input and means no records, so the hint shows instead of a failure.
    records->SetData(nullptr);
    EXPECT_TRUE(records->emptyHint()->ActiveSelf());
    std::vector<game::ArenaChallengeRecord> list(2);
    const auto record = [](const char* name, const char* avatar, bool win, bool challenged, int from, int to, int exp) {
        game::ArenaChallengeRecord r;
        r.userInfo.username = name;
        r.userInfo.avatar = avatar;
        r.isWin = win;
        r.isChallenged = challenged;
        r.oldPoint = from;
        r.newPoint = to;
        r.arenaExp = exp;
        return r;
    };
    // The name carries markup that must appear as plain characters, and the avatar key is not a
    // sprite name. The points are equal, so even a win shows no bracket.
    list[0] = record("<color=red>甲</color>", "../../secret", true, true, 1000, 1000, 26);
    list[1] = record("乙", "Avatar07", false, false, 1020, 1008, 0);
    records->SetData(&list);
    EXPECT_FALSE(records->emptyHint()->ActiveSelf());
    ASSERT_EQ(records->items().size(), 2u);
    const auto* won = records->items()[0];
    EXPECT_EQ(won->m_NameLabel->GetText(), StringExtensions::EscapeRichText("<color=red>甲</color>"));
    // The line above compares with the same helper the cell may use, so this one checks
    // independently that no tag opening is left.
    EXPECT_EQ(won->m_NameLabel->GetText().find('<'), std::string::npos);
    EXPECT_EQ(won->m_ResultBackground->GetColor(), (engine::Color{0, 1, 168 / 255.0f, 1}));
    EXPECT_EQ(won->m_PointLabel->GetText(), Point(1000, 0));
    EXPECT_EQ(won->m_LevelLabel->GetText(), "Lv.85");
    EXPECT_TRUE(won->m_ChallengerFlag->ActiveSelf());
    const auto* lost = records->items()[1];
    EXPECT_EQ(lost->m_ResultBackground->GetColor(), (engine::Color{1, 105 / 255.0f, 105 / 255.0f, 1}));
    EXPECT_EQ(lost->m_PointLabel->GetText(), Point(1008, -12));
    EXPECT_FALSE(lost->m_ChallengerFlag->ActiveSelf());
    // Going back to null hides the existing cells but keeps them in items(), which is why index 0
    // can still be read.
    records->SetData(nullptr);
    EXPECT_FALSE(records->items()[0]->GetGameObject()->ActiveSelf());

    // Of these keys just "Avatar07" is kept. One digit, a leading path, another prefix, a letter
    // among the digits and an empty key all end at Avatar01.
    const std::pair<const char*, const char*> avatars[] = {{"Avatar07", "Avatar07"}, {"Avatar1", "Avatar01"},
                                                           {"../Avatar07", "Avatar01"}, {"Frame07", "Avatar01"},
                                                           {"Avatar0x", "Avatar01"}, {"", "Avatar01"}};
    for (const auto& [key, sprite] : avatars) EXPECT_EQ(text::AvatarSprite(key), sprite) << key;
}

TEST_F(ArenaResultAndRecordsTest, TheLeaderboardFillsInOrderAndAFailedFetchShowsTheMessageAndTheEmptyHint) {
    // Captured by reference in the answer below, so assigning a new string later changes what the
    // next fetch receives. The second entry leaves out avatar and arenaExp, so parsing has to cope
    // with missing fields.
    std::string board = Ok(R"([{"userInfo":{"uid":"a","username":"<b>甲</b>","avatar":"Avatar02"},"arenaExp":26,"point":1200,"ranking":1},)"
                           R"({"userInfo":{"uid":"b","username":"乙"},"point":1100,"ranking":2}])");
    Answer("battle", "arena", [&board](const backend::CallContext&) { return board; });
    auto* arena = Open<game::ArenaPanel>();
    ASSERT_NE(arena, nullptr);
    auto* panel = arena->ShowSubPanel<game::ArenaLeaderboardPanel>();
    ASSERT_NE(panel, nullptr);
    Finish(panel->FetchData(game::ArenaType::联合训练));
    EXPECT_FALSE(panel->emptyHint()->ActiveSelf());
    // Gives the scroll view some frames before its cells are looked up.
    RunFor(0.2);
    auto cells = panel->scrollView()->GetGameObject()->GetComponentsInChildren<game::ArenaLeaderboardCell>(false);
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0]->data()->userInfo.uid, "a");
    // Names from the leaderboard are escaped just like those in the records.
    EXPECT_EQ(cells[0]->m_NameLabel->GetText(), StringExtensions::EscapeRichText("<b>甲</b>"));
    EXPECT_EQ(cells[0]->m_LevelLabel->GetText(), "Lv.85");
    EXPECT_NE(Calls("arena").back().find(R"("operation":"fetchLeaderboard")"), std::string::npos);
    RunFor(0.5);
    board = Refused("排行榜获取失败");
    Finish(panel->FetchData(game::ArenaType::联合训练));
    EXPECT_TRUE(Until([] { return HintShown("排行榜获取失败"); }));
    // The hint must return although the earlier fetch had filled the list.
    EXPECT_TRUE(panel->emptyHint()->ActiveSelf());
}

}  // namespace
