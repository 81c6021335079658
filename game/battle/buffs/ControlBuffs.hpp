// Buffs whose effect is a rule of the battle core that tests for them: 眩晕, 无法行动 and 噩梦 keep
// their holder from acting, 狩猎准备 marks a hunter waiting for its special bullet, 技能伤害增幅 and
// 屏息凝神 strengthen the holder's hits and 重伤 halves the heals it receives. Their own code draws
// their effect, names them and, for 无法行动, raises the parry rate and heals.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

// Stun; `value` is unused.
class 眩晕 final : public BuffBase {
public:
    explicit 眩晕(bool isStackable = false, int limit = 0) : BuffBase(BuffType::眩晕, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
    // "StunFX" over the holder's head until the buff leaves.
    void OnAdded() override;
    void OnRemoved() override;
    engine::Transform* stunFX() const { return m_StunFX.Get(); }

private:
    engine::Ref<engine::Transform> m_StunFX;
};

// A caster holding still: parry rate raised by `value`, its name shown at each tick instead of on
// addition, and a heal at each tick for a member with exclusive gear.
class 无法行动 final : public BuffBase {
public:
    explicit 无法行动(bool isStackable = false, int limit = 0) : BuffBase(BuffType::无法行动, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
    bool showIcon() const override { return false; }
    void OnAdded() override;
    void OnRemoved() override;
    // Floats the name; heals exclusive value x 0.01 of the maximum hit points, not awaited.
    void OnExecuted() override;
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;
    engine::Transform* stunFX() const { return m_StunFX.Get(); }

private:
    engine::Ref<engine::Transform> m_StunFX;
};

// Nightmare: ends when the holder takes a landed hit; `value` is unused.
class 噩梦 final : public BuffBase {
public:
    explicit 噩梦(bool isStackable = false, int limit = 0) : BuffBase(BuffType::噩梦, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
    void OnAdded() override;
    void OnRemoved() override;
    engine::Transform* nightmareFX() const { return m_NightmareFX.Get(); }

private:
    engine::Ref<engine::Transform> m_NightmareFX;
};

// `value`: the bullets the hunter waits until its special one. Its name floats at every tick.
class 狩猎准备 final : public BuffBase {
public:
    explicit 狩猎准备(bool isStackable = false, int limit = 0) : BuffBase(BuffType::狩猎准备, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Neutral; }
    bool showIcon() const override { return false; }
    void OnExecuted() override;
};

// `value`: extra damage points of every hit of the holder that is not a normal attack.
class 技能伤害增幅 final : public BuffBase {
public:
    explicit 技能伤害增幅(bool isStackable = false, int limit = 0)
        : BuffBase(BuffType::技能伤害增幅, isStackable, limit) {}
    bool showIcon() const override { return false; }
};

// `value`: extra damage points of the holder's next hit that is not a reflection, which uses it up.
class 屏息凝神 final : public BuffBase {
public:
    explicit 屏息凝神(bool isStackable = false, int limit = 0) : BuffBase(BuffType::屏息凝神, isStackable, limit) {}
};

// Heals the holder receives are halved.
class 重伤 final : public BuffBase {
public:
    explicit 重伤(bool isStackable = false, int limit = 0) : BuffBase(BuffType::重伤, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
};

}  // namespace game
