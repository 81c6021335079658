// The behaviour of the 飞行兵 line, a reload career: a larger magazine fired several bullets at a time
// by level, dodge for every bullet fired from the magazine, the 快速装弹 suit's chance of a reload
// after a skill, and member 91001's heal through 汲能火矛.
#pragma once

#include <string>

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_飞行兵 : public BB_ReloadBase {
public:
    static constexpr int FIRE_LANCE_MEMBER_ID = 91001;

    // Magazine size and bullets per normal action by career addition level: 3, 4, 5, 7 and 1, 2, 2, 3.
    static int BulletCountForLevel(int level);
    static int NormalBulletCostForLevel(int level);
    // Dodge points per bullet fired at passive level p: p, and 6 at p 5.
    static int DodgePerBullet(int passiveLevel);

    std::string GetDescription() const override;
    void OnInflictDamage(BattleUnit* sender, DamageInfo& damageInfo) override;
    engine::Task<void> OnActionEnded(bool isSkill) override;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    // Dodge is changed by its own bonus only, so what buffs gave in between stays.
    void SetDodgeBonus(int total);
    void ShowQuickReload() const;

    int m_TotalDodgeValue = 0;  // dodge this behaviour has added
};

}  // namespace game
