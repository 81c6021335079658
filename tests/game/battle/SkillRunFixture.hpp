// The fixture of the bombing, rocket, blast and grenade skills: the reload fixture with their rows,
// member data of any exclusive value, and casts sampled frame by frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "tests/game/battle/ReloadFixture.hpp"

namespace battletest {

// 死神轰炸 150 % and 20 critical points; 神之轰炸 100 %, 15 points, configured energy; 空中压制 80 %
// on 3 enemies, hit rate -20 for 2 rounds; 火箭弹 100 % on 3; 燃烧弹 90 % on 3, ignite 20 for 2
// rounds; 导弹来了 120 %, configured energy; 内部爆破 150 % energy, -20 energy defence for 2 rounds;
// 临别赠礼 150 % on 3, 2 for a counter; 爆能冲击 120 % energy on 3, -30 for 2 rounds (less 5 per
// addition); 完美导航 hit +10, critical +15 for 2 rounds. Units at rarity 1 use level 0.
inline constexpr const char* SKILL_RUN_ROWS = R"([
        {"skillType": 51, "damageType": 0, "values": [150, 20],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 59, "damageType": 1, "values": [100, 15],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 49, "damageType": 0, "values": [80, 3, 20, 2],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 25, "damageType": 0, "values": [100, 3],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 28, "damageType": 0, "values": [90, 3, 20, 2],
         "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
        {"skillType": 1004, "damageType": 1, "values": [120],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 41, "damageType": 1, "values": [150, 20, 2],
         "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
        {"skillType": 71, "damageType": 0, "values": [150, 3, 2],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [10]}},
        {"skillType": 32, "damageType": 1, "values": [120, 3, 30, 2],
         "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
        {"skillType": 46, "damageType": 0, "values": [100, 10, 15, 2],
         "addition1": {"keys": ["a", "b", "c"], "values": [5, 5, 5]},
         "addition2": {"keys": ["a", "b", "c"], "values": [5, 5, 5]}}])";

class SkillRunFixture : public ReloadFixture {
protected:
    void SetUp() override { SetUpWith(SKILL_RUN_ROWS); }

    // Member `id` wearing its own exclusive gear worth `value` (none for 0), at rarity 11.
    static std::shared_ptr<game::CharacterData> MemberWith(int id, float value) {
        std::shared_ptr<game::CharacterData> member = Member(id, value != 0);
        if (value == 0) return member;
        auto* gear = dynamic_cast<game::ExclusiveData*>(member->equipments[game::CharacterData::EXCLUSIVE_SLOT].get());
        gear->additionValues = {value};
        gear->SetLevel(1);
        return member;
    }
    // Runs the cast to its end, calling `sample` after every frame.
    bool CastSampled(game::BattleUnit* user, game::SkillType type, const std::function<void()>& sample) {
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        const bool done = RunUntil([&] {
            sample();
            return cast.IsDone();
        }, 20, 0.02f);
        return done && cast.IsCompletedSuccessfully();
    }
    // The highest the user's figure rose during the cast.
    float PeakOf(game::BattleUnit* user, game::SkillType type) {
        float peak = user->moveableTransform()->Position().y;
        EXPECT_TRUE(CastSampled(user, type, [&] { peak = std::max(peak, user->moveableTransform()->Position().y); }));
        return peak;
    }
    // The game time at which each hit on the unit was applied.
    struct Timed {
        std::vector<double> at;
        std::vector<game::DamageInfo> taken;
        engine::Subscription listener;
    };
    static std::unique_ptr<Timed> Clock(game::BattleUnit* unit) {
        auto timed = std::make_unique<Timed>();
        Timed* raw = timed.get();
        timed->listener = unit->onInjured.AddListener([raw](game::BattleUnit*, game::DamageInfo& damage) {
            raw->at.push_back(engine::Time::ElapsedTime());
            raw->taken.push_back(damage);
        });
        return timed;
    }
};

}  // namespace battletest
