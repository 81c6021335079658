// The fixture of the reload careers and the shots and flights they fire: an executer at battle time
// scale 1, the tables a test writes, units with a figure, and a turn or a cast run to its end.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace battletest {

class ReloadFixture : public testsupport::BattleSandbox {
protected:
    // The suits of the reload careers (屏息凝神 1, 快速装弹 8, 集中火力 15, 盗火者 18), worth 100 at rank 10.
    static constexpr const char* SUIT_ROWS = R"([
        {"suitName":1,"career":-1,"equipments":[11,12,13],"materialId":0,"level1Values":[0],"level2Values":[5,10,100]},
        {"suitName":8,"career":-1,"equipments":[81,82,83],"materialId":0,"level1Values":[0],"level2Values":[5,10,100]},
        {"suitName":15,"career":-1,"equipments":[151,152,153],"materialId":0,"level1Values":[0],"level2Values":[5,10,25]},
        {"suitName":18,"career":-1,"equipments":[181,182,183],"materialId":0,"level1Values":[0],"level2Values":[5,10,20]}])";

    void SetUpWith(const std::string& skillRows) {
        BattleSandbox::SetUp();
        UseConfigFolder(DataPath());
        WriteConfigTable(DataPath(), "SkillConfig", skillRows);
        WriteConfigTable(DataPath(), "EquipmentSuitConfig", SUIT_ROWS);
        executer = ExecuterOnPhoneScale();
        ASSERT_NE(executer, nullptr);
        // As on the phone, the battle's centre is the world's origin: heights of flights are world heights.
        executer->GetTransform()->SetPosition({0, 0, 0});
    }

    // A unit with a shooting figure on the grid, its runner set up again for `rarity` and passive
    // level `passive` (which the career reads at set-up) after `prepare` changed its statistics.
    game::BattleUnit* Unit(game::UnitForce force, int slot, game::Career career, game::SkillType skill,
                           int rarity = 1, int passive = 0, std::shared_ptr<game::CharacterData> member = nullptr,
                           const std::function<void(game::UnitAttribute&)>& prepare = {}) {
        game::BattleUnit* unit = SpawnActingUnit(executer, force, slot, career, skill, 1, std::move(member));
        unit->ClearBuffs();  // nothing the set-up with the spawn's defaults added stays
        GiveFigure(unit, true);
        unit->maxHp = 1000000;
        unit->ChangeHp(1000000, true);
        unit->rarity = rarity;
        unit->careerRarityPassiveLevel = passive;
        if (prepare) prepare(unit->attribute());
        executer->AddUnit(unit);
        unit->behaviourRunner()->Clear();
        unit->behaviourRunner()->Init(unit);
        return unit;
    }
    // A living target that never hits back.
    game::BattleUnit* Target(int slot, std::uint64_t hp = 1000000) {
        game::BattleUnit* unit = Unit(game::UnitForce::Red, slot, game::Career::突击兵, game::SkillType::普通攻击);
        unit->ChangeHp(hp, true);
        return unit;
    }

    // Runs the task to its end on the hand clock; false when it did not end or failed.
    bool Finish(engine::Task<void>& task, double seconds = 20) {
        const bool done = RunUntil([&] { return task.IsDone(); }, seconds, 0.02f);
        return done && task.IsCompletedSuccessfully();
    }
    bool Turn(game::BattleUnit* unit) {
        auto turn = unit->ExecuteAction();
        return Finish(turn);
    }
    bool Cast(game::BattleUnit* user, game::SkillType type) {
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        return Finish(cast);
    }

    // Member data wearing three pieces of a suit of the table above at rank 10.
    static std::shared_ptr<game::CharacterData> Wearing(int suit, int id = 1) {
        auto member = std::make_shared<game::CharacterData>();
        member->id = id;
        for (int piece = 0; piece < 3; ++piece) {
            auto item = std::make_shared<game::ArmorData>();
            item->id = suit * 10 + piece + 1;
            item->rank = 10;
            member->equipments[static_cast<std::size_t>(piece)] = item;
        }
        return member;
    }

    // The hits a unit takes, as they are applied.
    struct Hits {
        std::vector<game::DamageInfo> taken;
        engine::Subscription listener;
    };
    static std::unique_ptr<Hits> Watch(game::BattleUnit* unit) {
        auto hits = std::make_unique<Hits>();
        Hits* raw = hits.get();
        hits->listener = unit->onInjured.AddListener(
            [raw](game::BattleUnit*, game::DamageInfo& damage) { raw->taken.push_back(damage); });
        return hits;
    }

    int Spawned(const std::string& effect) const {
        return static_cast<int>(std::count(effectSpawns.begin(), effectSpawns.end(), effect));
    }

    // Effects of that name the battle shows now.
    int Showing(const std::string& effect) const {
        int count = 0;
        for (const auto& shown : executer->activeEffects())
            count += shown && shown->GetGameObject()->Name() == effect && shown->GetGameObject()->ActiveInHierarchy();
        return count;
    }

    game::BattleExecuter* executer = nullptr;
};

// The reload careers' tests: the fire lance's row for the skill they fire and member 91001's hook.
class ReloadCareerFixture : public ReloadFixture {
protected:
    static constexpr const char* SKILL_ROWS = R"([
        {"skillType": 1008, "damageType": 0, "values": [90, 40, 2, 3, 10],
         "addition1": {"keys": ["a", "b"], "values": [15, 10]}, "addition2": {"keys": ["a", "b"], "values": [20, 0]}}])";

    void SetUp() override { SetUpWith(SKILL_ROWS); }

    template <class T>
    static T* Behaviour(game::BattleUnit* unit) {
        return dynamic_cast<T*>(unit->behaviourRunner()->battleBehaviour());
    }
    static game::DamageInfo Critical(std::int64_t uuid, bool normalAttack) {
        game::DamageInfo hit;
        hit.uuid = uuid;
        hit.isHit = hit.isCri = true;
        hit.isNormalAttack = normalAttack;
        return hit;
    }
    static bool Special(game::BattleUnit* unit, int index) {
        return unit->behaviourRunner()->bulletItems()[static_cast<std::size_t>(index)]->isSpecial();
    }
    // Critical skill hits of new attacks until one makes a bullet special; the attacks it took.
    static int CriticalUntilSpecial(game::BattleUnit* gunner, std::int64_t& uuid, int index, int tries) {
        for (int attempt = 1; attempt <= tries; ++attempt) {
            game::DamageInfo hit = Critical(++uuid, false);
            gunner->onCritical.Invoke(gunner, hit);
            if (Special(gunner, index)) return attempt;
        }
        return 0;
    }
    // The description of a behaviour made outside a battle, for the career and rarity.
    template <class T>
    static std::string Describe(game::Career career, int rarity) {
        T behaviour;
        auto config = std::make_shared<game::CareerConfig>();
        config->baseCareer = career;
        behaviour.Init(config, rarity);
        return behaviour.GetDescription();
    }
    void WaitReloaded(game::BattleUnit* unit) {
        RunUntil([&] { return !unit->behaviourRunner()->isReloading(); }, 3, 0.02f);
    }
    // The description through a template of the career's key.
    template <class T>
    std::string DescribeWith(const std::string& key, const std::string& text, game::Career career, int rarity) {
        EXPECT_TRUE(engine::Localization::LoadTable("test", "{\"" + key + "\":\"" + text + "\"}"));
        EXPECT_TRUE(engine::Localization::SetCurrentLanguage("test"));
        return Describe<T>(career, rarity);
    }
};

}  // namespace battletest
