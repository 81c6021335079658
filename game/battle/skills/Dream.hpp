// 梦见: one piercing shot along each of up to two enemy rows, then mixed damage on every enemy of
// those rows, each landed hit with a chance of 噩梦.
#pragma once

#include <string>
#include <vector>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

class 梦见 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::梦见;
    static constexpr const char* m_PowerShotFX = "PowerShotFX";
    static constexpr float BULLET_SPEED = 25;

    // The nightmare of one cast: chance in percent and rounds.
    struct Nightmare {
        float prob = 0;
        int round = 0;
    };

    梦见() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has fewer than 4 values or an addition fewer than 3.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // One hit; when it lands, 噩梦 at the cast's chance for the cast's rounds.
    engine::Task<void> ApplyTarget(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo, Nightmare nightmare);
    // The refreshed values, with one more round and the exclusive value added to the chance when the
    // user has exclusive gear.
    Nightmare NightmareFor(const BattleUnit& user) const;
    // The rows 0 to 2 in which an enemy stands, ascending; of three, two distinct ones in drawn order.
    static std::vector<int> ShotRows(const std::vector<BattleUnit*>& enemies, RandomSource& rng);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_EDP = 0;
    int m_Round = 0;
    float m_Prob = 0;
    std::string m_ConfigError;  // why the row cannot be used; empty when it can
};

}  // namespace game
