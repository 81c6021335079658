// Whole battle-line battles in the battle sandbox: the selected monster in every slot of every wave
// with its bonus, and the end's wave stored under the selected index, the same battle for one seed.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/support/Await.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;
using game::RegimentBattlelinePanel;

// Plays whole battle-line battles in the sandbox, with a local backend receiving the result. SetUp
// signs in to two environments, writes twenty waves of growing strength and offers three monsters,
// and Fight then runs one battle and returns what it saw as an Outcome. The finish is handled on
// the backend's thread while the frames run on the test's, so the recorded calls are shared under
// a mutex. Fixing both random seeds makes two fights comparable.
constexpr const char* LINE_ENV = "line-game";

// Adds a signed-in backend and a loaded regiment to the round-loop sandbox. Fight may be called
// several times in one test: it resets the regiment data itself, while the recorded calls and the
// fight count keep growing.
class RegimentBattlelineBattleTest : public battletest::RoundLoopFixture {
protected:
    void SetUp() override {
        RoundLoopFixture::SetUp();
        // The backend answers the battle's end with one row of badges.
        game::TcbUtil::Reset();
        engine::cloud::Settings settings;
        server.AddEnvironment(settings.accountEnvId);
        server.AddEnvironment(LINE_ENV);
        // The endpoint goes into the settings before they become current, and both come before the
        // sign-ins, so the client reaches the local server.
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        // Runs on the backend's thread, hence the lock around the shared list.
        server.Register("data", "regiment", [this](const backend::CallContext& c) {
            std::lock_guard lock(mutex);
            calls.push_back(c.params);
            return std::string(R"({"code":1,"msg":"","data":{"rewards":[{"rewardType":1,"itemId":0,"count":5}],"itemDatas":[]}})");
        });
        ASSERT_TRUE(testsupport::Await(game::TcbUtil::accountApp()->SignInWithTicketAsync(server.IssueTicket(settings.accountEnvId, "u1"))).Ok());
        auto app = engine::cloud::CloudApp::Create(LINE_ENV, game::TcbUtil::TIME_OUT);
        ASSERT_TRUE(testsupport::Await(app->SignInWithTicketAsync(server.IssueTicket(LINE_ENV, "u1"))).Ok());
        game::TcbUtil::SetGameApp(app);

        // Strong waves: a lone member falls on the first, which stores wave 0.
        std::string rows = "[";
        // The rate is one more than the wave number: wave 1 has 2, wave 2 has 3 and wave 20 has
        // 21.
        for (int wave = 1; wave <= 20; ++wave)
            rows += (wave > 1 ? "," : "") + std::string(R"({"wave":)") + std::to_string(wave) + R"(,"level":1,"rarity":1,"attrRate":)" +
                    std::to_string(1 + wave) + "}";
        Write("RegimentBattlelineMonsterConfig", rows + "]");
        LoadWaves(0);
        auto info = std::make_shared<game::RegimentInfo>();
        // Only index 1 holds the sandbox's monster. Its neighbours have another id and other
        // bonuses, so a battle that used the wrong index would show in the monster check.
        info->battlelineMonsterInfos = {{MONSTER_OTHER, {game::AttributeType::物理伤害减免, 0}, {}},
                                        {battletest::RoundLoopContent::MONSTER_ID, {game::AttributeType::速度, 50}, {}},
                                        {MONSTER_OTHER, {game::AttributeType::闪避率, 3}, {}}};
        game::RegimentPanel::regimentInfo = info;
        Team(BattleFieldType::战线推进, 1);
    }
    void TearDown() override {
        game::TcbUtil::Reset();
        RoundLoopFixture::TearDown();
    }
    // Everything two fights with one seed must agree on, plus the stored result. Each text in hps
    // reads like "1: hp/speed hp/speed", so a difference in any monster shows up.
    struct Outcome {
        int wave = 0;
        std::vector<std::string> hps;  // each wave's monsters at their start
        std::map<int, int> records;
        int count = 0;
    };
    // One battle on the selected monster, from a fresh count, to its end and the backend's answer.
    Outcome Fight() {
        Outcome out;
        // Starts from a challenge count of 0, so a count of 1 later can only come from this
        // battle.
        game::GameData::current->regimentData = {};
        // Two generators are seeded, the game's default and the executer's own, and the second
        // must be set before Start to apply to this battle.
        game::SeedDefaultRandom(SEED);
        BattleExecuter::SetNextSeed(SEED);
        BattleExecuter* executer = Start(BattleFieldType::战线推进);
        EXPECT_NE(executer, nullptr);
        if (!executer) return out;
        int seenWave = 0;
        const bool ended = Until(
            [&] {
                // Takes one snapshot per wave, on the first polled frame that has enemies. Waiting
                // for hasEnemy keeps an empty team from being recorded when the wave number
                // changes early.
                if (executer->hasEnemy && executer->currentWave.Value() != seenWave) {
                    seenWave = executer->currentWave.Value();
                    std::string line = std::to_string(seenWave) + ":";
                    for (game::BattleUnit* unit : executer->redTeam) {
                        EXPECT_EQ(unit->unitConfig()->id, battletest::RoundLoopContent::MONSTER_ID);
                        line += " " + std::to_string(unit->hp) + "/" + std::to_string(unit->attribute().speed);
                    }
                    EXPECT_EQ(executer->redTeam.size(), 6u) << seenWave;
                    out.hps.push_back(line);
                }
                return !executer->IsRunning();
            },
            3000);
        EXPECT_TRUE(ended);
        out.wave = executer->currentWave.Value();
        // The list of calls is never emptied, so the second fight has to wait for a second call
        // rather than find the first one's.
        ++fights;
        // The finish goes to the backend's thread: frames run until its answer is applied, bounded
        // by the wall clock rather than by game time, which a loaded machine outruns.
        const auto answered = [&] {
            std::lock_guard lock(mutex);
            // The call's arrival isn't enough: the count turns 1 only when the answer has been
            // applied to the player's data.
            return calls.size() >= static_cast<std::size_t>(fights) &&
                   game::GameData::current->regimentData.battlelineChallengeCount == 1;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!answered() && std::chrono::steady_clock::now() < deadline) RunFor(0.05, 0.05f);
        EXPECT_TRUE(answered());
        out.records = game::GameData::current->regimentData.battlelineWaveRecords;
        out.count = game::GameData::current->regimentData.battlelineChallengeCount;
        // The results are copied out before this, and the extra second of frames lets the sandbox
        // settle before another battle starts.
        BattleExecuter::ReleaseBattleExecuter(executer);
        RunFor(1, 0.05f);
        return out;
    }
    static constexpr int MONSTER_OTHER = 2999;
    // Uses the default salt, which SetUp's settings keep as well, so the server can read what the
    // client sends.
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    // Guards calls, which the backend's handler fills and the test reads.
    std::mutex mutex;
    std::vector<std::string> calls;
    int fights = 0;
};

