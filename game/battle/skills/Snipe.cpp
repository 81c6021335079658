/*
 * Plays one aimed shot at the nearest enemy as a single script: charge, aim, attack animation, a
 * roll for the heavy shot, the bullet's flight and then the damage. RefreshValues fills the rate
 * and the chance from the table row, and OnExecute copies both at its start, so a refresh during
 * the cast does not change a shot under way. The roll comes before the flight because its spark
 * and text are shown first, and the damage is worked out only once the bullet has arrived.
 */
#include "game/battle/skills/Snipe.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/anim/Particles.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float SNIPE_CHARGE_DESPAWN = 1;
constexpr float AIM_POINT_DESPAWN = 1;
constexpr float SNIPE_SPARK_DESPAWN = 0.8f;
constexpr float SNIPE_USE_DESPAWN = 0.5f;
constexpr float HEAVY_FX_DESPAWN = 0.5f;
constexpr int CHARGE_WAIT_MS = 500;
constexpr int AIM_WAIT_MS = 500;
constexpr int SPARK_WAIT_MS = 120;
constexpr int TEXT_WAIT_MS = 200;
constexpr int SNIPE_CLOSING_WAIT_MS = 100;
constexpr float SNIPE_TEXT_OFFSET = 50;
constexpr int TEXT_FONT_SIZE = 40;
constexpr const char* CHARGE_FX = "ChargeFX01";
constexpr const char* AIM_LINE_FX = "AimLine";
constexpr const char* AIM_POINT_FX = "AimPoint";
constexpr const char* SPARK_FX = "SparkFX";
constexpr const char* BULLET_FX = "SniperBulletFX";
constexpr const char* HEAVY_SHOT_FX = "HeavyShootFX01";

// Takes the angle from the dot product, between 0 and 180 degrees and without a sign: (1, 0) and
// (1, 1) give 45. A vector of no length gives 0, which AimLineEnd treats as a level aim.
float DegreesBetween(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
    if (lengths <= 0) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void DespawnNow(engine::Ref<engine::Transform>& effect) {
    if (effect) EffectFactory::Despawn(effect.Get());
}

void ShowHeavyShotText(BattleUnit* user, BattleUnit* target) {
    const engine::Vector3 head = target->GetHeadPosition();
    // The text is shifted the way the user faces: with the target's head at (300, 200), it appears
    // at (350, 250) for a user facing right and at (250, 250) otherwise.
    const float side = user->faceDirection() == FaceDirection::Right ? SNIPE_TEXT_OFFSET : -SNIPE_TEXT_OFFSET;
    FloatingText* text = FloatingText::Create(target->GetTransform(), ColorDefine::ENERGY_DAMAGE_COLOR,
                                              engine::Vector2{head.x + side, head.y + SNIPE_TEXT_OFFSET});
    text->SetFontSize(TEXT_FONT_SIZE);
    if (BattleExecuter* battle = user->battleExecuter)
        text->SetParent(battle->GetTransform())->SetTimeScale(battle->timeScale);
    text->Show(StringExtensions::Translate("伤害") + "×2!");
}
}  // namespace

void 狙击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // Without a row the former values stay as they are.
    if (!config) return;
    m_EDP = skill_steps::Leveled(*config, 0, skillLevel, skill_steps::Additions::Both);
    // The chance takes no additions, so it is the same at every skill level.
    m_Prob = static_cast<float>(skill_steps::Leveled(*config, 1, skillLevel, skill_steps::Additions::None));
}

std::string 狙击::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

engine::Vector3 狙击::AimLineEnd(engine::Vector3 muzzle, engine::Vector3 hit, engine::Vector3 facing) {
    const engine::Vector2 toHit{hit.x - muzzle.x, hit.y - muzzle.y};
    // A target nearly straight ahead gets a horizontal line at muzzle height, any other a line to
    // its hit point. From a muzzle at (0, 10), a hit point at (100, 12) is about 1.1 degrees off a
    // facing to the right; if that is under the limit, the line ends at (100, 10).
    const bool level = DegreesBetween(toHit, {facing.x, facing.y}) < LEVEL_AIM_DEGREES;
    return {hit.x, level ? muzzle.y : hit.y, hit.z};
}

