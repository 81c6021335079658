// The first gunner skills: 连射 (a burst at the nearest enemy), 掩护射击 (a shot that lowers the
// target's hit rate), 风暴射击 (shots at random enemies while the shooter's hit drops) and 隐蔽射击
// (concealment for good, more critical rate for the skill, one shot). Every cast copies its values and
// keeps its own changes; a change to the caster's statistics is undone on every way out of the script.
#pragma once

#include <memory>
#include <string>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

class 连射 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::连射;
    static constexpr float BULLET_SPEED = 25;

    连射() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, energy coloured.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    // The death-deferral flag of one burst, read by each bullet when it lands.
    struct Burst {
        bool skipDead = false;
    };
    static engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo,
                                          std::shared_ptr<const Burst> burst);

    int m_EDP = 0;
    int m_ShootCount = 0;
};

class 掩护射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::掩护射击;
    static constexpr float BULLET_SPEED = 15;

    掩护射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    const std::string m_BulletFX03 = "BulletFX03";
    const std::string m_SmokeFX = "SmokeFX";
    int m_EDP = 0;
    int m_BuffValue = 0;  // hit points the target loses
    int m_Round = 0;
};

class 风暴射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::风暴射击;
    static constexpr float BULLET_SPEED = 60;

    风暴射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    static engine::Task<void> ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo);

    int m_ShootCount = 0;
    int m_EDP = 0;
    int m_BuffValue = 0;  // hit points the shooter loses while the skill runs
    const std::string m_StormMuzzleFX = "StormMuzzleFX";
};

class 隐蔽射击 : public SkillBase {
public:
    static constexpr SkillType TYPE = SkillType::隐蔽射击;
    static constexpr float BULLET_SPEED = 20;

    隐蔽射击() : SkillBase(TYPE) {}
    engine::Task<void> OnExecute(BattleUnit* user) override;
    // The energy percentage, the critical bonus and the concealment's fixed 30 %.
    std::string GetDescription() const override;

protected:
    void RefreshValues() override;

private:
    const std::string m_BulletFX03 = "BulletFX03";
    const std::string m_HiddenFX = "HiddenFX";
    int m_EDP = 0;
    int m_Cri = 0;  // critical points the shooter gains while the skill runs
};

}  // namespace game
