// The career behaviour of a unit: anger careers and reload careers, one class per base career.
#pragma once

#include <memory>

#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"

namespace game {

class BattleBehaviourRunner;
class BattleUnit;
struct CareerConfig;
struct DamageInfo;
struct UnitAttribute;

enum class BattleMode : int { 怒气 = 0, 换弹 = 1 };
BOOST_DESCRIBE_ENUM(BattleMode, 怒气, 换弹)

class BattleBehaviourBase {
public:
    virtual ~BattleBehaviourBase() = default;

    // Only stores the career and the rarity, so the object can answer for them outside a battle.
    void Init(std::shared_ptr<CareerConfig> careerConfig, int rarity) {
        m_CareerConfig = std::move(careerConfig);
        m_Rarity = rarity;
    }
    // Binds the runner and its unit, listens to the unit's normal attacks and inflicted damage.
    void Init(BattleBehaviourRunner* runner);
    // Drops the listeners of Init.
    void UnInit();
    virtual BattleMode battleMode() const = 0;
    // The career line's passive bonus to a member's attribute; none by default.
    virtual void ApplyAttributeAddition(UnitAttribute& attribute) const { (void)attribute; }
    const std::shared_ptr<CareerConfig>& careerConfig() const { return m_CareerConfig; }
    int rarity() const { return m_Rarity; }
    BattleBehaviourRunner* runner() const { return m_Runner; }
    BattleUnit* unit() const { return m_Unit; }

    // Awaited by the runner at the start and the end of every turn.
    virtual engine::Task<void> OnActionStarted(bool isSkill);
    virtual engine::Task<void> OnActionEnded(bool isSkill);
    virtual void OnNormalAttack(BattleUnit*, BattleUnit*) {}
    virtual void OnInflictDamage(BattleUnit*, DamageInfo&) {}

protected:
    virtual void OnInit() {}
    virtual void OnUnInit() {}

private:
    std::shared_ptr<CareerConfig> m_CareerConfig;
    int m_Rarity = 0;
    BattleBehaviourRunner* m_Runner = nullptr;
    BattleUnit* m_Unit = nullptr;
    engine::Subscription m_NormalAttackListener;
    engine::Subscription m_InflictDamageListener;
};

class BB_AngerBase : public BattleBehaviourBase {
public:
    BattleMode battleMode() const override { return BattleMode::怒气; }

    int initAnger = 0;
    int maxAnger = 6;
};

class BB_ReloadBase : public BattleBehaviourBase {
public:
    BattleMode battleMode() const override { return BattleMode::换弹; }
    // Runs at every reload of the magazine.
    virtual void OnReload() {}

    int bulletCount = 3;
    int specialBulletIndex = 0;
    int normalBulletCost = 1;
};

}  // namespace game