engine::Task<void> 狙击::OnExecute(BattleUnit* user) {
    const int edp = m_EDP;
    float prob = m_Prob;
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    int multiplyValue = 2;
    // An exclusive value raises both the factor and the chance: a chance of 30 with an exclusive
    // value of 15 becomes 45, and a rate of 150 then turns into 450 on a heavy shot, where the
    // factor 2 would give 300.
    if (const float exclusive = skill_steps::ExclusiveValue(*user); exclusive > 0) {
        multiplyValue = 3;
        prob += exclusive;
    }
    skill_steps::Spawn(*user, CHARGE_FX, user->GetMuzzlePosition(), SNIPE_CHARGE_DESPAWN);
    auto charge = skill_steps::Wait(*user, CHARGE_WAIT_MS);
    co_await charge;

    // The bullet and the heavy shot effect use this point, taken before the aim; the aim line
    // below reads the hit position anew.
    const engine::Vector3 hitPos = target->GetHitPosition();
    auto aim = user->BeginAim(target);
    co_await aim;
    // The muzzle is read after the aim has been awaited, so the line starts where the aim left the
    // weapon.
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    engine::Transform* facing = user->directionalTransform();
    const engine::Vector3 end =
        AimLineEnd(muzzle, target->GetHitPosition(), facing ? facing->Right() : engine::Vector3::Right());
    // Spawned with a despawn time of 0, the line stays until it is removed after the shot, however
    // long the animation takes. The point also has a time of its own and may be gone by then,
    // which DespawnNow allows for.
    engine::Ref<engine::Transform> line(skill_steps::Spawn(*user, AIM_LINE_FX, muzzle, 0));
    if (engine::LineRenderer* renderer = line ? line->GetGameObject()->GetComponent<engine::LineRenderer>() : nullptr)
        renderer->SetPositions({muzzle, end});
    engine::Ref<engine::Transform> point(skill_steps::Spawn(*user, AIM_POINT_FX, end, AIM_POINT_DESPAWN));
    auto aiming = skill_steps::Wait(*user, AIM_WAIT_MS);
    co_await aiming;

    if (user->animator) {
        user->animator->Play(user->attackAnimation, user->battleExecuter ? user->battleExecuter->timeScale : 1.0f);
        auto shot = user->animator->WaitForShoot(user->battleExecuter ? &user->battleExecuter->Simulation() : nullptr);
        co_await shot;
    }
    DespawnNow(line);
    DespawnNow(point);
    user->EndAim();

    RandomSource rng = DrawSource(*user);
    // The plain record stands unless the roll succeeds, in which case one with the multiplied rate
    // replaces it.
    SkillExtraInfo record = SkillExtraInfo::Create(0, static_cast<float>(edp), damageType());
    if (CommonUtils::HitProbability(prob, 0.0f, 100.0f, rng)) {
        record = SkillExtraInfo::Create(0, static_cast<float>(edp * multiplyValue), damageType());
        skill_steps::Spawn(*user, SPARK_FX, target->GetHeadPosition(), SNIPE_SPARK_DESPAWN);
        auto spark = skill_steps::Wait(*user, SPARK_WAIT_MS);
        co_await spark;
        ShowHeavyShotText(user, target);
        auto shown = skill_steps::Wait(*user, TEXT_WAIT_MS);
        co_await shown;
    }

    skill_steps::Spawn(*user, user->effects().use, user->GetMuzzlePosition(), SNIPE_USE_DESPAWN);
    auto flight = skill_steps::Fly(*user, BULLET_FX, user->GetMuzzlePosition(), hitPos, BULLET_SPEED);
    // If the bullet cannot be spawned, Fly returns false and no damage is dealt, but the closing
    // wait still runs.
    if (co_await flight) {
        const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
        // Only a hit shows this effect, turned like the user when there is a directional
        // transform. The shake and ApplyDamage follow for a miss as well, so the target receives
        // that result too.
        if (engine::Transform* turned = user->directionalTransform(); damage.isHit)
            skill_steps::Spawn(*user, HEAVY_SHOT_FX, hitPos, HEAVY_FX_DESPAWN,
                               turned ? std::optional<engine::Quaternion>(turned->Rotation()) : std::nullopt);
        skill_steps::Shake(*user, 0.3f, 10, 10);
        auto hit = target->ApplyDamage(damage);
        co_await hit;
    }
    auto closing = skill_steps::Wait(*user, SNIPE_CLOSING_WAIT_MS);
    co_await closing;
}

}  // namespace game
