// The medic skills' tests: the melee skills' battle with the medic rows, a log of the heals and where
// the user stood at each, and helpers to wound units and read the heals.
#pragma once

#include <string>
#include <vector>

#include "game/battle/skills/MedicSkillSteps.hpp"
#include "game/battle/skills/SkillType.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

namespace battletest {

// Allies made with Ally have their heals logged, those made with Unit do not, so a test that
// counts heals must create the possible receivers with Ally.
class MedicSkillsTest : public MeleeSkillsTest {
protected:
    // One logged heal. A healerAwayFromSlot of 0 means that the healer stood in its own slot when
    // the heal landed.
    struct Heal {
        game::BattleUnit* unit;
        game::BattleUnit* healer;
        float healerAwayFromSlot;
    };

    // Additions accumulate: type 13 deals 130, then 145, then 170 %. The second additions of type
    // 16 would raise its count from 3 to 4 and 6, which lets a test show that the count stays at
    // 3.
    std::string Rows() const override {
        return R"([{"skillType": 13, "damageType": 1, "values": [130, 40],
                    "addition1": {"keys": ["a", "b"], "values": [15, 5]}, "addition2": {"keys": ["a", "b"], "values": [25, 10]}},
                   {"skillType": 14, "damageType": 1, "values": [110, 60],
                    "addition1": {"keys": ["a", "b"], "values": [10, 10]}, "addition2": {"keys": ["a", "b"], "values": [20, 15]}},
                   {"skillType": 15, "damageType": 1, "values": [120],
                    "addition1": {"keys": ["a"], "values": [15]}, "addition2": {"keys": ["a"], "values": [30]}},
                   {"skillType": 16, "damageType": 1, "values": [60, 3],
                    "addition1": {"keys": ["a", "b"], "values": [10, 1]}, "addition2": {"keys": ["a", "b"], "values": [20, 2]}},
                   {"skillType": 17, "damageType": 0, "values": [150],
                    "addition1": {"keys": ["a"], "values": [20]}, "addition2": {"keys": ["a"], "values": [30]}},
                   {"skillType": 18, "damageType": 1, "values": [200],
                    "addition1": {"keys": ["a"], "values": [20]}, "addition2": {"keys": ["a"], "values": [40]}},
                   {"skillType": 65, "damageType": 0, "values": [300],
                    "addition1": {"keys": ["a"], "values": [30]}, "addition2": {"keys": ["a"], "values": [50]}},
                   {"skillType": 1003, "damageType": 1, "values": [70, 2],
                    "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["b"], "values": [1]}}])";
    }
    std::vector<const char*> SpiedEffects() const override {
        return {game::BattleUnit::DEFAULT_CAST_FX, "InjectionSwordFX", "BlooddrawFX", "InjectionFX",
                game::MedicSkillSteps::HEAL_FX,    game::MedicSkillSteps::NURSING_FX, "IgnoreDefenceAttackFX",
                "IgnoreDefenceFX",                 "SurgeryFX",                       "RebirthFX"};
    }

    // The listeners write into this fixture and ask where the healer stands, so they are dropped
    // before the base takes the battle down.
    void TearDown() override {
        healListeners.clear();
        MeleeSkillsTest::TearDown();
    }

    // A Unit whose heals are logged with where `watched` (the caster, when set) stood.
    game::BattleUnit* Ally(game::UnitForce force, int slot, game::SkillType skill = game::SkillType::普通攻击,
                           int rarity = 1, std::shared_ptr<game::CharacterData> member = nullptr) {
        game::BattleUnit* unit = Unit(force, slot, skill, rarity, std::move(member));
        // The distance is measured inside the event because the healer may walk on right after the
        // heal. The subscription is stored for as long as the test runs.
        healListeners.push_back(unit->onHealed.AddListener([this](game::BattleUnit* healed, game::BattleUnit* healer) {
            heals.push_back({healed, healer, AwayFromSlot(healer)});
        }));
        return unit;
    }

    // Sets the unit's hp out of a large maximum, so that no heal reaches it.
    static void Wound(game::BattleUnit* unit, std::uint64_t hp, std::uint64_t maxHp = 100000) {
        // The maximum is set first, so that the new hp is applied under it. Tests that compare how
        // wounded several units are pass the same maximum for each.
        unit->maxHp = maxHp;
        unit->ChangeHp(hp, true);
    }

    // Keeps the order of the heals and any repeats, so comparing the whole list also proves that
    // nobody was healed twice.
    std::vector<game::BattleUnit*> Healed() const {
        std::vector<game::BattleUnit*> units;
        for (const Heal& heal : heals) units.push_back(heal.unit);
        return units;
    }

    // Grows over all casts of a test; one that casts repeatedly clears it in between.
    std::vector<Heal> heals;
    std::vector<engine::Subscription> healListeners;
};

}  // namespace battletest
