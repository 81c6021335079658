// The skills that deploy a battle device beside their caster: the device's deploy sequence, its
// values from the skill, then 100 ms. The device acts from the end of the deploying turn on.
#pragma once

#include <string>

#include "game/battle/skills/SkillBase.hpp"

namespace game {

class BE_攻击装置;
class BE_治疗装置;

// A device for values[1] rounds that gets one percentage: values[0] plus each level's addition.
template <class Device>
class PercentDeviceSkill : public SkillBase {
public:
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The percentage in the colour of what it gives.
    std::string GetDescription() const override;

protected:
    explicit PercentDeviceSkill(SkillType type) : SkillBase(type) {}
    void RefreshValues() override;

    int m_Percent = 0;
    int m_Round = 0;
};

// 攻击装置: an attack device whose shots deal the percentage as physical damage.
class 攻击装置 : public PercentDeviceSkill<BE_攻击装置> {
public:
    static constexpr SkillType TYPE = SkillType::攻击装置;
    攻击装置() : PercentDeviceSkill(TYPE) {}
};

// 治疗装置: a healing device that heals the percentage of the caster's energy damage.
class 治疗装置 : public PercentDeviceSkill<BE_治疗装置> {
public:
    static constexpr SkillType TYPE = SkillType::治疗装置;
    治疗装置() : PercentDeviceSkill(TYPE) {}
};

// 小美一号: robot One for values[1] rounds, bullets of values[0] % (+ level 1) physical damage that stun
// for values[3] rounds at values[2] % (+ level 2). A caster with exclusive gear gives this cast's device
// one more round and the truncated exclusive value as more damage percent.
class 小美一号 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::小美一号;

    小美一号() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The damage percentage, physical-damage coloured, and the stun chance.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    int m_PDP = 0;
    int m_Round = 0;
    int m_Prop = 0;
    int m_BuffRound = 0;
};

}  // namespace game
