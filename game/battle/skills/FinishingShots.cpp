/*
 * Two finishers that fire one bullet at the living enemy with the lowest hp ratio and multiply
 * their damage percentage when its hp is at or below a threshold. 绝杀 shoots from a flight over the
 * field and lets exclusive gear raise both threshold and multiplier; 高级绝杀 stays on the ground,
 * ignores gear and borrows the static helpers of 绝杀. Both choose the target before the first await
 * and calculate damage only after the bullet has arrived.
 */
#include "game/battle/skills/FinishingShots.hpp"

#include <limits>
#include <memory>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/AttackEffects.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/skills/GunnerShot.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillFlight.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/FaceDirection.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
constexpr float FINISHING_SHOTS_USE_DESPAWN = 0.5f;
constexpr float SPARK_DESPAWN = 0.5f;
constexpr float SPARK_OFFSET = 0.5f;
constexpr float TEXT_OFFSET = 60;
constexpr int FINISH_FONT_SIZE = 50;
constexpr float PASS_DISTANCE = 6;
// The five legs in flight order; together they take 1.9 seconds, with the shot, the bullet and the
// closing wait on top.
constexpr float RISE_SECONDS = 0.4f;
constexpr float DIVE_SECONDS = 0.3f;
constexpr float PASS_SECONDS = 0.3f;
constexpr float CLIMB_SECONDS = 0.5f;
constexpr float LAND_SECONDS = 0.4f;
constexpr int FINISHING_SHOTS_CLOSING_MS = 100;
constexpr int FINISH_PAUSE_MS = 500;

// Filled by position, so the order here must match the fields of FinishingValues. Only the first
// value takes the skill's additions.
FinishingValues ReadValues(const SkillConfig& config, int level) {
    return {skill_steps::Leveled(config, 0, level, Additions::Both),
            skill_steps::Leveled(config, 1, level, Additions::None),
            skill_steps::Leveled(config, 2, level, Additions::None)};
}

std::string PhysicalDescription(SkillType type, int pdp) {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)),
                                             skill_steps::ColoredPercent(pdp, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// The trail kept on the diving figure; back to the pool at Despawn() or, on any other way out, when it goes.
class Trail {
public:
    Trail(BattleUnit* user, const std::string& name) {
        // Passes 0 where the other effects pass a lifetime, since this class hands the effect back
        // itself. The result may be empty, hence the checks.
        m_Effect = skill_steps::Spawn(*user, name, user->GetHitPosition(), 0);
        if (m_Effect) m_Effect->SetParent(user->moveableTransform(), true);
    }
    ~Trail() { Despawn(); }
    // A copy would hold the same effect and return it to the pool a second time.
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;
    void Despawn() {
        if (m_Effect) EffectFactory::Despawn(m_Effect.Get());
        // Clearing the reference turns a second call into a no-op, so an explicit Despawn()
        // followed by the destructor returns the effect once.
        m_Effect = nullptr;
    }

private:
    engine::Ref<engine::Transform> m_Effect;
};

// The use effect at the muzzle and the bullet flown to the target's hit position.
engine::Task<void> FireAt(BattleUnit* user, BattleUnit* target, float speed) {
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    const AttackEffects effects = user->effects();
    skill_steps::Spawn(*user, effects.use, muzzle, FINISHING_SHOTS_USE_DESPAWN);
    auto bullet = skill_steps::Fly(*user, effects.bullet, muzzle, target->GetHitPosition(), speed);
    co_await bullet;
}
}  // namespace

// The strict comparison keeps the first of equals: for ratios 0.5, 0.3 and 0.3 the second enemy
// wins. An empty list gives null, which both callers take as the end of the skill.
BattleUnit* 绝杀::Weakest(const std::vector<BattleUnit*>& enemies) {
    BattleUnit* weakest = nullptr;
    for (BattleUnit* enemy : enemies)
        if (!weakest || enemy->hpRatio() < weakest->hpRatio()) weakest = enemy;
    return weakest;
}

bool 绝杀::AtOrBelow(std::uint64_t hp, std::uint64_t maxHp, int percent) {
    // hp × 100 ≤ percent × maxHp, without overflow: hp ≤ ⌊percent × maxHp / 100⌋.
    if (percent < 0) return false;
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    const auto p = static_cast<std::uint64_t>(percent);
    // Splitting maxHp keeps the products small. For a maximum of 250 and 30 percent, hundreds is 2
    // and rest 50, so whole is 60 and part 15: hp of 75 passes, 76 does not. With rest below 100
    // and p from an int, p * rest always fits.
    const std::uint64_t hundreds = maxHp / 100, rest = maxHp % 100;
    // The product would not fit in 64 bits, so the threshold lies above every possible hp and the
    // answer is true; the sum is guarded the same way below.
    if (hundreds != 0 && p > MAX / hundreds) return true;
    const std::uint64_t whole = p * hundreds, part = p * rest / 100;
    if (whole > MAX - part) return true;
    return hp <= whole + part;
}

void 绝杀::ShowFinish(BattleUnit* user, BattleUnit* target, engine::Vector3 head) {
    // Mirrors both offsets to the side the user faces: to the left the text stands at head.x - 60,
    // otherwise at head.x + 60.
    const float side = user->faceDirection() == FaceDirection::Left ? -1.0f : 1.0f;
    skill_steps::Spawn(*user, "SparkFX", head + engine::Vector3{side * SPARK_OFFSET, SPARK_OFFSET, 0}, SPARK_DESPAWN);
    BattleExecuter* battle = user->battleExecuter;
    // Outside a battle only the spark shows, as the text needs the battle for its parent and time
    // scale.
    if (!battle) return;
    FloatingText* text = FloatingText::Create(target->GetTransform(), ColorDefine::PHYSICAL_DAMAGE_COLOR,
                                              engine::Vector2{head.x + side * TEXT_OFFSET, head.y + TEXT_OFFSET});
    text->SetFontSize(FINISH_FONT_SIZE);
    text->SetParent(battle->GetTransform())->SetTimeScale(battle->timeScale);
    text->Show(StringExtensions::Translate(FINISH_TEXT));
}

