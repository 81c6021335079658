/*
 * Drives a battle executer through its set-up and checks the two teams, bonuses, map and shared
 * state it leaves behind. The fixture writes small JSON tables, registers figures and preloads the
 * factories before a test body starts, because set-up draws on that data. A typical test fills the
 * saved team or a panel's shared enemy data, gets an executer for one field type, sets its level
 * or wave, runs InitBattle on the hand-driven clock and then reads the teams. Much of this input
 * is reached through classes, not through the executer, so it has to be in place before InitBattle
 * runs.
 */
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/ui/BattleMap.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/debug/DebugConsoleCommands.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleExecuter;
using game::BattleFieldType;
using game::BattleUnit;
using game::CharacterData;

namespace {

// Must equal the resPath of rows 2001 to 2003 in the MonsterConfig table below, since the figure
// is registered under this name.
constexpr const char* MONSTER_FIGURE = "Monster_Test";
constexpr int MONSTER_FRONT = 2001;
constexpr int MONSTER_BACK = 2002;
constexpr int MONSTER_LINE = 2003;
// Its table row has the resPath Monster_Missing, for which the fixture registers no figure, so
// spawning it is how a test makes a set-up fail.
constexpr int MONSTER_NO_FIGURE = 2009;
// Must cover the highest floor a test reaches on the main field; the largest stage used is chapter
// 7, level 20, which GetFloor turns into a floor number.
constexpr int SPAWN_ROWS = 2200;

class BattleInitTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        // Level 3 has twice the growth of level 1, which lets the joint training test tell a
        // member computed at level 3 from the same member at its own level.
        WriteTable("LevelGrowth", R"([{"level": 1, "growth": 1.0}, {"level": 3, "growth": 2.0}])");
        // Rarity 1 and rarity 5 share the growth 1.0, so moving between these two does not scale a
        // unit.
        WriteTable("RarityGrowth", R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}])");
        // Members and monsters alike use career 101. Tests that need a member to grow raise this
        // hp of 1000 to 2000 through careerConfig().
        WriteTable("CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
                                        "baseAttribute": {"hp": 1000, "speed": 80}}])");
        // Both rows have rarity 5, above the 4 from which team bonuses start to count, and differ
        // in personality, so a mixed team yields two separate bonuses.
        WriteTable("CharacterConfig", R"([
            {"id": 3001, "name": "Scout", "rarity": 5, "career": 101, "personality": 0, "images": [1]},
            {"id": 3002, "name": "Medic", "rarity": 5, "career": 101, "personality": 1, "images": [1]}])");
        WriteTable("PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 10},
                                            {"personality": 1, "additionType": 1, "additionValue": 5}])");
        WriteTable("MonsterConfig", R"([
            {"id": 2001, "name": "Wolf", "rarity": 1, "career": 101, "resPath": "Monster_Test",
             "baseAttribute": {"hp": 500, "speed": 50}},
            {"id": 2002, "name": "Bear", "rarity": 1, "career": 101, "resPath": "Monster_Test",
             "baseAttribute": {"hp": 900, "speed": 40}},
            {"id": 2003, "name": "Tank", "rarity": 1, "career": 101, "resPath": "Monster_Test",
             "baseAttribute": {"hp": 700, "speed": 30}},
            {"id": 2009, "name": "Ghost", "rarity": 1, "career": 101, "resPath": "Monster_Missing"}])");
        // Every floor: a front monster in slot 0 and a back monster in slot 4.
        std::string spawns = "[";
        // Rows are joined by hand, so the comma goes before each row but the first; a trailing
        // comma would not be valid JSON. Positions count from 1 and slots from 0, so position5
        // becomes slot 4.
        for (int i = 0; i < SPAWN_ROWS; ++i)
            spawns += std::string(i ? "," : "") + R"({"attrRate": 1.0, "level": 1, "rarity": 1, "position1": 2001,)" +
                      R"( "position5": 2002})";
        WriteTable("MonsterSpawnConfig", spawns + "]");
        WriteTable("MonsterSpecialConfig", R"([{"type": 0, "a": 1, "b": 0}, {"type": 1, "a": 1, "b": 0}])");
        // The two levels have the same monster and strength, so a difference between 34 and 35 in
        // a test comes from the level number itself.
        WriteTable("ColdAreaConfig", R"([
            {"index": 34, "wave": 1, "attrRate": 1, "level": 1, "rarity": 1, "position1": 2001},
            {"index": 35, "wave": 1, "attrRate": 1, "level": 1, "rarity": 1, "position1": 2001}])");

        // The factory function builds a fresh object under the given parent on each call, so two
        // monsters with the same figure do not share a skeleton.
        engine::Content::Register(MONSTER_FIGURE, [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::CreateUI("Monster", parent);
            go->AddComponent<game::SimpleSkeletonAnimator>();
            AddSkeleton(go, true, false);
            return go;
        });
        RegisterMemberFigure();
        // Preloading starts after the tables are written and the figures are registered. Both
        // tasks are started first and then waited for together, since they advance while RunUntil
        // moves the clock.
        auto members = game::CharacterFactory::PreloadAsync();
        auto monsters = game::MonsterFactory::PreloadAsync();
        // A fatal failure inside SetUp makes the test framework skip the test body, so no test
        // runs on half-loaded configs.
        ASSERT_TRUE(RunUntil([&] { return members.IsDone() && monsters.IsDone(); }, 5));
        ASSERT_TRUE(members.IsCompletedSuccessfully());
        ASSERT_TRUE(monsters.IsCompletedSuccessfully());
    }

    void TearDown() override {
        // The override belongs to the CharacterData class and not to one object, so a test that
        // stops halfway could hand it on to the next one. It is ended before the sandbox is taken
        // down.
        game::CharacterData::EndOverrideAttribute();
        BattleSandbox::TearDown();
    }

    void WriteTable(const std::string& table, const std::string& json) {
        battletest::WriteConfigTable(DataPath(), table, json);
    }

    // A member of row `id` with a rifle, owned by the player when `owned`.
    static std::shared_ptr<CharacterData> Member(const std::string& uuid, int id = 3001, bool owned = true) {
        // Builds the member from the config row, so a change to that row, such as a lower rarity,
        // has to be made before this call to reach the member.
        auto member = std::make_shared<CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
        member->uuid = uuid;
        auto rifle = std::make_shared<game::WeaponData>();
        rifle->weaponType = game::WeaponType::步枪;
        rifle->skeletonPoint = BattleUnit::SHOOT_POINT_NAME;
        member->equipments[0] = rifle;
        // Saved teams store uuids, so a member named in one must also be in the player's list to
        // be found. Enemies are passed with owned set to false and stay out of that list.
        if (owned) GameData::current->characterDatas.push_back(member);
        return member;
    }

    // Six members in the field's saved team: four of row 3001 and two of row 3002.
    void SaveSixMembers(BattleFieldType field) {
        // Taken by reference: the loop has to write into the saved team itself, and a copy would
        // leave the battle without members.
        auto& team = game::DataBridge::GetBattleTeam(field);
        for (int slot = 0; slot < 6; ++slot) {
            const std::string uuid = "m-" + std::to_string(slot);
            Member(uuid, slot < 4 ? 3001 : 3002);
            team[static_cast<std::size_t>(slot)] = uuid;
        }
    }

    static game::CharacterTeam Enemies(int count, int id = 3002) {
        // The braces leave unused slots null, so Enemies(2) gives members in slots 0 and 1 and
        // empty slots after them.
        game::CharacterTeam team{};
        for (int slot = 0; slot < count; ++slot)
            team[static_cast<std::size_t>(slot)] = Member("e-" + std::to_string(slot), id, false);
        return team;
    }

    // Runs a set-up to its end on the hand-driven clock.
    engine::Task<void> InitBattle(BattleExecuter* executer) {
        // Waits for the task to be done, which includes ending with an error, and returns it
        // either way. Callers therefore still have to check whether it completed or faulted.
        auto setUp = executer->InitBattle();
        EXPECT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 5));
        return setUp;
    }
    // The message of a faulted set-up, empty otherwise.
    static std::string Error(const engine::Task<void>& task) {
        // Result() is called on a faulted task only, where it rethrows the stored exception and
        // gives access to its text. The question mark stands for a fault that raised nothing
        // there.
        if (!task.IsFaulted()) return "";
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "?";
    }

    static std::vector<int> MonsterIds(const BattleExecuter* executer) {
        std::vector<int> ids;
        // Keeps one entry per red unit and puts 0 for a character or a unit without config, so
        // comparing with a list of ids also checks the team size and the order.
        for (const BattleUnit* unit : executer->redTeam)
            ids.push_back(unit->isMonster && unit->unitConfig() ? unit->unitConfig()->id : 0);
        return ids;
    }

    static std::string SpecialLine(BattleExecuter* executer) {
        game::BattleUI* ui = executer->battleUI();
        // The object's active flag decides, not the text, because a hidden label may still hold a
        // line from an earlier battle.
        if (!ui->m_SpecialAttributeObject->ActiveSelf()) return "";
        return ui->m_SpecialAttributeLabel->GetText();
    }

    using GameData = game::GameData;
};

