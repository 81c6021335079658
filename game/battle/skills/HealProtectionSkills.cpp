/*
 * Runs four support skills as coroutines over the battle simulation, each a chain of casts,
 * effects and waits that ends in damage, heals or buffs. RefreshValues reads the config row into
 * members and stores a failure as text in m_ConfigError, which OnExecute throws before it does
 * anything else. The numbers a cast needs are copied into locals before its first animation, and
 * gear raises are applied to those copies only. Targets are mostly fixed before the cast animation
 * too; the ally healed by 汲能治疗 is the exception, chosen after the strike has landed. The
 * descriptions read the members, so they show the values without gear.
 */
#include "game/battle/skills/HealProtectionSkills.hpp"

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/buffs/Shield.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::HeldBuff;
using skill_steps::Spawn;

namespace {
// Effect lifetimes are in seconds, waits in milliseconds. A heal effect of 1 s therefore outlasts
// the 400 ms wait before its heal.
constexpr float HEAL_PROTECTION_SKILLS_WALK_SPEED = 9;
constexpr float EFFECT_SECONDS = 1;
constexpr float NOVA_SECONDS = 2;
constexpr float HEAL_FX_SECONDS = 1.2f;
constexpr int STRIKE_WAIT_MS = 600;
constexpr int HEAL_PROTECTION_SKILLS_HEAL_WAIT_MS = 400;
constexpr int GUARD_FX_WAIT_MS = 500;
constexpr int BUFF_WAIT_MS = 100;
constexpr int NOVA_WAIT_MS = 100;
constexpr int SHAKE_WAIT_MS = 500;
constexpr int CLEANSE_WAIT_MS = 800;
constexpr int HEAL_PROTECTION_SKILLS_CLOSING_WAIT_MS = 100;
constexpr int MIDDLE_ROW = 1;

// The held buff, or a new one of the factory bound to the unit.
std::shared_ptr<BuffBase> HeldOrNew(BattleUnit& unit, BuffType type) {
    // Init runs only on a newly made buff; a held one keeps its binding. The result is null when
    // the factory yields nothing, so callers must check it.
    std::shared_ptr<BuffBase> buff = HeldBuff(unit, type, false);
    if (buff) return buff;
    buff = BuffFactory::Create(type, false, -1);
    if (buff) buff->Init(&unit);
    return buff;
}

engine::Task<void> HealWithEffect(BattleUnit& user, BattleUnit& target, std::uint64_t amount) {
    // The effect starts at the target's position before the wait, and the hit points follow 400 ms
    // later.
    Spawn(user, 汲能治疗::HEAL_FX, target.moveableTransform()->Position(), EFFECT_SECONDS);
    auto wait = BattleWait(user, HEAL_PROTECTION_SKILLS_HEAL_WAIT_MS);
    co_await wait;
    auto heal = target.ApplyHeal(&user, amount, false);
    co_await heal;
}

}  // namespace

// ---- 汲能治疗 ----

void 汲能治疗::RefreshValues() {
    // An unusable row does not fail here: the reason lands in m_ConfigError and surfaces when the
    // skill is executed.
    m_PDP = SkillRowReader::FirstLeveled(TYPE, skillConfig(), skillLevel, m_ConfigError);
}

BattleUnit* 汲能治疗::HealTarget(const BattleUnit& user) {
    BattleUnit* chosen = nullptr;
    // The caster competes as well, and the strict comparison keeps the earlier unit on a tie:
    // ratios 0.5, 0.3, 0.3 give the second unit.
    for (BattleUnit* ally : LivingAlliesOf(user))
        if (!chosen || ally->hpRatio() < chosen->hpRatio()) chosen = ally;
    return chosen;
}

