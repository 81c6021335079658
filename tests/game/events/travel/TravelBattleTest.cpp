// A battle of field 103 in the battle sandbox on the platform's battle stage: the drawn line-up against
// the saved team, with two received supports growing the player's side, fought turn by turn to its
// end and the same for one seed.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/game/battle/TurnByTurn.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace {

using game::BattleFieldType;

// Plays the travel event's battle from saved game data to its end and compares the outcomes of
// several runs. Fight stores the player's members, team, received supports and drawn enemies in
// the game data, then has the executer build both sides from there, plays the rounds and returns
// an Outcome of plain values. Those stay valid after the battle is released, which a test has to
// do itself between two calls of Fight on the same field.
class TravelBattleTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        Table("LevelGrowth", R"([{"level": 1, "growth": 1.0}, {"level": 200, "growth": 2.0}])");
        // The two sides differ in rarity, so equal growth in these rows keeps rarity out of the
        // hit-point comparison and leaves the supports as the one difference.
        Table("RarityGrowth", R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}, {"rarity": 15, "growth": 1.0}])");
        Table("CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
                                   "baseAttribute": {"hp": 1000, "speed": 80, "physicalDamage": 120, "physicalDef": 20}}])");
        Table("CharacterConfig", R"([
            {"id": 3001, "name": "Scout", "rarity": 5, "career": 101, "personality": 0, "images": [1]},
            {"id": 3002, "name": "Medic", "rarity": 5, "career": 101, "personality": 0, "images": [1]}])");
        // A zero addition, so personality does not disturb the exact factor of 3 the test expects.
        Table("PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 0}])");
        RegisterMemberFigure();
        auto members = game::CharacterFactory::PreloadAsync();
        ASSERT_TRUE(RunUntil([&] { return members.IsDone(); }, 5));
        ASSERT_TRUE(members.IsCompletedSuccessfully());
    }
    void TearDown() override {
        // The override is static state, so it is ended here rather than carried into the next
        // test.
        game::CharacterData::EndOverrideAttribute();
        BattleSandbox::TearDown();
    }
    void Table(const std::string& table, const std::string& json) { battletest::WriteConfigTable(DataPath(), table, json); }
    // A rifle, or a sword whose bearer walks up to its target and back.
    static std::shared_ptr<game::CharacterData> Armed(std::shared_ptr<game::CharacterData> member, const std::string& uuid,
                                                      bool melee = false) {
        member->uuid = uuid;
        auto weapon = std::make_shared<game::WeaponData>();
        // Weapon type and skeleton point are chosen by the same flag and have to stay a pair:
        // sword with attack point, rifle with shoot point.
        weapon->weaponType = melee ? game::WeaponType::机械剑 : game::WeaponType::步枪;
        weapon->skeletonPoint = melee ? game::BattleUnit::ATTACK_POINT_NAME : game::BattleUnit::SHOOT_POINT_NAME;
        member->equipments[0] = weapon;
        return member;
    }
    // Holds copies only and no unit pointers, so an outcome can be compared after its battle is
    // gone.
    struct Outcome {
        std::vector<std::string> turns;
        bool blueWon = false;
        std::uint64_t blueHp = 0, redHp = 0;
    };
    Outcome Fight(std::uint32_t seed, std::vector<std::string> supports = {"a", "b"}) {
        Outcome outcome;
        game::GameData& data = *game::GameData::current;
        // Each call adds "m-0" and "m-1" again; without clearing, a second call would leave two
        // members under one uuid.
        data.characterDatas.clear();
        auto& team = game::DataBridge::GetBattleTeam(BattleFieldType::异元入侵);
        for (int slot = 0; slot < 2; ++slot) {
            // Slot 0 gets the sword and slot 1 the rifle, so one battle covers both walking and
            // shooting.
            auto member = Armed(std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(3001)),
                                "m-" + std::to_string(slot), slot == 0);
            data.characterDatas.push_back(member);
            // The team holds uuids, not members, so the member must also be in characterDatas to
            // be found.
            team[static_cast<std::size_t>(slot)] = member->uuid;
        }
        data.TA04Data.receivedSupportIds = std::move(supports);
        game::CharacterTeam enemies{};
        // Positions 0 and 3 are filled and the other slots stay null, which also checks that gaps
        // are skipped: the red team must have exactly two units.
        for (int slot : {0, 3}) enemies[static_cast<std::size_t>(slot)] = Armed(game::TA04TravelPlatformPanel::GetEnemy(3002), "e");
        data.TA04Data.battleEnemies = enemies;
        // On the stage the platform gives the day's battle, at the scale it gives it.
        auto made = game::BattleExecuter::GetOrCreateBattleExecuterAsync(
            BattleFieldType::异元入侵, game::TA04TravelPlatformPanel::BattleStage(canvas->GetTransform()), nullptr);
        RunUntil([&] { return made.IsDone(); }, 5);
        // The result is read only after success; a failed or unfinished creation becomes a null
        // pointer, which ends Fight with an empty outcome.
        game::BattleExecuter* executer = made.IsCompletedSuccessfully() ? made.Result() : nullptr;
        EXPECT_NE(executer, nullptr);
        if (!executer) return outcome;
        executer->timeScale = 1;
        // InitBattle gets no arguments, so team, supports and enemies must be in the game data
        // before this point.
        auto setUp = executer->InitBattle();
        EXPECT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 5));
        EXPECT_TRUE(setUp.IsCompletedSuccessfully());
        EXPECT_EQ(executer->blueTeam.size(), 2u);
        EXPECT_EQ(executer->redTeam.size(), 2u);
        // Protects the [0] accesses below, since the failed expectations above do not stop the
        // function.
        if (executer->blueTeam.empty() || executer->redTeam.empty()) return outcome;
        outcome.blueHp = executer->blueTeam[0]->attribute().hp;
        outcome.redHp = executer->redTeam[0]->attribute().hp;
        for (game::BattleUnit* unit : executer->blueTeam) {  // the grown hit points are the unit's own
            EXPECT_EQ(unit->hp, outcome.blueHp);
            EXPECT_EQ(unit->maxHp, outcome.blueHp);
        }
        // Seeded after the set-up, so random draws made while the units were built cannot shift
        // the sequence the turns use.
        game::SeedDefaultRandom(seed);
        // Every turn, walks and shots included, ends within its 10 s; the battle ends with one side down.
        EXPECT_TRUE(battletest::PlayRounds(*executer, battletest::ActingOrder(*executer), 40, outcome.turns));
        EXPECT_TRUE(battletest::AllDead(executer->redTeam) || battletest::AllDead(executer->blueTeam));
        // A battle that leaves both sides dead does not count as won.
        outcome.blueWon = battletest::AllDead(executer->redTeam) && !battletest::AllDead(executer->blueTeam);
        return outcome;
    }
};