// Covers the whole result of a main-field set-up: six saved members against the two monsters of
// the spawn row, their bonuses and the merged unit list.
TEST_F(BattleInitTest, MainFieldBuildsBothSidesInActingOrder) {
    SaveSixMembers(BattleFieldType::主战场);
    BattleExecuter* executer = Executer();
    ASSERT_NE(executer, nullptr);
    // Starts from a value other than 1, so the check below proves that set-up resets the counter.
    executer->roundCount.SetValue(5);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());

    EXPECT_EQ(executer->roundCount.Value(), 1);
    ASSERT_EQ(executer->blueTeam.size(), 6u);
    for (int slot = 0; slot < 6; ++slot) {
        BattleUnit* unit = executer->blueTeam[static_cast<std::size_t>(slot)];
        EXPECT_EQ(unit->index(), slot);
        EXPECT_EQ(unit->characterData, executer->blueTeamDatas()[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(unit->characterData->uuid, "m-" + std::to_string(slot));
        EXPECT_EQ(unit->locationTransform.Get(), executer->bluePosition(slot));
    }
    EXPECT_EQ(MonsterIds(executer), (std::vector<int>{MONSTER_FRONT, MONSTER_BACK}));
    // The red team is a list without gaps while index() keeps the slot: the second monster is
    // element 1 but stands in slot 4.
    EXPECT_EQ(executer->redTeam[1]->index(), 4);
    // Four members of personality 0 and two of personality 1, all above rarity 4.
    const game::TeamAdditionDict blueBonus{{game::TeamAdditionType::英勇无畏, 4},
                                                          {game::TeamAdditionType::气吞山河, 2}};
    EXPECT_EQ(executer->blueTeamAdditionDict(), blueBonus);
    EXPECT_EQ(executer->blueTeam[0]->teamAdditionDict, blueBonus);
    ASSERT_NE(executer->teamAdditionDisplay(), nullptr);
    EXPECT_EQ(executer->teamAdditionDisplay()->teamAdditionDict(), blueBonus);

    // Six members and two monsters make 8 units. Comparing each neighbouring pair is enough to
    // show that the list is sorted by CompareTo; ties are allowed.
    const auto& all = executer->allUnits();
    ASSERT_EQ(all.size(), 8u);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1]->CompareTo(*all[i]), 0) << i;
    for (BattleUnit* unit : all) EXPECT_TRUE(unit->isActionable);
    EXPECT_FALSE(CharacterData::isOverridingAttribute());
}

