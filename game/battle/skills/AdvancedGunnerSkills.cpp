/*
 * Plays four shooting skills as coroutines: each picks its targets, waits through cast, aim and
 * flight, and works out the damage only once the bullet or blow has arrived. RefreshValues fills
 * the fields from the config, and OnExecute takes its percentages from them before the first wait,
 * so a later refresh does not alter a running cast. The target pointers are kept across the waits,
 * so the units must outlive the cast. The sniper skill also shares the magazine position with the
 * behaviour runner and moves it on with each follow-up shot.
 */
#include "game/battle/skills/AdvancedGunnerSkills.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/anim/Particles.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/battle/skills/GunnerShot.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int CLOSING_WAIT_MS = 100;
constexpr int CERTAIN_HIT = 100000;
constexpr float FLAT_AIM_DEGREES = 10;
constexpr float AGAIN_TEXT_HEIGHT = 80;
constexpr int AGAIN_FONT_SIZE = 50;
constexpr int FATAL_FONT_SIZE = 40;
constexpr float FATAL_TEXT_OFFSET = 50;

// An empty result means that the unit has no directional transform; the effect is then spawned
// without a rotation of its own.
std::optional<engine::Quaternion> Facing(const BattleUnit* user) {
    engine::Transform* facing = user->directionalTransform();
    return facing ? std::optional<engine::Quaternion>(facing->Rotation()) : std::nullopt;
}

// The unsigned angle in degrees between two 2D directions; 0 when one of them has no length.
float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
    // One root over the product of both squared lengths gives the product of the lengths, which is
    // the divisor of the cosine below.
    const float lengths = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient of two parallel directions just past 1, where acos would
    // return NaN, hence the clamp.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}
}  // namespace

// ---- 高级连射 ----

void 高级连射::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // Without a config the fields keep their last values, which are the zeros from the header
    // until a first load succeeds.
    if (!config) return;
    m_EDP = gunner::Leveled(*config, skillLevel, 0, 0, 0);
    m_UnitCount = gunner::Value(*config, 1);
    m_ShootCount = gunner::Value(*config, 2);
}

engine::Task<void> 高级连射::OnExecute(BattleUnit* user) {
    const int edp = m_EDP;
    const int shootCount = m_ShootCount;
    const std::vector<BattleUnit*> enemies = gunner::LivingEnemies(user);
    if (enemies.empty()) co_return;
    RandomSource rng = DrawSource(*user);
    // The targets are drawn before the cast begins, so their choice and order stay fixed whatever
    // happens during the animation.
    const std::vector<BattleUnit*> targets = CommonUtils::RandomElements(enemies, m_UnitCount, rng);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        BattleUnit* target = targets[t];
        const SkillExtraInfo extraInfo = SkillExtraInfo::Create(0, static_cast<float>(edp), DamageType::能量);
        auto aim = user->BeginAim(target);
        co_await aim;
        // Shots run strictly one after another, since each waits for its flight and hit: 2 targets
        // with 3 shots each make 6 full flights in a row.
        for (int i = 0; i < shootCount; ++i) {
            auto shot = gunner::PlayShot(user);
            co_await shot;
            // The aim is lowered only with the very last shot, before its bullet lands. With 2
            // targets and 3 shots that is t = 1, i = 2; between targets the user goes straight
            // into the next BeginAim.
            if (t + 1 == targets.size() && i + 1 == shootCount) user->EndAim();
            auto flight = ShootAction(user, target, extraInfo);
            co_await flight;
        }
    }
}

engine::Task<void> 高级连射::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo) {
    auto flight = gunner::FlyBullet(user, user->effects().bullet, target->GetHitPosition(), BULLET_SPEED);
    co_await flight;
    // Worked out after the flight, so each bullet of a burst gets its own damage result instead of
    // sharing one.
    const DamageInfo info = gunner::Damage(extraInfo, user, target);
    auto hit = target->ApplyDamage(info);
    co_await hit;
    gunner::Shake(user, 0.1f, 5, 10);
}

std::string 高级连射::GetDescription() const {
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE),
                                             gunner::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

// ---- 强力射击 ----

void 强力射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = gunner::Leveled(*config, skillLevel, 0, 0, 0);
    m_EDP = gunner::Leveled(*config, skillLevel, 1, 1, 1);
}

BattleUnit* 强力射击::FindUnitBehind(const BattleUnit* target) {
    const UnitLocation at = target->location();
    // Columns 0 and 1 are the blue back and front, 2 and 3 the red front and back.
    int behind = -1;
    if (target->unitForce() == UnitForce::Blue && at.x == 1) behind = 0;
    if (target->unitForce() == UnitForce::Red && at.x == 2) behind = 3;
    // A target already in a back column leaves `behind` at -1. A blue target at column 1, row 2
    // looks for a unit at column 0, row 2.
    if (behind < 0 || !target->battleExecuter) return nullptr;
    // The list may hold null entries and dead units, so each candidate is tested for both as well
    // as for side and cell.
    for (BattleUnit* unit : target->battleExecuter->allUnits())
        if (unit && unit != target && unit->unitForce() == target->unitForce() &&
            unit->location() == UnitLocation{behind, at.y} && !unit->isDead())
            return unit;
    return nullptr;
}

