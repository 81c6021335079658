/*
 * Carries a deployed device from placement to removal. Init binds the owner and the round count,
 * OnSpawn hides the device, places it and reveals it after the effects, and Execute runs the
 * subclass's action and then uses up a round of a limited device. Placement reads the indices held
 * by the owner's other devices, so m_PlacedIndex is what keeps devices of one class apart. Init
 * has to come first, because the later steps work through the owner it stores.
 */
#include "game/battle/actors/BattleEntityBase.hpp"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"

namespace game {

namespace {
constexpr float DEPLOY_FX_DESPAWN = 2.0f;
constexpr int BEHIND_OWNER_POINT = 2;

// +1 when the owner faces right, -1 when it faces left.
float FacingSign(const BattleUnit& owner) {
    // The transform's actual direction wins; the stored faceDirection serves only when there is no
    // transform.
    if (engine::Transform* facing = owner.directionalTransform()) return facing->Right().x < 0 ? -1.0f : 1.0f;
    return owner.faceDirection() == FaceDirection::Left ? -1.0f : 1.0f;
}
}  // namespace

void BattleEntityBase::Init(BattleUnit* unit, int round) {
    m_Owner = unit;
    // A device without an owner faces left, like one of any side but Blue.
    if (SimpleSkeletonAnimator* figure = animator())
        figure->SetFaceDirection(unit && unit->unitForce() == UnitForce::Blue ? FaceDirection::Right
                                                                              : FaceDirection::Left);
    m_RoundRemain = round;
    RefreshRoundLabel();
    OnInit();
}

engine::Task<void> BattleEntityBase::OnSpawn() {
    GetGameObject()->SetActive(false);
    BattleExecuter* executer = m_Owner ? m_Owner->battleExecuter : nullptr;
    if (m_Owner) {
        auto cast = m_Owner->Cast(CAST_FX);
        co_await cast;
    }
    // Placement comes before the effect, which is spawned at the device's position.
    UpdateAnchoredPosition();
    if (executer) {
        executer->SpawnEffect(DEPLOY_FX, GetTransform()->Position(), DEPLOY_FX_DESPAWN);
        co_await executer->Simulation().DelayAsync(DEPLOY_WAIT_SECONDS);
        executer->ShakeScreen(0.4f, 10, 10, 90, false);
    } else {
        co_await engine::DelayScaledAsync(DEPLOY_WAIT_SECONDS);
    }
    GetGameObject()->SetActive(true);
}

engine::Task<void> BattleEntityBase::Execute() {
    auto action = OnExecute();
    co_await action;
    // Endless devices keep their count, and one already at 0 or below is not counted down again.
    // With 2 rounds, the first call leaves 1, and the second leaves 0 and has the owner remove the
    // device.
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

void BattleEntityBase::UpdateAnchoredPosition() {
    const std::span<const engine::Vector2> points = anchoredPositions();
    if (!m_Owner || points.empty()) return;
    m_AvaliableAnchoredPositions.assign(points.begin(), points.end());
    for (const auto& device : m_Owner->battleEntities()) {
        if (!device || device.Get() == this) continue;
        const BattleEntityBase& other = *device;
        // Only devices of exactly the same class compete for points; one of another or a derived
        // class may stand on the same point.
        if (typeid(other) != typeid(*this)) continue;
        const int held = device->m_PlacedIndex;
        if (held < 0 || held >= static_cast<int>(points.size())) continue;
        std::erase(m_AvaliableAnchoredPositions, points[held]);
    }
    // With every point held the set starts over, so a seventh device on the six default points
    // shares index 0.
    if (m_AvaliableAnchoredPositions.empty()) m_AvaliableAnchoredPositions.assign(points.begin(), points.end());
    const engine::Vector2 point = m_AvaliableAnchoredPositions.front();
    // The index refers to the unmirrored set, so it holds for either facing. With index 0 held by
    // another device, the default set gives (40, -90) at index 1, and a left-facing owner puts it
    // at (-40, -90).
    m_PlacedIndex = static_cast<int>(std::find(points.begin(), points.end(), point) - points.begin());
    if (engine::RectTransform* rect = rectTransform())
        rect->SetAnchoredPosition({FacingSign(*m_Owner) * point.x, point.y});
    if (m_PlacedIndex == BEHIND_OWNER_POINT) {
        GetGameObject()->SetAsFirstSibling();
    } else if (engine::RectTransform* body = m_Owner->moveableTransform()) {
        GetGameObject()->SetSiblingIndex(body->GetGameObject()->SiblingIndex() + 1);
    }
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

engine::RectTransform* BattleEntityBase::rectTransform() {
    if (!m_RectTransform) m_RectTransform = GetGameObject()->GetRectTransform();
    return m_RectTransform.Get();
}

}  // namespace game
