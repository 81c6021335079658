/*
 * Four attack skills that share one course: choose targets, play the cast, fly or place effects,
 * then calculate and apply damage. Each builds one SkillExtraInfo per attack and passes it to
 * CalculateDamage for each target, so the hits of a volley belong together. The coroutines await
 * their steps one after another, and the pauses between effect, shake and hit set the visible
 * rhythm. Work that need not be waited for is started with Forget. Values from the config sit in
 * members filled by RefreshValues, and gear bonuses are added to locals only.
 */
#include "game/battle/skills/RocketsAndBlasts.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/Ignite.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
constexpr float ROCKETS_AND_BLASTS_MUZZLE_DESPAWN = 0.5f;
constexpr int ROCKETS_AND_BLASTS_CLOSING_MS = 100;

constexpr float ROCKETS_AND_BLASTS_ROCKET_EXPLOSION_DESPAWN = 0.5f;
constexpr int ROCKET_HIT_DELAY_MS = 300;
constexpr int ROCKETS_AND_BLASTS_ROCKET_INTERVAL_MS = 200;

constexpr float ROCKETS_AND_BLASTS_SHELL_HEIGHT = 1;
constexpr float ROCKETS_AND_BLASTS_SHELL_SECONDS = 1;
constexpr float SHELL_DESPAWN = 1;
constexpr int SHELL_SETTLE_MS = 200;
constexpr int BURN_INTERVAL_MS = 200;

constexpr float DROP_HEIGHT = 10;
// Outlasts the flight: 1200 ms until launch and 2 s in the air make 3.2 s, so the mark is still
// there at the impact.
constexpr float MARK_DESPAWN = 3.5f;
constexpr int MISSILE_LAUNCH_MS = 1200;
constexpr float MISSILE_HEIGHT = 2;
constexpr float MISSILE_SECONDS = 2;
constexpr float NUKE_DESPAWN = 2.5f;
constexpr int NUKE_SETTLE_MS = 200;
constexpr int NUKE_AFTER_HITS_MS = 600;
constexpr int MISSILE_CLOSING_MS = 200;

constexpr float CHARGE_DESPAWN = 1;
constexpr int CHARGE_MS = 700;
constexpr float BLAST_DESPAWN = 1.3f;
constexpr int BLAST_MS = 500;

// The battle's background darkened until Restore() or, on any other way out, until this goes.
class DarkenedBackground {
public:
    explicit DarkenedBackground(BattleExecuter* battle) : m_Battle(battle) {
        if (m_Battle) m_Battle->DarkenBackground();
    }
    ~DarkenedBackground() { Restore(); }
    // A copy would restore the background when it goes, while the original still wants it dark.
    DarkenedBackground(const DarkenedBackground&) = delete;
    DarkenedBackground& operator=(const DarkenedBackground&) = delete;
    void Restore() {
        if (m_Battle) m_Battle->RestoreBackground();
        // Makes a second call do nothing, so the explicit Restore() in DropMissile and the
        // destructor after it restore the background once between them.
        m_Battle = nullptr;
    }

private:
    engine::Ref<BattleExecuter> m_Battle;
};

// Starts the hit on each target, awaiting only the last one's.
engine::Task<void> HitEach(BattleUnit* user, const std::vector<BattleUnit*>& targets, const SkillExtraInfo& record) {
    // Both reference parameters must stay alive until this coroutine ends; DropMissile holds them
    // in its own frame and awaits it. With three targets the first two hits are only started and
    // the third is awaited. An empty list ends at once.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, targets[i], DamageProperty::无);
        if (i + 1 < targets.size()) {
            targets[i]->ApplyDamage(damage).Forget();
            continue;
        }
        auto last = targets[i]->ApplyDamage(damage);
        co_await last;
    }
}

// The translation key is built from the type's name, so a skill described this way needs an entry
// under 技能说明- followed by that name.
std::string Described(SkillType type, const std::string& first) {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)), first);
}
std::string Described(SkillType type, const std::string& first, const std::string& second) {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)), first, second);
}
}  // namespace

// ---- 火箭弹 ----

void 火箭弹::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // A missing config leaves the earlier values untouched; the other skills here do the same.
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
}