engine::Task<void> 强力射击::OnExecute(BattleUnit* user) {
    const int pdp = m_PDP;
    const int edp = m_EDP;
    BattleUnit* target = gunner::Nearest(user);
    if (!target) co_return;
    // The front unit goes in first and so is hit first; the pair is settled before the cast and is
    // not looked up again afterwards.
    std::vector<BattleUnit*> units{target};
    if (BattleUnit* behind = FindUnitBehind(target)) units.push_back(behind);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    BattleExecuter* battle = user->battleExecuter;
    const engine::Vector3 hitPos = target->GetHitPosition();
    // Read once, because the same answer decides both the approach and the walk back at the end; a
    // user who charged in must also return.
    const bool ranged = user->attackType() == AttackType::远程;
    if (ranged) {
        user->AimAndShoot(target);
        battle->SpawnEffect(m_SwordFlybyFX, user->GetMuzzlePosition(), 1);
        auto flight = gunner::FlyFromMuzzle(user, user->effects().bullet, hitPos, BULLET_SPEED);
        co_await flight;
    } else {
        auto charge = user->MoveTo(target, BattleUnit::MOVE_SPEED);
        co_await charge;
        // A user without an animator skips the strike animation and its wait, but the damage below
        // still follows.
        if (SimpleSkeletonAnimator* animator = user->animator.Get()) {
            animator->Play(user->attackAnimation, gunner::TimeScale(user));
            auto strike = animator->WaitForAttack(&battle->Simulation());
            co_await strike;
        }
    }
    battle->SpawnEffect(m_PowerShotFX, hitPos, Facing(user), 1);
    // Both units take the full percentages, as the one behind gets no reduction; only the damage
    // roll is made separately for each.
    const SkillExtraInfo extraInfo =
        SkillExtraInfo::Create(static_cast<float>(pdp), static_cast<float>(edp), DamageType::混合);
    for (BattleUnit* unit : units) {
        const DamageInfo info = gunner::Damage(extraInfo, user, unit);
        auto hit = unit->ApplyDamage(info);
        co_await hit;
        gunner::Shake(user, 0.2f, 10, 10);
        // The pause follows each unit's hit, and the closing wait comes on top: two units make 3 x
        // 100 ms, apart from the hits themselves.
        auto pause = gunner::Delay(user, CLOSING_WAIT_MS);
        co_await pause;
    }
    if (!ranged) {
        auto back = user->Return(BattleUnit::MOVE_SPEED);
        co_await back;
    }
    auto closing = gunner::Delay(user, CLOSING_WAIT_MS);
    co_await closing;
}

std::string 强力射击::GetDescription() const {
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE),
                                             gunner::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             gunner::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

// ---- 锁定射击 ----

void 锁定射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = gunner::Leveled(*config, skillLevel, 0, 0, 0);
}

engine::Task<void> 锁定射击::OnExecute(BattleUnit* user) {
    const int pdp = m_PDP;
    const std::vector<BattleUnit*> enemies = gunner::LivingEnemies(user);
    if (enemies.empty()) co_return;
    // Compares the share of hp left, not the amount: 300 of 1000 (0.3) is weaker than 50 of 100
    // (0.5). The strict comparison keeps the earlier enemy on a tie.
    BattleUnit* target = enemies.front();
    for (BattleUnit* enemy : enemies)
        if (enemy->hpRatio() < target->hpRatio()) target = enemy;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    user->battleExecuter->SpawnEffect(m_LockonFX, target->GetHeadPosition(), 2);
    // Holds the shot back for 1200 ms so that the mark can be seen on the target first.
    auto mark = gunner::Delay(user, 1200);
    co_await mark;
    user->AimAndShoot(target);
    auto shot = gunner::AwaitShot(user);
    co_await shot;
    auto flight = gunner::FlyBullet(user, user->effects().bullet, target->GetHitPosition(), BULLET_SPEED);
    co_await flight;
    const SkillExtraInfo extraInfo = SkillExtraInfo::Create(static_cast<float>(pdp), 0, damageType());
    const DamageInfo info = gunner::Damage(extraInfo, user, target);
    // The shake starts before the hit is awaited, so it runs along with the target's reaction
    // rather than after it.
    gunner::Shake(user, 0.2f, 5, 20);
    auto hit = target->ApplyDamage(info);
    co_await hit;
    auto closing = gunner::Delay(user, CLOSING_WAIT_MS);
    co_await closing;
}

