// The battles of a special-event run on field 2, whole and by seed in the battle sandbox: members
// start with the hit points the run kept and the run's amplifications, and leaving a battle writes
// back the members who fought (halves to even) while the others keep their entries.
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/json/Json.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/TcbUtil.hpp"
#include "tests/support/Await.hpp"

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/events/special/AmplificationType.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace {

using game::BattleUnit;
using game::BattleFieldType;

// Runs whole battles of the special event and checks what they leave in the live run data. Fight
// writes nothing to the run itself: a test fills the run through Run(), calls Fight to spawn both
// sides and play them out, may then set hit points by hand, and calls Leave, after which the run
// holds the results. Fight stores the battle in executer and Leave quits that one, so Leave needs
// a Fight before it that got an executer. Members are tied to the run by uuid, enemies by slot
// under the index of the battle point.
class SpecialEventWriteBackTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        auto write = [this](const char* table, const char* json) { battletest::WriteConfigTable(DataPath(), table, json); };
        write("LevelGrowth", R"([{"level": 1, "growth": 1.0}])");
        // With growth 1.0 in both tables a scout keeps the career row's 1000 hit points, which
        // makes the tests' percentages easy to follow: 25 % is 250 and 0.5 % is 5.
        write("RarityGrowth", R"([{"rarity": 1, "growth": 1.0}])");
        write("CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
            "baseAttribute": {"hp": 1000, "physicalDamage": 120, "physicalDef": 20, "speed": 80}}])");
        write("CharacterConfig", R"([{"id": 3001, "name": "Scout", "rarity": 1, "career": 101, "images": [1]}])");
        write("CommanderSkillConfig", "[]");
        // The value is a percentage: with this amplification in the run a scout's maximum goes
        // from 1000 to 1100.
        write("SpecialEventAmplificationConfig", R"([{"amplificationType": 0, "attribute": {"hp": 10}}])");
        RegisterMemberFigure();
        // The tables above are written before the preload starts, and the test goes on only when
        // it is done, since Scout looks up row 3001 without waiting.
        auto preload = game::CharacterFactory::PreloadAsync();
        ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }, 2));
        engine::GameObject* pointObject = engine::GameObject::Create("BattlePoint", nullptr);
        point = pointObject->AddComponent<game::BattlePoint>();
        // This index is the key under which the tests find the enemies' entry, as in
        // monsterHpDict.at(1).
        point->index = 1;
        game::DrivingGameManager::battlePointComponent = point;
    }
    void TearDown() override {
        // The pointer is static and would outlive the sandbox's objects, so it is cleared before
        // they are torn down.
        game::DrivingGameManager::battlePointComponent = nullptr;
        BattleSandbox::TearDown();
    }

    // Builds new character data on every call, so two battles with the same uuid share no object
    // and a member's earlier hit points can reach the next battle only through the run. Row 3001
    // must be loaded by then.
    static std::shared_ptr<game::CharacterData> Scout(const std::string& uuid) {
        auto member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(3001));
        member->uuid = uuid;
        auto rifle = std::make_shared<game::WeaponData>();
        rifle->weaponType = game::WeaponType::步枪;
        rifle->skeletonPoint = BattleUnit::SHOOT_POINT_NAME;
        member->equipments[0] = rifle;
        return member;
    }
    // Overload of the fixture's SetUp() that puts one unit on the field. The asynchronous
    // initialisation has to finish first, because the behaviour runner and the field are then
    // given a unit with its character and hit points in place.
    BattleUnit* SetUp(game::BattleExecuter* field, game::UnitForce force, int slot, const std::string& uuid) {
        BattleUnit* unit = SpawnUnit(field, force, slot);
        auto setUp = unit->InitCharacterAsync(field, Scout(uuid), slot, force);
        EXPECT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 2));
        EXPECT_TRUE(setUp.IsCompletedSuccessfully());
        unit->behaviourRunner()->Init(unit);
        field->AddUnit(unit);
        return unit;
    }

    // The unit pointers are not owned and belong to the battle just fought. The tests follow them
    // only before Leave and afterwards use the copied values, such as turns.
    struct Result {
        std::vector<std::string> turns;
        std::vector<BattleUnit*> blue, red;
        std::vector<std::uint64_t> startHp;  // blue then red, as set up
        bool blueBeaten = false;
    };
    // One battle of field 2: `members` (uuids) against `enemies` scouts, round by round until a side falls.
    Result Fight(const std::vector<std::string>& members, int enemies, std::uint64_t seed) {
        Result result;
        // Clears away the field's battle from an earlier Fight and lets a second pass, so that the
        // one made below starts anew.
        game::BattleExecuter::ReleaseBattleExecuter(game::BattleExecuter::FindBattleExecuter(BattleFieldType::雪狐行动));
        RunFor(1, 0.05f);
        // Two random sources are pinned before the battle exists: the battle's own with the
        // caller's seed and the default one with a fixed 7. Leaving out either could make two runs
        // with one seed differ.
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(7);
        executer = Executer(BattleFieldType::雪狐行动);
        EXPECT_NE(executer, nullptr);
        if (!executer) return result;
        for (std::size_t i = 0; i < members.size(); ++i)
            result.blue.push_back(SetUp(executer, game::UnitForce::Blue, static_cast<int>(i), members[i]));
        // The loop index is the enemy's slot, and the write-back uses the same numbers: three
        // enemies give the keys 0, 1 and 2.
        for (int i = 0; i < enemies; ++i) result.red.push_back(SetUp(executer, game::UnitForce::Red, i, "enemy" + std::to_string(i)));
        // Read before the first round, while the values are still those carried in from the run.
        // Two members against three enemies give five entries, the members first.
        for (BattleUnit* b : result.blue) result.startHp.push_back(b->hp);
        for (BattleUnit* r : result.red) result.startHp.push_back(r->hp);
        // Taken once before the rounds, so a unit keeps its column in every recorded line even
        // after it has fallen.
        const std::vector<BattleUnit*> order = ActingOrder(executer);
        EXPECT_TRUE(RunRounds(executer, 60, 30, nullptr, [&](std::size_t actor, BattleUnit*) {
            // A line is the actor's index followed by the current hit points of the units in
            // acting order, which makes two battles comparable as plain text.
            std::string line = std::to_string(actor) + ":";
            for (BattleUnit* any : order) line += " " + std::to_string(any->hp);
            result.turns.push_back(line);
        }));
        EXPECT_TRUE(OneSideBeaten(executer));
        // Starts true and is cleared by the first member still standing, so an empty member list
        // also counts as beaten.
        result.blueBeaten = true;
        for (BattleUnit* b : result.blue) result.blueBeaten = result.blueBeaten && b->isDead();
        return result;
    }
    // Waits until quitting is done, because the tests read the written-back entries right after
    // this call.
    void Leave() {
        auto quit = executer->QuitAsync();
        EXPECT_TRUE(RunUntil([&] { return quit.IsDone(); }, 10, 0.05f));
    }
    // Returns a reference into the current game data, so what a test assigns here is what the next
    // battle reads.
    game::SpecialEventData& Run() { return game::GameData::current->specialEventData; }

    game::BattlePoint* point = nullptr;
    game::BattleExecuter* executer = nullptr;
};