std::string 火箭弹::GetDescription() const {
    return Described(TYPE, skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

engine::Task<void> 火箭弹::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    if (enemies.empty()) co_return;
    // Drawn before the cast animation, so the list is fixed even if the enemies change while it
    // plays.
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, enemies, m_UnitCount);
    // One record for the volley: every rocket is the same attack.
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // The first callback aims at a target, the second fires at it. The second uses members through
    // this and copies the record, so each rocket carries the same one.
    auto volley = skill_steps::ShootInTurn(
        *user, targets, [user](BattleUnit* target) { return user->BeginAim(target); },
        [this, user, record](BattleUnit* target) { return ShootAction(user, target, record); }, ROCKETS_AND_BLASTS_ROCKET_INTERVAL_MS);
    co_await volley;
    auto closing = skill_steps::Wait(*user, ROCKETS_AND_BLASTS_CLOSING_MS);
    co_await closing;
}

engine::Task<void> 火箭弹::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo) {
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    skill_steps::Spawn(*user, m_RocketMuzzleFX, muzzle, ROCKETS_AND_BLASTS_MUZZLE_DESPAWN, user->GetMuzzleRotation());
    const engine::Quaternion facing =
        skill_steps::Facing(target->GetTransform()->Position() - user->GetTransform()->Position());
    // Fixed at launch: the rocket flies to this point and explodes there, even when the target has
    // moved meanwhile.
    const engine::Vector3 hitPos = target->GetHitPosition();
    auto flight = skill_steps::Fly(*user, m_RocketMissileFX, muzzle, hitPos, ROCKET_SPEED, facing);
    co_await flight;
    skill_steps::Spawn(*user, m_RocketExplosionFX, hitPos, ROCKETS_AND_BLASTS_ROCKET_EXPLOSION_DESPAWN);
    // Calculated at the impact, not at launch, so it works with the state both units have then.
    // The result is applied 300 ms later, while the shake starts right away.
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    skill_steps::Shake(*user, 0.3f, 10, 10);
    auto hit = target->DelayApplyDamage(ROCKET_HIT_DELAY_MS, damage);
    co_await hit;
}

// ---- 燃烧弹 ----

void 燃烧弹::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
    m_BuffValue = static_cast<float>(skill_steps::Leveled(*config, 2, skillLevel, Additions::Both, 1));
    m_Round = skill_steps::Leveled(*config, 3, skillLevel, Additions::None);
}

std::string 燃烧弹::GetDescription() const {
    return Described(TYPE, skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                     skill_steps::ColoredPercent(m_BuffValue, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

engine::Task<void> 燃烧弹::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    if (enemies.empty()) co_return;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // Gear strengthens this cast alone: a buff value of 12 with a gear value of 5 burns with 17,
    // and m_BuffValue stays 12.
    const float buffValue = exclusive > 0 ? m_BuffValue + exclusive : m_BuffValue;
    const int round = m_Round;
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, enemies, m_UnitCount);
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;

    // One shell serves the whole attack, so it goes to a common point instead of a target. Who is
    // hurt depends only on the list drawn above.
    const engine::Vector3 middle = skill_steps::EnemyMiddle(*user);
    auto aim = user->BeginAim(middle);
    co_await aim;
    skill_steps::PlayAttack(*user);
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    skill_steps::Spawn(*user, m_RocketMuzzleFX, muzzle, ROCKETS_AND_BLASTS_MUZZLE_DESPAWN, user->GetMuzzleRotation());
    auto shell = skill_steps::Lob(*user, m_IncendiaryMissileFX, muzzle, middle, ROCKETS_AND_BLASTS_SHELL_HEIGHT, ROCKETS_AND_BLASTS_SHELL_SECONDS);
    co_await shell;
    // The aim ends with the shell, as the other shooters end theirs after their last shot.
    user->EndAim();
    skill_steps::Spawn(*user, m_FireExplosionFX, middle, SHELL_DESPAWN);
    auto settle = skill_steps::Wait(*user, SHELL_SETTLE_MS);
    co_await settle;
    skill_steps::Shake(*user, 0.4f, 10, 10);

    for (std::size_t i = 0; i < targets.size(); ++i) {
        BattleUnit* target = targets[i];
        const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
        // Earlier hits run on during the pause that follows them; the last one is awaited, so the
        // skill does not close while it is still playing.
        if (i + 1 < targets.size()) {
            target->ApplyDamage(damage).Forget();
        } else {
            auto last = target->ApplyDamage(damage);
            co_await last;
        }
        auto interval = skill_steps::Wait(*user, BURN_INTERVAL_MS);
        co_await interval;
        // Tested after the pause, so a miss or a death costs the same time as a burn and the
        // rhythm between targets stays even. Neither leaves a fire or a buff.
        if (!damage.isHit || target->isDead()) continue;
        skill_steps::Spawn(*target, m_FireFieldFX, target->GetFootPosition(), SHELL_DESPAWN);
        // A burning target keeps its fire, its first source and damage type; the add refreshes it.
        std::shared_ptr<BuffBase> ignite = skill_steps::HeldBuff(*target, BuffType::点燃, false);
        if (!ignite) {
            // A new fire must know its source, its target and the damage type of this hit before
            // it is added. One already held skips this step and goes straight to AddBuff.
            ignite = BuffFactory::Create(BuffType::点燃, false, -1);
            if (auto* fire = dynamic_cast<点燃*>(ignite.get())) {
                fire->Init(user, target);
                fire->SetDamageType(damage.damageType);
            }
        }
        if (ignite) target->AddBuff(ignite, round, engine::SaturatingCast<std::int64_t>(buffValue), false).Forget();
        // The gear's second effect lasts as many rounds as the fire and, like it, needs a hit on a
        // target that still lives.
        if (exclusive > 0) target->AddBuff(BuffType::命中率下降, round, EXCLUSIVE_HIT_DOWN, false, false, 0).Forget();
    }
    auto closing = skill_steps::Wait(*user, ROCKETS_AND_BLASTS_CLOSING_MS);
    co_await closing;
}

// ---- 导弹来了 ----

void 导弹来了::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
}

