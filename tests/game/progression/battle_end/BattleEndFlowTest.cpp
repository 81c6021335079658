// Whole battles of the main field to their end screens: a loss with no revive left retries by
// itself; a win on a new top level adds the first-pass rewards, and quitting claims them from the
// local backend, which credits its stored state once.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include "engine/media/Audio.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/progression/battle_end/LosePanel.hpp"
#include "game/progression/battle_end/WinPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"
#include "tests/support/UiBuilder.hpp"

namespace {

namespace json = boost::json;
using game::BattleExecuter;
using game::BattleFieldType;
using game::BattleRewardType;

// Two fixtures play real BattleExecuter battles and poll with Until, because the moment a battle
// ends is not fixed beforehand. The loss test follows one executer through defeat, the untouched
// countdown and the restarted fight. The win test gives client and backend the same progress, then
// compares the gold in the executer's totalRewards, in DataBridge and in the backend's stored
// state before and after quitting. The struct here is the request for a second claim, sent
// directly through TcbUtil instead of through the screen.
struct BattleEndFlowClaim {
    std::string command = "receiveBattleRewards";
};
// Boost.Describe exposes the members by name, so generic code can turn the struct into a request.
// A field added to the struct has to be listed here too, or that code will not see it.
BOOST_DESCRIBE_STRUCT(BattleEndFlowClaim, (), (command))

class BattleEndLossFlowTest : public battletest::RoundLoopFixture {};

TEST_F(BattleEndLossFlowTest, AMainBattleLostWithNoReviveLeftRetriesByItself) {
    LoadWaves(3, 50);
    Team(BattleFieldType::主战场, 2);
    game::GameData::current->currentChapter = 1;
    game::GameData::current->currentLevel = 1;
    BattleExecuter* executer = Start(BattleFieldType::主战场);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InWave(executer));
    // Without a revive the defeat screen goes straight to the loot window and its retry countdown,
    // instead of making the revive offer first.
    executer->canRevive = false;
    // A dodge of 0 takes evasion out of the fight, which helps the defeat arrive within the wait
    // below.
    for (game::BattleUnit* unit : executer->blueTeam) unit->attribute().dodge = 0;
    game::LosePanel* lose = executer->battleUI()->losePanel.Get();
    ASSERT_TRUE(Until([&] { return lose->isShow(); }, 300));
    EXPECT_TRUE(lose->m_RewardWindow->GetGameObject()->ActiveSelf());
    // The ticks are one second apart, so the tenth falls at 10.5 s and 11.6 s leaves a margin of
    // about one second.
    RunFor(11.6, 0.05f);  // ten ticks from 1.5 s on, nobody touching anything
    EXPECT_TRUE(lose->isRetry);
    // The hidden screen alone does not prove a restart. Waiting for enemies as well makes the
    // checks below read the new fight and not the end of the lost one.
    ASSERT_TRUE(Until([&] { return !lose->isShow() && executer->hasEnemy; }, 20));
    for (game::BattleUnit* unit : executer->blueTeam) EXPECT_FALSE(unit->isDead());
    EXPECT_EQ(executer->currentWave.Value(), 1);
    EXPECT_TRUE(executer->IsRunning());
}

class BattleEndWinFlowTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        // The content and tables are put in place before Preload, so that loading finds them; a
        // failed preload ends the set-up.
        battletest::RoundLoopContent::Register(DataPath());
        battletest::RoundLoopContent::WriteSpawnTable(DataPath(), 1);
        WriteTable("InitWaveConfig", R"([{"chapter": 1, "level": 7, "initWave": 1}])");
        ASSERT_TRUE(battletest::RoundLoopContent::Preload());
        game::RegisterBattleExecuterContent();
        for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
        Finish(game::BattleUnitShell::EnsurePoolsAsync());
        // Both the shared random source and the next battle's own seed are fixed before an
        // executer is created, so the fight can be repeated.
        game::SeedDefaultRandom(SEED);
        BattleExecuter::SetNextSeed(SEED);
        canvas = testsupport::MakeCanvas("BattleCanvas");
    }
    // The stored state keeps gold as decimal text, such as "1000", so it is converted before any
    // arithmetic. A missing key or text that is not a number throws.
    static std::int64_t Gold(const json::object& state) {
        return std::stoll(std::string(state.at("gold").as_string()));
    }
    // Adds up all gold lines, so the sum does not depend on whether they were merged. Other kinds
    // are skipped, and an empty list gives 0.
    static std::uint64_t GoldOf(const std::vector<game::BattleReward>& rewards) {
        std::uint64_t gold = 0;
        for (const game::BattleReward& r : rewards)
            if (r.rewardType == BattleRewardType::金币) gold += r.count;
        return gold;
    }
    static constexpr std::uint64_t SEED = 20260101;
    engine::GameObject* canvas = nullptr;
};

