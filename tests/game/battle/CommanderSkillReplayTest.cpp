/*
 * Fights one seeded battle twice and requires both records to match line for line. Fight places
 * three units a side, seeds the random sources and lets PlayRounds write its lines into a vector;
 * Cast adds one more line to that vector for each commander skill. Between the two fights the test
 * lets running effects end and releases the executer, so the second fight does not go on with the
 * first one's battle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleUnit.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/CommanderSkillBattleFixture.hpp"
#include "tests/game/battle/TurnByTurn.hpp"

using game::BattleUnit;
using game::CommanderSkillType;

namespace {

// Members against gunners, turn by turn, with a space-time shot after the second round and a revival
// after the fourth, both cast from their buttons.
class CommanderSkillReplayTest : public battletest::CommanderSkillFixture {
protected:
    // Rounds are counted from zero: 1 is the second round and 3 the fourth.
    static constexpr int SHOT_AFTER_ROUND = 1;
    static constexpr int REVIVAL_AFTER_ROUND = 3;

    void SetUp() override {
        CommanderSkillFixture::SetUp();
        battletest::UseMemberTables(DataPath());
    }

    // Casts from the button and lets the hit or the heal land.
    void Cast(game::BattleExecuter* executer, CommanderSkillType type, std::vector<std::string>& lines,
              const std::vector<BattleUnit*>& order) {
        // Energy is set before the tap, so each cast starts from the same amount whatever the
        // rounds before it have left.
        executer->commanderEnergy.SetValue(100);
        game::CommanderSkillItem* item = Button(executer, type);
        Tap(item);
        EXPECT_TRUE(item->isExecuting());
        EXPECT_TRUE(RunUntil([&] { return !item->isExecuting(); }, 3, 0.02f));
        EXPECT_TRUE(item->enterCD());
        RunFor(1.5, 0.02f);
        lines.push_back(battletest::HpLine(game::EnumName(type), order));
    }

    std::vector<std::string> Fight() {
        std::vector<std::string> lines;
        // The seed has to be set before Battle() is asked for the executer it is meant for.
        game::BattleExecuter::SetNextSeed(SEED);
        game::BattleExecuter* executer = Battle();
        EXPECT_NE(executer, nullptr);
        // Fight returns a value, so a fatal ASSERT cannot be used here; the plain return keeps the
        // null pointer from being used below.
        if (!executer) return lines;
        executer->timeScale = 1;
        executer->hasEnemy = true;
        executer->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        for (int slot = 0; slot < 3; ++slot) {
            for (game::UnitForce force : {game::UnitForce::Blue, game::UnitForce::Red}) {
                const bool blue = force == game::UnitForce::Blue;
                std::shared_ptr<game::CharacterData> member;
                if (blue) {
                    member = battletest::RoundLoopContent::NewMember("m" + std::to_string(slot));
                    member->monsterExtraAttribute.emplace();
                    // Slots 0, 1 and 2 get 1000, 2000 and 3000, so the members differ in strength.
                    // Red units keep a null member.
                    member->monsterExtraAttribute->physicalDamage = 1000u * static_cast<std::uint64_t>(slot + 1);
                }
                BattleUnit* unit =
                    SpawnActingUnit(executer, force, slot, blue ? game::Career::突击兵 : game::Career::枪炮手,
                                    game::SkillType::碎冰击, 1, member);
                GiveFigure(unit, !blue);
                battletest::FighterAttributes(unit->attribute(), blue, slot, blue ? 130 : 150);
                executer->AddUnit(unit);
            }
        }
        // Seeding comes after the setup, so both fights enter their first round with the default
        // random source in the same state, whatever was drawn from it earlier.
        game::SeedDefaultRandom(7);
        const std::vector<BattleUnit*> order = battletest::ActingOrder(*executer);
        battletest::PlayRounds(*executer, order, 40, lines, [&](int round) {
            if (round == SHOT_AFTER_ROUND) Cast(executer, CommanderSkillType::时空射击, lines, order);
            if (round == REVIVAL_AFTER_ROUND) Cast(executer, CommanderSkillType::复活, lines, order);
        });
        return lines;
    }

    // The line of a cast and the line before it.
    static std::pair<std::string, std::string> AroundCast(const std::vector<std::string>& lines, const char* name) {
        // The search starts at 1 because a match needs a line before it. Cutting both lines from
        // their colon on drops the labels, so that only the recorded values are compared. Each of
        // the two lines must hold a colon, as substr throws when find returns npos. Without a
        // match both strings are empty.
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (lines[i].rfind(name, 0) == 0)
                return {lines[i - 1].substr(lines[i - 1].find(':')), lines[i].substr(lines[i].find(':'))};
        return {};
    }
};

TEST_F(CommanderSkillReplayTest, ABattleWithCommanderSkillsReplaysTurnByTurnFromItsSeed) {
    const std::vector<std::string> first = Fight();
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    game::BattleExecuter::ReleaseBattleExecuter(
        game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
    RunFor(1, 0.05f);
    const std::vector<std::string> second = Fight();

    // Both casts happened and changed the field.
    const auto shot = AroundCast(first, "时空射击");
    const auto revival = AroundCast(first, "复活");
    // An empty string means that no line starts with the skill's name, so the cast was never
    // recorded.
    ASSERT_FALSE(shot.second.empty());
    ASSERT_FALSE(revival.second.empty());
    EXPECT_NE(shot.first, shot.second);
    EXPECT_NE(revival.first, revival.second);
    EXPECT_GT(first.size(), 12u);

    // Equal lengths are required first, which keeps second[i] in range.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "line " << i;
}

}  // namespace