std::string 导弹来了::GetDescription() const {
    return Described(TYPE, skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

engine::Task<void> 导弹来了::OnExecute(BattleUnit* user) {
    // No draw here: each enemy living at the start of the cast is a target.
    const std::vector<BattleUnit*> targets = skill_steps::Living(*user, true);
    if (targets.empty()) co_return;
    // The missile is physical whatever the row says.
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, DamageType::物理);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto strike =
        DropMissile(user, targets, record, {m_RocketMuzzleFX, m_NukeMissileFX, m_NukeExplosionFX, m_NukeMarkFX});
    co_await strike;

    const float exclusive = skill_steps::ExclusiveValue(*user);
    if (exclusive > 0) {
        // The missile may have felled the last enemy. Leaving here, without the closing pause,
        // also keeps FollowUpShot from drawing from an empty list.
        if (skill_steps::Living(*user, true).empty()) co_return;
        auto shot = FollowUpShot(user, exclusive);
        co_await shot;
    }
    auto closing = skill_steps::Wait(*user, MISSILE_CLOSING_MS);
    co_await closing;
}

// Targets, record and effects are taken by value, so the coroutine frame owns them across all its
// awaits.
engine::Task<void> 导弹来了::DropMissile(BattleUnit* user, std::vector<BattleUnit*> targets, SkillExtraInfo record,
                                         MissileEffects effects) {
    DarkenedBackground darkened(user->battleExecuter);
    const engine::Vector3 middle = skill_steps::EnemyMiddle(*user);
    const bool blue = user->unitForce() == UnitForce::Blue;
    // The missile starts 10 above cell (2, 1) for the blue side and above cell (1, 1) for the
    // other. The user aims one unit higher still, 11 above the cell.
    const engine::Vector3 drop = skill_steps::CellPosition(*user, blue ? 2 : 1, 1) + engine::Vector3{0, DROP_HEIGHT, 0};
    user->AimAndShoot(drop + engine::Vector3{0, 1, 0});
    skill_steps::Spawn(*user, effects.muzzle, user->GetMuzzlePosition(), ROCKETS_AND_BLASTS_MUZZLE_DESPAWN, user->GetMuzzleRotation());
    skill_steps::Spawn(*user, effects.mark, middle, MARK_DESPAWN);
    auto launch = skill_steps::Wait(*user, MISSILE_LAUNCH_MS);
    co_await launch;

    auto missile = skill_steps::Lob(*user, effects.missile, drop, middle, MISSILE_HEIGHT, MISSILE_SECONDS);
    co_await missile;
    skill_steps::Spawn(*user, effects.explosion, middle, NUKE_DESPAWN);
    auto settle = skill_steps::Wait(*user, NUKE_SETTLE_MS);
    co_await settle;
    skill_steps::Shake(*user, 1.5f, 30, 30);
    // The same pause runs before and after the shake starts, so the hits begin 400 ms after the
    // explosion appears.
    auto shaken = skill_steps::Wait(*user, NUKE_SETTLE_MS);
    co_await shaken;
    auto hits = HitEach(user, targets, record);
    co_await hits;
    auto after = skill_steps::Wait(*user, NUKE_AFTER_HITS_MS);
    co_await after;
    darkened.Restore();
}

engine::Task<void> 导弹来了::FollowUpShot(BattleUnit* user, float exclusive) {
    // Read afresh instead of reusing the missile's targets, so that the shot is not aimed at an
    // enemy the missile has just felled. The caller has checked that somebody lives.
    std::vector<BattleUnit*> living = skill_steps::Living(*user, true);
    RandomSource rng = DrawSource(*user);
    BattleUnit* target = CollectionExtensions::RandomElement(&living, rng);
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    auto aim = user->BeginAim(target);
    co_await aim;
    skill_steps::PlayAttack(*user);
    auto shoot = skill_steps::WaitShoot(*user);
    co_await shoot;
    // The gear's value is itself the damage percentage, in the place m_PDP has for the missile: a
    // value of 40 shoots with 40. The damage type is the skill's own here, not fixed to physical.
    const SkillExtraInfo record = SkillExtraInfo::Create(exclusive, 0, damageType());
    const AttackEffects effects = user->effects();
    skill_steps::Spawn(*user, effects.use, muzzle, ROCKETS_AND_BLASTS_MUZZLE_DESPAWN);
    auto bullet = skill_steps::Fly(*user, effects.bullet, muzzle, target->GetHitPosition(), BULLET_SPEED);
    co_await bullet;
    // Held until the bullet has arrived, so the user does not lower its aim during the flight.
    user->EndAim();
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    skill_steps::Shake(*user, 0.2f, 5, 20);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
}

// ---- 内部爆破 ----

void 内部爆破::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_BuffValue = skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1);
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
}

