// What the auras of a formation share: hidden, of category Halo, with a glow at the carrier's feet
// while they last. Their attribute change is their own.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class FormationBuff : public BuffBase {
public:
    BuffCategory buffCategory() const override { return BuffCategory::Halo; }
    bool showIcon() const override { return false; }
    // The glow, then the attribute change.
    void OnAdded() override;
    void OnRemoved() override;
    engine::Transform* glowFX() const { return m_GlowFX.Get(); }

protected:
    FormationBuff(BuffType type, bool isStackable, int limit, const char* glowName)
        : BuffBase(type, isStackable, limit), m_GlowName(glowName) {}

private:
    const char* m_GlowName;
    engine::Ref<engine::Transform> m_GlowFX;
};

}  // namespace game
