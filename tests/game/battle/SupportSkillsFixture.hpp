// Shared set-up of the heal, protection, spread, purge and covert skill tests: a phone-scaled sandbox
// battle with the skill rows below, casters and targets with known attributes, and a hit recorder.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace battletest {

// Levels 0 (rarity 5), 1 and 2 add to the first rates so that a test sees which level was read.
inline constexpr const char* SUPPORT_SKILL_ROWS = R"([
    {"skillType": 63, "damageType": 0, "values": [100],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
    {"skillType": 6, "damageType": 0, "values": [50, 1, 20],
     "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [5]}},
    {"skillType": 34, "damageType": 1, "values": [50],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
    {"skillType": 44, "damageType": 1, "values": [10],
     "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [5]}},
    {"skillType": 26, "damageType": 0, "values": [60, 3, 20, 2],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
    {"skillType": 47, "damageType": 0, "values": [80, 10],
     "addition1": {"keys": ["a", "b"], "values": [10, 2]}, "addition2": {"keys": ["a", "b"], "values": [10, 3]}},
    {"skillType": 29, "damageType": 0, "values": [120],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
    {"skillType": 40, "damageType": 1, "values": [110, 1],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
    {"skillType": 48, "damageType": 0, "values": [70],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
    {"skillType": 52, "damageType": 0, "values": [200],
     "addition1": {"keys": ["a"], "values": [50]}, "addition2": {"keys": ["a"], "values": [50]}}])";

class SupportSkillsTest : public testsupport::BattleSandbox {
protected:
    static constexpr int LOW_RARITY = 5;  // skill level 0

    void SetUp() override {
        BattleSandbox::SetUp();
        UseConfigFolder(DataPath());
        WriteConfigTable(DataPath(), "SkillConfig", SUPPORT_SKILL_ROWS);
        executer = ExecuterOnPhoneScale();
        ASSERT_NE(executer, nullptr);
    }

    // Member data of `id` whose own exclusive gear adds `exclusive`; without gear for 0.
    static std::shared_ptr<game::CharacterData> Holder(int id, float exclusive) {
        std::shared_ptr<game::CharacterData> member = Member(id, exclusive > 0);
        if (exclusive > 0) {
            auto* gear =
                dynamic_cast<game::ExclusiveData*>(member->equipments[game::CharacterData::EXCLUSIVE_SLOT].get());
            gear->additionValues = {exclusive};
        }
        return member;
    }

    // A unit that always hits, never crits and has no defence; melee unless `shooter`.
    game::BattleUnit* Unit(game::UnitForce force, int slot, game::SkillType skill = game::SkillType::普通攻击,
                           std::shared_ptr<game::CharacterData> member = nullptr, bool shooter = false,
                           game::Career career = game::Career::突击兵) {
        game::BattleUnit* unit = SpawnActingUnit(executer, force, slot, career, skill, 1, std::move(member));
        unit->rarity = LOW_RARITY;
        GiveFigure(unit, shooter);
        unit->attackAnimation = shooter ? game::AnimationType::Shoot : game::AnimationType::Attack;
        game::UnitAttribute& attribute = unit->attribute();
        attribute.physicalDamage = 100;
        attribute.energyDamage = 100;
        attribute.hit = 1000;
        attribute.cri = 0;
        executer->AddUnit(unit);
        return unit;
    }

    game::BattleUnit* Caster(game::SkillType skill, float exclusive = 0, int slot = 1, bool shooter = false) {
        return Unit(game::UnitForce::Blue, slot, skill, Holder(50001, exclusive), shooter);
    }

    // Every hit a unit takes.
    struct Hits {
        std::vector<game::DamageInfo> taken;
        engine::Subscription subscription;
    };
    static std::unique_ptr<Hits> Record(game::BattleUnit* unit) {
        auto hits = std::make_unique<Hits>();
        Hits* raw = hits.get();
        hits->subscription = unit->onInjured.AddListener(
            [raw](game::BattleUnit*, game::DamageInfo& hit) { raw->taken.push_back(hit); });
        return hits;
    }

    // Runs the shared instance's Execute to its end and lets the detached hits and buffs finish.
    void Cast(game::BattleUnit* user, game::SkillType skill) {
        auto cast = game::SkillFactory::FindSkill(skill)->Execute(user, false);
        ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 30, 0.01f));
        ASSERT_TRUE(cast.IsCompletedSuccessfully());
        RunFor(1.0, 0.02f);
    }

    int Spawned(const std::string& name) const {
        return static_cast<int>(std::count(spawnedEffects.begin(), spawnedEffects.end(), name));
    }

    static const game::BuffBase* Buff(const game::BattleUnit* unit, game::BuffType type, bool stackable = false) {
        return unit->FindBuff(type, stackable);
    }

    // Dead at once, without the death sequence.
    static void Kill(game::BattleUnit* unit) { unit->ChangeHp(0, true); }
    void KillAll() {
        for (game::BattleUnit* unit : executer->allUnits()) Kill(unit);
    }

    game::BattleExecuter* executer = nullptr;
};

}  // namespace battletest
