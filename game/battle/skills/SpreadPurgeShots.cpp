/*
 * Runs three attack skills as coroutines over the battle's time. RefreshValues reads the config
 * row and stores a failure as text, which OnExecute throws, so a bad row surfaces only at the
 * cast. A cast chooses its targets and fixes its rates before the cast animation, then plays
 * effects and flights and applies the damage. The shot bodies of 散弹 and 净化射击 are static and get
 * their rates as arguments, so they never read a skill's fields. 制裁 copies what it needs into
 * locals for the same effect.
 */
#include "game/battle/skills/SpreadPurgeShots.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/Career.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// The effect times are lifetimes handed to SpawnEffect, while NUKE_FLIGHT_SECONDS is the length of
// a tween. The values in milliseconds go to BattleWait.
constexpr float MUZZLE_FX_SECONDS = 1;
constexpr float EXPLOSION_SECONDS = 2;
constexpr float SPREAD_PURGE_SHOTS_FLYBY_SECONDS = 1;
constexpr float ROCKET_MUZZLE_SECONDS = 0.5f;
constexpr float MARK_SECONDS = 3.5f;
constexpr float NUKE_EXPLOSION_SECONDS = 2.5f;
constexpr float NUKE_FLIGHT_SECONDS = 2;
constexpr float NUKE_ARC_HEIGHT = 2;
constexpr float NUKE_START_HEIGHT = 10;
constexpr int PURGE_WAIT_MS = 200;
constexpr int SPREAD_PURGE_SHOTS_HIT_WAIT_MS = 100;
constexpr int MARK_WAIT_MS = 1200;
constexpr int BLAST_WAIT_MS = 200;
constexpr int LANDING_WAIT_MS = 500;
constexpr int SPREAD_PURGE_SHOTS_CLOSING_WAIT_MS = 100;
constexpr int SPREAD_PURGE_SHOTS_MIDDLE_ROW = 1;
constexpr int EXCLUSIVE_UNABLE_VALUE = 100;

bool IsAndroid(const BattleUnit& unit) {
    return unit.careerConfig && unit.careerConfig->baseCareer == Career::仿生人;
}

// The units the user's data share reaches (it lets go of a receiver that dies); none without a share.
std::vector<BattleUnit*> DataShareReceivers(const BattleUnit& user) {
    const auto* share = dynamic_cast<const 数据分享*>(skill_steps::HeldBuff(user, BuffType::数据分享, false).get());
    return share ? share->GetReceivers() : std::vector<BattleUnit*>{};
}

// Removes every buff of the category from the unit, each with its own stackable flag; returns how many.
int RemoveCategory(BattleUnit& unit, BuffCategory category) {
    // Collected first and removed afterwards, because RemoveBuff would change the list under the
    // loop. Type and flag are copied by value, so nothing here depends on a buff that is already
    // gone. The result counts the entries found: two buffs of one type count as two.
    std::vector<std::pair<BuffType, bool>> found;
    for (const std::shared_ptr<BuffBase>& buff : unit.buffs())
        if (buff->buffCategory() == category) found.emplace_back(buff->buffType, buff->stackable);
    for (const auto& [type, stackable] : found) unit.RemoveBuff(type, stackable);
    return static_cast<int>(found.size());
}

// Darkens the battle's background for its lifetime: every way out of a script restores it.
class SpreadPurgeShotsDarkenedBackground {
public:
    explicit SpreadPurgeShotsDarkenedBackground(BattleExecuter* battle) : m_Battle(battle) {
        if (battle) battle->DarkenBackground();
    }
    ~SpreadPurgeShotsDarkenedBackground() { Restore(); }
    // A copy would restore the same background a second time, so there is one owner for each
    // darkening.
    SpreadPurgeShotsDarkenedBackground(const SpreadPurgeShotsDarkenedBackground&) = delete;
    SpreadPurgeShotsDarkenedBackground& operator=(const SpreadPurgeShotsDarkenedBackground&) = delete;
    void Restore() {
        if (m_Battle) m_Battle->RestoreBackground();
        // Letting go of the battle turns a second call into a no-op. A script can restore early
        // and the destructor then does nothing more.
        m_Battle = engine::Ref<BattleExecuter>();
    }

private:
    engine::Ref<BattleExecuter> m_Battle;
};

}  // namespace