TEST_F(SpecialEventWriteBackTest, ALostBattleLeavesItsMembersAtZeroAndOneWhoSatTheNextOutStaysThere) {
    // Two members weakened by the run so far lose to three fresh enemies.
    Run().memberHpDict = {{"a", 25}, {"b", 25}, {"sat-out", 40}};
    const Result lost = Fight({"a", "b"}, 3, 11);
    ASSERT_TRUE(lost.blueBeaten);
    EXPECT_EQ(lost.blue[0]->maxHp, 1000u);
    EXPECT_EQ(lost.startHp, (std::vector<std::uint64_t>{250, 250, 1000, 1000, 1000})) << "25 % carried into the battle";
    // Halves go to the even neighbour: 0.5 % is 0, 1.5 % is 2 and 2.5 % is 2.
    lost.red[0]->hp = 5;
    lost.red[1]->hp = 15;
    lost.red[2]->hp = 25;
    Leave();
    // A fallen member keeps an entry of 0 rather than losing it, which is how the run can tell it
    // from a member without an entry.
    EXPECT_EQ(Run().memberHpDict.at("a"), 0);
    EXPECT_EQ(Run().memberHpDict.at("b"), 0);
    EXPECT_EQ(Run().memberHpDict.at("sat-out"), 40) << "a member who did not fight keeps its entry";
    ASSERT_TRUE(Run().monsterHpDict.contains(1));
    EXPECT_EQ(Run().monsterHpDict.at(1), (std::map<int, int>{{0, 0}, {1, 2}, {2, 2}}));
    // A copy, because the next battle refills this entry and a reference would change with it.
    const std::map<int, int> monstersAfterFirst = Run().monsterHpDict.at(1);
    RunFor(5, 0.05f);

    // The next battle: a fresh member with an amplification fights; "a" and "b" sit it out.
    Run().amplifications = {game::AmplificationType::生命加成};
    const Result next = Fight({"c"}, 1, 12);
    EXPECT_EQ(next.blue[0]->maxHp, 1100u) << "the run's amplification";
    next.blue[0]->hp = 16;  // 1.45 % of 1100
    Leave();
    // Neither was in the second battle, so their zeros come from the first one and must survive
    // its write-back.
    EXPECT_EQ(Run().memberHpDict.at("a"), 0);
    EXPECT_EQ(Run().memberHpDict.at("b"), 0);
    EXPECT_EQ(Run().memberHpDict.at("c"), 1);
    // The second battle had one enemy, in slot 0. Had the entry been merged instead of refilled,
    // slots 1 and 2 of the first battle would still be there.
    EXPECT_EQ(Run().monsterHpDict.at(1).size(), 1u) << "the point's entry is refilled by the last battle";
    EXPECT_NE(Run().monsterHpDict.at(1), monstersAfterFirst);
}

