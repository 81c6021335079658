// The automatic advance against the local backend's entry service, for a player with a travel behind
// them: auto-fill the advance's team, start, follow the levels, boost and stop; the stored run agrees.
#include <chrono>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/battle/MonsterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"
#include "game/progression/AutoPropulsionContent.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/AutoPropulsionTeamPanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;
using game::AutoPropulsionPanel;
using std::chrono::duration_cast;
using std::chrono::seconds;

// An ASSERT inside StartAndFollow only returns from that helper, so the tests wrap the call in
// ASSERT_NO_FATAL_FAILURE; otherwise a failed start would run on with target still at 0-0.
class AutoPropulsionClientFlowTest : public testsupport::ProgressionWorld {
protected:
    // Parses the backend's state anew on each call, so the result is a snapshot that has to be
    // fetched again after an action. A missing key makes at() throw.
    json::object StoredRun() { return json::parse(StoredState()).as_object().at("propulsionData").as_object(); }
    // Cuts to whole seconds, the unit in which the stored run is compared.
    static std::int64_t Seconds(game::DateTimeOffset t) { return duration_cast<seconds>(t.time_since_epoch()).count(); }
    // Serves a travelled player of five level-10 members, auto-fills the advance's team, starts the run
    // and checks the stored run against the client's; then lets 150 s pass, which moves a level or more.
    void StartAndFollow() {
        game::GameData& data = *game::GameData::current;
        // The backend keeps the run on the system clock; the client's clock starts there too.
        SetWallClock(duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        ServeState(R"({"flags":{"skipNoviceGuide":true},"travelCount":1,"currentChapter":1,"currentLevel":1,
            "topChapter":3,"topLevel":10,"snowFoxBadge":500,
            "characterDatas":[{"uuid":"s1","id":1001,"level":10,"rarity":4,"career":101},
                              {"uuid":"s2","id":1002,"level":10,"rarity":5,"career":104},
                              {"uuid":"s3","id":2001,"level":10,"rarity":3,"career":301},
                              {"uuid":"s4","id":2002,"level":10,"rarity":3,"career":601},
                              {"uuid":"s5","id":2003,"level":10,"rarity":3,"career":101}],
            "itemDataDict":{"4":[{"$type":"MaterialData","id":409023,"count":1}]}})");
        // The client's data is filled by hand with the same player as the served state; change
        // both together, or the two sides work from different players.
        data.travelCount = 1;
        data.topChapter = 3;
        data.topLevel = 10;
        for (const auto& [uuid, id, rarity, career] :
             {std::tuple{"s1", 1001, 4, 101}, std::tuple{"s2", 1002, 5, 104}, std::tuple{"s3", 2001, 3, 301},
              std::tuple{"s4", 2002, 3, 601}, std::tuple{"s5", 2003, 3, 101}}) {
            auto member = std::make_shared<game::CharacterData>();
            member->uuid = uuid;
            member->id = id;
            member->rarity = rarity;
            member->level = 10;
            member->career = static_cast<decltype(member->career)>(career);
            data.characterDatas.push_back(member);
        }
        ASSERT_TRUE(game::DataBridge::AddItem(AutoPropulsionPanel::PRIMARY_BOOST_FUEL_ID, 1, false));
        game::UnlockManager::SetUnlockConfigs({});
        // The search for the target reads the monster tables, so they have to be loaded before the
        // team panel or this test asks for it.
        Finish(game::MonsterFactory::PreloadAsync());
        game::RegisterBattleEntranceContent();
        game::RegisterBattleTeamContent();
        Open<game::BattleEntrancePanel>();
        game::BattleEntrancePanel::ShowPropulsionTeam();
        auto* team = game::UIManager::FindPanel<game::BattleEntrancePanel>()
                         ->GetGameObject()
                         ->GetComponentInChildren<game::AutoPropulsionTeamPanel>();
        ASSERT_NE(team, nullptr);
        team->AutoConfig();
        EXPECT_EQ(game::DataBridge::GetBattleTeamMemberCount(game::BattleFieldType::自动推进), 5);
        // Taken before the start, so that the stored run and the final position are compared with
        // a value worked out independently of them. An index of 0 is level 1-1, where the run
        // would have nothing to cover.
        const auto [targetChapter, targetLevel] = AutoPropulsionPanel::GetTargetChapterLevelInfo();
        ASSERT_GT(AutoPropulsionPanel::LevelIndex(targetChapter, targetLevel), 0) << "the team gets past 1-1";
        team->OnConfirmButtonClick();
        // The start goes through the backend, so the run shows on the client only after some
        // frames.
        ASSERT_TRUE(Until([] { return AutoPropulsionPanel::isAutoPropeling(); }));

        json::object run = StoredRun();
        EXPECT_EQ(run.at("targetChapter").as_int64(), targetChapter);
        EXPECT_EQ(run.at("targetLevel").as_int64(), targetLevel);
        EXPECT_EQ(run.at("startSeconds").as_int64(), Seconds(data.propulsionData.startTime));
        EXPECT_EQ(run.at("endSeconds").as_int64(), Seconds(data.propulsionData.endTime));

        int levelChanges = 0;
        auto listener = AutoPropulsionPanel::OnLevelChanged.AddListener([&levelChanges] { ++levelChanges; });
        // Positions are compared as one running index because the level number falls at a
        // chapter's end: 1-20 is index 19 and 2-1 is index 20.
        const int before = AutoPropulsionPanel::LevelIndex(data.currentChapter, data.currentLevel);
        // 2.5 minutes at that speed make 1.25 levels, so at least one level boundary is crossed.
        RunFor(150, 0.25F);  // 0.5 levels a minute
        EXPECT_GT(AutoPropulsionPanel::LevelIndex(data.currentChapter, data.currentLevel), before);
        EXPECT_GT(levelChanges, 0);
        // Set last, so it holds a real level only when the start has passed its assertions.
        target = {targetChapter, targetLevel};
    }
    std::pair<int, int> target;
};

