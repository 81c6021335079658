// A battle device: an object a unit deploys on the field for a number of rounds, which acts at the
// end of each of its owner's turns.
#pragma once

#include <array>
#include <limits>
#include <span>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BattleUnit;
class SimpleSkeletonAnimator;

class BattleEntityBase : public engine::Component {
public:
    static constexpr int ENDLESS_ROUND = std::numeric_limits<int>::max();
    static constexpr const char* CAST_FX = "CastFX01";
    static constexpr const char* DEPLOY_FX = "DeployFX";
    // Frame time, not battle time: a faster battle does not shorten the deployment.
    static constexpr float DEPLOY_WAIT_SECONDS = 1.0f;

    // Binds the owner, faces the device by the owner's side, shows the rounds left, then OnInit.
    void Init(BattleUnit* unit, int round);
    void UnInit() { OnUnInit(); }
    // The deployment show: hidden, the owner's cast, placement, "DeployFX", one second, a shake, shown.
    virtual engine::Task<void> OnSpawn();
    // The device's action, then one round fewer; at 0 its owner removes it.
    engine::Task<void> Execute();
    void RefreshRoundLabel();
    // The first free point of the class's set among the owner's devices of the same class, mirrored by
    // the owner's facing; point 2 draws behind the owner, the others in front of it.
    void UpdateAnchoredPosition();
    // The placement set of the class, relative to the owner and unmirrored.
    virtual std::span<const engine::Vector2> anchoredPositions() const { return m_AnchoredPositions; }

    // Added on first use when the object has none.
    engine::CanvasGroup* canvasGroup();
    SimpleSkeletonAnimator* animator();
    engine::RectTransform* rectTransform();
    BattleUnit* owner() const { return m_Owner; }
    int roundRemain() const { return m_RoundRemain; }
    // Index in anchoredPositions() of the point taken; -1 before the first placement.
    int placedIndex() const { return m_PlacedIndex; }

    engine::Ref<engine::Text> m_RoundLabel;

protected:
    virtual void OnInit() {}
    virtual void OnUnInit() {}
    virtual engine::Task<void> OnExecute() = 0;

    static constexpr std::array<engine::Vector2, 6> m_AnchoredPositions{
        {{70, -50}, {40, -90}, {40, 0}, {-70, -50}, {-40, -90}, {-40, 0}}};

private:
    engine::Ref<SimpleSkeletonAnimator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::RectTransform> m_RectTransform;
    BattleUnit* m_Owner = nullptr;
    int m_RoundRemain = 0;
    int m_PlacedIndex = -1;
    std::vector<engine::Vector2> m_AvaliableAnchoredPositions;
};

}  // namespace game