engine::Task<void> 汲能治疗::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    BattleExecuter* battle = user->battleExecuter;
    BattleUnit* target = battle ? battle->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    // This cast's rate: the exclusive raise never reaches the shared field.
    const float exclusive = skill_steps::ExclusiveValue(*user);
    int pdp = m_PDP;
    if (exclusive > 0) pdp += engine::SaturatingToInt(exclusive);
    const SkillExtraInfo info = SkillExtraInfo::Create(static_cast<float>(pdp), 0, DamageType::物理);
    const AttackEffects effects = user->effects();
    const AnimationType attackAnimation = user->attackAnimation;

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto walk = user->MoveTo(target, HEAL_PROTECTION_SKILLS_WALK_SPEED);
    co_await walk;
    if (user->animator) {
        user->animator->Play(attackAnimation, battle->timeScale);
        auto strike = user->animator->WaitForAttack(&battle->Simulation());
        co_await strike;
    }
    const engine::Transform* turned = user->directionalTransform();
    // The rotation is copied by value, so both effects below share one facing. Without a
    // directional transform they are spawned with no rotation given.
    const std::optional<engine::Quaternion> facing =
        turned ? std::optional<engine::Quaternion>(turned->Rotation()) : std::nullopt;
    Spawn(*user, effects.use, user->GetAttackPosition(), EFFECT_SECONDS, facing);
    // The damage is worked out now but applied only after the strike wait. The same record later
    // decides whether there is a heal and how large it is.
    const DamageInfo hit = BattleExecuter::CalculateDamage(info, user, target, DamageProperty::无);
    Spawn(*user, BLOOD_FLOWER_FX, user->GetAttackPosition(), EFFECT_SECONDS, facing);
    auto strikeWait = BattleWait(*user, STRIKE_WAIT_MS);
    co_await strikeWait;
    auto applying = target->ApplyDamage(hit);
    co_await applying;
    battle->ShakeScreen(0.3f, 10, 10, 90, false);

    // The most wounded ally is looked up only now, so the choice reflects hit points after the
    // strike. A miss, or no living ally, ends the skill with the walk back, skipping the gear heal
    // as well.
    BattleUnit* healTarget = hit.isHit ? HealTarget(*user) : nullptr;
    if (!healTarget) {
        auto back = user->Return(HEAL_PROTECTION_SKILLS_WALK_SPEED);
        co_await back;
        co_return;
    }
    // Twice what the strike computed, whatever shields or parries left of it.
    const std::uint64_t heal = 2 * hit.physicalDamage;
    // A caster who is its own target walks home first and heals there; for another ally it goes
    // over, heals, and then returns.
    if (healTarget == user) {
        auto back = user->Return(HEAL_PROTECTION_SKILLS_WALK_SPEED);
        co_await back;
        auto healing = HealWithEffect(*user, *user, heal);
        co_await healing;
    } else {
        auto toAlly = user->MoveTo(healTarget, HEAL_PROTECTION_SKILLS_WALK_SPEED);
        co_await toAlly;
        auto healing = HealWithEffect(*user, *healTarget, heal);
        co_await healing;
        auto back = user->Return(HEAL_PROTECTION_SKILLS_WALK_SPEED);
        co_await back;
    }
    auto afterHeal = BattleWait(*user, HEAL_PROTECTION_SKILLS_CLOSING_WAIT_MS);
    co_await afterHeal;
    // Gear gives the caster a second heal of the same size, whoever got the first. A strike
    // computed at 150 heals 300, so a caster who was also the chosen target receives 300 twice.
    if (exclusive > 0) {
        auto again = HealWithEffect(*user, *user, heal);
        co_await again;
    }
    auto closing = BattleWait(*user, HEAL_PROTECTION_SKILLS_CLOSING_WAIT_MS);
    co_await closing;
}

std::string 汲能治疗::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_PDP), ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// ---- 守护 ----

void 守护::RefreshValues() {
    // Cleared first, so an error from an earlier row does not outlive a good one.
    m_ConfigError.clear();
    try {
        // The row must hold at least three values and one addition. Only the third value grows
        // with the level; the first two are read as they stand.
        const SkillRowReader row(TYPE, skillConfig(), skillLevel, 3, 1);
        m_TransferPercentage = row.Value(0);
        m_UnitCount = row.Value(1);
        m_WeakenPercentage = static_cast<float>(row.Leveled(2, 0));
    } catch (const std::invalid_argument& e) {
        m_ConfigError = e.what();
        // A failure can come after some members were already written, so all three are reset
        // rather than left half updated.
        m_TransferPercentage = m_UnitCount = 0;
        m_WeakenPercentage = 0;
    }
}

std::vector<BattleUnit*> 守护::Candidates(const BattleUnit& user) {
    std::vector<BattleUnit*> candidates;
    for (BattleUnit* ally : LivingAlliesOf(user))
        if (ally != &user && !ally->HasBuff(BuffType::守护增幅, false)) candidates.push_back(ally);
    return candidates;
}