TEST_F(AutoPropulsionClientFlowTest, AFuelAnHourOnEndsTheRunAtItsTargetAsTheBackendStoresIt) {
    ASSERT_NO_FATAL_FAILURE(StartAndFollow());
    const game::GameData& data = *game::GameData::current;
    // The run ends here only if it is short enough: 150 s and the hour together cover 62.5
    // minutes, or 31.25 levels at 0.5 a minute. A stronger team in StartAndFollow could set a
    // target beyond that, and the checks below would fail.
    AutoPropulsionPanel::BoostPropulsion(AutoPropulsionPanel::PRIMARY_BOOST_FUEL_ID);
    // The fuel in the client's list is the sign that the boost went through; the stored run is
    // read only after it.
    ASSERT_TRUE(Until([&data] { return !data.propulsionData.usedBoostFuel.empty(); }));
    const json::object run = StoredRun();
    ASSERT_EQ(run.at("usedBoostFuel").as_array().size(), 1u);
    EXPECT_EQ(run.at("usedBoostFuel").at(0).as_int64(), AutoPropulsionPanel::PRIMARY_BOOST_FUEL_ID);
    EXPECT_FALSE(AutoPropulsionPanel::isAutoPropeling()) << "an hour on is past the end of this run";
    // The position lies at the top of the stored state, outside propulsionData, so StoredRun does
    // not reach it.
    const json::object stored = json::parse(StoredState()).as_object();
    EXPECT_EQ(stored.at("currentChapter").as_int64(), data.currentChapter);
    EXPECT_EQ(stored.at("currentLevel").as_int64(), data.currentLevel);
    EXPECT_EQ(std::pair(data.currentChapter, data.currentLevel), target);
}

TEST_F(AutoPropulsionClientFlowTest, AStopEndsTheRunWhereTheBackendHasIt) {
    ASSERT_NO_FATAL_FAILURE(StartAndFollow());
    const game::GameData& data = *game::GameData::current;
    // No fixed level is expected after a stop, since the run is cut off on its way; what counts is
    // that client and backend name the same one.
    AutoPropulsionPanel::StopPropulsion();
    ASSERT_TRUE(Until([] { return !AutoPropulsionPanel::isAutoPropeling(); }));
    const json::object stored = json::parse(StoredState()).as_object();
    EXPECT_EQ(stored.at("currentChapter").as_int64(), data.currentChapter);
    EXPECT_EQ(stored.at("currentLevel").as_int64(), data.currentLevel);
    // A stopped run has target chapter 0 on both sides.
    EXPECT_EQ(stored.at("propulsionData").at("targetChapter").as_int64(), 0);
    EXPECT_EQ(data.propulsionData.targetChapter, 0);
}

}  // namespace