std::string 锁定射击::GetDescription() const {
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE),
                                             gunner::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// ---- 致命射击 ----

void 致命射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = gunner::Leveled(*config, skillLevel, 0, 0, -1);
    m_Prob = gunner::Value(*config, 1);
    m_DamageRate = gunner::Leveled(*config, skillLevel, 2, -1, 0);
}

engine::Task<void> 致命射击::OnExecute(BattleUnit* user) {
    BattleUnit* target = gunner::Nearest(user);
    if (!target) co_return;
    // A value under 1 adds nothing to the chance, but still lets a kill fire on.
    const float exclusive = gunner::ExclusiveValue(user);
    // Gathers the values of this cast, so every charged shot of a chain uses the same chance and
    // multiplier even if the fields are refreshed meanwhile.
    const Charge charge{m_EDP, m_Prob + gunner::ExclusiveBonus(exclusive), m_DamageRate, damageType()};
    BattleBehaviourRunner* runner = user->behaviourRunner();
    // A local position that advances in step with the runner's own. Without a runner the total is
    // 0, the loop does not start and the skill ends without a shot.
    int bulletIndex = runner ? runner->currentBulletIndex : 0;
    const int total = runner ? runner->totalBulletCount() : 0;
    for (int k = 0; k < total; ++k) {
        // An index outside the pips ends the script rather than reading past them.
        const std::vector<BulletItem*>& pips = runner->bulletItems();
        if (bulletIndex < 0 || static_cast<std::size_t>(bulletIndex) >= pips.size()) co_return;
        // The pip at the current position decides the kind of shot, so one chain can mix charged
        // and normal shots.
        if (pips[static_cast<std::size_t>(bulletIndex)]->isSpecial()) {
            auto shot = SkillShootAction(user, target, charge);
            co_await shot;
        } else {
            auto shot = NormalShootAction(user, target, charge.damageType);
            co_await shot;
        }
        auto pause = gunner::Delay(user, CLOSING_WAIT_MS);
        co_await pause;
        // Firing on takes both exclusive gear and a kill; otherwise the skill ends after this
        // shot. Starting at position 2 of 6, an unbroken run of kills gives at most 4 shots, at
        // positions 2 to 5.
        if (exclusive <= 0 || !target->isDead()) co_return;
        target = gunner::Nearest(user);
        bulletIndex += 1;
        // Checked before the runner is touched, so a chain that ends here leaves the magazine
        // position as it was. At position 5 of 6 the next would be 6, which ends the chain.
        if (!target || bulletIndex >= total) co_return;
        runner->currentBulletIndex += 1;
        // The runner's position is tested against the pips again, because currentBullet() is used
        // directly and the pip list may be shorter than the total.
        if (runner->currentBulletIndex >= 0 &&
            runner->currentBulletIndex < static_cast<int>(runner->bulletItems().size()))
            runner->currentBullet()->SetIsFilled(false);
        FloatingText* text = FloatingText::Create(user->GetTransform(), ColorDefine::SKILL_COLOR, AGAIN_TEXT_HEIGHT);
        text->SetFontSize(AGAIN_FONT_SIZE);
        text->SetParent(user->battleExecuter->GetTransform())->SetTimeScale(gunner::TimeScale(user));
        text->Show(StringExtensions::Translate("再次行动"));
    }
}

