// The melee skills' tests: a battle at time scale 1 with the skills' table rows, melee units with a
// figure, a log of the hits every unit takes and a spy on the effects the skills spawn.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace battletest {

// Tells the fixture of each spawn of its template; the placement is read on the next update, as the
// effect factory places an instance after the pool has spawned it.
class EffectSpy : public engine::Component, public engine::SpawnListener {
public:
    struct Spawned {
        std::string name;
        double time = 0;
        engine::Ref<engine::Transform> effect;
        std::optional<engine::Vector3> position;
        std::optional<engine::Quaternion> rotation;
    };
    std::string name;
    std::vector<Spawned>* log = nullptr;
    std::size_t entry = 0;

    void OnSpawned() override {
        entry = log->size();
        log->push_back({name, engine::Time::ElapsedTime(), engine::Ref<engine::Transform>(GetTransform()), {}, {}});
        m_Pending = true;
    }

protected:
    void Update() override {
        if (!m_Pending || entry >= log->size()) return;
        m_Pending = false;
        (*log)[entry].position = GetTransform()->Position();
        (*log)[entry].rotation = GetTransform()->Rotation();
    }

private:
    bool m_Pending = false;
};

class MeleeSkillsTest : public testsupport::BattleSandbox {
protected:
    // A rotation of every spied template, so that a spawn without a rotation of its own shows.
    static constexpr float TEMPLATE_ROLL = 30;

    struct Hit {
        game::BattleUnit* unit;
        double time;
        game::DamageInfo damage;
    };

    void SetUp() override {
        BattleSandbox::SetUp();
        UseConfigFolder(DataPath());
        WriteConfigTable(DataPath(), "SkillConfig", Rows());
        executer = ExecuterOnPhoneScale();
        ASSERT_NE(executer, nullptr);
        engine::SpawnPool* pool = game::EffectFactory::Pool();
        for (const char* name : SpiedEffects())
            pool->AddTemplate(name, [this, name](engine::GameObject* parent) {
                engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
                go->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, TEMPLATE_ROLL));
                auto* spy = go->AddComponent<EffectSpy>();
                spy->name = name;
                spy->log = &effects;
                return go;
            });
    }

    void TearDown() override {
        hitListeners.clear();
        BattleSandbox::TearDown();
    }

    // The skill rows; values differ per place, so that a value read from the wrong place shows.
    virtual std::string Rows() const = 0;
    virtual std::vector<const char*> SpiedEffects() const = 0;

    // A melee unit with a figure: 100 physical and energy damage, no defence, no critical hit, never
    // missing and never dodging, ACTING_UNIT_HP hit points; its hits are logged.
    game::BattleUnit* Unit(game::UnitForce force, int slot, game::SkillType skill = game::SkillType::普通攻击,
                           int rarity = 1, std::shared_ptr<game::CharacterData> member = nullptr) {
        game::BattleUnit* unit =
            SpawnActingUnit(executer, force, slot, game::Career::突击兵, skill, 1, std::move(member));
        GiveFigure(unit, false);
        unit->rarity = rarity;
        game::UnitAttribute& attribute = unit->attribute();
        attribute.physicalDamage = 100;
        attribute.energyDamage = 100;
        attribute.cri = 0;
        attribute.criDamage = 150;
        executer->AddUnit(unit);
        hitListeners.push_back(unit->onInjured.AddListener([this](game::BattleUnit* injured, game::DamageInfo& damage) {
            hits.push_back({injured, engine::Time::ElapsedTime(), damage});
        }));
        return unit;
    }

    // The damage of `percent` % of the units' 100 points, in the game's single precision.
    static std::uint64_t Damage(float percent) { return static_cast<std::uint64_t>(percent * 0.01f * 100.0f); }

    // Hits at the unit no longer land.
    static void Dodging(game::BattleUnit* unit) { unit->attribute().dodge = 1000; }

    // Casts the skill and steps until it ends; false when it did not end within `seconds`.
    bool Cast(game::BattleUnit* user, game::SkillType type, double seconds = 20) {
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        return RunUntil([&] { return cast.IsDone(); }, seconds, 0.01f) && cast.IsCompletedSuccessfully();
    }

    // Casts and tells whether the screen shook meanwhile.
    bool CastWatchingShakes(game::BattleUnit* user, game::SkillType type) {
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        bool shook = false;
        EXPECT_TRUE(RunUntil(
            [&] {
                shook = shook || engine::Tweens::IsTweening(executer->mapRoot());
                return cast.IsDone();
            },
            20, 0.01f));
        return shook;
    }

    // The hits on `unit`, in order.
    std::vector<game::DamageInfo> HitsOn(const game::BattleUnit* unit) const {
        std::vector<game::DamageInfo> on;
        for (const Hit& hit : hits)
            if (hit.unit == unit) on.push_back(hit.damage);
        return on;
    }
    std::vector<game::BattleUnit*> HitUnits() const {
        std::vector<game::BattleUnit*> units;
        for (const Hit& hit : hits) units.push_back(hit.unit);
        return units;
    }
    int Spawns(const std::string& name) const {
        return static_cast<int>(
            std::count_if(effects.begin(), effects.end(), [&](const EffectSpy::Spawned& s) { return s.name == name; }));
    }
    const EffectSpy::Spawned* FirstSpawn(const std::string& name) const {
        for (const EffectSpy::Spawned& spawned : effects)
            if (spawned.name == name) return &spawned;
        return nullptr;
    }

    // The unit's buffs of that type, with their rounds and values.
    static std::vector<const game::BuffBase*> Buffs(const game::BattleUnit* unit, game::BuffType type) {
        std::vector<const game::BuffBase*> found;
        for (const auto& buff : unit->buffs())
            if (buff->buffType == type) found.push_back(buff.get());
        return found;
    }

    // A member whose own exclusive gear is worth `value`.
    static std::shared_ptr<game::CharacterData> Exclusive(float value) {
        std::shared_ptr<game::CharacterData> member = Member(10001, true);
        auto gear =
            std::dynamic_pointer_cast<game::ExclusiveData>(member->equipments[game::CharacterData::EXCLUSIVE_SLOT]);
        gear->additionValues = {value};
        return member;
    }

    // How far the unit's figure stands from its slot.
    static float AwayFromSlot(const game::BattleUnit* unit) {
        return engine::Vector3::Distance(unit->moveableTransform()->Position(), unit->locationTransform->Position());
    }

    game::BattleExecuter* executer = nullptr;
    std::vector<Hit> hits;
    std::vector<EffectSpy::Spawned> effects;
    std::vector<engine::Subscription> hitListeners;
};

}  // namespace battletest
