// A battle device: an object a unit deploys on the field for a number of rounds, which acts at the
// end of each of its owner's turns.
#pragma once

#include <limits>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class BattleUnit;
class SimpleSkeletonAnimator;

class BattleEntityBase : public engine::Component {
public:
    static constexpr int ENDLESS_ROUND = std::numeric_limits<int>::max();

    // Binds the owner, faces the device by the owner's side, shows the rounds left, then OnInit.
    void Init(BattleUnit* unit, int round);
    void UnInit() { OnUnInit(); }
    // The deployment show.
    virtual engine::Task<void> OnSpawn();
    // The device's action, then one round fewer; at 0 its owner removes it.
    engine::Task<void> Execute();
    void RefreshRoundLabel();

    // Added on first use when the object has none.
    engine::CanvasGroup* canvasGroup();
    SimpleSkeletonAnimator* animator();
    BattleUnit* owner() const { return m_Owner; }
    int roundRemain() const { return m_RoundRemain; }

    engine::Ref<engine::Text> m_RoundLabel;

protected:
    virtual void OnInit() {}
    virtual void OnUnInit() {}
    virtual engine::Task<void> OnExecute() = 0;

private:
    engine::Ref<SimpleSkeletonAnimator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    BattleUnit* m_Owner = nullptr;
    int m_RoundRemain = 0;
};

}  // namespace game
