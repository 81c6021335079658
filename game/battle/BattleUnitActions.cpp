// A unit's turn (start, may-act check, action, end), its staging (facing, walking, aiming, shooting,
// casting), the reference points of its figure and its battle devices.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/BattleEntityBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/TacticalConcealment.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/SkeletonPointExtensions.hpp"

namespace game {

namespace {
// Members with rules of their own in a turn.
constexpr int HUNTER_MEMBER_ID = 20008;
// Members that keep 隐蔽 through their own action, provided their exclusive value is not 0.
// ExecuteAction takes it from everyone else just before they act.
constexpr int CONCEALED_MEMBER_IDS[] = {90002, 20002};
constexpr int TACTICAL_MEMBER_ID = 61001;
// Value of the one-round 闪避率上升 that CheckAction gives the hunter on a preparing turn, when the
// exclusive gear is worn.
constexpr std::int64_t HUNTER_DODGE_VALUE = 25;

// Distance along the target's own right axis at which an attacker stops: MoveTo adds it,
// MoveToBehind subtracts it.
constexpr float TARGET_OFFSET = 0.9f;
constexpr float ATTACK_OFFSET = 0.6f;
constexpr float HEAD_HEIGHT = 0.55f;
constexpr float FOOT_DEPTH = 0.35f;
constexpr float HIT_HEIGHT = 0.3f;
constexpr float HIT_FORWARD = 0.1f;
constexpr float POINT_PIXELS_PER_UNIT = 100;

constexpr float AIM_SECONDS = 0.2f;
constexpr float CAST_FX_DESPAWN = 0.6f;
constexpr float LONG_CAST_SECONDS = 1.0f;
constexpr int SHORT_CAST_WAIT_MS = 300;
constexpr float ENTITY_FADE_SECONDS = 0.5f;

// A unit without characterData counts as having no gear, so callers need no null check of their
// own.
bool HasExclusiveGear(const BattleUnit& unit) {
    return unit.characterData && unit.characterData->GetExclusiveValue() != 0;
}

// Gives 0 for a unit without characterData, which matches none of the member ids above.
int MemberId(const BattleUnit& unit) { return unit.characterData ? unit.characterData->id : 0; }

// 2.5 s becomes 2500. The conversion saturates, so an extremely long duration ends at the limit of
// int instead of overflowing.
int ToMilliseconds(float seconds) { return engine::SaturatingToInt(seconds * 1000.0f); }
}  // namespace

// ---- the turn ----

engine::Task<void> BattleUnit::ExecuteAction() {
    // Stays true across all the awaits below and is cleared on each way out: the normal end, a
    // logged failure and a cancellation.
    isInAction = true;
    try {
        auto started = OnActionStarted();
        co_await started;
        // A false answer skips the behaviour but not OnActionEnded, so the devices, the healing
        // event and the death check still run for a stunned unit.
        if (CheckAction()) {
            const int id = MemberId(*this);
            const bool keepsConcealment = std::find(std::begin(CONCEALED_MEMBER_IDS), std::end(CONCEALED_MEMBER_IDS),
                                                    id) != std::end(CONCEALED_MEMBER_IDS) &&
                                          HasExclusiveGear(*this);
            // Acting gives concealment away. This stands after CheckAction, so a unit that is
            // stunned, or a hunter that is preparing, keeps its concealment. It also stands before
            // the behaviour runs, so a hit dealt in this turn finds 隐蔽 just on the exempt members.
            if (HasBuff(BuffType::隐蔽, false) && !keepsConcealment) RemoveBuff(BuffType::隐蔽, false);
            if (HasBuff(BuffType::战术隐蔽, false) && !(id == TACTICAL_MEMBER_ID && HasExclusiveGear(*this)))
                RemoveBuff(BuffType::战术隐蔽, false);
            BattleBehaviourRunner* runner = behaviourRunner();
            if (!runner) throw std::logic_error("BattleUnit " + unitName() + " has no behaviour runner");
            auto run = runner->Run();
            co_await run;
        }
        // Awaited inside the try block as well, so an exception from a device or a listener is
        // logged like one from the action itself.
        auto ended = OnActionEnded();
        co_await ended;
    } catch (const engine::OperationCanceledException&) {
        // A cancellation has to reach the caller, so it is rethrown after the flag is cleared.
        // Other exceptions stop at the log below and the caller carries on with the battle.
        isInAction = false;
        throw;
    } catch (const std::exception& e) {
        engine::Log::Exception("BattleUnit " + unitName() + " turn: " + e.what());
    }
    isInAction = false;
}

// More than a query: for the hunter it spends a bullet and adds buffs, so it must run once per
// turn. It returns true when the unit may run its behaviour.
bool BattleUnit::CheckAction() {
    if (HasBuff(BuffType::眩晕, false) || HasBuff(BuffType::无法行动, false) || HasBuff(BuffType::噩梦, false))
        return false;
    if (MemberId(*this) != HUNTER_MEMBER_ID) return true;
    BattleBehaviourRunner* runner = behaviourRunner();
    // A special bullet is fired in the ordinary way, so the hunter prepares just while a normal
    // one is current.
    if (!runner || runner->currentBullet()->isSpecial()) return true;
    // The hunter spends a normal bullet preparing instead of acting.
    const int total = runner->totalBulletCount();
    if (!HasBuff(BuffType::狩猎准备, false)) {
        // Counts the normal bullets from the current one up to the special bullet or the end of
        // the magazine, the current one included. With 6 bullets, index 2 and the special one at
        // 5, n passes 3 and 4 and stops at 3. With no special bullet ahead it would stop at 4. The
        // count must be taken before the index moves on below, and it is stored just once, when
        // the preparation begins.
        int n = 1;
        while (runner->currentBulletIndex + n < total && runner->currentBulletIndex + n != runner->specialBulletIndex)
            ++n;
        AddBuff(BuffType::狩猎准备, BuffBase::ENDLESS_ROUND, n, true, false, 0).Forget();
    }
    // The flag justAddBySelf makes UpdateBuffs skip this buff once, so its single round is not
    // used up by the first round-down. Forget keeps this check synchronous, without the short
    // pause at the end of AddBuff.
    if (HasExclusiveGear(*this)) AddBuff(BuffType::闪避率上升, 1, HUNTER_DODGE_VALUE, true, false, 0).Forget();
    // The bullet is emptied before the index advances; in the other order the next bullet would be
    // lost. With 6 bullets the step from 5 to 6 reaches the total and triggers the reload, so the
    // index is not left past the end.
    runner->currentBullet()->SetIsFilled(false);
    runner->currentBulletIndex += 1;
    if (runner->currentBulletIndex >= total) runner->Reload(true);
    return false;
}

// Runs before CheckAction, so a unit that cannot act still regenerates at the start of its turn.
engine::Task<void> BattleUnit::OnActionStarted() {
    isActionable = false;
    // The attribute hpRecover is a percentage of maxHp: 5 becomes a rate of 0.05. Dead units and
    // units at full health are left out, which also spares them the healing text and its pause.
    if (m_Attribute.hpRecover > 0 && !isDead() && hpRatio() < 1) {
        auto heal = ApplyHealRate(m_Attribute.hpRecover * 0.01f, false);
        co_await heal;
    }
    // ApplyHeal collects the units this one heals in this list. Emptying it here makes the event
    // in OnActionEnded report the heals of the current turn.
    m_HealingTargets.clear();
}

engine::Task<void> BattleUnit::OnActionEnded() {
    if (!m_BattleEntities.empty()) {
        m_BattleEntitiesTasks.clear();
        // Works on a copy because a device may despawn itself while it executes, and DespawnEntity
        // erases from m_BattleEntities. A reference whose device is already gone tests false and
        // is skipped.
        const std::vector<engine::Ref<BattleEntityBase>> devices = m_BattleEntities;
        for (const auto& device : devices)
            if (device) m_BattleEntitiesTasks.push_back(device->Execute());
        // The devices run side by side, so the turn waits for the slowest one and not for the sum
        // of them.
        auto all = engine::WhenAll(m_BattleEntitiesTasks);
        co_await all;
    }
    if (!m_HealingTargets.empty()) onHealing.Invoke(this, m_HealingTargets);
    // A hit applied with skipDead can leave a unit at 0 hit points without starting its death.
    // This call catches up on it for the unit whose turn ends.
    RefreshDeadStatus();
    if (auto* concealment = FindBuff<战术隐蔽>(false)) concealment->DoRecover();
    // ApplyDamage sets this flag on a dodge and ExtraPercentage reads it for 心无旁骛. Clearing it
    // here lets a dodge count up to the end of the unit's next own turn and no longer.
    m_DodgeSucceed = false;
}

// ---- staging ----

FaceDirection BattleUnit::GetTargetDirection(engine::Vector3 targetPos) const {
    // Compares x alone. A unit at 2 looking at 5 gets -3 and faces Right; equal positions also
    // give Right.
    return moveableTransform()->Position().x - targetPos.x > 0 ? FaceDirection::Left : FaceDirection::Right;
}

void BattleUnit::ReverseFaceDirection() { SetFaceDirection(FaceDirectionExtensions::Reverse(m_FaceDirection)); }

engine::Task<void> BattleUnit::MoveTween(engine::Vector3 position, float speed, engine::Ease ease) {
    // One walk at a time: the earlier one ends where it is and its task completes.
    m_MoveTween.Kill();
    // The third argument is a speed, since SetSpeedBased follows: a longer way takes longer,
    // instead of each walk taking the same time.
    m_MoveTween = engine::Tweens::Move(moveableTransform(), position, speed);
    m_MoveTween.SetSpeedBased().SetEase(ease);
    // The battle's time scale is read once here, when the walk begins.
    if (battleExecuter) m_MoveTween.SetTimeScale(battleExecuter->timeScale);
    auto walk = m_MoveTween.AwaitCompletionAsync();
    co_await walk;
}

engine::Task<void> BattleUnit::MoveTo(engine::Vector3 position, float speed) {
    SetFaceDirection(GetTargetDirection(position));
    // The unit leaves its slot and hangs under the battle itself while it is away; Return puts it
    // back. Without an executer it keeps its present parent.
    if (battleExecuter) GetTransform()->SetParent(battleExecuter->GetTransform(), true);
    auto walk = MoveTween(position, speed, engine::Ease::OutCirc);
    co_await walk;
}

// Stops beside the target on the side its right axis points to. A target at x 3 with right (1, 0,
// 0) is approached up to 3.9.
engine::Task<void> BattleUnit::MoveTo(BattleUnit* target, float speed) {
    engine::Transform* facing = target->directionalTransform();
    const engine::Vector3 right = facing ? facing->Right() : engine::Vector3::Right();
    // The goal is computed once, so a target that moves during the walk is not followed.
    auto walk = MoveTo(target->moveableTransform()->Position() + TARGET_OFFSET * right, speed);
    co_await walk;
    // The walk left the unit facing its direction of travel, so it turns again, now by the
    // target's present position. From 3.9 towards 3 the difference is 0.9 and it faces Left.
    SetFaceDirection(GetTargetDirection(target->moveableTransform()->Position()));
}

// The mirror of MoveTo: the offset is subtracted, so a target at x 3 with right (1, 0, 0) is
// reached at 2.1.
engine::Task<void> BattleUnit::MoveToBehind(BattleUnit* target, float speed) {
    engine::Transform* facing = target->directionalTransform();
    const engine::Vector3 right = facing ? facing->Right() : engine::Vector3::Right();
    auto walk = MoveTo(target->moveableTransform()->Position() - TARGET_OFFSET * right, speed);
    co_await walk;
    SetFaceDirection(GetTargetDirection(target->moveableTransform()->Position()));
}

engine::Task<void> BattleUnit::Return(float speed) {
    engine::Transform* slot = locationTransform.Get();
    // Shared by the normal end and the failure path, so an interrupted walk still leaves the unit
    // in its slot with its initial facing. The parent is set first because the local position of
    // zero is meant relative to the slot.
    auto backInSlot = [this, slot] {
        if (slot) GetTransform()->SetParent(slot, true);
        GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        SetFaceDirection(initFaceDirection);
    };
    try {
        const engine::Vector3 home = slot ? slot->Position() : GetTransform()->Position();
        // The unit looks where it walks; the initial facing comes back in backInSlot.
        SetFaceDirection(GetTargetDirection(home));
        auto walk = MoveTween(home, speed, engine::Ease::InOutCubic);
        co_await walk;
    } catch (...) {
        backInSlot();
        // The failure or cancellation still goes to the caller once the unit is back in place.
        throw;
    }
    backInSlot();
}

// The result tells whether this kind of unit can aim at all, not whether a pose was played. Units
// with another attack animation get false and a log entry.
engine::Task<bool> BattleUnit::BeginAim(engine::Vector3 targetPosition) {
    if (attackAnimation != AnimationType::Shoot && attackAnimation != AnimationType::DoubleShoot) {
        engine::Log::Error("单位[" + unitName() + "]无法进行瞄准");
        co_return false;
    }
    // Without a skeleton there is no pose to sweep. The answer is still true, since the unit is a
    // shooter and its attack may go on.
    if (!animator || !animator->animationState()) co_return true;
    const float timeScale = battleExecuter ? battleExecuter->timeScale : 1.0f;
    auto sweep = animator->SweepAimPose(moveableTransform()->Position(), targetPosition, AIM_SECONDS, timeScale);
    co_await sweep;
    co_return true;
}

engine::Task<bool> BattleUnit::BeginAim(BattleUnit* target) {
    auto aim = BeginAim(target->moveableTransform()->Position());
    co_return co_await aim;
}

void BattleUnit::EndAim() {
    // Clears the aim track alone, so animations on other tracks keep playing. Does nothing without
    // an animator or an animation state.
    if (engine::AnimationState* state = animator ? animator->animationState() : nullptr) state->ClearTrack(SimpleSkeletonAnimator::AIM_TRACK);
}

// Returns at once. The target's position is taken at the call, so later movement of the target
// does not change the aim. A caller that needs the end of the shot awaits AimAndShootAsync.
void BattleUnit::AimAndShoot(BattleUnit* target) { AimAndShootAsync(target->moveableTransform()->Position()).Forget(); }

void BattleUnit::AimAndShoot(engine::Vector3 targetPosition) { AimAndShootAsync(targetPosition).Forget(); }

engine::Task<void> BattleUnit::AimAndShootAsync(engine::Vector3 targetPosition) {
    auto aim = BeginAim(targetPosition);
    const bool aimed = co_await aim;
    const float timeScale = battleExecuter ? battleExecuter->timeScale : 1.0f;
    // Plays even when aiming was refused, so a unit with another attack animation still attacks.
    // It just skips the wait and EndAim below, having no aim pose to clear.
    engine::TrackEntryPtr played = animator ? animator->Play(attackAnimation, timeScale) : nullptr;
    if (!aimed) co_return;
    if (played && battleExecuter) {
        // The aim pose must last as long as the shot; clearing it earlier would drop the weapon in
        // the middle of the animation.
        auto wait = battleExecuter->Delay(ToMilliseconds(played->AnimationDuration()));
        co_await wait;
    }
    EndAim();
}

engine::Task<void> BattleUnit::Cast(std::string castFx) {
    // Ranged units cast from the muzzle, others from the attack point. Both fall back to the
    // figure root when the skeleton lacks the point.
    const engine::Vector3 position = attackType() == AttackType::远程 ? GetMuzzlePosition() : GetAttackPosition();
    if (battleExecuter) battleExecuter->SpawnEffect(castFx, position, CAST_FX_DESPAWN);
    const float timeScale = battleExecuter ? battleExecuter->timeScale : 1.0f;
    engine::TrackEntryPtr played = animator ? animator->Play(AnimationType::Cast, timeScale) : nullptr;
    // An animation of 1.5 s is waited out in full, 1500 ms. One of 0.8 s or exactly 1 s, or none
    // at all, gives the fixed short wait, so the turn goes on while a short cast finishes.
    const int wait = played && played->AnimationDuration() > LONG_CAST_SECONDS
                         ? ToMilliseconds(played->AnimationDuration())
                         : SHORT_CAST_WAIT_MS;
    if (battleExecuter) {
        auto delay = battleExecuter->Delay(wait);
        co_await delay;
    }
}

// ---- reference points ----

namespace {
engine::Vector3 PointPosition(const BattleUnit& unit, const std::shared_ptr<engine::Attachment>& point) {
    // Both reference points share this fallback: if the point, its slot or the skeleton's
    // transform is missing, callers get the figure root and never an invalid position.
    if (!point || !unit.m_PointSlot || !unit.m_SkeletonTransform) return unit.moveableTransform()->Position();
    return SkeletonPointExtensions::GetWorldPositionGraphic(*point, *unit.m_PointSlot, unit.m_SkeletonTransform.Get(),
                                                            POINT_PIXELS_PER_UNIT);
}
}  // namespace

engine::Vector3 BattleUnit::GetAttackPosition() const { return PointPosition(*this, m_AttackPoint); }

engine::Vector3 BattleUnit::GetMuzzlePosition() const { return PointPosition(*this, m_ShootPoint); }

engine::Quaternion BattleUnit::GetMuzzleRotation() const {
    engine::Transform* facing = directionalTransform();
    if (!m_ShootPoint || !facing) return engine::Quaternion::Identity();
    // Point attachments of our skeletons carry no rotation of their own: the muzzle points along the figure.
    const float pointRotation = 0;
    // The factor Forward().z would turn the sign of a rotation for a figure facing the other way.
    // At a point rotation of 0 the angle is 0 for both facings.
    return engine::Quaternion::Euler(0, 0, pointRotation * facing->Forward().z);
}

// Points away from the facing: a unit facing Right gets x -0.6, one facing Left gets 0.6.
engine::Vector3 BattleUnit::GetAttackOffset() const {
    return m_FaceDirection == FaceDirection::Right ? engine::Vector3{-ATTACK_OFFSET, 0, 0}
                                                   : engine::Vector3{ATTACK_OFFSET, 0, 0};
}

engine::Vector3 BattleUnit::GetHeadPosition() const {
    return moveableTransform()->Position() + HEAD_HEIGHT * engine::Vector3::Up();
}

engine::Vector3 BattleUnit::GetFootPosition() const {
    return moveableTransform()->Position() - FOOT_DEPTH * engine::Vector3::Up();
}

// A little above the root and towards the figure's right: a root at (2, 1) with right (1, 0, 0)
// gives (2.1, 1.3).
engine::Vector3 BattleUnit::GetHitPosition() const {
    engine::Transform* facing = directionalTransform();
    const engine::Vector3 right = facing ? facing->Right() : engine::Vector3::Right();
    return moveableTransform()->Position() + HIT_HEIGHT * engine::Vector3::Up() + HIT_FORWARD * right;
}

// Although const, this resizes the skeleton's RectTransform to the current bounds before reading
// it. Without a transform it returns an empty rectangle; without a skeleton it returns the size
// set last.
engine::Rect BattleUnit::GetRect() const {
    engine::RectTransform* rect = m_SkeletonTransform ? m_SkeletonTransform->GetRectTransform() : nullptr;
    engine::Skeleton* skeleton = animator ? animator->skeleton() : nullptr;
    if (!rect) return {};
    if (skeleton) {
        const engine::Rect bounds = skeleton->GetBounds();
        rect->SetSizeDelta(bounds.Size());
    }
    return rect->GetRect();
}

// ---- devices ----

engine::Task<engine::GameObject*> BattleUnit::InstantiateEntityAsync(const char* address) {
    auto operation = engine::Content::InstantiateAsync(address, GetGameObject(), false);
    auto result = co_await operation;
    // Success is reported by a non-null pointer alone: a failed load and an empty result both
    // throw, with the address in the message.
    if (!result.Succeeded() || !result.value)
        throw std::runtime_error(std::string("BattleUnit: cannot instantiate ") + address + ": " + result.error);
    co_return result.value.Get();
}

engine::Task<void> BattleUnit::AttachEntityAsync(BattleEntityBase* entity, int round) {
    // Init comes first so that the device knows its unit and rounds. It is listed before OnSpawn
    // is awaited, so DespawnAllEntities also finds a device that is still appearing.
    entity->Init(this, round);
    m_BattleEntities.emplace_back(entity);
    auto spawn = entity->OnSpawn();
    co_await spawn;
}

void BattleUnit::DespawnEntity(BattleEntityBase* entity) {
    auto listed =
        std::find_if(m_BattleEntities.begin(), m_BattleEntities.end(),
                     [entity](const engine::Ref<BattleEntityBase>& device) { return device.Get() == entity; });
    // A null or unlisted entity is ignored, which makes a second despawn of the same device
    // harmless.
    if (!entity || listed == m_BattleEntities.end()) return;
    entity->UnInit();
    // Taken off the list before the fade starts, so a fading device no longer executes at the end
    // of a turn.
    m_BattleEntities.erase(listed);
    DespawnEntityAsync(entity).Forget();
}

engine::Task<void> BattleUnit::DespawnEntityAsync(BattleEntityBase* entity) {
    co_await engine::Unbind();
    // The device may be destroyed during the fade. The reference then tests false and the instance
    // is not released a second time.
    engine::Ref<engine::GameObject> device(entity->GetGameObject());
    engine::Tween fade = engine::Tweens::Fade(entity->canvasGroup(), 0.0f, ENTITY_FADE_SECONDS);
    auto faded = fade.AwaitCompletionAsync();
    co_await faded;
    if (device) engine::Content::ReleaseInstance(device.Get());
}

void BattleUnit::DespawnAllEntities() {
    // DespawnEntity erases from m_BattleEntities, so the loop runs over a copy, newest device
    // first. The final clear drops references whose device was already gone, which the loop skips.
    const std::vector<engine::Ref<BattleEntityBase>> devices = m_BattleEntities;
    for (auto it = devices.rbegin(); it != devices.rend(); ++it)
        if (*it) DespawnEntity(it->Get());
    m_BattleEntities.clear();
}

}  // namespace game