// Takes the charge by value, so that the coroutine owns its copy across the waits.
engine::Task<void> 致命射击::SkillShootAction(BattleUnit* user, BattleUnit* target, Charge charge) {
    BattleExecuter* battle = user->battleExecuter;
    const float timeScale = gunner::TimeScale(user);
    // The effect's duration shrinks as the battle speeds up: at time scale 2 it gets 0.5. A scale
    // of 0 or less falls back to 1 and avoids the division by zero.
    battle->SpawnEffect("ChargeFX01", user->GetMuzzlePosition(), timeScale > 0 ? 1 / timeScale : 1);
    auto charging = gunner::Delay(user, 500);
    co_await charging;
    auto aim = user->BeginAim(target);
    co_await aim;

    // The aim line stays level with the muzzle unless the target is clearly above or below it.
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    const engine::Vector3 hit = target->GetHitPosition();
    engine::Transform* facing = user->directionalTransform();
    const engine::Vector3 right = facing ? facing->Right() : engine::Vector3::Right();
    // Measured against the way the user faces, so a user facing left is not seen as 180 degrees
    // off. Facing right, an offset of (100, 10) is about 5.7 degrees and keeps the line level,
    // while (100, 30) is about 16.7 and tilts it.
    const float angle = AngleBetween({hit.x - muzzle.x, hit.y - muzzle.y}, {right.x, right.y});
    const engine::Vector3 end{hit.x, angle < FLAT_AIM_DEGREES ? muzzle.y : hit.y, hit.z};
    // Spawned with -1 instead of a duration and removed by hand once the shot has been fired.
    engine::Ref<engine::Transform> aimLine(battle->SpawnEffect("AimLine", muzzle, -1));
    if (engine::LineRenderer* line = aimLine ? aimLine->GetGameObject()->GetComponent<engine::LineRenderer>() : nullptr) {
        line->SetPositionCount(2);
        line->SetPosition(0, muzzle);
        line->SetPosition(1, end);
    }
    engine::Ref<engine::Transform> aimPoint(battle->SpawnEffect("AimPoint", end, 1));
    auto steady = gunner::Delay(user, 500);
    co_await steady;
    auto shot = gunner::PlayShot(user);
    co_await shot;
    // Both references are tested again, since two waits lie between the spawning and this point.
    if (aimLine) EffectFactory::Despawn(aimLine.Get(), 0);
    if (aimPoint) EffectFactory::Despawn(aimPoint.Get(), 0);
    user->EndAim();

    RandomSource rng = DrawSource(*user);
    SkillExtraInfo extraInfo;
    // The chance is the user's critical rate plus the skill's own, in percent and held to 0 to
    // 100: 25 and 30 give 55.
    if (CommonUtils::HitProbability(user->attribute().cri + static_cast<float>(charge.prob), 0.0f, 100.0f, rng)) {
        // The multiplier raises the percentage, not the finished damage: 150 with a rate of 3
        // becomes 450.
        extraInfo = SkillExtraInfo::Create(0, static_cast<float>(charge.edp * charge.damageRate), charge.damageType);
        // Places the text beyond the target's head as seen from the user, to the right when the
        // user faces right.
        const float side = user->faceDirection() == FaceDirection::Right ? FATAL_TEXT_OFFSET : -FATAL_TEXT_OFFSET;
        const engine::Vector3 head = target->GetHeadPosition();
        battle->SpawnEffect("SparkFX", head, 0.8f);
        auto spark = gunner::Delay(user, 120);
        co_await spark;
        FloatingText* text = FloatingText::Create(target->GetTransform(), ColorDefine::ENERGY_DAMAGE_COLOR,
                                                  engine::Vector2{head.x + side, head.y + FATAL_TEXT_OFFSET});
        text->SetFontSize(FATAL_FONT_SIZE);
        text->SetParent(battle->GetTransform())->SetTimeScale(timeScale);
        text->Show(engine::text::Format("{0}×{1}!", StringExtensions::Translate("伤害"), charge.damageRate));
        auto shown = gunner::Delay(user, 200);
        co_await shown;
    } else {
        extraInfo = SkillExtraInfo::Create(0, static_cast<float>(charge.edp), charge.damageType);
    }
    // Set after the branches because each of them assigns a whole new `extraInfo`, which would
    // overwrite an earlier value.
    extraInfo.hit = CERTAIN_HIT;
    auto flight = ShootAction(user, target, extraInfo);
    co_await flight;
}

// An uncharged shot uses the fixed base percentage, without the skill's own percentage or
// multiplier, and leaves the hit value at what Create gave it.
engine::Task<void> 致命射击::NormalShootAction(BattleUnit* user, BattleUnit* target, DamageType damageType) {
    auto aim = user->BeginAim(target);
    co_await aim;
    auto shot = gunner::PlayShot(user);
    co_await shot;
    user->EndAim();
    const SkillExtraInfo extraInfo = SkillExtraInfo::Create(0, static_cast<float>(FormulaValueDefine::oneHundred), damageType);
    auto flight = ShootAction(user, target, extraInfo);
    co_await flight;
}

engine::Task<void> 致命射击::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo) {
    // Taken once, so the bullet's end and the impact effect share one point even if the target
    // moves during the flight.
    const engine::Vector3 hitPos = target->GetHitPosition();
    auto flight = gunner::FlyBullet(user, "SniperBulletFX", hitPos, BULLET_SPEED);
    co_await flight;
    const DamageInfo info = gunner::Damage(extraInfo, user, target);
    // Only the impact effect depends on a hit; the shake and ApplyDamage follow a miss as well.
    if (info.isHit) user->battleExecuter->SpawnEffect("HeavyShootFX01", hitPos, Facing(user), 0.5f);
    gunner::Shake(user, 0.3f, 5, 20);
    auto hit = target->ApplyDamage(info);
    co_await hit;
}

std::string 致命射击::GetDescription() const {
    // The arguments must keep the order of the placeholders in the translated text.
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE),
                                             gunner::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                                             gunner::Percent(m_Prob),
                                             StringExtensions::Colorful(engine::text::Format("{0}", m_DamageRate),
                                                                        ColorDefine::BUFF_COLOR));
}

}  // namespace game