// A second InitBattle on the same executer must reuse the blue units, refresh their statistics and
// build the red side anew.
TEST_F(BattleInitTest, RetryKeepsTheBlueSideAndReplacesTheRedSide) {
    SaveSixMembers(BattleFieldType::主战场);
    BattleExecuter* executer = Executer();
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    const std::vector<BattleUnit*> blue = executer->blueTeam;
    // Holds on to the transforms of the first wave, because redTeam is filled with the new wave by
    // the second set-up.
    std::vector<engine::Ref<engine::Transform>> oldRed;
    for (BattleUnit* unit : executer->redTeam) oldRed.emplace_back(unit->GetTransform());
    const std::uint64_t maxHp = blue[0]->maxHp;
    // Brings the unit to half its hit points. If its maximum then went from 1000 to 2000, the 500
    // left would have to become 1000 for the ratio to hold.
    blue[0]->ChangeHp(maxHp / 2, true);
    // The members grow between waves: the main field reads them again.
    blue[1]->characterData->careerConfig()->baseAttribute.hp = 2000;

    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    EXPECT_EQ(executer->blueTeam, blue);
    EXPECT_GT(blue[1]->maxHp, maxHp);
    EXPECT_EQ(blue[1]->maxHp, blue[1]->characterData->attribute().hp);
    EXPECT_EQ(blue[0]->hp, blue[0]->maxHp / 2);  // the hit-point ratio stays
    // The old red shells went back to the pool: the new wave takes them again instead of more.
    EXPECT_EQ(game::EntityFactory::Pool()->SpawnedCount(), 8);
    for (const auto& shell : oldRed) EXPECT_TRUE(game::EntityFactory::Pool()->IsSpawned(shell.Get()));
    EXPECT_EQ(executer->redTeam.size(), 2u);
    EXPECT_EQ(executer->allUnits().size(), 8u);
    blue[1]->characterData->careerConfig()->baseAttribute.hp = 1000;
}