// ---- 绝杀 ----

void 绝杀::RefreshValues() {
    // A missing row leaves the earlier values untouched.
    if (const std::shared_ptr<SkillConfig> config = skillConfig()) m_Values = ReadValues(*config, skillLevel);
}

std::string 绝杀::GetDescription() const { return PhysicalDescription(TYPE, m_Values.pdp); }

engine::Task<void> 绝杀::OnExecute(BattleUnit* user) {
    BattleUnit* target = Weakest(skill_steps::Living(*user, true));
    if (!target) co_return;
    // Copied before the flight, so a refresh during one of its awaits cannot alter this cast.
    const FinishingValues values = m_Values;
    const int exclusive = gunner::ExclusiveBonus(skill_steps::ExclusiveValue(*user));
    // Gear adds its full bonus to the threshold but only 1 to the multiplier. With a threshold of
    // 30, a rate of 2 and a bonus of 5, the finish works up to 35 percent hp and triples the
    // damage percentage.
    const int bonus = exclusive > 0 ? 1 : 0;
    const bool red = user->unitForce() == UnitForce::Red;

    SkillFlight flight(user, m_EjectorFX, FlightStyle{engine::Ease::OutQuad});
    const engine::Vector3 start = flight.start();
    // Where the figure flies after the shot: to the left of its start for Red, to the right
    // otherwise.
    const engine::Vector3 pass{start.x + (red ? -PASS_DISTANCE : PASS_DISTANCE), HOVER_HEIGHT, start.z};
    auto rise = flight.MoveAsync(flight.Raised(HOVER_HEIGHT), RISE_SECONDS);
    co_await rise;
    // Created after the rise, so the trail begins with the dive.
    Trail trail(user, m_TrailFX);
    auto dive = flight.MoveAsync(target->GetHeadPosition(), DIVE_SECONDS);
    co_await dive;

    int pdp = values.pdp;
    // Tested after the dive, so the target's hp at the moment of the shot decides, although the
    // target was chosen before take-off.
    if (AtOrBelow(target->hp, target->maxHp, values.hpLessThan + exclusive)) {
        ShowFinish(user, target, target->GetHeadPosition());
        pdp = values.pdp * (values.damageRate + bonus);
    }
    user->AimAndShoot(target);
    auto shoot = skill_steps::WaitShoot(*user);
    co_await shoot;
    auto bullet = FireAt(user, target, BULLET_SPEED);
    co_await bullet;
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(pdp), 0, damageType());
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    // The figure flies on while the hit lands.
    target->ApplyDamage(damage).Forget();
    skill_steps::Shake(*user, 0.3f, 10, 10);

    // This leg names its own easing; the other legs leave it to the flight.
    auto onward = flight.MoveAsync(pass, PASS_SECONDS, engine::Ease::Linear);
    co_await onward;
    trail.Despawn();
    // Turned for the way back and turned again before landing; the two reversals cancel out, so
    // removing one would leave the user facing the wrong way.
    user->ReverseFaceDirection();
    auto climb = flight.MoveAsync(flight.Raised(HOVER_HEIGHT), CLIMB_SECONDS);
    co_await climb;
    user->ReverseFaceDirection();
    auto land = flight.MoveAsync(start, LAND_SECONDS);
    co_await land;
    flight.Land();
    auto closing = skill_steps::Wait(*user, FINISHING_SHOTS_CLOSING_MS);
    co_await closing;
}

// ---- 高级绝杀 ----

void 高级绝杀::RefreshValues() {
    if (const std::shared_ptr<SkillConfig> config = skillConfig()) m_Values = ReadValues(*config, skillLevel);
}

std::string 高级绝杀::GetDescription() const { return PhysicalDescription(TYPE, m_Values.pdp); }

engine::Task<void> 高级绝杀::OnExecute(BattleUnit* user) {
    BattleUnit* target = 绝杀::Weakest(skill_steps::Living(*user, true));
    if (!target) co_return;
    const FinishingValues values = m_Values;
    int pdp = values.pdp;
    // Decided before any await, unlike in 绝杀, so hp lost during the pause or the cast no longer
    // changes the multiplier.
    if (绝杀::AtOrBelow(target->hp, target->maxHp, values.hpLessThan)) {
        // Receives the user's head, so spark and text appear by the user, where 绝杀 shows them at
        // the target.
        绝杀::ShowFinish(user, target, user->GetHeadPosition());
        // The pause takes the place of the cast, which only the ordinary shot plays.
        auto pause = skill_steps::Wait(*user, FINISH_PAUSE_MS);
        co_await pause;
        // A percentage of 150 with a rate of 3 becomes 450.
        pdp *= values.damageRate;
    } else {
        auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
        co_await cast;
    }
    user->AimAndShoot(target);
    auto shoot = skill_steps::WaitShoot(*user);
    co_await shoot;
    auto bullet = FireAt(user, target, BULLET_SPEED);
    co_await bullet;
    // Physical whatever the row says.
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(pdp), 0, DamageType::物理);
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    // Awaited here, so the shake follows once the hit is done; in 绝杀 the hit runs alongside the
    // flight.
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    skill_steps::Shake(*user, 0.3f, 10, 10);
}

}  // namespace game
