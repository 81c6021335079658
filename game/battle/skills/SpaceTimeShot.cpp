/*
 * Casts a commander skill in two steps that share the member picks. CheckExecutable adds up the
 * power of the living blue members, settles source, damage and a random living red target, then
 * asks the base class. OnExecute moves those picks into locals, clears the members and plays mark,
 * missile, explosion and hit on unscaled time. Each cast therefore needs a successful check before
 * it; without a target it ends at once. Battle and target are tested again after the waits, since
 * either may be gone by then.
 */
#include "game/battle/skills/SpaceTimeShot.hpp"

#include <limits>
#include <optional>

#include "engine/anim/Particles.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr engine::Vector3 MISSILE_START{0, 6, 0};
constexpr float SPACE_TIME_SHOT_MARK_DESPAWN = 0.5f;
constexpr float SPACE_TIME_SHOT_EXPLOSION_DESPAWN = 1.2f;
constexpr float FLIGHT_SECONDS = 0.5f;
constexpr float FLIGHT_HEIGHT = 1.2f;
constexpr float STEP_SECONDS = 0.1f;

// The fields whose members fight in the attribute context of their own team screen.
bool UsesFieldContext(BattleFieldType field) {
    return field == BattleFieldType::精英悬赏 || field == BattleFieldType::仿生暴走 ||
           field == BattleFieldType::仲夏之火 || field == BattleFieldType::异元入侵;
}

// Clamps instead of wrapping: zero and negative values give 0, anything above the 64-bit range
// gives its maximum.
std::uint64_t ToAmount(const BigInteger& value) {
    if (value <= 0) return 0;
    if (value >= std::numeric_limits<std::uint64_t>::max()) return std::numeric_limits<std::uint64_t>::max();
    return value.convert_to<std::uint64_t>();
}

// share × origin × (1 − reduction %), left to right in single precision.
std::uint64_t Part(std::uint64_t attack, std::uint64_t defence, float reduction, std::uint64_t origin) {
    const float a = AmountToFloat(attack);
    const float d = AmountToFloat(defence);
    // With attack and defence both 0 the share is 0, which avoids 0/0. Attack 300 against defence
    // 100 gives 0.75; with origin 1000 and reduction 20 the part is 0.75 × 1000 × 0.8 = 600.
    const float share = a + d == 0 ? 0.0f : a / (a + d);
    return FloatToAmount(share * AmountToFloat(origin) * (1 - reduction * 0.01f));
}
}  // namespace

void 时空射击::ClearPicks() {
    m_Source = nullptr;
    m_Target = nullptr;
    m_AliveEnemies.clear();
}

bool 时空射击::CheckExecutable() {
    // Old picks go first, so no early return leaves a previous target behind. ClearPicks does not
    // touch the damage, hence the separate reset.
    ClearPicks();
    m_Damage = 0;
    BattleExecuter* battle = battleExecuter();
    if (!battle) return CommanderSkillBase::CheckExecutable();
    // Stays empty for other fields or without override data. It has to be open while CalculateCE
    // runs, and the reset after the loop ends it before the base's checks.
    std::optional<CharacterData::AttributeOverrideScope> context;
    if (UsesFieldContext(battle->battleFieldType))
        if (const AttributeOverrideData* data = BattleExecuter::FieldAttributeContext(battle->battleFieldType))
            context.emplace(data, battle->battleFieldType);
    BigInteger total = 0, best = 0;
    int count = 0;
    BattleUnit* first = nullptr;
    for (BattleUnit* unit : battle->blueTeam) {
        if (!unit || unit->isDead() || !unit->characterData) continue;
        const BigInteger power = unit->characterData->CalculateCE();
        total += power;
        ++count;
        if (!first) first = unit;
        // Strictly greater, so the earlier member wins a tie. A power of 0 never beats the
        // starting 0, which is why m_Source can still be null after the loop and falls back to the
        // first member.
        if (power > best) {
            best = power;
            m_Source = unit;
        }
    }
    context.reset();
    if (count == 0) {
        HintMessagePanel::Info(StringExtensions::Translate("场上无可作战队员"));
        return false;
    }
    if (!m_Source) m_Source = first;
    m_Damage = BaseDamage(total, count, SkillParam(0));
    for (BattleUnit* unit : battle->redTeam)
        if (unit && !unit->isDead()) m_AliveEnemies.push_back(unit);
    if (m_AliveEnemies.empty()) {
        ClearPicks();
        HintMessagePanel::Info(StringExtensions::Translate("场上无可攻击目标"));
        return false;
    }
    RandomSource rng = battle->SplitRandom();
    m_Target = CollectionExtensions::RandomElement(&m_AliveEnemies, rng);
    if (CommanderSkillBase::CheckExecutable()) return true;
    ClearPicks();
    return false;
}