TEST_F(RegimentBattlelineBattleTest, TheSelectedMonsterFillsEveryWaveAndItsEndIsStoredUnderItsIndex) {
    RegimentBattlelinePanel::currentMonsterIndex = 1;
    ASSERT_EQ(RegimentBattlelinePanel::currentMonsterId(), battletest::RoundLoopContent::MONSTER_ID);
    ASSERT_EQ(RegimentBattlelinePanel::spawnConfigs().size(), 20u);
    const Outcome first = Fight();
    ASSERT_FALSE(first.hps.empty());
    // The arithmetic below holds for a defeat only, so a battle that reaches the last wave must
    // stop the test here.
    ASSERT_LT(first.wave, 20) << "the lone member should fall";
    // A defeat stores the wave before the one lost, under the selected index only.
    EXPECT_EQ(first.records, (std::map<int, int>{{1, first.wave - 1}}));
    EXPECT_EQ(first.count, 1);
    {
        // The block ends the lock before the second Fight. Holding it longer would deadlock, as
        // the handler and the waiting loop take the same mutex.
        std::lock_guard lock(mutex);
        ASSERT_FALSE(calls.empty());
        EXPECT_NE(calls.back().find(R"("action":"finishChallenge","wave":)" + std::to_string(first.wave - 1) + R"(,"monsterIndex":1)"),
                  std::string::npos)
            << calls.back();
    }
    // The waves used the table's rows with the monster in all six positions.
    const auto& waves = RegimentBattlelinePanel::spawnConfigs();
    EXPECT_EQ(waves[0].position1, battletest::RoundLoopContent::MONSTER_ID);
    EXPECT_EQ(waves[0].position6, battletest::RoundLoopContent::MONSTER_ID);
    // Index 1 is wave 2, whose row was written with 1 + 2 = 3.
    EXPECT_FLOAT_EQ(waves[1].attrRate, 3);

    const Outcome second = Fight();
    EXPECT_EQ(second.wave, first.wave);
    EXPECT_EQ(second.hps, first.hps);
}

TEST_F(RegimentBattlelineBattleTest, TheSpeedBonusGrowsTheMonstersSpeedByItsPercentage) {
    RegimentBattlelinePanel::currentMonsterIndex = 1;
    BattleExecuter* executer = Start(BattleFieldType::战线推进);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InWave(executer));
    ASSERT_FALSE(executer->redTeam.empty());
    // Read into a plain number now, because the executer and its units are released before the
    // comparison.
    const int speed = static_cast<int>(executer->redTeam.front()->attribute().speed);
    // The same wave without the bonus.
    BattleExecuter::ReleaseBattleExecuter(executer);
    RunFor(1, 0.05f);
    // Only the bonus value changes; monster, wave and team stay the same, so the difference in
    // speed is the bonus alone.
    game::RegimentPanel::regimentInfo->battlelineMonsterInfos[1].buff.value = 0;
    game::GameData::current->regimentData = {};
    BattleExecuter* plain = Start(BattleFieldType::战线推进);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(InWave(plain));
    const int base = static_cast<int>(plain->redTeam.front()->attribute().speed);
    // Integer arithmetic drops the fraction: a base of 101 gains 101 * 50 / 100 = 50 and reaches
    // 151.
    EXPECT_EQ(speed, base + base * 50 / 100);
}

}  // namespace
