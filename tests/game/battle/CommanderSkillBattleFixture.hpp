// Commander skills in a battle of members of one table kind against plain units, cast through the
// base on the hand-driven clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/battle/BattleUnit.hpp"
#include "game/data/CharacterData.hpp"
#include "tests/game/battle/CommanderSkillFixture.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"

namespace battletest {

// The round-loop tables of one member and one monster kind, read, with every skill unlocked.
inline void UseMemberTables(const std::string& dataPath) {
    RoundLoopContent::Register(dataPath);
    RoundLoopContent::WriteSpawnTable(dataPath, 1);
    ASSERT_TRUE(RoundLoopContent::Preload());
    game::DataBridge::commanderLevel.SetValue(99);
}

class CommanderSkillBattleFixture : public CommanderSkillFixture {
protected:
    void SetUp() override {
        CommanderSkillFixture::SetUp();
        UseMemberTables(DataPath());
        executer = Battle();
        ASSERT_NE(executer, nullptr);
        executer->timeScale = 1;
        executer->hasEnemy = true;
        executer->commanderEnergy.SetValue(100);
    }

    // A unit of a side; a blue one is a member of the table's kind, `extraDamage` above the others.
    game::BattleUnit* Unit(game::UnitForce force, int slot, std::uint64_t extraDamage = 0) {
        std::shared_ptr<game::CharacterData> member;
        if (force == game::UnitForce::Blue) {
            member = RoundLoopContent::NewMember("m" + std::to_string(slot));
            if (extraDamage) {
                member->monsterExtraAttribute.emplace();
                member->monsterExtraAttribute->physicalDamage = extraDamage;
            }
        }
        game::BattleUnit* unit =
            SpawnActingUnit(executer, force, slot, game::Career::突击兵, game::SkillType::碎冰击, 1, member);
        executer->AddUnit(unit);
        return unit;
    }
    static void Kill(game::BattleUnit* unit) { unit->ChangeHp(0, true); }
    game::CommanderSkillBase* Skill(game::CommanderSkillType type) { return Button(executer, type)->targetSkill(); }
    // A whole cast through the base, run on the hand-driven clock.
    bool Cast(game::CommanderSkillType type) {
        auto cast = Skill(type)->Execute();
        EXPECT_TRUE(RunUntil([&] { return cast.IsDone(); }, 3));
        return cast.IsDone() && cast.Result();
    }

    game::BattleExecuter* executer = nullptr;
};

}  // namespace battletest