std::string 内部爆破::GetDescription() const {
    return Described(TYPE, skill_steps::ColoredPercent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                     skill_steps::ColoredPercent(m_BuffValue, ColorDefine::ENERGY_DAMAGE_COLOR));
}

engine::Task<void> 内部爆破::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(*user) : nullptr;
    if (!target) co_return;
    const AnimationType attack = user->attackAnimation;
    const int edp = m_EDP;
    int buffValue = m_BuffValue;
    int round = m_Round;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    const bool android = target->careerConfig && target->careerConfig->baseCareer == Career::仿生人;
    // Gear counts against machines and androids, but an android costs a round more even without
    // it. With a buff value of 20, 2 rounds and a gear value of 15, either kind gets 35 for 3
    // rounds. Without gear an android gets 20 for 3 rounds and a machine that is no android gets
    // 20 for 2.
    if ((exclusive > 0 && target->raceType() == RaceType::机械) || android) {
        buffValue += exclusive > 0 ? engine::SaturatingToInt(exclusive) : 0;
        round += 1;
    }
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // Taken before the walk and used for both the charge and the explosion, so the two effects
    // appear at the same spot.
    const engine::Vector3 hitPos = target->GetHitPosition();
    auto walk = user->MoveTo(target, MOVE_SPEED);
    co_await walk;
    if (user->animator) user->animator->Play(attack, user->battleExecuter ? user->battleExecuter->timeScale : 1);
    auto strike = skill_steps::WaitAttack(*user);
    co_await strike;
    skill_steps::Spawn(*user, m_InternalChargeFX, hitPos, CHARGE_DESPAWN);
    auto charge = skill_steps::Wait(*user, CHARGE_MS);
    co_await charge;
    skill_steps::Spawn(*user, m_EnergyExplosionFX, hitPos, BLAST_DESPAWN);
    auto blast = skill_steps::Wait(*user, BLAST_MS);
    co_await blast;

    // The target's own energy damage turned on it; exactly that is taken back, whatever the hit did.
    DamageInfo damage;
    {
        // The block limits the raise: it has to be in place before CalculateDamage reads the user,
        // and it ends once the hit has been awaited, before the debuff and the way back.
        skill_steps::EnergyDamageRaise raise(user, target->attribute().energyDamage);
        // The percentage goes into the second place, the energy share, where the other skills here
        // pass 0.
        const SkillExtraInfo record = SkillExtraInfo::Create(0, static_cast<float>(edp), damageType());
        damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
        skill_steps::Shake(*user, 0.3f, 10, 10);
        auto hit = target->ApplyDamage(damage);
        co_await hit;
    }
    // The result is declared outside the block so that it can be read here after the raise is
    // gone. A miss leaves no debuff, but the user still walks back.
    if (damage.isHit) target->AddBuff(BuffType::能量防御削弱, round, buffValue, false, false, 0).Forget();
    auto back = user->Return(MOVE_SPEED);
    co_await back;
    auto closing = skill_steps::Wait(*user, ROCKETS_AND_BLASTS_CLOSING_MS);
    co_await closing;
}

}  // namespace game