// The counterpart of the retry test: the same change from 1000 to 2000 is made between waves, but
// in the cold area the blue unit is kept and its maximum must not move.
TEST_F(BattleInitTest, OtherFieldsKeepTheBlueStatisticsBetweenWaves) {
    SaveSixMembers(BattleFieldType::极寒区域);
    BattleExecuter* executer = Executer(BattleFieldType::极寒区域);
    ASSERT_NE(executer, nullptr);
    executer->currentLevel.SetValue(34);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    BattleUnit* first = executer->blueTeam[0];
    const std::uint64_t maxHp = first->maxHp;
    first->characterData->careerConfig()->baseAttribute.hp = 2000;
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    EXPECT_EQ(executer->blueTeam[0], first);
    EXPECT_EQ(first->maxHp, maxHp);
    first->characterData->careerConfig()->baseAttribute.hp = 1000;
}

// Pairs each stage that shows a special line with a neighbour that shows none: 6-10 against 5-10,
// 7-20 against 7-19, and cold area level 35 against 34.
TEST_F(BattleInitTest, SpecialConfigsOfTheMainFieldAndTheColdArea) {
    const std::string physical = game::StringExtensions::Translate("物理伤害减免");
    const std::string energy = game::StringExtensions::Translate("能量伤害减免");
    struct Case {
        BattleFieldType field;
        int chapter;
        int level;
        std::string shown;  // the start of the special line, empty for none
    };
    for (const Case& c : {Case{BattleFieldType::主战场, 6, 10, physical}, Case{BattleFieldType::主战场, 5, 10, ""},
                          Case{BattleFieldType::主战场, 7, 20, energy}, Case{BattleFieldType::主战场, 7, 19, ""},
                          Case{BattleFieldType::极寒区域, 1, 35, energy}, Case{BattleFieldType::极寒区域, 1, 34, ""}}) {
        BattleExecuter* executer = Executer(c.field);
        ASSERT_NE(executer, nullptr);
        // Chapter, level, wave and floor are separate values, so they are set together to describe
        // one stage, with the floor computed from the same chapter and level.
        executer->currentChapter.SetValue(c.chapter);
        executer->currentLevel.SetValue(c.level);
        executer->currentWave.SetValue(1);
        executer->currentFloor.SetValue(BattleExecuter::GetFloor(c.chapter, c.level, 1));
        ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully()) << c.chapter << "-" << c.level;
        const std::string line = SpecialLine(executer);
        // An empty expectation needs its own comparison, because a search for an empty prefix
        // succeeds on any text. For the others, rfind with position 0 can match at the very start
        // only, which makes it a starts-with check.
        if (c.shown.empty()) EXPECT_EQ(line, "") << c.chapter << "-" << c.level;
        else EXPECT_EQ(line.rfind(c.shown, 0), 0u) << line;
    }
}