TEST_F(SpecialEventWriteBackTest, TheSameSeedReplaysTheSameBattle) {
    Run().memberHpDict = {{"a", 60}};
    const Result first = Fight({"a"}, 1, 21);
    Leave();
    const int kept = Run().memberHpDict.at("a");
    RunFor(5, 0.05f);
    // Leaving the first battle overwrote the entry, so it is set back to 60. Otherwise the second
    // battle would start from other hit points and the turns could differ in spite of the seed.
    Run().memberHpDict = {{"a", 60}};
    const Result second = Fight({"a"}, 1, 21);
    Leave();
    EXPECT_EQ(first.turns, second.turns);
    EXPECT_EQ(Run().memberHpDict.at("a"), kept);
    // Guards the comparison above, which two empty turn lists would also pass.
    EXPECT_GT(first.turns.size(), 1u);
}

// The same run with the client signed in to the local entry service: what each step uploads is what
// the backend then stores.
class SpecialEventRunUploadTest : public SpecialEventWriteBackTest {
protected:
    // Signs in twice, first to the account environment and then to the game environment. The
    // settings with the local server's endpoint are made current before the account app is first
    // asked for.
    void SetUp() override {
        SpecialEventWriteBackTest::SetUp();
        game::TcbUtil::Reset();
        engine::cloud::Settings settings;
        server.AddEnvironment(settings.accountEnvId);
        server.AddEnvironment("game");
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        ASSERT_TRUE(testsupport::Await(game::TcbUtil::accountApp()->SignInWithTicketAsync(
                                           server.IssueTicket(settings.accountEnvId, "u1")))
                        .Ok());
        auto gameApp = engine::cloud::CloudApp::Create("game", game::TcbUtil::TIME_OUT);
        ASSERT_TRUE(testsupport::Await(gameApp->SignInWithTicketAsync(server.IssueTicket("game", "u1"))).Ok());
        game::TcbUtil::SetGameApp(gameApp);
        entry.emplace(server, "assets/Backend");
        // The stored record begins with nothing but the event id, so it cannot match the client's
        // fuller record until an upload has arrived.
        entry->SetGameData("u1", R"({"specialEventData": {"currentEventId": 1}})");
        Run().currentEventId = 1;
    }
    void TearDown() override {
        // The entry service was built on the server and goes first. Default settings then replace
        // those that point at this test's endpoint.
        entry.reset();
        game::TcbUtil::Reset();
        engine::cloud::Settings::SetCurrent({});
        SpecialEventWriteBackTest::TearDown();
    }
    boost::json::value Stored() {
        return boost::json::parse(entry->StoredGameData("u1")).at("specialEventData");
    }
    // Goes through the game's own serialisation and is parsed again, so the comparison is by value
    // and key order or spacing does not matter.
    boost::json::value Client() {
        return boost::json::parse(engine::json::ToJson(Run(), game::JsonDefaults::Settings()));
    }
    // Polls for a limited time, since an upload may reach the backend some steps after the call
    // that caused it.
    bool StoredIsClients() {
        return testsupport::StepUntil([this] { return Stored() == Client(); }, 5, 0.05f);
    }

    // Declared before entry, so it is built earlier and destroyed later than the service that uses
    // it. The decoder takes its salt from default settings, which SetUp leaves unchanged in the
    // settings it makes current.
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    std::optional<backend::EntryService> entry;
};

TEST_F(SpecialEventRunUploadTest, EachBattleLeftUploadsTheRunAndAResetUploadsItsEmptyRun) {
    Run().memberHpDict = {{"a", 25}, {"b", 25}};
    // A received reward is planted here so that the reset at the end has something it must keep.
    Run().receivedRewardsDict[1] = {1};
    const Result lost = Fight({"a", "b"}, 3, 11);
    ASSERT_TRUE(lost.blueBeaten);
    Leave();
    ASSERT_TRUE(StoredIsClients()) << boost::json::serialize(Stored()) << "\n" << boost::json::serialize(Client());
    EXPECT_EQ(Stored().at("memberHpDict"), boost::json::parse(R"({"a": 0, "b": 0})"));
    RunFor(5, 0.05f);

    Run().amplifications = {game::AmplificationType::生命加成};
    const Result next = Fight({"c"}, 1, 12);
    EXPECT_EQ(next.blue[0]->maxHp, 1100u);
    Leave();
    ASSERT_TRUE(StoredIsClients());
    // Two zeros from the lost battle plus the new member "c": an upload carries the whole run, not
    // just the last battle's members.
    EXPECT_EQ(Stored().at("memberHpDict").as_object().size(), 3u);
    EXPECT_EQ(Stored().at("amplifications"), boost::json::parse("[0]"));

    Run().Reset();
    // The reset is sent by this explicit call; no battle is left after it that could upload the
    // run.
    game::DrivingGameManager::UploadSpecialEventData(false);
    ASSERT_TRUE(StoredIsClients());
    EXPECT_EQ(Stored().at("currentEventId"), boost::json::value(-1));
    EXPECT_EQ(Stored().at("memberHpDict"), boost::json::object());
    EXPECT_EQ(Stored().at("receivedRewardsDict"), boost::json::parse(R"({"1": [1]})")) << "rewards stay";
}

}  // namespace
