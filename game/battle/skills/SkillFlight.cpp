/*
 * Flies a unit's figure up, forward and back for skills that attack from the air. The constructor
 * notes the start position, attaches the jet effect and makes the shadow follow; TakeOffAsync and
 * ReturnAsync then move the figure in two legs each, and Land ends the flight. Land and the
 * destructor share one cleanup that runs only once, so a flight that is abandoned midway still
 * removes its jet and restores the shadow.
 */
#include "game/battle/skills/SkillFlight.hpp"

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"

namespace game {

namespace {
constexpr float SHADOW_LIFT = 0.2f;
constexpr float HOVER_GAP = 1;

// Looks beside the skeleton graphic, under its parent; null when a link in that chain is absent,
// and the flight then goes on without moving a shadow.
engine::GameObject* FindShadow(BattleUnit& user) {
    engine::SkeletonGraphic* graphic = user.animator ? user.animator->skeletonGraphic() : nullptr;
    engine::GameObject* figure = graphic ? graphic->GetGameObject()->Parent() : nullptr;
    return figure ? figure->FindChild(SkillFlight::SHADOW_NAME) : nullptr;
}
}  // namespace

void ShadowFollow::LateUpdate() {
    if (!follows) return;
    const engine::Vector3 u = follows->Position();
    const float h = restPosition.y;
    // The shadow tracks the figure across the ground but rises by only a fifth of its height: at
    // rest height 1 and figure height 6 it sits at 2.
    GetTransform()->SetPosition({u.x, h + (u.y - h) * SHADOW_LIFT, u.z});
}

SkillFlight::SkillFlight(BattleUnit* user, const std::string& jetEffect, FlightStyle style)
    : m_User(user), m_Style(style) {
    engine::Transform* figure = user->moveableTransform();
    m_Start = figure->Position();
    if (user->battleExecuter) m_Jet = user->battleExecuter->SpawnEffect(jetEffect, m_Start, 0);
    if (m_Jet) m_Jet->SetParent(figure, true);
    if (engine::GameObject* shadow = FindShadow(*user)) {
        m_Follow = shadow->AddComponent<ShadowFollow>();
        m_Follow->follows = figure;
        m_Follow->restPosition = shadow->GetTransform()->Position();
    }
}

SkillFlight::~SkillFlight() { Finish(true); }

// Keeps the start's z and stops 1 unit from the front place along x, on the plus side for Red and
// the minus side otherwise. Without a battle or that place, x stays at the start.
engine::Vector3 SkillFlight::FrontHoverPoint(float height) const {
    BattleExecuter* battle = m_User ? m_User->battleExecuter : nullptr;
    if (!battle) return {m_Start.x, height, m_Start.z};
    const bool red = m_User->unitForce() == UnitForce::Red;
    const engine::Transform* front = red ? battle->GetLocationTransform(1, 1) : battle->GetLocationTransform(2, 1);
    const float x = front ? front->Position().x + (red ? HOVER_GAP : -HOVER_GAP) : m_Start.x;
    return {x, height, m_Start.z};
}

engine::Task<void> SkillFlight::MoveAsync(engine::Vector3 to, float seconds, std::optional<engine::Ease> ease) {
    if (!m_User) co_return;
    engine::Transform* figure = m_User->moveableTransform();
    if (m_Style.killTweens) engine::Tweens::Kill(figure);
    engine::Tween move = engine::Tweens::Move(figure, to, seconds);
    // An ease passed by the caller wins over the style's; with neither, the tween keeps its own
    // default.
    if (!ease) ease = m_Style.ease;
    if (ease) move.SetEase(*ease);
    if (m_User->battleExecuter) move.SetTimeScale(m_User->battleExecuter->timeScale);
    auto arrived = move.AwaitCompletionAsync();
    co_await arrived;
}

engine::Task<void> SkillFlight::TakeOffAsync(float height) {
    auto rise = MoveAsync(Raised(height), RISE_SECONDS);
    co_await rise;
    auto advance = MoveAsync(FrontHoverPoint(height), ADVANCE_SECONDS);
    co_await advance;
}

engine::Task<void> SkillFlight::ReturnAsync(float height, std::optional<engine::Ease> ease) {
    // Turned round for the way back and turned again before the descent, so the unit lands facing
    // as it did before.
    if (m_User) m_User->ReverseFaceDirection();
    auto retreat = MoveAsync(Raised(height), ADVANCE_SECONDS, ease);
    co_await retreat;
    if (m_User) m_User->ReverseFaceDirection();
    auto descend = MoveAsync(m_Start, RISE_SECONDS, ease);
    co_await descend;
}

void SkillFlight::Land() { Finish(m_Style.snapBack); }

void SkillFlight::Finish(bool snapBack) {
    if (m_Landed) return;
    // Land may leave the figure where it is, as the style says; marking it done keeps the
    // destructor from snapping it back afterwards.
    m_Landed = true;
    if (m_User && snapBack) {
        engine::Transform* figure = m_User->moveableTransform();
        // A move still running would overwrite the reset position, so it is stopped first.
        engine::Tweens::Kill(figure);
        figure->SetLocalPosition(engine::Vector3::Zero());
    }
    if (m_Jet) EffectFactory::Despawn(m_Jet.Get());
    if (m_Follow) {
        // Cleared before the shadow is put back, so a late update that still arrives cannot move
        // it again.
        m_Follow->follows = nullptr;
        m_Follow->GetTransform()->SetPosition(m_Follow->restPosition);
        engine::Object::Destroy(m_Follow.Get());
    }
}

}  // namespace game