// ---- 散弹 ----

void 散弹::RefreshValues() {
    // Cleared on each refresh, so a good row makes the skill usable again after a bad one.
    m_ConfigError.clear();
    try {
        const SkillRowReader row(TYPE, skillConfig(), skillLevel, 4, 1);
        m_PDP = row.Leveled(0, 0);
        m_UnitCount = row.Value(1);
        m_BuffValue = row.Value(2);
        m_Round = row.Value(3);
    } catch (const std::invalid_argument& e) {
        m_ConfigError = e.what();
        // A row can fail after some fields were read. Zeroing all four avoids a mix of old and new
        // values, and GetDescription still has a number to show.
        m_PDP = m_UnitCount = m_BuffValue = m_Round = 0;
    }
}

void 散弹::OnHitTarget(BattleUnit* target, int round, int value) {
    if (target) target->AddBuff(BuffType::命中率下降, round, value, false, false, 0).Forget();
}

engine::Task<void> 散弹::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    // This cast's buff: a later refresh by another caster never reaches bullets still in flight.
    const int round = m_Round;
    const int value = m_BuffValue;
    const SkillExtraInfo info = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    // The callback captures the two numbers and not the skill, so it stays valid for bullets that
    // land after this coroutine has ended.
    auto volley = Execute(user, m_UnitCount, info, [round, value](BattleUnit* target) {
        OnHitTarget(target, round, value);
    }, false);
    co_await volley;
}

engine::Task<void> 散弹::Execute(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo,
                                 std::function<void(BattleUnit*)> onHitCallback, bool isNormalType) {
    co_await engine::BindTo(user);
    BattleExecuter* battle = user->battleExecuter;
    const std::vector<BattleUnit*> candidates = LivingEnemiesOfUnit(*user);
    if (candidates.empty() || !battle) co_return;
    RandomSource rng = DrawSource(*user);
    // Drawn before the cast animation and not drawn again afterwards. With fewer living enemies
    // than targetCount the list is shorter, and the difference becomes misses below.
    const std::vector<BattleUnit*> targets = CommonUtils::RandomElements(candidates, targetCount, rng);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    if (targets.empty()) co_return;
    auto aim = user->BeginAim(targets[0]);
    co_await aim;
    if (user->animator) user->animator->Play(user->attackAnimation, battle->timeScale);
    // Read between BeginAim and EndAim, so that the bullets and the muzzle effect start from the
    // aimed pose. The whole volley leaves from this one point, aimed at the first target.
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    battle->SpawnEffect(ROCKET_MUZZLE_FX, muzzle, user->GetMuzzleRotation(), MUZZLE_FX_SECONDS);
    // Raised only for callers that count the volley as a normal attack; 散弹 itself passes false.
    if (isNormalType) user->onNormalAttack.Invoke(user, targets[0]);
    user->EndAim();

    const std::string bulletName = user->effects().bullet;
    // The loop does not wait before its last target, so the bullets leave together. With
    // targetCount 5 and 3 targets, the first two shots are started without waiting, the last turn
    // sends misses for 3 and 4, and then the third shot is awaited.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Transform* bullet = battle->SpawnEffect(bulletName, muzzle, 0);
        if (i + 1 < targets.size()) {
            ShootAction(user, targets[i], bullet, extraInfo, onHitCallback).Forget();
            continue;
        }
        for (int miss = static_cast<int>(targets.size()); miss < targetCount; ++miss)
            ShootMiss(user, battle->SpawnEffect(bulletName, muzzle, 0));
        // Only this shot is awaited. The closing wait counts from its end, whether or not the
        // other bullets have landed.
        auto last = ShootAction(user, targets[i], bullet, extraInfo, onHitCallback);
        co_await last;
    }
    auto closing = BattleWait(*user, SPREAD_PURGE_SHOTS_CLOSING_WAIT_MS);
    co_await closing;
}

