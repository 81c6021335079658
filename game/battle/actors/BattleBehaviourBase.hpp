// The career behaviour of a unit: anger careers and reload careers, one class per base career.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
    // The career bonus level from the rarity: 0 below 6, 1 at 6 and 7, 2 at 8 and 9, 3 from 10 on.
    int careerAdditionLevel() const;
    // "Lv." and careerAdditionLevel + 1.
    std::string GetLevelString() const;
    // The translated "职业说明-" of the base career.
    std::string GetRawDescription() const;
    // The description with the career's current bonus values; the raw template until a class fills it.
    virtual std::string GetDescription() const { return GetRawDescription(); }
    // The translated "职业加成-" of the member's own career and the level.
    virtual std::string GetAdditionDescription(int level) const;
    // The career line's passive bonus to a member's attribute; none by default.
    virtual void ApplyAttributeAddition(UnitAttribute& attribute) const { (void)attribute; }
    const std::shared_ptr<CareerConfig>& careerConfig() const { return m_CareerConfig; }
    int rarity() const { return m_Rarity; }
    BattleBehaviourRunner* runner() const { return m_Runner; }
    BattleUnit* unit() const { return m_Unit; }

    // Awaited by the runner at the start and the end of every turn.
    virtual engine::Task<void> OnActionStarted(bool isSkill);
    virtual engine::Task<void> OnActionEnded(bool isSkill);
    // The team addition 从容不迫: a chance of one anger, or of a later special bullet. Careers that
    // override it call it first.
    virtual void OnNormalAttack(BattleUnit* sender, BattleUnit* target);
    // The team addition 英勇无畏: the attacker heals a share of the damage dealt. Careers that override
    // it call it first.
    virtual void OnInflictDamage(BattleUnit* sender, DamageInfo& damageInfo);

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

// The anger gauge: two pips a normal attack, one a hit taken (once per attack identity, never for a
// reflected hit); a unit whose configuration rarity is 10 turns what overflows a full gauge into surplus.
class BB_AngerBase : public BattleBehaviourBase {
public:
    static constexpr int SURPLUS_RARITY = 10;

    BattleMode battleMode() const override { return BattleMode::怒气; }
    void OnNormalAttack(BattleUnit* sender, BattleUnit* target) override;
    virtual int initAnger() const { return 0; }
    virtual int maxAnger() const { return 6; }
    // Listens to the unit's hits taken; `sender` is the injured unit.
    virtual void OnInjured(BattleUnit* sender, DamageInfo& damageInfo);

protected:
    void OnInit() override;
    void OnUnInit() override;
    // One pip, or one surplus pip for a unit of SURPLUS_RARITY once the gauge is full.
    void ChargeOne();

    std::int64_t m_LastUUID = 0;  // identity of the last hit that charged

private:
    engine::Subscription m_InjuredListener;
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
