// Units of both sides in the battle sandbox for the tests of the buffs that work with a second unit:
// adding ready buffs and buffs by type, hits run to their end, and what the battle shows meanwhile.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/pool/SpawnPool.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace bufftest {

class BuffFamilyTest : public testsupport::BattleSandbox {
protected:
    static constexpr std::uint64_t MAX_HP = 10000;

    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
        ally = Unit(game::UnitForce::Blue, 0);
        enemy = Unit(game::UnitForce::Red, 0);
    }

    game::BattleUnit* Unit(game::UnitForce force, int slot) {
        game::BattleUnit* unit = SpawnUnit(executer, force, slot);
        unit->maxHp = MAX_HP;
        unit->ChangeHp(MAX_HP, true);
        executer->AddUnit(unit);
        return unit;
    }

    // Member `id` whose exclusive gear gives `exclusive` (no gear for 0).
    static std::shared_ptr<game::CharacterData> MemberWith(int id, float exclusive) {
        auto member = Member(id, exclusive != 0);
        if (exclusive != 0)
            if (auto* gear = dynamic_cast<game::ExclusiveData*>(
                    member->equipments[game::CharacterData::EXCLUSIVE_SLOT].get()))
                gear->additionValues = {exclusive};
        return member;
    }

    // Adds a ready buff and runs the addition to its end.
    void Add(game::BattleUnit* to, std::shared_ptr<game::BuffBase> buff, int round, std::int64_t value,
             bool bySelf = false) {
        auto adding = to->AddBuff(std::move(buff), round, value, bySelf);
        ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2));
        ASSERT_TRUE(adding.IsCompletedSuccessfully());
    }
    void Add(game::BattleUnit* to, game::BuffType type, int round, std::int64_t value, bool stackable = false) {
        auto adding = to->AddBuff(type, round, value, false, stackable, 0);
        ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2));
        ASSERT_TRUE(adding.IsCompletedSuccessfully());
    }

    // A buff of class T bound to its source and carrier, as the adders make them.
    template <class T>
    static std::shared_ptr<T> Bound(game::BattleUnit* source, game::BattleUnit* carrier, bool stackable = false,
                                    int limit = 0) {
        auto buff = std::make_shared<T>(stackable, limit);
        buff->Init(source, carrier);
        return buff;
    }

    void Apply(game::BattleUnit* to, const game::DamageInfo& info) {
        auto hit = to->ApplyDamage(info);
        ASSERT_TRUE(RunUntil([&] { return hit.IsDone(); }, 5));
        ASSERT_TRUE(hit.IsCompletedSuccessfully());
    }

    game::DamageInfo Hit(game::BattleUnit* from, std::uint64_t physical, std::uint64_t energy = 0) {
        game::DamageInfo info;
        info.isHit = true;
        info.damageType = energy > 0 ? game::DamageType::混合 : game::DamageType::物理;
        info.physicalDamage = physical;
        info.energyDamage = energy;
        info.damageSource = from;
        return info;
    }

    // The texts rising over the battle now, in the order they were shown.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (game::FloatingText* text : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
            if (!text->label()->GetText().empty()) out.push_back(text->label()->GetText());
        return out;
    }

    long Count(const std::string& effect) const {
        return std::count(spawnedEffects.begin(), spawnedEffects.end(), effect);
    }

    static bool Spawned(const engine::Transform* effect) {
        engine::SpawnPool* pool = game::EffectFactory::Pool();
        return effect && pool && pool->IsSpawned(effect);
    }

    game::BattleExecuter* executer = nullptr;
    game::BattleUnit* ally = nullptr;
    game::BattleUnit* enemy = nullptr;
};

}  // namespace bufftest
