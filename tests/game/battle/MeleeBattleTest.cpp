#include <algorithm>
#include <string>
#include <utility>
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
#include "game/ui/SpriteCache.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::SkillType;

namespace {

// The melee skills with the number of values and of addition values each reads.
struct MeleeRow {
    SkillType type;
    std::size_t values, additions;
};
constexpr MeleeRow MELEE_ROWS[] = {
    {SkillType::碎冰击, 3, 2},   {SkillType::破冰击, 1, 1}, {SkillType::电磁锤, 3, 1},   {SkillType::十字斩, 1, 1},
    {SkillType::横扫, 1, 1},     {SkillType::旋风斩, 2, 1}, {SkillType::燕返连闪, 4, 2}, {SkillType::冲锋, 3, 2},
    {SkillType::无畏三连, 3, 1}, {SkillType::盾击, 3, 1},
};

// Blue fights with the first five melee skills, red with the other five, on the packaged table.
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
        std::vector<std::string> turns;  // who acted, then every unit's hp and its buffs
        std::vector<SkillType> cast;     // the skills that fired
        bool ended = false;
    };
    testsupport::LogCapture logs;

    static bool AllDead(const std::vector<BattleUnit*>& side) {
        return std::all_of(side.begin(), side.end(), [](BattleUnit* unit) { return unit->isDead(); });
    }

    static std::string Line(std::size_t actor, const std::vector<BattleUnit*>& order) {
        std::string line = std::to_string(actor) + ":";
        for (BattleUnit* unit : order) {
            line += " " + std::to_string(unit->hp);
            for (const auto& buff : unit->buffs())
                line += "/" + std::to_string(static_cast<int>(buff->buffType)) + "x" + std::to_string(buff->leftRound) +
                        "=" + std::to_string(buff->value);
        }
        return line;
    }

    // The game's own random source is seeded apart: a battle draws only from the battle's.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        for (std::size_t i = 0; i < std::size(MELEE_ROWS); ++i) {
            const bool blue = i < 5;
            const int slot = static_cast<int>(i % 5);
            BattleUnit* unit =
                SpawnActingUnit(executer, blue ? game::UnitForce::Blue : game::UnitForce::Red, slot,
                                game::Career::突击兵, MELEE_ROWS[i].type, 1, slot == 2 ? Member(10001, true) : nullptr);
            GiveFigure(unit, false);
            unit->rarity = 3 + 2 * slot;
            game::UnitAttribute& attribute = unit->attribute();
            attribute.physicalDamage = 90 + 10 * slot;
            attribute.energyDamage = 110 - 5 * slot;
            attribute.physicalDef = 20;
            attribute.energyDef = 15;
            attribute.speed = 10 + slot + (blue ? 0 : 2);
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
};

TEST_F(MeleeBattleTest, TheTenMeleeSkillsFightToTheEndAndTheSeedReplaysItTurnByTurn) {
    const Record first = Fight(58, 1);
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    game::BattleExecuter::ReleaseBattleExecuter(
        game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
    RunFor(1, 0.05f);
    const Record second = Fight(58, 2);
    EXPECT_TRUE(first.ended);
    EXPECT_GT(first.turns.size(), 10u);
    for (const MeleeRow& row : MELEE_ROWS)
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

TEST_F(MeleeBattleTest, ThePackagedTableHoldsEveryMeleeSkillsRowWithTheValuesItReads) {
    for (const MeleeRow& row : MELEE_ROWS) {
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

TEST_F(MeleeBattleTest, EveryBuffIconHasAStandInSpriteAndARegisteredOneStays) {
    game::SpriteCache::Register("Icon_Buff_眩晕", {10, 10});
    game::BattleUnitShell::RegisterStandInBuffIcons();
    for (auto [address, width] :
         {std::pair{"Icon_Buff_眩晕", 10.0f}, std::pair{"Icon_Buff_极寒", 32.0f}, std::pair{"Icon_Buff_重伤", 32.0f}}) {
        SCOPED_TRACE(address);
        auto load = game::SpriteCache::main().LoadAsync(address);
        ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }, 1));
        const game::Sprite* sprite = load.Result();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size.x, width);
    }
    EXPECT_EQ(logs.ErrorCount(), 0);
}

}  // namespace