// The field takes strength from the wave's spawn config but the monster from the regiment data,
// and puts that monster in all six positions.
TEST_F(BattleInitTest, BattleLineFillsEverySlotWithTheCurrentMonster) {
    BattleExecuter* executer = Executer(BattleFieldType::战线推进);
    ASSERT_NE(executer, nullptr);
    // The list is shared through the panel class, so it is emptied first; wave 3 must be element
    // 2.
    game::RegimentBattlelinePanel::spawnConfigs().clear();
    for (int wave = 1; wave <= 3; ++wave) {
        game::MonsterSpawnConfig config;
        config.level = 10 * wave;
        config.rarity = wave + 1;
        config.attrRate = static_cast<float>(wave);
        // A different monster on purpose: if the regiment's monster did not replace it, 2001 would
        // turn up in the red team.
        config.position1 = MONSTER_FRONT;
        game::RegimentBattlelinePanel::spawnConfigs().push_back(config);
    }
    game::RegimentPanel::regimentInfo = std::make_shared<game::RegimentInfo>();
    game::RegimentPanel::regimentInfo->battlelineMonsterInfos = {{MONSTER_LINE, {game::AttributeType::速度, 0}, {}}};
    executer->currentWave.SetValue(3);
    auto setUp = InitBattle(executer);
    ASSERT_TRUE(setUp.IsCompletedSuccessfully()) << Error(setUp);
    EXPECT_EQ(MonsterIds(executer), std::vector<int>(6, MONSTER_LINE));
    // The rarity comes from the wave's config, wave + 1, which is 4 for wave 3.
    for (BattleUnit* unit : executer->redTeam) EXPECT_EQ(unit->rarity, 4);
    const game::MonsterSpawnConfig& wave3 = game::RegimentBattlelinePanel::spawnConfigs()[2];
    // Reads the shared list and not a copy, so this shows that set-up writes the monster into the
    // stored config while its level, 10 * 3, stays.
    EXPECT_EQ(wave3.position6, MONSTER_LINE);
    EXPECT_EQ(wave3.level, 30);
}

// Wave 1 is fought against a team of characters and wave 2 against a boss from a spawn config,
// both looked up under the tracked index 0.
TEST_F(BattleInitTest, EliteBountyFightsTheElitesThenTheBoss) {
    BattleExecuter* executer = Executer(BattleFieldType::精英悬赏);
    ASSERT_NE(executer, nullptr);
    game::GameData::current->eliteBountyData.trackedIndex = 0;
    const auto elites = std::make_shared<game::CharacterTeam>(Enemies(3));
    // emplace() creates a new empty map inside the optional, dropping former entries, and has to
    // come before the dereference that follows.
    game::EliteBountyPanel::m_EliteTeamDict.emplace();
    (*game::EliteBountyPanel::m_EliteTeamDict)[0] = elites;
    auto boss = std::make_shared<game::MonsterSpawnConfig>();
    boss->level = 5;
    boss->rarity = 3;
    boss->attrRate = 1;
    // Position 2 is slot 1, which the index check after wave 2 relies on.
    boss->position2 = MONSTER_BACK;
    game::EliteBountyPanel::m_BossSpawnConfigDict.emplace();
    (*game::EliteBountyPanel::m_BossSpawnConfigDict)[0] = boss;
    game::EliteBountyPanel::attributeOverrideData = std::make_shared<game::AttributeOverrideData>();

    executer->currentWave.SetValue(1);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    ASSERT_EQ(executer->redTeam.size(), 3u);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(executer->redTeam[slot]->isMonster);
        EXPECT_EQ(executer->redTeam[slot]->characterData, (*elites)[slot]);
    }
    // Three members above rarity 4 of personality 1.
    EXPECT_EQ(executer->redTeamAdditionDict(),
              (game::TeamAdditionDict{{game::TeamAdditionType::气吞山河, 3}}));
    ASSERT_NE(executer->enemyAdditionDisplay(), nullptr);
    EXPECT_EQ(executer->enemyAdditionDisplay()->teamAdditionDict(), executer->redTeamAdditionDict());

    // The same executer goes on to the boss, so this also checks that the elites and their bonus
    // of 3 from the first wave are gone.
    executer->currentWave.SetValue(2);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    EXPECT_EQ(MonsterIds(executer), std::vector<int>{MONSTER_BACK});
    EXPECT_EQ(executer->redTeam[0]->index(), 1);
    EXPECT_EQ(executer->redTeam[0]->rarity, 3);
    EXPECT_TRUE(executer->redTeamAdditionDict().empty());
    EXPECT_FALSE(CharacterData::isOverridingAttribute());
}