TEST_F(BattleEndWinFlowTest, ANewTopLevelsFirstPassIsMergedAndClaimedOnceOnQuit) {
    std::string members;
    // Three members share the id 3001 but have their own uuid, member-0 to member-2. The comma
    // goes before each entry except the first, which keeps the array valid.
    for (int i = 0; i < 3; ++i)
        members += std::string(i ? "," : "") + R"({"uuid":"member-)" + std::to_string(i) + R"(","id":3001})";
    ServeState(R"({"currentChapter":1,"currentLevel":7,"topChapter":1,"topLevel":6,"gold":"1000","characterDatas":[)" +
               members + "]}");
    game::GameData& data = *game::GameData::current;
    // The client gets the same progress as the served state. Playing 1-7 with 1-6 as the top is
    // what makes this win a first pass.
    data.currentChapter = 1;
    data.currentLevel = 7;
    data.topChapter = 1;
    data.topLevel = 6;
    battletest::RoundLoopContent::Team(BattleFieldType::主战场, 3);
    // 90-1 is far beyond 1-7, so continuous battles stay locked and the victory screen does not
    // move on by itself before the test quits.
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::连续战斗, 90, 1}});
    const std::int64_t storedBefore = Gold(json::parse(StoredState()).as_object());

    BattleExecuter* executer = Finish(
        BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), nullptr));
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(executer->Run());
    game::WinPanel* win = executer->battleUI()->winPanel.Get();
    ASSERT_TRUE(Until([&] { return win->isShow() && !executer->IsRunning(); }, 120));
    // The first-pass rewards are merged by a task of their own, so it has to finish before the
    // totals and cells are read.
    Finish(win->firstPassTask());
    EXPECT_EQ(data.topLevel, 7);
    EXPECT_TRUE(win->rewardArea().m_FirstPassRewardObject->ActiveSelf());
    // 1-7 by firstPassRewards.json: 500 + 200 x 1 + 20 x 7 gold on top of the waves' gold.
    const auto& firstPass = win->rewardArea().m_FirstPassRewardItems;
    ASSERT_FALSE(firstPass.empty());
    EXPECT_EQ(firstPass[0]->reward().rewardType, BattleRewardType::金币);
    EXPECT_EQ(firstPass[0]->reward().count, 840u);
    // The sum is taken now because quitting empties totalRewards. It must exceed 840, or the
    // battle's own gold would have been lost in the merge.
    const std::uint64_t total = GoldOf(executer->totalRewards);
    EXPECT_GT(total, 840u);  // and the last wave's gold

    const game::BigInteger localBefore = game::DataBridge::gold.Value();
    win->m_BackButton->onClick.Invoke();
    // Quitting goes on after the click returns. The test waits for the emptied rewards, the end of
    // the quit and then the last open request, so that the stored state has settled before it is
    // parsed.
    ASSERT_TRUE(Until([&] { return executer->totalRewards.empty() && !executer->isQuitting(); }));
    ASSERT_TRUE(Until([] { return engine::net::HttpClient::InFlight() == 0; }));
    const json::object stored = json::parse(StoredState()).as_object();
    EXPECT_EQ(Gold(stored), storedBefore + static_cast<std::int64_t>(total));
    EXPECT_EQ(game::DataBridge::gold.Value(), localBefore + game::BigInteger(total));
    EXPECT_TRUE(stored.at("battleRewards").is_null());
    // A second claim finds nothing left.
    auto again = game::TcbUtil::CallFunctionAsync<game::BattleRewardResponse>("battle", BattleEndFlowClaim{}, false,
                                                                              false);
    EXPECT_TRUE(Finish(std::move(again)).data.rewards.empty());
    // Crediting the same rewards twice would give storedBefore plus two times total here.
    EXPECT_EQ(Gold(json::parse(StoredState()).as_object()), storedBefore + static_cast<std::int64_t>(total));
}

}  // namespace
