// 隐蔽: concealment, with the fade it shares with 战术隐蔽. A concealed carrier pulses between full
// and half opacity; the next landed hit on it is turned aside (a rule of the battle core), and its
// own action gives the concealment up. 隐蔽 also raises dodge and critical rates by 30 points.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace engine {
class CanvasGroup;
}

namespace game {

// The pulse of a concealed carrier and the reveal that ends it.
class ConcealmentFade {
public:
    static constexpr const char* DEFUSE_FX = "DefuseAttackFX";
    static constexpr const char* DEFUSE_TEXT = "隐蔽化解";

    // Opacity to 0.5 and back, once a second each way, without end; a running pulse starts over.
    void Begin(BattleUnit* carrier);
    // Stops the pulse at full opacity, floats "隐蔽化解" and plays "DefuseAttackFX" at the carrier.
    void Reveal(BattleUnit* carrier);
    bool IsPulsing() const { return m_Tween.IsActive(); }

private:
    engine::Ref<engine::CanvasGroup> m_Cg;
    engine::Tween m_Tween;
};

class 隐蔽 final : public BuffBase {
public:
    static constexpr int RATE_POINTS = 30;

    explicit 隐蔽(bool isStackable = false, int limit = 0) : BuffBase(BuffType::隐蔽, isStackable, limit) {}
    bool showIcon() const override { return false; }
    void OnAdded() override;
    void OnRemoved() override;
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;
    const ConcealmentFade& fade() const { return m_Fade; }

private:
    ConcealmentFade m_Fade;
    int m_BuffValue = RATE_POINTS;
};

}  // namespace game
