/*
 * Plays one seeded five-against-five battle twice and compares the two logs line by line. Fight
 * builds both teams and lets PlayRounds drive the turns; its callback casts a commander skill
 * through Fire, which adds a line with the State of the units in the acting order to the same log.
 * The random sources are seeded again for each battle, so anything that depends on state left over
 * from the first one appears as a differing line. The first battle is released before the second
 * is built.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/CommanderSkillBase.hpp"
#include "game/data/DataBridge.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/game/battle/SupportBlastFixture.hpp"
#include "tests/game/battle/TurnByTurn.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::Career;
using game::CommanderSkillType;
using game::SkillType;
using game::UnitForce;

namespace {

// The command, support and blast skills cast by reload careers on both sides, turn by turn, with the
// commander's group weakening after the second round and its recovery after the fourth.
class CommandSupportBattleTest : public testsupport::BattleSandbox {
protected:
    // Rounds count from 0 here: 1 is the second round, and 3 below is the fourth.
    static constexpr int WEAKEN_AFTER_ROUND = 1;
    static constexpr int RECOVERY_AFTER_ROUND = 3;
    static constexpr int GEAR_MEMBER = 46001;

    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "SkillConfig", battletest::SUPPORT_BLAST_ROWS);
        // Only the two types that Fire casts have rows. Their unlock level of 1 is far below the
        // commander level of 99 set afterwards, so neither is locked.
        battletest::WriteConfigTable(DataPath(), "CommanderSkillConfig", R"([
            {"skillType": 1, "unlockLevel": 1, "energyCost": 40, "skillParams": [20, 2]},
            {"skillType": 2, "unlockLevel": 1, "energyCost": 50, "skillParams": [30]}])");
        game::DataBridge::commanderLevel.SetValue(99);
    }

    struct Fighter {
        int slot;
        Career career;
        SkillType skill;
        bool member;  // member GEAR_MEMBER with exclusive gear, else a monster
    };

    // Gives hp, then "/type:value:rounds left" for each buff. Buffs keep the order of buffs(), so
    // a replay that holds the same buffs in another order also differs.
    static std::string State(const BattleUnit* unit) {
        std::string state = std::to_string(unit->hp);
        for (const auto& buff : unit->buffs())
            state += "/" + std::to_string(static_cast<int>(buff->buffType)) + ":" + std::to_string(buff->value) + ":" +
                     std::to_string(buff->leftRound);
        return state;
    }

    // Fires the commander skill through its base and lets its debuffs or heal land.
    void Fire(game::BattleExecuter* executer, CommanderSkillType type, std::vector<std::string>& lines,
              const std::vector<BattleUnit*>& order) {
        // The skill stays owned here until the function returns, so it outlives the wait for the
        // script that runs on it.
        std::unique_ptr<game::CommanderSkillBase> skill = game::CommanderSkillBase::Create(type);
        skill->Init(executer);
        // Refilled for each cast so that the cost cannot refuse it: 100 covers both 40 and 50,
        // whatever the rounds before left over.
        executer->commanderEnergy.SetValue(100);
        auto cast = skill->Execute();
        EXPECT_TRUE(RunUntil([&] { return cast.IsDone(); }, 3, 0.02f));
        // IsDone comes first so that Result is not read from an unfinished cast after the wait
        // above times out.
        EXPECT_TRUE(cast.IsDone() && cast.Result()) << game::EnumName(type);
        RunFor(1.5, 0.02f);
        std::string line = game::EnumName(type) + ":";
        for (BattleUnit* unit : order) line += " " + State(unit);
        lines.push_back(line);
        ++commanderCasts;
    }

    std::vector<std::string> Fight() {
        std::vector<std::string> lines;
        game::BattleExecuter::SetNextSeed(SEED);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so a null executer is
        // reported by EXPECT_NE and left here with an empty log.
        if (!executer) return lines;
        executer->GetTransform()->SetPosition({0, 0, 0});
        executer->hasEnemy = true;
        // Both arrays need the same length. The loop below picks one of them with a conditional
        // expression, which does not compile as a range for two different array sizes.
        const Fighter blue[] = {{0, Career::枪炮手, SkillType::默契, true},
                                {1, Career::导弹兵, SkillType::闪光弹, false},
                                {2, Career::枪炮手, SkillType::自由开火, true},
                                {3, Career::仿生人, SkillType::超级爆破, false},
                                {4, Career::枪炮手, SkillType::近身防护, false}};
        const Fighter red[] = {{0, Career::枪炮手, SkillType::战术压制, false},
                               {1, Career::导弹兵, SkillType::弱点标记, false},
                               {2, Career::枪炮手, SkillType::进攻指令, false},
                               {3, Career::仿生人, SkillType::集火攻击, true},
                               {4, Career::枪炮手, SkillType::防御指令, false}};
        for (UnitForce force : {UnitForce::Blue, UnitForce::Red})
            for (const Fighter& f : force == UnitForce::Blue ? blue : red) {
                BattleUnit* unit = SpawnActingUnit(executer, force, f.slot, f.career, f.skill, 1,
                                                   f.member ? Member(GEAR_MEMBER, true) : nullptr);
                GiveFigure(unit, true);
                const bool isBlue = force == UnitForce::Blue;
                battletest::FighterAttributes(unit->attribute(), isBlue, f.slot, isBlue ? 140 : 130);
                unit->attribute().energyDamage = 120;
                executer->AddUnit(unit);
            }
        // Seeded after the units are built, so random draws made while spawning cannot shift those
        // of the battle. Without it the second battle would go on from where the first left the
        // generator.
        game::SeedDefaultRandom(7);
        // Fire reads every unit of this list, fallen ones too, so the pointers must stay valid
        // until the battle is over.
        const std::vector<BattleUnit*> order = battletest::ActingOrder(*executer);
        battletest::PlayRounds(*executer, order, 40, lines, [&](int round) {
            if (round == WEAKEN_AFTER_ROUND) Fire(executer, CommanderSkillType::群体削弱, lines, order);
            if (round == RECOVERY_AFTER_ROUND) Fire(executer, CommanderSkillType::恢复, lines, order);
        });
        // Overwritten by each Fight, so a caller must copy it before the next one. It stays false
        // when the rounds stop with both sides still standing.
        ended = battletest::AllDead(executer->blueTeam) || battletest::AllDead(executer->redTeam);
        return lines;
    }

    // Not reset between battles: two casts in each of two battles give the 4 that the test
    // expects. A battle that ends before its recovery round leaves it lower.
    int commanderCasts = 0;
    bool ended = false;
};

TEST_F(CommandSupportBattleTest, ABattleOfTheseSkillsWithCommanderSkillsRunsToItsEndAndReplaysFromItsSeed) {
    const std::vector<std::string> first = Fight();
    const bool firstEnded = ended;
    const std::vector<std::string> effects = effectSpawns;
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    game::BattleExecuter::ReleaseBattleExecuter(
        game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
    RunFor(1, 0.05f);
    const std::vector<std::string> second = Fight();

    EXPECT_TRUE(firstEnded);
    EXPECT_EQ(commanderCasts, 4);
    // Two very short battles could match without showing much, so the log must also have a minimum
    // length.
    EXPECT_GT(first.size(), 12u);
    // The skills' own effects show that they were cast.
    int castSkills = 0;
    // Each name adds at most 1, because the count is compared with 0 before it is added. An effect
    // spawned five times still counts once, so the 4 below means four different effects.
    for (const char* fx : {"FlashBombFX", "InternalChargeFX", "RocketMissileFX", "MarkFX", "AttackUpFX", "DefenseUpFX"})
        castSkills += std::count(effects.begin(), effects.end(), std::string(fx)) > 0;
    EXPECT_GE(castSkills, 4);
    // Equal sizes keep second[i] in range. The loop then stops at the first differing line, since
    // later lines usually differ only as its consequence.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "line " << i;
}

}  // namespace