engine::Task<void> 守护::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    // This cast's values: the exclusive raises never reach the shared fields.
    const int transfer = m_TransferPercentage;
    int unitCount = m_UnitCount;
    float weaken = m_WeakenPercentage;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // Gear both widens and strengthens the skill: 2 units at 20 with a gear value of 5 become 3
    // units at 25.
    if (exclusive > 0) {
        unitCount += 1;
        weaken += exclusive;
    }
    RandomSource rng = DrawSource(*user);
    // The draw happens before the cast animation, from allies that are unguarded at that moment.
    // With no candidates the cast still plays and the loop is skipped.
    const std::vector<BattleUnit*> guarded = CommonUtils::RandomElements(Candidates(*user), unitCount, rng);
    const std::string fx = m_CastToFriendlyForceFX;

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // Allies are served one after another, each taking 500 ms plus 100 ms of waiting before its
    // buff is added, so three of them take at least 1800 ms of battle waits.
    for (BattleUnit* ally : guarded) {
        Spawn(*user, fx, ally->GetFootPosition(), EFFECT_SECONDS);
        auto fxWait = BattleWait(*user, GUARD_FX_WAIT_MS);
        co_await fxWait;
        // Looked up again because an ally can have gained a guard since the draw; that buff is
        // then reused instead of a second one being made.
        std::shared_ptr<BuffBase> buff = HeldOrNew(*ally, BuffType::守护增幅);
        auto bindWait = BattleWait(*user, BUFF_WAIT_MS);
        co_await bindWait;
        // The cast also covers a null buff, since dynamic_cast of null yields null; that ally is
        // skipped and the others still get theirs.
        auto* guard = dynamic_cast<守护增幅*>(buff.get());
        if (!guard) continue;
        // The caster and the cast's percentages must be set before AddBuff, so that the guard is
        // complete when it is attached.
        guard->ExtraInit(user, transfer, weaken);
        // One charge: the guard diverts a single hit.
        auto adding = ally->AddBuff(buff, BuffBase::ENDLESS_ROUND, 1, false);
        co_await adding;
    }
    auto closing = BattleWait(*user, HEAL_PROTECTION_SKILLS_CLOSING_WAIT_MS);
    co_await closing;
}

std::string 守护::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        StringExtensions::Colorful(engine::text::Format("{0}", m_UnitCount), ColorDefine::MIX_DAMAGE_COLOR),
        ColoredPercent(m_WeakenPercentage, ColorDefine::MIX_DAMAGE_COLOR));
}

// ---- 爆能护盾 ----

void 爆能护盾::RefreshValues() {
    m_ShieldPercent = SkillRowReader::FirstLeveled(TYPE, skillConfig(), skillLevel, m_ConfigError);
}

int 爆能护盾::ShieldValue(std::uint64_t energyDamage, int shieldPercent) {
    // Energy damage 155 at 33 percent comes to about 51.15 and gives a shield of 51.
    return engine::SaturatingToInt(0.01f * static_cast<float>(energyDamage) * static_cast<float>(shieldPercent));
}