engine::Task<void> 散弹::ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                     SkillExtraInfo extraInfo, std::function<void(BattleUnit*)> onHitCallback) {
    auto shot = 碎裂弹::ShootAction(user, target, bullet, extraInfo, std::move(onHitCallback));
    co_await shot;
}

void 散弹::ShootMiss(BattleUnit* user, engine::Transform* bullet) { 多重普通攻击::ShootMiss(user, bullet); }

std::string 散弹::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_PDP), ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// ---- 净化射击 ----

void 净化射击::RefreshValues() {
    m_ConfigError.clear();
    try {
        const SkillRowReader row(TYPE, skillConfig(), skillLevel, 2, 2);
        m_MDP = row.Leveled(0, 0);
        m_ExtraMDP = static_cast<float>(row.Leveled(1, 1));
    } catch (const std::invalid_argument& e) {
        // Same rule as for 散弹: a failed row leaves the message and zeros, never half of a new row.
        m_ConfigError = e.what();
        m_MDP = 0;
        m_ExtraMDP = 0;
    }
}

std::vector<BattleUnit*> 净化射击::StruckUnits(BattleUnit* target) {
    // The target must stay first, since PurifyAndPierce takes the front element as the unit to aim
    // at.
    std::vector<BattleUnit*> units{target};
    BattleExecuter* battle = target->battleExecuter;
    if (!battle) return units;
    const UnitLocation at = target->location();
    const bool blue = target->unitForce() == UnitForce::Blue;
    // The front column is 1 for blue and 2 for red, with 0 and 3 behind them. A red target at (2,
    // 1) adds a living red unit at (3, 1); a target already at x = 3 is struck alone.
    if (at.x != (blue ? 1 : 2)) return units;
    const int behind = blue ? 0 : 3;
    for (BattleUnit* unit : blue ? battle->blueTeam : battle->redTeam)
        if (unit && unit != target && unit->location().x == behind && unit->location().y == at.y && !unit->isDead()) {
            units.push_back(unit);
            break;
        }
    return units;
}

// The struck units lose the Buff category, while the user and its share receivers lose Debuff. All
// removals go into one sum, so cleansing the user's own side raises the shot's rate as much as
// stripping the enemy does.
int 净化射击::Purge(BattleUnit* user, const std::vector<BattleUnit*>& struck) {
    int purified = 0;
    for (BattleUnit* unit : struck) purified += RemoveCategory(*unit, BuffCategory::Buff);
    purified += RemoveCategory(*user, BuffCategory::Debuff);
    for (BattleUnit* receiver : DataShareReceivers(*user)) purified += RemoveCategory(*receiver, BuffCategory::Debuff);
    return purified;
}

engine::Task<void> 净化射击::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    BattleExecuter* battle = user->battleExecuter;
    BattleUnit* target = battle ? battle->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    // This cast's rates: the exclusive raise never reaches the shared field.
    const float baseRate = static_cast<float>(m_MDP);
    float extraRate = m_ExtraMDP;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // The race and career of the main target alone decide the raise, yet the raised rate also
    // applies to the unit behind it. With an extra rate of 20 and an exclusive value of 10, each
    // removed buff counts 30. A value of 0 changes nothing in either case.
    if ((exclusive > 0 && target->raceType() == RaceType::机械) || IsAndroid(*target)) extraRate += exclusive;
    const std::vector<BattleUnit*> units = StruckUnits(target);

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto shot = PurifyAndPierce(user, units, baseRate, extraRate);
    co_await shot;
}

