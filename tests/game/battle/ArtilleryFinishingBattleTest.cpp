/*
 * Plays a whole five-against-five battle twice with the same battle seed and compares the two
 * runs. Fight builds a new executer, fills both sides, plays the rounds and returns a record of
 * turns and spawned effects. The skill rows come from the packaged table instead of the fixture's
 * own. The turn texts must match one by one, and the effects must match as a sorted list.
 */
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/ArtilleryFinishingFixture.hpp"
#include "tests/game/battle/TurnByTurn.hpp"

using game::BattleUnit;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

// Anger careers on both sides casting the mortars, the sanction, the air raid, the finishing shots
// and the purifying shot from the packaged table, turn by turn in speed order.
class ArtilleryFinishingBattleTest : public battletest::ArtilleryFinishingFixture {
protected:
    void SetUp() override {
        // The path is relative, so the test has to run from the folder that holds assets. If the
        // file cannot be opened, the rows stay empty.
        std::ifstream table("assets/Configs/SkillConfig.json");
        std::stringstream rows;
        rows << table.rdbuf();
        SetUpWith(rows.str());
    }

    struct Fighter {
        Career career;
        SkillType skill;
    };
    // What one battle leaves for comparison. It holds copies, so it outlives the executer and the
    // next clearing of effectSpawns.
    struct Record {
        std::vector<std::string> turns;
        std::vector<std::string> effects;
        bool ended = false;
        bool played = false;
    };

    // The battle seed must be set before the executer is created. The default random source gets a
    // seed of its own, and the two runs pass different ones, 1 and 2, so a battle result that drew
    // from it could differ between them.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        game::BattleExecuter::ReleaseBattleExecuter(executer);
        RunFor(1, 0.05f);
        // Cleared after the world has run on, so that effects the old battle starts late do not
        // enter the new record.
        effectSpawns.clear();
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        executer = ExecuterOnPhoneScale();
        // EXPECT with a return, since ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        executer->GetTransform()->SetPosition({0, 0, 0});
        const Fighter blue[] = {{Career::突击兵, SkillType::迫击炮},
                                {Career::装甲兵, SkillType::高级制裁},
                                {Career::传令兵, SkillType::高级净化射击},
                                {Career::传令兵, SkillType::空袭},
                                {Career::突击兵, SkillType::绝杀}};
        const Fighter red[] = {{Career::突击兵, SkillType::高级迫击炮},
                               {Career::传令兵, SkillType::高级绝杀},
                               {Career::装甲兵, SkillType::迫击炮},
                               {Career::传令兵, SkillType::绝杀},
                               {Career::突击兵, SkillType::空袭}};
        for (int slot = 0; slot < 5; ++slot)
            for (const UnitForce side : {UnitForce::Blue, UnitForce::Red}) {
                const bool isBlue = side == UnitForce::Blue;
                const Fighter& f = isBlue ? blue[slot] : red[slot];
                // The rarities run 7, 8, 9, 7, 8 over the slots, alike on both sides.
                BattleUnit* unit = Unit(side, slot, f.career, f.skill, 7 + slot % 3, 0, nullptr,
                                        [&](game::UnitAttribute& a) { battletest::FighterAttributes(a, isBlue, slot, 150); });
                unit->attackAnimation = game::AnimationType::Shoot;
                // The maximum goes first, so that it already covers the hp set next.
                unit->maxHp = 3000;
                unit->ChangeHp(3000, true);
            }
        record.played = battletest::PlayRounds(*executer, battletest::ActingOrder(*executer), 40, record.turns);
        record.ended = battletest::AllDead(executer->blueTeam) || battletest::AllDead(executer->redTeam);
        record.effects = effectSpawns;
        return record;
    }
};

TEST_F(ArtilleryFinishingBattleTest, BothSidesCastTheseSkillsToTheEndAndTheSeedReplaysTheBattle) {
    // Created before the first fight, so the check at the end covers the log of both.
    testsupport::LogCapture logs;
    const Record first = Fight(64, 1);
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    const Record second = Fight(64, 2);
    EXPECT_TRUE(first.played);
    EXPECT_TRUE(first.ended);
    EXPECT_GT(first.turns.size(), 10u);
    for (const char* effect : {"GrenadeMissileFX", "NukeMarkFX", "PurifyExplosionFX", "EjectorFX", "TrailFX"})
        EXPECT_NE(std::count(first.effects.begin(), first.effects.end(), effect), 0) << effect;
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(first.turns.size(), second.turns.size());
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    // Effects of one frame may start in another order; the same ones start.
    std::vector<std::string> firstEffects = first.effects, secondEffects = second.effects;
    std::sort(firstEffects.begin(), firstEffects.end());
    std::sort(secondEffects.begin(), secondEffects.end());
    EXPECT_EQ(firstEffects, secondEffects);
    for (const auto& entry : logs.Entries()) EXPECT_NE(entry.type, engine::LogType::Exception) << entry.message;
}

}  // namespace
