// 极寒: deep freeze. Ice hits on the carrier do double damage (a rule of the battle core); from member
// 10002 with exclusive gear it also takes that many percent of the carrier's defences and speed.
#pragma once

#include <cstdint>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class 极寒 final : public BuffBase {
public:
    static constexpr int FROST_MEMBER_ID = 10002;
    static constexpr const char* FROZEN_FX = "FrozenFX";

    explicit 极寒(bool isStackable = false, int limit = 0) : BuffBase(BuffType::极寒, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
    bool showIcon() const override { return false; }
    using BuffBase::Init;
    // The caster, then the carrier.
    void Init(BattleUnit* sourceUnit, BattleUnit* targetUnit);
    // Applies, then "FrozenFX" at the carrier's hit position until the buff leaves.
    void OnAdded() override;
    void OnRemoved() override;
    // The frost layers thin out as the rounds run down.
    void OnExecuted() override;
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;
    engine::Transform* frozenFX() const { return m_FrozenFX.Get(); }

    BattleUnit* source = nullptr;

private:
    // Children 2 and 3 of the effect are the layers shown while more than 1 and 2 rounds are left.
    void RefreshLayers();

    engine::Ref<engine::Transform> m_FrozenFX;
    // The moves Applied made, given back by Restore.
    std::int64_t m_PhysicalValue = 0;
    std::int64_t m_EnergyValue = 0;
    std::int64_t m_SpeedValue = 0;
};

}  // namespace game
