// The gunner skills' tests: table rows whose values differ per place, the skills' effects in the
// effect pool, shooters with known statistics and a record of every hit a unit takes.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/view/BattleEffect.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/json/Json.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace gunnertest {

// v[i] = 10 × type-ish values, a1 and a2 far apart so that a value from the wrong place shows.
inline constexpr const char* SKILL_ROWS = R"([
    {"skillType": 7, "damageType": 1, "values": [40, 3],
     "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["b"], "values": [7]}},
    {"skillType": 8, "damageType": 1, "values": [50, 20, 2],
     "addition1": {"keys": ["a"], "values": [6]}, "addition2": {"keys": ["b"], "values": [8]}},
    {"skillType": 10, "damageType": 1, "values": [30, 4, 15],
     "addition1": {"keys": ["a"], "values": [3]}, "addition2": {"keys": ["b"], "values": [4]}},
    {"skillType": 11, "damageType": 1, "values": [60, 25],
     "addition1": {"keys": ["a"], "values": [9]}, "addition2": {"keys": ["b"], "values": [11]}},
    {"skillType": 60, "damageType": 0, "values": [35, 2, 3],
     "addition1": {"keys": ["a"], "values": [2]}, "addition2": {"keys": ["b"], "values": [3]}},
    {"skillType": 43, "damageType": 0, "values": [70, 45],
     "addition1": {"keys": ["a", "c"], "values": [10, 4]}, "addition2": {"keys": ["b", "d"], "values": [20, 6]}},
    {"skillType": 50, "damageType": 0, "values": [150],
     "addition1": {"keys": ["a"], "values": [12]}, "addition2": {"keys": ["b"], "values": [13]}},
    {"skillType": 1002, "damageType": 1, "values": [200, 30, 3],
     "addition1": {"keys": ["a"], "values": [40]}, "addition2": {"keys": ["b"], "values": [2]}}])";

// Effects the gunner skills spawn beyond the sandbox's own.
inline const std::vector<std::string>& GunnerEffects() {
    static const std::vector<std::string> names{"BulletFX03", "SmokeFX",   "StormMuzzleFX",  "HiddenFX",
                                                "SwordFlybyFX", "PowerShotFX", "LockonFX",   "ChargeFX01",
                                                "AimLine",    "AimPoint",  "SparkFX",        "SniperBulletFX",
                                                "HeavyShootFX01"};
    return names;
}

class GunnerSkillsTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "SkillConfig", SKILL_ROWS);
        engine::SpawnPool* pool = engine::SpawnPool::Find(game::EffectFactory::POOL_NAME);
        ASSERT_NE(pool, nullptr);
        for (const std::string& name : GunnerEffects())
            pool->AddTemplate(name, [this, name](engine::GameObject* parent) {
                if (parent->ActiveInHierarchy()) spawnedEffects.push_back(name);
                engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
                go->AddComponent<game::BattleEffect>();
                if (name == "AimLine") go->AddComponent<engine::LineRenderer>();
                return go;
            });
        executer = ExecuterOnPhoneScale();
        ASSERT_NE(executer, nullptr);
    }

    // A shooter (or a melee fighter) with 100 energy and physical damage, no critical hits, no dodge.
    game::BattleUnit* Unit(game::UnitForce force, int slot, game::SkillType skill = game::SkillType::普通攻击,
                           int rarity = 1, bool shooter = true) {
        game::BattleUnit* unit = SpawnActingUnit(executer, force, slot, game::Career::枪炮手, skill);
        GiveFigure(unit, shooter);
        unit->rarity = rarity;
        game::UnitAttribute& attribute = unit->attribute();
        attribute.physicalDamage = 100;
        attribute.energyDamage = 100;
        attribute.cri = 0;
        attribute.dodge = 0;
        executer->AddUnit(unit);
        return unit;
    }

    // A member whose own exclusive gear is worth `value`.
    static std::shared_ptr<game::CharacterData> Exclusive(float value) {
        std::shared_ptr<game::CharacterData> member = Member(10001, true);
        auto gear = std::dynamic_pointer_cast<game::ExclusiveData>(
            member->equipments[game::CharacterData::EXCLUSIVE_SLOT]);
        gear->additionValues = {value};
        return member;
    }

    // Every hit that lands on a unit, in order, whether `shooter` was still aiming then, and when the
    // unit's death began (the number of hits by then).
    struct Hits {
        std::vector<game::DamageInfo> hits;
        std::vector<bool> aiming;
        int deadAfter = -1;
        engine::Subscription injured, dead;
    };
    std::unique_ptr<Hits> Record(game::BattleUnit* unit, game::BattleUnit* shooter = nullptr) {
        auto record = std::make_unique<Hits>();
        Hits* r = record.get();
        engine::Ref<game::BattleUnit> aimer(shooter);
        r->injured = unit->onInjured.AddListener([r, aimer](game::BattleUnit*, game::DamageInfo& info) {
            r->hits.push_back(info);
            r->aiming.push_back(aimer && IsAiming(aimer.Get()));
        });
        r->dead = unit->onDead.AddListener([r](game::BattleUnit*) { r->deadAfter = static_cast<int>(r->hits.size()); });
        return record;
    }
    static bool IsAiming(const game::BattleUnit* unit) {
        engine::AnimationState* state = unit->animator ? unit->animator->animationState() : nullptr;
        return state && state->GetCurrent(game::SimpleSkeletonAnimator::AIM_TRACK) != nullptr;
    }

    // Makes a skill of class T read `row` instead of the table.
    template <class T>
    static T* UseRow(const std::string& json) {
        struct WithRow : T {
            explicit WithRow(std::shared_ptr<game::SkillConfig> row) { this->m_SkillConfig = std::move(row); }
        };
        auto row = std::make_shared<game::SkillConfig>(engine::json::FromJsonOrThrow<game::SkillConfig>(json));
        auto skill = std::make_unique<WithRow>(row);
        T* raw = skill.get();
        game::SkillFactory::Register(std::move(skill));
        return raw;
    }

    engine::Task<void> Start(game::BattleUnit* user, game::SkillType type) {
        return game::SkillFactory::FindSkill(type)->Execute(user, false);
    }
    // Runs a cast to its end; false when it did not end in `seconds`.
    bool Finish(engine::Task<void>& cast, double seconds = 20) {
        const bool done = RunUntil([&] { return cast.IsDone(); }, seconds, 0.01f);
        return done && cast.IsCompletedSuccessfully();
    }
    bool Cast(game::BattleUnit* user, game::SkillType type) {
        auto cast = Start(user, type);
        return Finish(cast);
    }
    int Spawned(const std::string& name) const {
        return static_cast<int>(std::count(spawnedEffects.begin(), spawnedEffects.end(), name));
    }
    static bool Has(const game::BattleUnit* unit, game::BuffType type) { return unit->HasBuff(type, false); }

    game::BattleExecuter* executer = nullptr;
};

}  // namespace gunnertest
