// The fixture of the support, blast and command skills: the skill-run fixture (member data of any
// exclusive value, casts sampled frame by frame) with their rows.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "game/battle/skills/SkillConfig.hpp"
#include "tests/game/battle/SkillRunFixture.hpp"

namespace battletest {

// 近身防护 physical 20, energy 25 for 2 rounds; 闪光弹 80 %, stun 50 for 1 round; 自由开火 70 %;
// 超级爆破 100 % energy on 2, -15 for 2 rounds; 战术压制 60 %, -10 for 2 rounds; 弱点标记 120 %, -15
// for 2 rounds; 进攻指令 +15 on 3 for 2 rounds; 集火攻击 60 %; 防御指令 +15 for 2 rounds; 默契 100 %,
// shield 30; 强力射击 100 % and 100 %, each 10 more a level. The other rows add 10 to the first value and
// 5 to the second at each level, or 5 to the only added value of the command rows.
inline constexpr const char* SUPPORT_BLAST_ROWS = R"([
        {"skillType": 62, "damageType": 0, "values": [20, 25, 2],
         "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
        {"skillType": 38, "damageType": 0, "values": [80, 50, 1],
         "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
        {"skillType": 61, "damageType": 0, "values": [70],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 58, "damageType": 1, "values": [100, 2, 15, 2],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 30, "damageType": 0, "values": [60, 10, 2],
         "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
        {"skillType": 31, "damageType": 0, "values": [120, 15, 2],
         "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [5]}},
        {"skillType": 33, "damageType": 0, "values": [15, 3, 2],
         "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [5]}},
        {"skillType": 35, "damageType": 0, "values": [60],
         "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [5]}},
        {"skillType": 36, "damageType": 0, "values": [15, 2],
         "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [5]}},
        {"skillType": 45, "damageType": 2, "values": [100, 30],
         "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
        {"skillType": 43, "damageType": 2, "values": [100, 100],
         "addition1": {"keys": ["a", "b"], "values": [10, 10]}, "addition2": {"keys": ["a", "b"], "values": [10, 10]}}])";

class SupportBlastFixture : public SkillRunFixture {
protected:
    void SetUp() override { SetUpWith(SUPPORT_BLAST_ROWS); }

    // A blue caster that never strikes critically, so hits read plainly.
    game::BattleUnit* Caster(game::SkillType skill, int slot, std::shared_ptr<game::CharacterData> member = nullptr) {
        return Unit(game::UnitForce::Blue, slot, game::Career::突击兵, skill, 1, 0, std::move(member),
                    [](game::UnitAttribute& a) {
            a.physicalDamage = 1000;
            a.energyDamage = 1000;
            a.cri = 0;
            a.hit = 100;
        });
    }
    game::BattleUnit* Enemy(int slot) {
        game::BattleUnit* unit = Target(slot);
        unit->attribute().dodge = 0;
        unit->attribute().physicalDef = 0;
        unit->attribute().energyDef = 0;
        return unit;
    }
    // Makes a `Skill` whose row has `value` at values[index] the shared instance of its type.
    template <class Skill>
    static void RegisterWithValue(std::size_t index, int value) {
        struct Row : Skill {
            explicit Row(std::shared_ptr<game::SkillConfig> row) { this->m_SkillConfig = std::move(row); }
        };
        auto row = std::make_shared<game::SkillConfig>(*game::SkillFactory::FindConfig(Skill::TYPE));
        row->values.at(index) = value;
        game::SkillFactory::Register(std::make_unique<Row>(row));
    }
};

}  // namespace battletest