// The members start at rarity 5 from their config row, so 7, 9 and 10 can only come from the
// difficulty. One executer serves the three passes, so each set-up must also replace the rarity of
// the one before.
TEST_F(BattleInitTest, TimedActivityBossRarityFollowsTheDifficulty) {
    BattleExecuter* executer = Executer(BattleFieldType::仿生暴走);
    ASSERT_NE(executer, nullptr);
    game::TA01BossPage::bossTeam = Enemies(2);
    for (auto [difficulty, rarity] :
         {std::pair{game::TA01BossDifficulty::简单, 7}, std::pair{game::TA01BossDifficulty::困难, 9},
          std::pair{game::TA01BossDifficulty::寒冬, 10}}) {
        GameData::current->TA01Data.bossDifficulty = difficulty;
        ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
        ASSERT_EQ(executer->redTeam.size(), 2u);
        for (BattleUnit* unit : executer->redTeam) {
            EXPECT_EQ(unit->characterData->rarity, rarity);
            EXPECT_EQ(unit->rarity, rarity);
        }
    }
}

TEST_F(BattleInitTest, JointTrainingOpponentIsBuiltInItsOwnContext) {
    BattleExecuter* executer = Executer(BattleFieldType::联合训练);
    ASSERT_NE(executer, nullptr);
    // The unchosen opponent comes first and has no team, so reading index 0 by mistake would give
    // an empty red side.
    game::ArenaPlayerData first, chosen;
    chosen.team = Enemies(2, 3001);
    chosen.attributeOverrideData = std::make_shared<game::AttributeOverrideData>();
    chosen.attributeOverrideData->memberLevel = 3;
    GameData::current->jointTrainingData.opponents = {first, chosen};
    game::JointTrainingPanel::opponentIndex = 1;
    // Read before the battle, outside the opponent's context, to serve as the baseline for both
    // comparisons at the end.
    const std::uint64_t ownHp = chosen.team[0]->attribute().hp;

    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    ASSERT_EQ(executer->redTeam.size(), 2u);
    EXPECT_EQ(executer->redTeam[1]->characterData, chosen.team[1]);
    EXPECT_GT(executer->redTeam[0]->maxHp, ownHp);  // computed at the opponent's member level
    EXPECT_FALSE(CharacterData::isOverridingAttribute());
    // The same member must give its old value again, which shows that the level 3 context was
    // limited to the set-up and left no changed attribute behind.
    EXPECT_EQ(chosen.team[0]->attribute().hp, ownHp);
}

TEST_F(BattleInitTest, TravelSupportsGrowTheBlueSide) {
    auto& team = game::DataBridge::GetBattleTeam(BattleFieldType::异元入侵);
    auto member = Member("m-0");
    // Filling slot 2 alone checks that the unit keeps its slot, although it is the first entry of
    // blueTeam.
    team[2] = member->uuid;
    GameData::current->TA04Data.receivedSupportIds = {"a", "b"};
    GameData::current->TA04Data.battleEnemies = Enemies(1);
    BattleExecuter* executer = Executer(BattleFieldType::异元入侵);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    ASSERT_EQ(executer->blueTeam.size(), 1u);
    EXPECT_EQ(executer->blueTeam[0]->index(), 2);
    // Each support adds 100 %.
    EXPECT_EQ(executer->blueTeam[0]->attribute().hp, 3 * member->attribute().hp);
    ASSERT_EQ(executer->redTeam.size(), 1u);
    EXPECT_EQ(executer->redTeam[0]->characterData, (*GameData::current->TA04Data.battleEnemies)[0]);
}

// Runs the field twice: without the flag the six saved members fight, with it the two console
// allies. The three console enemies are used in both cases.
TEST_F(BattleInitTest, TestFieldUsesTheConsoleTeamsWhenConfigured) {
    SaveSixMembers(BattleFieldType::测试场景);
    game::DebugConsoleCommands::allies = Enemies(2, 3001);
    game::DebugConsoleCommands::enemies = Enemies(3);
    for (bool configured : {false, true}) {
        game::DebugConsoleCommands::isBlueTeamConfigured = configured;
        BattleExecuter* executer = Executer(BattleFieldType::测试场景);
        ASSERT_NE(executer, nullptr);
        ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
        ASSERT_EQ(executer->blueTeam.size(), configured ? 2u : 6u);
        EXPECT_EQ(executer->blueTeam[0]->characterData,
                  configured ? game::DebugConsoleCommands::allies[0] : executer->blueTeamDatas()[0]);
        EXPECT_EQ(executer->redTeam.size(), 3u);
        // Gives the executer back and lets the clock run a little, so that the second pass starts
        // with a new battle instead of a retry on the old one.
        BattleExecuter::ReleaseBattleExecuter(executer);
        RunFor(0.1);
    }
}

