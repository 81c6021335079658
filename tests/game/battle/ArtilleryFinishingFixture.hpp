// The fixture of the mortars, the air raid, the finishing shots and the advanced purifying shot: their
// rows, a blue shooter of 100 physical and 100 energy damage that never crits, and targets without
// defences or dodge.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillFlight.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "tests/game/battle/SkillRunFixture.hpp"

namespace battletest {

// 迫击炮 100 % (+10, +20), configured energy, on 5 enemies, defences -20 for 2 rounds; 高级迫击炮
// 100 % on 5, configured energy; 高级制裁 100 %, configured energy; 空袭 70 % (+10, +10); 潜袭 150 %
// (+10, +20); 绝杀 100 % below 30 % hp, ×2, configured energy; 高级绝杀 100 % below 30 %, ×3,
// configured energy; 高级净化射击 50 % (+5, +5) and 10 % a buff (+1, +1). Rarity 1 is level 0.
inline constexpr const char* ARTILLERY_ROWS = R"([
        {"skillType": 27, "damageType": 1, "values": [100, 5, 20, 2],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 55, "damageType": 1, "values": [100, 5],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 56, "damageType": 1, "values": [100],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 48, "damageType": 0, "values": [70],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 52, "damageType": 0, "values": [150, 30, 2],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 53, "damageType": 1, "values": [100, 30, 2],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 57, "damageType": 1, "values": [100, 30, 3],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 66, "damageType": 2, "values": [50, 10],
         "addition1": {"keys": ["a", "b"], "values": [5, 1]}, "addition2": {"keys": ["a", "b"], "values": [5, 1]}}])";

class ArtilleryFinishingFixture : public SkillRunFixture {
protected:
    void SetUp() override { SetUpWith(ARTILLERY_ROWS); }

    game::BattleUnit* Shooter(game::SkillType skill, std::shared_ptr<game::CharacterData> member = nullptr,
                              game::UnitForce force = game::UnitForce::Blue, int slot = 1) {
        return Unit(force, slot, game::Career::突击兵, skill, 1, 0, std::move(member), [](game::UnitAttribute& a) {
            a.physicalDamage = 100;
            a.energyDamage = 100;
            a.cri = 0;
            a.hit = 1000;
        });
    }
    // A target of `hp` of 1000000 that takes every hit in full.
    game::BattleUnit* Soft(int slot, std::uint64_t hp = 1000000, game::UnitForce force = game::UnitForce::Red) {
        game::BattleUnit* unit = Unit(force, slot, game::Career::突击兵, game::SkillType::普通攻击);
        unit->ChangeHp(hp, true);
        game::UnitAttribute& a = unit->attribute();
        a.physicalDef = 0;
        a.energyDef = 0;
        a.dodge = 0;
        return unit;
    }
    // What a certain hit of those percentages on the target amounts to, both parts.
    static std::uint64_t Expected(game::BattleUnit* user, game::BattleUnit* target, float pdp, float edp,
                                  game::DamageType type) {
        const game::DamageInfo info = game::BattleExecuter::CalculateDamage(
            game::SkillExtraInfo::Create(pdp, edp, type), user, target, game::DamageProperty::无);
        return Amount(info);
    }
    static std::uint64_t Amount(const game::DamageInfo& hit) { return hit.physicalDamage + hit.energyDamage; }
    static void Kill(game::BattleUnit* unit) { unit->ChangeHp(0, true); }
    void KillAll() {
        for (game::BattleUnit* unit : executer->allUnits()) Kill(unit);
    }
    // A "Shadow" beside the figure's skeleton, as the unit figures hold it.
    static engine::Transform* ShadowOf(game::BattleUnit* unit) {
        engine::GameObject* figure = unit->animator->skeletonGraphic()->GetGameObject()->Parent();
        return engine::GameObject::CreateUI(game::SkillFlight::SHADOW_NAME, figure)->GetTransform();
    }
};

}  // namespace battletest
