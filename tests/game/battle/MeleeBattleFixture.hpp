// Whole battles of melee casters on the packaged table: the skills split between the two sides, the
// slot-2 member of each side wearing its exclusive gear, every unit's turn recorded as the hp and buffs
// of all units after it.
#pragma once

#include <algorithm>
#include <cstdint>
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
#include "game/ui/CollectionExtensions.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace battletest {

class MeleeBattleTest : public testsupport::BattleSandbox {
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
        std::vector<std::string> turns;    // who acted, then every unit's hp and its buffs
        std::vector<game::SkillType> cast;  // the skills that fired
        bool ended = false;
    };
    testsupport::LogCapture logs;

    static bool AllDead(const std::vector<game::BattleUnit*>& side) {
        return std::all_of(side.begin(), side.end(), [](game::BattleUnit* unit) { return unit->isDead(); });
    }

    static std::string Line(std::size_t actor, const std::vector<game::BattleUnit*>& order) {
        std::string line = std::to_string(actor) + ":";
        for (game::BattleUnit* unit : order) {
            line += " " + std::to_string(unit->hp);
            for (const auto& buff : unit->buffs())
                line += "/" + std::to_string(static_cast<int>(buff->buffType)) + "x" + std::to_string(buff->leftRound) +
                        "=" + std::to_string(buff->value);
        }
        return line;
    }

    // The first `blue` skills fight on the blue side, the others on the red one. The game's own random
    // source is seeded apart: a battle draws only from the battle's.
    Record Fight(const std::vector<game::SkillType>& skills, std::size_t blue, std::uint32_t seed,
                 std::uint32_t gameSeed) {
        using game::BattleUnit;
        Record record;
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        for (std::size_t i = 0; i < skills.size(); ++i) {
            const bool isBlue = i < blue;
            const int slot = static_cast<int>(isBlue ? i : i - blue);
            BattleUnit* unit =
                SpawnActingUnit(executer, isBlue ? game::UnitForce::Blue : game::UnitForce::Red, slot,
                                game::Career::突击兵, skills[i], 1, slot == 2 ? Member(10001, true) : nullptr);
            GiveFigure(unit, false);
            unit->rarity = 3 + 2 * slot;
            game::UnitAttribute& attribute = unit->attribute();
            attribute.physicalDamage = 90 + 10 * slot;
            attribute.energyDamage = 110 - 5 * slot;
            attribute.physicalDef = 20;
            attribute.energyDef = 15;
            attribute.speed = 10 + slot + (isBlue ? 0 : 2);
            attribute.cri = 20;
            attribute.criDamage = 150;
            attribute.dodge = 15;
            executer->AddUnit(unit);
        }
        std::vector<BattleUnit*> order = executer->allUnits();
        std::sort(order.begin(), order.end(), [](BattleUnit* a, BattleUnit* b) { return a->CompareTo(*b) < 0; });
        for (int round = 0; round < 40 && !AllDead(executer->blueTeam) && !AllDead(executer->redTeam); ++round) {
            for (std::size_t actor = 0; actor < order.size(); ++actor) {
                BattleUnit* unit = order[actor];
                if (unit->isDead() || AllDead(executer->blueTeam) || AllDead(executer->redTeam)) continue;
                // The careers' own anger gains are not part of this battle: the gauge fills every other round.
                game::BattleBehaviourRunner* runner = unit->behaviourRunner();
                const bool skill = round % 2 == 0;
                if (skill) runner->SetAnger(runner->maxAnger());
                auto turn = unit->ExecuteAction();
                const bool done = RunUntil([&] { return turn.IsDone(); }, 30, 0.02f);
                EXPECT_TRUE(done && turn.IsCompletedSuccessfully());
                if (!done) return record;
                if (skill && runner->anger() < runner->maxAnger()) record.cast.push_back(unit->unitConfig()->skill);
                // The round loop's end of a turn: a pause, the buffs' round-down, the deaths.
                RunFor(0.1, 0.02f);
                unit->UpdateBuffs();
                for (BattleUnit* any : order) any->RefreshDeadStatus();
                record.turns.push_back(Line(actor, order));
            }
        }
        record.ended = AllDead(executer->blueTeam) || AllDead(executer->redTeam);
        return record;
    }

    // Two battles of the same seed, the game's own random seeded differently: both end, every skill
    // fired, and the second replays the first turn by turn, with no script error logged.
    void ExpectReplayed(const std::vector<game::SkillType>& skills, std::size_t blue, std::uint32_t seed) {
        const Record first = Fight(skills, blue, seed, 1);
        RunFor(5, 0.05f);  // the first battle's texts and death sequences end
        game::BattleExecuter::ReleaseBattleExecuter(
            game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
        RunFor(1, 0.05f);
        const Record second = Fight(skills, blue, seed, 2);
        EXPECT_TRUE(first.ended);
        EXPECT_GT(first.turns.size(), 10u);
        for (game::SkillType type : skills)
            EXPECT_NE(std::find(first.cast.begin(), first.cast.end(), type), first.cast.end())
                << game::SkillTypeName(type) << " never fired";
        ASSERT_EQ(first.turns.size(), second.turns.size());
        for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
        EXPECT_EQ(first.cast, second.cast);
        // No script failed: the skills log their errors and the battle would go on.
        for (const auto& entry : logs.Entries())
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
                ADD_FAILURE() << entry.message;
    }
};

}  // namespace battletest