engine::Task<void> 净化射击::PurifyAndPierce(BattleUnit* user, std::vector<BattleUnit*> units, float baseRate,
                                             float extraRate) {
    BattleExecuter* battle = user->battleExecuter;
    if (!battle || units.empty()) co_return;
    BattleUnit* target = units.front();
    // Kept from before the waits: the burst and the bullet both use this point, even if the target
    // moves in between.
    const engine::Vector3 hitPos = target->GetHitPosition();
    for (BattleUnit* unit : units)
        battle->SpawnEffect(m_PurifyExplosionFX, unit == target ? hitPos : unit->GetHitPosition(), EXPLOSION_SECONDS);
    // Has to run before the damage is calculated: its count sets the rate, and the hits are then
    // worked out on units that have already lost their buffs.
    const int purified = Purge(user, units);
    auto purgeWait = BattleWait(*user, PURGE_WAIT_MS);
    co_await purgeWait;
    // With a base of 150, an extra rate of 20 and 3 buffs removed this is 20 × 3 + 150 = 210.
    // Nothing removed leaves the base rate.
    const float mdp = extraRate * static_cast<float>(purified) + baseRate;

    user->AimAndShoot(target);
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    battle->SpawnEffect(m_SwordFlybyFX, muzzle, SPREAD_PURGE_SHOTS_FLYBY_SECONDS);
    // Without a bullet the flight is skipped and the hits follow at once.
    if (engine::Transform* bullet = battle->SpawnEffect(user->effects().bullet, muzzle, 0)) {
        engine::Tween flight = engine::Tweens::Move(bullet, hitPos, BULLET_SPEED);
        // Speed-based makes the tween's number a speed and not a duration: 10 units at 25 take 0.4
        // seconds at a time scale of 1.
        flight.SetSpeedBased().SetEase(engine::Ease::Linear).SetTimeScale(battle->timeScale);
        auto arrived = flight.AwaitCompletionAsync();
        co_await arrived;
        EffectFactory::Despawn(bullet);
    }
    const SkillExtraInfo info = SkillExtraInfo::Create(mdp, mdp, DamageType::混合);
    // Each hit is awaited before the next is calculated, so the unit behind is struck after the
    // first hit has fully played out. The purged count is shared: every unit takes the same rate.
    for (BattleUnit* unit : units) {
        const DamageInfo damage = BattleExecuter::CalculateDamage(info, user, unit, DamageProperty::无);
        auto hit = unit->ApplyDamage(damage);
        co_await hit;
        battle->ShakeScreen(0.2f, 10, 10, 90, false);
        auto hitWait = BattleWait(*user, SPREAD_PURGE_SHOTS_HIT_WAIT_MS);
        co_await hitWait;
    }
    battle->ShakeScreen(0.3f, 10, 10, 90, false);
    auto closing = BattleWait(*user, SPREAD_PURGE_SHOTS_CLOSING_WAIT_MS);
    co_await closing;
}

std::string 净化射击::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             ColoredPercent(static_cast<float>(m_MDP), ColorDefine::MIX_DAMAGE_COLOR),
                                             ColoredPercent(m_ExtraMDP, ColorDefine::MIX_DAMAGE_COLOR));
}

// ---- 制裁 ----

void 制裁::RefreshValues() {
    // FirstLeveled reports a bad row through m_ConfigError, so no try block is needed here;
    // OnExecute throws the text.
    m_PDP = SkillRowReader::FirstLeveled(TYPE, skillConfig(), skillLevel, m_ConfigError);
}

