// The finishing shots at the weakest enemy: 绝杀 dives at it on a jet and fires point-blank, flying
// past and home; 高级绝杀 fires from the slot. A target at or below the hp threshold takes a
// finishing shot, its percentage multiplied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/battle/skills/SkillBase.hpp"

namespace game {

// The values of a finishing shot: its percentage, the hp percentage at or below which it finishes, and
// the multiplier of a finishing shot's percentage.
struct FinishingValues {
    int pdp = 0;
    int hpLessThan = 0;
    int damageRate = 0;
};

class 绝杀 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::绝杀;
    static constexpr float BULLET_SPEED = 25;
    static constexpr float HOVER_HEIGHT = 2.5f;
    static constexpr const char* FINISH_TEXT = "绝！";

    绝杀() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage in the physical colour.
    std::string GetDescription() const override;
    // The enemy of the least hp ratio; of equal ratios the earliest. Null for none.
    static BattleUnit* Weakest(const std::vector<BattleUnit*>& enemies);
    // Whether hp is at most `percent` percent of maxHp, compared exactly.
    static bool AtOrBelow(std::uint64_t hp, std::uint64_t maxHp, int percent);
    // The spark beside `head` on the side `user` faces and "绝！" floated over the target.
    static void ShowFinish(BattleUnit* user, BattleUnit* target, engine::Vector3 head);

    const std::string m_EjectorFX = "EjectorFX";
    const std::string m_TrailFX = "TrailFX";

protected:
    void RefreshValues() override;

private:
    FinishingValues m_Values;
};

class 高级绝杀 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::高级绝杀;
    static constexpr float BULLET_SPEED = 10;

    高级绝杀() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    FinishingValues m_Values;
};

}  // namespace game