engine::Task<void> 爆能护盾::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    BattleExecuter* battle = user->battleExecuter;
    const std::vector<BattleUnit*> targets = LivingAlliesOf(*user);
    if (targets.empty() || !battle) co_return;
    const int shieldPercent = m_ShieldPercent;
    const std::string nova = m_EnergyNovaFX;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // Energy damage is read after the cast animation, so a change during it counts, while the
    // percentage was fixed beforehand.
    const int value = ShieldValue(user->attribute().energyDamage, shieldPercent);

    // The middle of the caster's own half of the field.
    const bool red = user->unitForce() == UnitForce::Red;
    engine::Transform* front = battle->GetLocationTransform(red ? 2 : 1, MIDDLE_ROW);
    engine::Transform* back = battle->GetLocationTransform(red ? 3 : 0, MIDDLE_ROW);
    // A missing location costs only the visual effect; the shields are still given.
    if (front && back) Spawn(*user, nova, (front->Position() + back->Position()) * 0.5f, NOVA_SECONDS);
    auto novaWait = BattleWait(*user, NOVA_WAIT_MS);
    co_await novaWait;
    battle->ShakeScreen(0.3f, 8, 10, 90, false);
    auto shakeWait = BattleWait(*user, SHAKE_WAIT_MS);
    co_await shakeWait;
    for (BattleUnit* target : targets) {
        // A held shield takes the newer value: a plain refresh of a non-stackable buff. A new one
        // keeps the caster, whose member may gain from its end.
        std::shared_ptr<BuffBase> shield = HeldBuff(*target, BuffType::护盾, false);
        if (!shield) {
            shield = BuffFactory::Create(BuffType::护盾, false, -1);
            // This Init takes the caster as well as the bearer, which is why HeldOrNew, binding
            // the bearer alone, is not used here.
            if (auto* made = dynamic_cast<护盾*>(shield.get())) made->Init(user, target);
        }
        // Nothing waits for an AddBuff to finish, so the shields are started in one pass. The
        // shield's strength travels in the argument that holds the charge count for a guard.
        if (shield) target->AddBuff(shield, BuffBase::ENDLESS_ROUND, value, false).Forget();
    }
    auto closing = BattleWait(*user, HEAL_PROTECTION_SKILLS_CLOSING_WAIT_MS);
    co_await closing;
}

std::string 爆能护盾::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_ShieldPercent), ColorDefine::ENERGY_DAMAGE_COLOR));
}

// ---- 安抚 ----

void 安抚::RefreshValues() {
    m_HealPercent = SkillRowReader::FirstLeveled(TYPE, skillConfig(), skillLevel, m_ConfigError);
}

engine::Task<void> 安抚::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    const int healPercent = m_HealPercent;
    std::vector<BattleUnit*> targets{user};
    std::vector<BattleUnit*> others = LivingAlliesOf(*user);
    // The caster is already in the target list; left among the others, it could be drawn again and
    // treated twice.
    std::erase(others, user);
    RandomSource rng = DrawSource(*user);
    if (BattleUnit* ally = CollectionExtensions::RandomElement(&others, rng)) targets.push_back(ally);

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // All targets but the last are started without waiting, and the last is awaited, so the
    // treatments overlap. With an ally, the caster's runs detached and the ally's is awaited;
    // alone, the loop does nothing and the caster's own is awaited. The list is never empty, which
    // makes back() valid.
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) ApplyEffect(targets[i], user, healPercent).Forget();
    auto last = ApplyEffect(targets.back(), user, healPercent);
    co_await last;
    auto closing = BattleWait(*user, HEAL_PROTECTION_SKILLS_CLOSING_WAIT_MS);
    co_await closing;
}

engine::Task<void> 安抚::ApplyEffect(BattleUnit* target, BattleUnit* user, int healPercent) {
    co_await engine::BindTo(target);
    const std::string sparkle = m_SparkleAreaFX;
    const std::string healFx = m_HealFX;
    Spawn(*user, sparkle, target->GetHeadPosition(), EFFECT_SECONDS);
    // Iterates over a copy of the list, because RemoveBuff changes the buffs the target holds. The
    // shared pointers also keep each buff alive until the loop is done with it.
    const std::vector<std::shared_ptr<BuffBase>> held = target->buffs();
    for (const std::shared_ptr<BuffBase>& buff : held)
        if (buff->buffCategory() == BuffCategory::Debuff) target->RemoveBuff(buff->buffType, false);
    auto cleanseWait = BattleWait(*target, CLEANSE_WAIT_MS);
    co_await cleanseWait;
    Spawn(*target, healFx, target->GetTransform()->Position(), HEAL_FX_SECONDS);
    auto healWait = BattleWait(*target, HEAL_PROTECTION_SKILLS_HEAL_WAIT_MS);
    co_await healWait;
    // The share is taken of maximum, not current, hit points, read after both waits: 25 percent of
    // 840 heals 210. The fraction is dropped in the conversion to an integer.
    const float amount = 0.01f * static_cast<float>(healPercent) * static_cast<float>(target->maxHp);
    auto heal = target->ApplyHeal(user, engine::SaturatingCast<std::uint64_t>(amount), false);
    co_await heal;
}

std::string 安抚::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_HealPercent), ColorDefine::HEAL_COLOR));
}

}  // namespace game