engine::Task<void> 制裁::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    BattleExecuter* battle = user->battleExecuter;
    const std::vector<BattleUnit*> targets = LivingEnemiesOfUnit(*user);
    if (targets.empty() || !battle) co_return;
    // Decided before the waits and used only at the very end, as the value of the buff the user
    // puts on itself.
    const int unableValue = skill_steps::ExclusiveValue(*user) > 0 ? EXCLUSIVE_UNABLE_VALUE : 0;
    const SkillExtraInfo info = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    // Copied into the coroutine, so that nothing after the waits reads the skill's fields.
    const std::string muzzleFx = m_RocketMuzzleFX, missileFx = m_NukeMissileFX, explosionFx = m_NukeExplosionFX,
                      markFx = m_NukeMarkFX;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    SpreadPurgeShotsDarkenedBackground dark(battle);

    const bool blue = user->unitForce() == UnitForce::Blue;
    // Seen from the user's side: a blue user gets enemy columns 2 and 3, a red user 1 and 0. The
    // blast point is halfway between the two middle slots and does not depend on which enemies are
    // alive.
    engine::Transform* front = battle->GetLocationTransform(blue ? 2 : 1, SPREAD_PURGE_SHOTS_MIDDLE_ROW);
    engine::Transform* back = battle->GetLocationTransform(blue ? 3 : 0, SPREAD_PURGE_SHOTS_MIDDLE_ROW);
    if (!front || !back) throw std::logic_error("制裁: the enemy side has no middle slots");
    const engine::Vector3 explosionPos = (front->Position() + back->Position()) * 0.5f;
    const engine::Vector3 start = front->Position() + engine::Vector3{0, NUKE_START_HEIGHT, 0};
    // The missile starts 10 above the front slot and the user aims 1 higher still, so the shot
    // goes up and not at an enemy.
    user->AimAndShoot(start + engine::Vector3{0, 1, 0});
    battle->SpawnEffect(muzzleFx, user->GetMuzzlePosition(), user->GetMuzzleRotation(), ROCKET_MUZZLE_SECONDS);
    battle->SpawnEffect(markFx, explosionPos, MARK_SECONDS);
    auto markWait = BattleWait(*user, MARK_WAIT_MS);
    co_await markWait;

    if (engine::Transform* nuke = battle->SpawnEffect(missileFx, start, 0)) {
        auto t = std::make_shared<float>(0.0f);
        // The setter tests this reference on each step, so a missile that disappears in flight is
        // no longer moved while the tween runs on.
        engine::Ref<engine::Transform> held(nuke);
        engine::Tween flight = engine::Tweens::To([t] { return *t; },
                                                  [t, held, start, explosionPos](float value) {
                                                      *t = value;
                                                      if (held) held->SetPosition(CommonUtils::Parabola(
                                                                     start, explosionPos, NUKE_ARC_HEIGHT, value));
                                                  },
                                                  1.0f, NUKE_FLIGHT_SECONDS);
        flight.SetTarget(nuke).SetEase(engine::Ease::Linear).SetTimeScale(battle->timeScale);
        auto landed = flight.AwaitCompletionAsync();
        co_await landed;
        EffectFactory::Despawn(nuke);
    }
    battle->SpawnEffect(explosionFx, explosionPos, NUKE_EXPLOSION_SECONDS);
    auto blastWait = BattleWait(*user, BLAST_WAIT_MS);
    co_await blastWait;
    battle->ShakeScreen(1.2f, 20, 30, 90, false);
    auto shakeWait = BattleWait(*user, BLAST_WAIT_MS);
    co_await shakeWait;
    // Every hit but the last is started without waiting, so the enemies are struck together. The
    // list is not empty here, so there is always a last hit for the script to wait on.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const DamageInfo damage = BattleExecuter::CalculateDamage(info, user, targets[i], DamageProperty::无);
        if (i + 1 < targets.size()) {
            targets[i]->ApplyDamage(damage).Forget();
        } else {
            auto last = targets[i]->ApplyDamage(damage);
            co_await last;
        }
    }
    auto landingWait = BattleWait(*user, LANDING_WAIT_MS);
    co_await landingWait;
    // Brings the background back before the closing steps; the destructor then finds nothing left
    // to restore.
    dark.Restore();
    // The cost of the skill: 无法行动 on the user itself for 1 round, with the value 100 when its
    // exclusive value is above 0 and otherwise 0. Started and not awaited.
    user->AddBuff(BuffType::无法行动, 1, unableValue, true, false, 0).Forget();
    auto closing = BattleWait(*user, SPREAD_PURGE_SHOTS_CLOSING_WAIT_MS);
    co_await closing;
}

std::string 制裁::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_PDP), ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace game
