// The career behaviour of a unit: anger careers and reload careers, one class per base career.
#pragma once

#include <memory>

#include <boost/describe/enum.hpp>

namespace game {

struct CareerConfig;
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
    virtual BattleMode battleMode() const = 0;
    // The career line's passive bonus to a member's attribute; none by default.
    virtual void ApplyAttributeAddition(UnitAttribute& attribute) const { (void)attribute; }
    const std::shared_ptr<CareerConfig>& careerConfig() const { return m_CareerConfig; }
    int rarity() const { return m_Rarity; }

private:
    std::shared_ptr<CareerConfig> m_CareerConfig;
    int m_Rarity = 0;
};

class BB_AngerBase : public BattleBehaviourBase {
public:
    BattleMode battleMode() const override { return BattleMode::怒气; }
};

class BB_ReloadBase : public BattleBehaviourBase {
public:
    BattleMode battleMode() const override { return BattleMode::换弹; }
};

}  // namespace game
