// The behaviour of the 工程兵 line, an anger career: simple attack devices deployed at set-up, which
// fire at each normal-attack target of the engineer before its action ends.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BE_简易攻击装置;

class BB_工程兵 : public BB_AngerBase {
public:
    static constexpr int BASE_DEVICE_PERCENT = 15;
    static constexpr int MAX_DEVICE_PASSIVE = 3;
    static constexpr int VOLLEY_INTERVAL_MS = 500;

    // Devices the engineer deploys: its career bonus level, 0 to 3.
    int entityCount() const;
    // Starts the volley of the devices at the target and returns at once.
    void OnNormalAttack(BattleUnit* sender, BattleUnit* target) override;
    // Completes once the volley of the action has ended.
    engine::Task<void> OnActionEnded(bool isSkill) override;
    std::string GetDescription() const override;
    const std::vector<engine::Ref<BE_简易攻击装置>>& entities() const { return m_Entities; }
    bool attackCompleted() const { return m_AttackCompleted; }

protected:
    // Starts the deployment and returns at once.
    void OnInit() override;
    // Despawns the devices.
    void OnUnInit() override;

private:
    engine::Task<void> Deploy(BattleUnit* user);
    engine::Task<void> Volley(BattleUnit* user, BattleUnit* target);

    std::vector<engine::Ref<BE_简易攻击装置>> m_Entities;
    bool m_AttackCompleted = true;  // false while a volley runs
};

}  // namespace game
