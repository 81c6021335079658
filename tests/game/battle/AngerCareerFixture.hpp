// Units of the anger careers on the sandbox grid, with suits to wear and the hits they take.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace battletest {

// Suit rows whose three level-2 values are one number, worn with three pieces of id 600 + suit.
inline constexpr const char* SUIT_ROWS = R"([
    {"suitName": 2, "career": -1, "equipments": [602], "level2Values": [15.5, 15.5, 15.5]},
    {"suitName": 5, "career": -1, "equipments": [605], "level2Values": [25.9, 25.9, 25.9]},
    {"suitName": 13, "career": -1, "equipments": [613], "level2Values": [50, 50, 50]},
    {"suitName": 14, "career": -1, "equipments": [614], "level2Values": [50, 50, 50]},
    {"suitName": 16, "career": -1, "equipments": [616], "level2Values": [3.5, 3.5, 3.5]}])";

class AngerCareerTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        UseConfigFolder(DataPath());
        WriteConfigTable(DataPath(), "EquipmentSuitConfig", SUIT_ROWS);
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
    }

    // A unit of the career at the member rarity (the bonus level) with the skill, initialised again for it.
    game::BattleUnit* Unit(game::Career career, int rarity, game::UnitForce force = game::UnitForce::Blue, int slot = 0,
                           int configRarity = 1, std::shared_ptr<game::CharacterData> member = nullptr,
                           int passiveLevel = 0, game::SkillType skill = game::SkillType::普通攻击) {
        game::BattleUnit* unit = SpawnActingUnit(executer, force, slot, career, skill, configRarity, std::move(member));
        unit->rarity = rarity;
        unit->careerRarityPassiveLevel = passiveLevel;
        unit->behaviourRunner()->Clear();
        unit->behaviourRunner()->Init(unit);
        executer->AddUnit(unit);
        return unit;
    }

    template <class T>
    static T* Behaviour(game::BattleUnit* unit) {
        return dynamic_cast<T*>(unit->behaviourRunner()->battleBehaviour());
    }

    // A member of configuration `id` wearing three pieces of the suit, or none for -1.
    static std::shared_ptr<game::CharacterData> Wearing(int id, int suit) {
        std::shared_ptr<game::CharacterData> member = Member(id, false);
        if (suit < 0) return member;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            auto piece = std::make_shared<game::ArmorData>();
            piece->id = 600 + suit;
            piece->rank = 10;
            member->equipments[slot] = piece;
        }
        return member;
    }

    // A landed hit of `amount` from `source` with the attack identity `uuid`.
    static game::DamageInfo Hit(game::BattleUnit* source, std::int64_t uuid, std::uint64_t amount = 10) {
        game::DamageInfo hit;
        hit.uuid = uuid;
        hit.isHit = true;
        hit.physicalDamage = amount;
        hit.damageSource = source;
        return hit;
    }

    template <class Task>
    void Finish(Task& task, double seconds = 5) {
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, seconds, 0.01f));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    game::BattleExecuter* executer = nullptr;
};

}  // namespace battletest
