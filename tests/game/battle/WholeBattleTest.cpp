/*
 * Plays the same battle of three against three twice from one random seed, and checks that both
 * runs give the same turns and the same winner. Fight spawns the units on the sandbox's executer,
 * seeds the shared random source, plays the rounds and hands back the turn log with the result.
 * Between the two runs the test lets the first battle's effects run out and releases its executer,
 * since both fights use the same battle field.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/TurnByTurn.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;

namespace {

class WholeBattleTest : public testsupport::BattleSandbox {
protected:
    struct Outcome {
        std::vector<std::string> turns;  // who acted and every unit's hp after it
        // A win needs the other team dead and a survivor on the own side, so both flags stay false
        // while the battle is undecided.
        bool blueWon = false;
        bool redWon = false;
    };

    // Melee assault soldiers against gunners, with misses and critical hits, turn by turn in speed order.
    Outcome Fight(game::BattleFieldType field, std::uint32_t seed) {
        Outcome outcome;
        game::BattleExecuter* executer = Executer(field);
        EXPECT_NE(executer, nullptr);
        if (!executer) return outcome;
        executer->timeScale = 1;
        // The slots stand a few world units apart, as on the phone's scaled canvas.
        executer->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        for (int slot = 0; slot < 3; ++slot) {
            for (game::UnitForce force : {game::UnitForce::Blue, game::UnitForce::Red}) {
                const bool blue = force == game::UnitForce::Blue;
                BattleUnit* unit =
                    SpawnActingUnit(executer, force, slot, blue ? game::Career::突击兵 : game::Career::枪炮手,
                                    game::SkillType::碎冰击, 1);
                GiveFigure(unit, !blue);
                battletest::FighterAttributes(unit->attribute(), blue, slot, blue ? 130 : 110);
                executer->AddUnit(unit);
            }
        }
        // Seeding comes after the units are spawned and right before the rounds, so numbers drawn
        // during set-up cannot shift the battle's sequence.
        game::SeedDefaultRandom(seed);
        battletest::PlayRounds(*executer, battletest::ActingOrder(*executer), 40, outcome.turns);
        outcome.blueWon = battletest::AllDead(executer->redTeam) && !battletest::AllDead(executer->blueTeam);
        outcome.redWon = battletest::AllDead(executer->blueTeam) && !battletest::AllDead(executer->redTeam);
        return outcome;
    }
};

TEST_F(WholeBattleTest, TwoTeamsOfNormalAttackersEndInAWinOrALossTheSameWayForOneSeed) {
    const Outcome first = Fight(game::BattleFieldType::主战场, 7);
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    game::BattleExecuter::ReleaseBattleExecuter(
        game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
    RunFor(1, 0.05f);
    const Outcome second = Fight(game::BattleFieldType::主战场, 7);
    // Exactly one side must have won; two false flags fail here as well.
    EXPECT_TRUE(first.blueWon != first.redWon);
    EXPECT_GT(first.turns.size(), 6u);
    // The sizes are asserted first because the loop indexes the second log by the first one's
    // length.
    ASSERT_EQ(first.turns.size(), second.turns.size());
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.blueWon, second.blueWon);
}

}  // namespace
