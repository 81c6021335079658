// A reward piece on the battle ground (pooled entity "BattleRewardEntity"): it bounces when dropped
// and calls its pick callback when the pointer enters or presses it.
#pragma once

#include <functional>
#include <optional>
#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progression/battle_end/BattleReward.hpp"

namespace game {

class BattleRewardEntity : public engine::Component,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerDownHandler {
public:
    using PickCallback = std::function<void(BattleRewardEntity*)>;

    // The pool template: the piece with its shadow, icon and energy-ball effect.
    static engine::GameObject* Build(engine::GameObject* parent);

    const std::optional<BattleReward>& reward() const { return m_Reward; }
    // An energy ball for commander energy, else the reward's icon; nothing more for no reward.
    void SetReward(std::optional<BattleReward> reward);
    bool isEnergyBall() const { return m_IsEnergyBall; }
    engine::RectTransform* rectTransform();
    engine::RectTransform* shadow() const { return m_Shadow.Get(); }
    engine::Image* iconImage() const { return m_IconImage.Get(); }
    engine::GameObject* energyBallFX() const { return m_EnergyBallFX.Get(); }
    // Bounces from `position`: up and back down while drifting left, the shadow against the bounce;
    // the whole sequence runs at `timeScale` when given. The drift comes from the battle's `rng`.
    void Drop(engine::Vector3 position, PickCallback onPick, std::mt19937_64& rng,
              std::optional<float> timeScale = std::nullopt);
    // What the pointer does: entering or pressing the piece picks it.
    void OnPointerEnter(engine::PointerEventData&) override { Pick(); }
    void OnPointerDown(engine::PointerEventData&) override { Pick(); }

    bool hasPicked = false;

    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::RectTransform> m_Shadow;
    engine::Ref<engine::GameObject> m_EnergyBallFX;

private:
    void Pick() {
        if (m_OnPickCallback) m_OnPickCallback(this);
    }

    std::optional<BattleReward> m_Reward;
    bool m_IsEnergyBall = false;
    engine::Ref<engine::RectTransform> m_RectTransform;
    PickCallback m_OnPickCallback;
};

}  // namespace game
