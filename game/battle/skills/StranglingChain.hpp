// 疾绞连环: a dash to the middle of the enemy side and energy damage on every living enemy, each hit
// one slowed; and the dodge hook of the armoured member 41001.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class 疾绞连环 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::疾绞连环;
    static constexpr const char* SWIFTLY_TWISTE_FX = "SwiftlyTwisteFX";

    // What one cast deals and gives.
    struct Cast {
        int edp = 0;
        int debuffValue = 0;
        int debuffRound = 0;
    };

    疾绞连环() : SkillBase(TYPE) {}
    // Fails, naming the skill, when the row has fewer than 5 values or an addition fewer than 2.
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The refreshed values; with exclusive gear the truncated exclusive value more damage and 3 rounds.
    Cast CastFor(const BattleUnit& user) const;
    // A stackable 闪避率上升 on the user for values[4] rounds, valued for the user's rarity; the shared
    // fields stay as they are. Throws std::invalid_argument, naming the skill, for a short row.
    void ApplyBuff(BattleUnit* user);
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_EDP = 0;
    int m_DeBuffValue = 0;
    int m_DebuffRound = 0;
    int m_BuffValue = 0;
    std::string m_ConfigError;  // why the row cannot be used; empty when it can
};

}  // namespace game
