#include "game/battle/actors/BattleEntityBase.hpp"

#include <string>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"

namespace game {

void BattleEntityBase::Init(BattleUnit* unit, int round) {
    m_Owner = unit;
    if (SimpleSkeletonAnimator* figure = animator())
        figure->SetFaceDirection(unit && unit->unitForce() == UnitForce::Blue ? FaceDirection::Right
                                                                              : FaceDirection::Left);
    m_RoundRemain = round;
    RefreshRoundLabel();
    OnInit();
}

engine::Task<void> BattleEntityBase::OnSpawn() { co_return; }

engine::Task<void> BattleEntityBase::Execute() {
    auto action = OnExecute();
    co_await action;
    if (m_RoundRemain == ENDLESS_ROUND || m_RoundRemain < 1) co_return;
    --m_RoundRemain;
    RefreshRoundLabel();
    if (m_RoundRemain == 0 && m_Owner) m_Owner->DespawnEntity(this);
}

void BattleEntityBase::RefreshRoundLabel() {
    if (!m_RoundLabel) return;
    const bool shown = m_RoundRemain != ENDLESS_ROUND && m_RoundRemain >= 0;
    m_RoundLabel->GetGameObject()->SetActive(shown);
    if (shown) m_RoundLabel->SetText(std::to_string(m_RoundRemain));
}

engine::CanvasGroup* BattleEntityBase::canvasGroup() {
    if (!m_CanvasGroup) {
        engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
        m_CanvasGroup = group ? group : GetGameObject()->AddComponent<engine::CanvasGroup>();
    }
    return m_CanvasGroup.Get();
}

SimpleSkeletonAnimator* BattleEntityBase::animator() {
    if (!m_Animator) m_Animator = GetComponentInChildren<SimpleSkeletonAnimator>(true);
    return m_Animator.Get();
}

}  // namespace game