std::uint64_t 时空射击::BaseDamage(const BigInteger& totalPower, int count, int percent) {
    if (count <= 0) return 0;
    // Multiplies before the single division, so truncation happens once. A total of 3000 over 3
    // members at 150 percent gives 450000 / 600 = 750.
    return ToAmount(totalPower * percent / (BigInteger(count) * DAMAGE_DIVISOR));
}

engine::Task<void> 时空射击::OnExecute() {
    engine::Ref<BattleExecuter> battle(battleExecuter());
    // Taken before the first wait, so a new check during the flight can set other picks without
    // changing this cast.
    engine::Ref<BattleUnit> source = m_Source, target = m_Target;
    const std::uint64_t damage = m_Damage;
    ClearPicks();
    if (!battle || !target || !target->moveableTransform()) co_return;
    // Fixed here: mark, missile and explosion all use the place where the target stood at the
    // start, even if it moves later.
    const engine::Vector3 end = target->moveableTransform()->Position();

    ChangeEffectIgnoreTimeScale(battle->SpawnEffect(m_CommanderMarkFX, end, SPACE_TIME_SHOT_MARK_DESPAWN));
    co_await engine::DelayUnscaledAsync(STEP_SECONDS);

    engine::Ref<engine::Transform> missile(battle ? battle->SpawnEffect(m_RocketMissileFX, MISSILE_START, 0) : nullptr);
    ChangeEffectIgnoreTimeScale(missile.Get());
    // Shared by the getter and the setter, which the tween keeps calling while this coroutine is
    // suspended.
    auto progress = std::make_shared<float>(0.0f);
    auto flight =
        engine::Tweens::To([progress] { return *progress; },
                           [progress, missile, end](float t) {
                               *progress = t;
                               if (missile)
                                   missile->SetPosition(CommonUtils::Parabola(MISSILE_START, end, FLIGHT_HEIGHT, t));
                           },
                           1.0f, FLIGHT_SECONDS);
    flight.SetEase(engine::Ease::InSine).SetClock(engine::TimeKind::Unscaled);
    co_await flight.AwaitCompletionAsync();
    // Comes before the battle test, so the missile is returned even when the battle ended during
    // the flight.
    if (missile) EffectFactory::Despawn(missile.Get());
    if (!battle) co_return;

    ChangeEffectIgnoreTimeScale(battle->SpawnEffect(m_RocketExplosionFX, end, SPACE_TIME_SHOT_EXPLOSION_DESPAWN));
    co_await engine::DelayUnscaledAsync(STEP_SECONDS);
    if (!battle) co_return;
    battle->ShakeScreen(0.8f, 20, 30, 90, true);
    co_await engine::DelayUnscaledAsync(STEP_SECONDS);

    if (!target) co_return;
    // The same base amount feeds the physical and the energy part. A source that is gone needs no
    // test here, because CalculateDamage accepts null.
    DamageInfo hit = CalculateDamage(damage, damage, source.Get(), target.Get());
    // The death sequence of a unit in its own action would cut that action short.
    hit.skipDead = target->isInAction;
    target->ApplyDamage(hit).Forget();
}

DamageInfo 时空射击::CalculateDamage(std::uint64_t originPD, std::uint64_t originED, BattleUnit* source,
                                     BattleUnit* target) {
    DamageInfo info;
    info.uuid = 0;
    info.damageType = DamageType::混合;
    info.damageEffect = DamageProperty::无;
    info.isHit = true;
    info.isCri = false;
    info.isCommander = true;
    info.damageSource = source;
    // The flags above are already set at this point; only the two amounts are left as DamageInfo
    // initialises them.
    if (!source || !target) return info;
    const UnitAttribute& from = source->attribute();
    const UnitAttribute& to = target->attribute();
    info.physicalDamage = Part(from.physicalDamage, to.physicalDef, to.physicalDamageReduce, originPD);
    info.energyDamage = Part(from.energyDamage, to.energyDef, to.energyDamageReduce, originED);
    return info;
}

void 时空射击::ChangeEffectIgnoreTimeScale(engine::Transform* effectObject) {
    if (!effectObject) return;
    for (engine::ParticleSystem* particles :
         effectObject->GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->SetUseUnscaledTime(true);
}

}  // namespace game