// Damage is recorded per slot through the onInjured event of the red units. The test fires the
// event itself, so the amounts are exact and no fight has to run.
TEST_F(BattleInitTest, StormBossSlotsCountTheirDamageFromZero) {
    auto boss = std::make_shared<game::MonsterSpawnConfig>();
    boss->attrRate = 1;
    boss->position1 = MONSTER_FRONT;
    boss->position5 = MONSTER_BACK;
    game::SpaceTimeStormPanel::bossInfo.spawnConfig = boss;
    // The arrays are indexed by slot: entries 0 and 4 belong to position1 and position5, and the
    // empty slots hold 0.
    game::SpaceTimeStormPanel::bossInfo.maxHps = {5000, 0, 0, 0, 6000, 0};
    game::SpaceTimeStormPanel::bossInfo.currentHps = {5000, 0, 0, 0, 6000, 0};
    BattleExecuter* executer = Executer(BattleFieldType::时空风暴);
    ASSERT_NE(executer, nullptr);
    // The second attempt must start from zero and reach the same total. A kept counter or a
    // listener added twice would give more than 84.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
        ASSERT_EQ(executer->redTeam.size(), 2u);
        EXPECT_EQ(executer->stsBossDamages(), (std::array<std::uint64_t, 6>{}));
        game::DamageInfo hit;
        hit.physicalDamage = 30;
        hit.energyDamage = 12;
        executer->redTeam[1]->onInjured.Invoke(executer->redTeam[1], hit);
        executer->redTeam[1]->onInjured.Invoke(executer->redTeam[1], hit);
        // Two hits of 30 + 12 = 42 make 84. They are booked under slot 4 although the unit is
        // element 1 of redTeam.
        EXPECT_EQ(executer->stsBossDamages()[4], 84u);
        EXPECT_EQ(executer->stsBossDamages()[0], 0u);
    }
    // After this call a further hit must no longer be counted, so the 5 below leaves slot 0 at
    // zero.
    executer->ClearSTSBossInjuredListeners();
    game::DamageInfo late;
    late.physicalDamage = 5;
    executer->redTeam[0]->onInjured.Invoke(executer->redTeam[0], late);
    EXPECT_EQ(executer->stsBossDamages()[0], 0u);
}

TEST_F(BattleInitTest, RarityFourMembersAreCountedForAnalytics) {
    // Lowers the row before SaveSixMembers creates its members from it. Slots 0 to 3 use this row
    // and become rarity 4, while the two of row 3002 stay at 5.
    game::CharacterFactory::FindCharacterConfig(3001)->rarity = 4;
    SaveSixMembers(BattleFieldType::精英悬赏);
    BattleExecuter* executer = Executer(BattleFieldType::精英悬赏);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    // Four equal entries, one for each rarity 4 member. The whole event list is compared, so an
    // entry for one of the rarity 5 members would fail the test.
    const std::vector<std::pair<std::string, std::string>> expected(4, {"Battle_Member_11", "Scout"});
    EXPECT_EQ(game::AnalyticsAgent::events(), expected);
}

// No team is saved for this field either, so both sides are empty and set-up must still complete
// without an error.
TEST_F(BattleInitTest, FieldsWithoutEnemiesHaveNoRedUnits) {
    BattleExecuter* executer = Executer(BattleFieldType::专属收集);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InitBattle(executer).IsCompletedSuccessfully());
    EXPECT_TRUE(executer->redTeam.empty());
    EXPECT_TRUE(executer->allUnits().empty());
}

// The boss of wave 2 cannot be built, so set-up faults while an attribute override is in use. The
// override must end on this path as well as on success.
TEST_F(BattleInitTest, AFailingSetUpEndsTheAttributeContext) {
    BattleExecuter* executer = Executer(BattleFieldType::精英悬赏);
    ASSERT_NE(executer, nullptr);
    auto boss = std::make_shared<game::MonsterSpawnConfig>();
    boss->position1 = MONSTER_NO_FIGURE;
    game::GameData::current->eliteBountyData.trackedIndex = 0;
    game::EliteBountyPanel::m_BossSpawnConfigDict.emplace();
    (*game::EliteBountyPanel::m_BossSpawnConfigDict)[0] = boss;
    auto context = std::make_shared<game::AttributeOverrideData>();
    // A level that nothing else here uses, so a leaked context would stand out against the level 3
    // checked at the end.
    context->memberLevel = 77;
    game::EliteBountyPanel::attributeOverrideData = context;
    executer->currentWave.SetValue(2);

    testsupport::LogCapture logs;
    auto setUp = InitBattle(executer);
    EXPECT_TRUE(setUp.IsFaulted());
    EXPECT_FALSE(CharacterData::isOverridingAttribute());
    // A panel computing a member afterwards sees the player's own level.
    auto member = Member("own", 3001, false);
    member->level = 3;
    EXPECT_EQ(member->actualLevel(), 3);
}

