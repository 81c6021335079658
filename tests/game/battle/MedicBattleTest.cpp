#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/TurnByTurn.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::SkillType;

namespace {

// The medic skills with the number of values and of addition values each reads of its row.
struct MedicRow {
    SkillType type;
    std::size_t values, additions;
};
constexpr MedicRow MEDIC_ROWS[] = {
    {SkillType::针剑, 2, 2},         {SkillType::抽血, 2, 2},     {SkillType::手术切割, 1, 1},
    {SkillType::打一针, 1, 1},       {SkillType::高级手术切割, 1, 1}, {SkillType::护理, 2, 1},
    {SkillType::急救手术, 1, 1},     {SkillType::高效护理, 2, 1},
};

// Blue's medics cast the first four skills, red's the other four, on the packaged table.
class MedicBattleTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        m_Folder = engine::Resources::BaseFolder();
        engine::Resources::SetBaseFolder("assets");
        game::BattleUnitShell::RegisterStandInBuffIcons();
    }
    void TearDown() override {
        engine::Resources::SetBaseFolder(m_Folder);
        BattleSandbox::TearDown();
    }
    std::string m_Folder;

    struct Record {
        std::vector<std::string> turns;  // who acted, then every unit's hp and its buffs
        std::vector<SkillType> cast;     // the skills that fired
        bool ended = false;
    };
    testsupport::LogCapture logs;

    // Every unit's hp with its surplus heal and its buffs with their rounds.
    static std::string Line(std::size_t actor, const std::vector<BattleUnit*>& order) {
        std::string line = std::to_string(actor) + ":";
        for (BattleUnit* unit : order) {
            line += " " + std::to_string(unit->hp) + "+" + std::to_string(unit->extraHp);
            for (const auto& buff : unit->buffs())
                line += "/" + std::to_string(static_cast<int>(buff->buffType)) + "x" + std::to_string(buff->leftRound);
        }
        return line;
    }

    // Medics of rising rarity, the second of each side mechanical and the third with its exclusive gear.
    void SpawnMedics(game::BattleExecuter* executer) {
        for (std::size_t i = 0; i < std::size(MEDIC_ROWS); ++i) {
            const bool blue = i < 4;
            const int slot = static_cast<int>(i % 4);
            BattleUnit* unit =
                SpawnActingUnit(executer, blue ? game::UnitForce::Blue : game::UnitForce::Red, slot,
                                game::Career::医疗兵, MEDIC_ROWS[i].type, 1, slot == 2 ? Member(10001, true) : nullptr);
            GiveFigure(unit, false);
            if (slot == 1) unit->unitConfig()->raceType = game::RaceType::机械;
            unit->rarity = 3 + 2 * slot;
            battletest::FighterAttributes(unit->attribute(), blue, slot, 160 + 20 * slot);
            unit->attribute().energyDamage = 90 - 10 * slot;
            unit->attribute().energyDef = 15;
            executer->AddUnit(unit);
        }
    }

    // The game's own random source is seeded apart: a battle draws only from the battle's. The careers'
    // own anger gains are not part of this battle: the gauge fills every other round.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        SpawnMedics(executer);
        const std::vector<BattleUnit*> order = battletest::ActingOrder(*executer);
        auto over = [&] { return battletest::AllDead(executer->blueTeam) || battletest::AllDead(executer->redTeam); };
        for (int round = 0; round < 60 && !over(); ++round)
            for (std::size_t actor = 0; actor < order.size(); ++actor) {
                BattleUnit* unit = order[actor];
                if (unit->isDead() || over()) continue;
                game::BattleBehaviourRunner* runner = unit->behaviourRunner();
                if (round % 2 == 0) runner->SetAnger(runner->maxAnger());
                auto turn = unit->ExecuteAction();
                const bool done = RunUntil([&] { return turn.IsDone(); }, 30, 0.02f);
                EXPECT_TRUE(done && turn.IsCompletedSuccessfully());
                if (!done) return record;
                if (round % 2 == 0 && runner->anger() < runner->maxAnger())
                    record.cast.push_back(unit->unitConfig()->skill);
                // The end of a turn: a pause, the buffs' round-down, the deaths.
                RunFor(0.1, 0.02f);
                unit->UpdateBuffs();
                for (BattleUnit* any : order) any->RefreshDeadStatus();
                record.turns.push_back(Line(actor, order));
            }
        record.ended = over();
        return record;
    }
};

TEST_F(MedicBattleTest, MedicsOnBothSidesFightToTheEndAndTheSeedReplaysItTurnByTurn) {
    const Record first = Fight(62, 1);
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    game::BattleExecuter::ReleaseBattleExecuter(
        game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
    RunFor(1, 0.05f);
    const Record second = Fight(62, 2);
    EXPECT_TRUE(first.ended);
    EXPECT_GT(first.turns.size(), 10u);
    for (const MedicRow& row : MEDIC_ROWS)
        EXPECT_NE(std::find(first.cast.begin(), first.cast.end(), row.type), first.cast.end())
            << game::SkillTypeName(row.type) << " never fired";
    ASSERT_EQ(first.turns.size(), second.turns.size());
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.cast, second.cast);
    // No script failed: the skills log their errors and the battle would go on.
    for (const auto& entry : logs.Entries())
        if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
            ADD_FAILURE() << entry.message;
}

TEST_F(MedicBattleTest, ThePackagedTableHoldsEveryMedicSkillsRowWithTheValuesItReads) {
    for (const MedicRow& row : MEDIC_ROWS) {
        SCOPED_TRACE(game::SkillTypeName(row.type));
        const auto config = game::SkillFactory::FindConfig(row.type);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->values.size(), row.values);
        EXPECT_EQ(config->addition1.values.size(), row.additions);
        EXPECT_EQ(config->addition2.values.size(), row.additions);
        EXPECT_EQ(config->addition1.keys.size(), row.additions);
        for (int value : config->values) EXPECT_GT(value, 0);
        EXPECT_EQ(game::SkillFactory::FindSkill(row.type)->skillType, row.type);
    }
}

}  // namespace
