// A treasure box of the driving maps: a row of its map's reward table, claimed from the server once
// when the car drives into it. What it holds and how it is claimed depend on the driving mode: the
// special event's rows (or its repeat-mode rows), a travel map's rows with the crystals picked on the
// drive, or the detect plan's next row.
#pragma once

#include <memory>

#include "engine/anim/Skeleton.hpp"
#include "engine/async/Task.hpp"
#include "game/driving/game/ComponentBase.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"

namespace game {

class TreasureBox : public ComponentBase {
public:
    enum class Level : int { Low = 0, High = 1 };

    TreasureBox() = default;
    TreasureBox(const TreasureBox& other)
        : ComponentBase(other), index(other.index), level(other.level), m_LowLevelAsset(other.m_LowLevelAsset),
          m_HighLevelAsset(other.m_HighLevelAsset) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TreasureBox>(*this); }

    // The look of `level` on the box's skeleton, started afresh.
    void UpdateAnimator();
    // The claim of the box by the current mode.
    engine::Task<void> Receive();
    const std::shared_ptr<SpecialEventRewardConfig>& rewardConfig() const { return m_RewardConfig; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    int index = 1;  // the box's row in its map's reward table
    Level level = Level::Low;
    std::shared_ptr<const engine::SkeletonData> m_LowLevelAsset, m_HighLevelAsset;

protected:
    void Start() override;

private:
    engine::Task<void> ReceiveSpecialEventAsync();
    engine::Task<void> ReceiveTravelAsync();

    std::shared_ptr<SpecialEventRewardConfig> m_RewardConfig;
    engine::Task<void> m_Receiving;
};

}  // namespace game