TEST_F(TravelBattleTest, TwoSupportsCarryTheDaysBattleTheSameWayForOneSeed) {
    const Outcome first = Fight(11);
    RunFor(5, 0.05f);
    // The field's finished battle has to go first, or the get-or-create call in Fight could hand
    // it back instead of making a new one.
    game::BattleExecuter::ReleaseBattleExecuter(game::BattleExecuter::FindBattleExecuter(BattleFieldType::异元入侵));
    RunFor(1, 0.05f);
    const Outcome second = Fight(11);
    // Makes sure the replay comparison below covers several turns and not two empty lists.
    EXPECT_GT(first.turns.size(), 2u);
    EXPECT_EQ(first.blueHp, 3 * (first.redHp)) << "both at level 200 and the same row; the blue side grown by 1 + 2";
    EXPECT_TRUE(first.blueWon);
    ASSERT_EQ(first.turns, second.turns);
    EXPECT_EQ(first.blueWon, second.blueWon);

    RunFor(5, 0.05f);
    game::BattleExecuter::ReleaseBattleExecuter(game::BattleExecuter::FindBattleExecuter(BattleFieldType::异元入侵));
    RunFor(1, 0.05f);
    // The same seed without supports: the growth factor falls from 3 to 1, and the turns must
    // change with it, which shows that the supports reach the fight itself.
    const Outcome alone = Fight(11, {});
    EXPECT_EQ(alone.blueHp, alone.redHp) << "no support, no growth";
    EXPECT_NE(alone.turns, first.turns);
}

}  // namespace