// Five maps serve any number of chapters in rotation, (chapter - 1) % 5 + 1: chapters 1 and 6 give
// map 1, chapter 7 gives map 2 and chapter 5 gives map 5.
TEST_F(BattleInitTest, BattleMapPerChapter) {
    BattleExecuter* executer = Executer();
    ASSERT_NE(executer, nullptr);
    ASSERT_EQ(executer->m_BattleMapPrefabs.size(), 5u);
    // A Ref turns false once its object is destroyed, which the check after the loop uses; a plain
    // pointer could not tell.
    engine::Ref<game::BattleMap> first(executer->currentBattleMap());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGameObject()->Name(), "BattleMap1");
    // Chapters 1 and 6 both lead to the map already shown, so the instance is kept and not built
    // again.
    executer->LoadBattleMap(1);
    executer->LoadBattleMap(6);
    EXPECT_EQ(executer->currentBattleMap(), first.Get());

    for (auto [chapter, name] : {std::pair{7, "BattleMap2"}, std::pair{5, "BattleMap5"}}) {
        // Setting the value is enough to change the map; no call to LoadBattleMap is needed here.
        executer->currentChapter.SetValue(chapter);
        game::BattleMap* shown = executer->currentBattleMap();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetGameObject()->Name(), name);
        EXPECT_EQ(shown->GetGameObject()->SiblingIndex(), 0);
        EXPECT_EQ(shown->layers().size(), 2u);
    }
    // The replaced maps are checked after the clock has moved on, so their removal need not be
    // immediate. Just the last one, BattleMap5, may remain.
    RunFor(0.1);
    EXPECT_FALSE(first);
    EXPECT_EQ(engine::Content::InstanceCount("BattleMap2"), 0);
    EXPECT_EQ(engine::Content::InstanceCount("BattleMap5"), 1);
    EXPECT_EQ(executer->mapRoot()->GetGameObject()->GetComponentsInChildren<game::BattleMap>(true).size(), 1u);
}

TEST_F(BattleInitTest, TeamBonusLevelsCountRareMembersAndStopAtSix) {
    // Starts with an unrelated entry to show that the calculation replaces the dictionary's
    // content instead of adding to it.
    game::TeamAdditionDict levels{{game::TeamAdditionType::七窍玲珑, 1}};
    game::CharacterTeam six = Enemies(6, 3001);
    game::TeamAdditionPanel::CalculateTeamAddition(six, levels);
    EXPECT_EQ(levels, (game::TeamAdditionDict{{game::TeamAdditionType::英勇无畏, 6}}));
    // Rarity 4 is not high enough to count and an empty slot is skipped, so the level falls from 6
    // to 4.
    six[0]->rarity = 4;
    six[1] = nullptr;
    game::TeamAdditionPanel::CalculateTeamAddition(six, levels);
    EXPECT_EQ(levels, (game::TeamAdditionDict{{game::TeamAdditionType::英勇无畏, 4}}));

    std::array<std::shared_ptr<game::MonsterConfig>, 6> monsters{};
    monsters[2] = game::MonsterFactory::FindMonsterConfig(MONSTER_FRONT);  // rarity 1, personality 0
    // The last argument decides whether the monster counts: with 0 the result is empty, with 5 the
    // same monster gives level 1 although its own row has rarity 1.
    game::TeamAdditionPanel::CalculateTeamAddition(monsters, levels, 0);
    EXPECT_TRUE(levels.empty());
    game::TeamAdditionPanel::CalculateTeamAddition(monsters, levels, 5);
    EXPECT_EQ(levels, (game::TeamAdditionDict{{game::TeamAdditionType::英勇无畏, 1}}));
}

}  // namespace
