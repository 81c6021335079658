/*
 * Runs the six command skills as coroutines. Each RefreshValues fills the skill's numbers from its
 * config row for the current level, and OnExecute reads them before its first co_await, so a
 * refresh during a running cast can't change that cast. Work then goes through BattleUnit (cast,
 * movement, damage, buffs) and the skill_steps helpers (target lists, effects, waits). The two
 * order skills share GiveOrder, and paired buffs go through AddTwo. Skills that need a target
 * return before the cast animation when there is none.
 */
#include "game/battle/skills/CommandSkills.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
// Milliseconds held at the end of a cast, also by the order skills through GiveOrder; 弱点标记 ends
// with its debuffs instead.
constexpr int CLOSING_MS = 100;
constexpr float WALK_SPEED = 9;

constexpr float COMMAND_SKILLS_MUZZLE_DESPAWN = 0.5f;
constexpr float AIM_RISE = 0.6f;
// Widens the rockets' scatter area to the left and right only; its top and bottom stay on the cell
// centres' heights.
constexpr float AREA_MARGIN = 0.5f;
constexpr int ROCKET_INTERVAL_MS = 100;
constexpr int BARRAGE_END_MS = 300;
constexpr int BARRAGE_SETTLE_MS = 800;
constexpr float ROCKET_HEIGHT = 6;
constexpr float ROCKET_SECONDS = 1;
constexpr float ROCKET_EXPLOSION_DESPAWN = 2;

// Shared by 弱点标记, which removes the mark itself, and 集火攻击, which gives it a fixed lifetime.
constexpr const char* MARK_FX = "MarkFX";
constexpr int MARK_RETURN_MS = 400;
constexpr float MARK_SCALE_SECONDS = 0.6f;
constexpr float FOCUS_MARK_DESPAWN = 1;
constexpr int FOCUS_MARK_MS = 600;

constexpr float ORDER_FX_DESPAWN = 2;
constexpr int ORDER_WAIT_MS = 1200;

constexpr int SHIELD_WAIT_MS = 400;
constexpr float CRITICAL_RISE = 80;
constexpr int CRITICAL_FONT = 45;

// The translation key is the prefix plus SkillTypeName, so a changed type name needs a matching
// text entry.
std::string Description(SkillType type, const std::string& first) {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)), first);
}
std::string Description(SkillType type, const std::string& first, const std::string& second) {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)), first, second);
}

// Both callers pass their list unchecked and test the result for null, so an empty list has to
// give null here.
BattleUnit* RandomOf(const BattleUnit& user, const std::vector<BattleUnit*>& units) {
    RandomSource rng = DrawSource(user);
    return CollectionExtensions::RandomElement(&units, rng);
}

// Two buffs of one value on a unit, the second added once the first is.
engine::Task<void> AddTwo(BattleUnit* target, BuffType first, BuffType second, int round, std::int64_t value) {
    auto adding = target->AddBuff(first, round, value, false, false, 0);
    co_await adding;
    auto then = target->AddBuff(second, round, value, false, false, 0);
    co_await then;
}

// The order skills: the cast, the effect over each target, then both buffs on each of them.
engine::Task<void> GiveOrder(BattleUnit* user, std::vector<BattleUnit*> targets, std::string fx,
                             std::function<engine::Task<void>(BattleUnit*)> addBuffs) {
    // The list, the effect name and the callback are taken by value, so the coroutine's frame
    // keeps them alive across its waits whatever happens to the caller's own copies.
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    for (BattleUnit* target : targets) skill_steps::Spawn(*user, fx, target->GetHeadPosition(), ORDER_FX_DESPAWN);
    auto wait = skill_steps::Wait(*user, ORDER_WAIT_MS);
    co_await wait;
    // The list and the callback are moved out here, after the effect loop has read the list;
    // nothing below may use them again.
    auto buffs = skill_steps::StartEachAwaitLast(std::move(targets), std::move(addBuffs));
    co_await buffs;
    auto closing = skill_steps::Wait(*user, CLOSING_MS);
    co_await closing;
}
}  // namespace

// ---- 战术压制 ----

void 战术压制::RefreshValues() {
    // Without a config the members keep their earlier values, at first 0. Parameter 0 is the
    // damage percentage, 1 the debuff value and 2 the rounds; the rounds take no additions, so
    // they depend on the level's row alone.
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
    m_BuffValue = static_cast<float>(skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1));
}

// Shows the plain debuff value: the raise from exclusive gear depends on the number of living
// enemies and is known only inside a cast.
std::string 战术压制::GetDescription() const {
    return Description(TYPE, skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                       skill_steps::ColoredPercent(m_BuffValue, ColorDefine::MIX_DAMAGE_COLOR));
}

// The targets are fixed before the cast. The rockets only decorate: their impact points are random
// and decide nothing, and the damage reaches all targets together after the barrage.
engine::Task<void> 战术压制::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> targets = skill_steps::Living(*user, true);
    if (targets.empty()) co_return;
    int round = m_Round;
    float buffValue = m_BuffValue;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    if (user->characterData && exclusive > 0) {
        round += 1;
        // The raise grows with the number of enemies: an exclusive value of 2 against 4 living
        // enemies adds 8 to the debuff value, besides the one extra round.
        buffValue += exclusive * static_cast<float>(targets.size());
    }
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    skill_steps::DarkenedBackground dark(*user);
    const bool blue = user->unitForce() == UnitForce::Blue;
    // The rockets fall between rows 0 and 2 in height and, in width, between columns 2 and 3 for a
    // blue user or columns 1 and 0 otherwise. The column numbers descend in the second case
    // because left must be the smaller x.
    const float top = skill_steps::CellPosition(*user, 0, 2).y, bottom = skill_steps::CellPosition(*user, 0, 0).y;
    const float left = skill_steps::CellPosition(*user, blue ? 2 : 1, 0).x - AREA_MARGIN;
    const float right = skill_steps::CellPosition(*user, blue ? 3 : 0, 0).x + AREA_MARGIN;
    // Aims at a point above the muzzle, so the weapon points upwards for the whole barrage; EndAim
    // below closes this aim.
    auto aim = user->BeginAim(user->GetMuzzlePosition() + engine::Vector3{0, AIM_RISE, 0});
    co_await aim;
    for (int rocket = 0; rocket < ROCKETS; ++rocket) {
        // The muzzle is read again for each rocket, since the aim may have moved it.
        skill_steps::Spawn(*user, m_RocketMuzzleFX, user->GetMuzzlePosition(), COMMAND_SKILLS_MUZZLE_DESPAWN,
                           user->GetMuzzleRotation());
        const float x = skill_steps::Uniform(*user, left, right);
        const float y = skill_steps::Uniform(*user, top, bottom);
        // Not awaited: a flight lasts ROCKET_SECONDS while launches are 100 ms apart, so waiting
        // for each landing would break the barrage into single shots.
        LunachMissile(user, {x, y, 0}).Forget();
        auto interval = skill_steps::Wait(*user, ROCKET_INTERVAL_MS);
        co_await interval;
    }
    auto end = skill_steps::Wait(*user, BARRAGE_END_MS);
    co_await end;
    user->EndAim();
    // Ends the darkening before the damage; the object itself lives until the coroutine finishes.
    dark.Restore();
    // Gives the last rocket time to land. At normal speed it starts 400 ms after the first and
    // flies 1 s, landing at about 1400 ms; the hits begin at 5 × 100 + 300 + 800 = 1600 ms.
    // Shorter waits would let the damage overtake the explosions.
    auto settle = skill_steps::Wait(*user, BARRAGE_SETTLE_MS);
    co_await settle;
    skill_steps::Shake(*user, 0.4f, 10, 10);
    // The lambda holds copies of the cast's numbers, not references to members, so every target
    // gets the same round and debuff value.
    auto hits = skill_steps::StartEachAwaitLast(targets, [this, user, record, round, buffValue](BattleUnit* target) {
        return ApplyTarget(user, target, record, round, buffValue);
    });
    co_await hits;
    auto closing = skill_steps::Wait(*user, CLOSING_MS);
    co_await closing;
}

engine::Task<void> 战术压制::ApplyTarget(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo, int round,
                                        float buffValue) {
    // Calculated for each target separately, at the moment of the hit, so one enemy can be missed
    // while another is struck.
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // A miss still goes through ApplyDamage above; only the debuffs depend on the hit.
    if (!damage.isHit) co_return;
    // The buff takes a whole number, so a fraction is cut off: 12.6 becomes 12.
    auto debuffs = AddTwo(target, BuffType::物理伤害削弱, BuffType::能量伤害削弱, round, engine::SaturatingToInt(buffValue));
    co_await debuffs;
}

engine::Task<void> 战术压制::LunachMissile(BattleUnit* user, engine::Vector3 explosionPos) {
    auto flight = skill_steps::Lob(*user, m_RocketMissileFX, user->GetMuzzlePosition(), explosionPos, ROCKET_HEIGHT,
                                   ROCKET_SECONDS);
    // Waiting for the flight keeps the explosion from showing before the rocket arrives.
    co_await flight;
    skill_steps::Spawn(*user, m_RocketExplosionFX, explosionPos, ROCKET_EXPLOSION_DESPAWN);
}

// ---- 弱点标记 ----

void 弱点标记::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    // Unlike in 战术压制, the damage percentage takes no additions here; only the debuff value does.
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::None);
    m_BuffValue = skill_steps::Leveled(*config, 1, skillLevel, Additions::Both);
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
}

std::string 弱点标记::GetDescription() const {
    return Description(TYPE, skill_steps::ColoredPercent(m_PDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                       skill_steps::ColoredPercent(m_BuffValue, ColorDefine::MIX_DAMAGE_COLOR));
}

engine::Task<void> 弱点标记::OnExecute(BattleUnit* user) {
    // The list is a temporary, but only the unit's pointer is kept from it, and the list doesn't
    // own the units.
    BattleUnit* target = RandomOf(*user, skill_steps::Living(*user, true));
    if (!target) co_return;
    const int round = m_Round, value = m_BuffValue;
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    // Hit or miss and the amount are settled before the cast and the walk, so changes to either
    // unit on the way no longer count.
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto walk = user->MoveTo(target, WALK_SPEED);
    co_await walk;
    skill_steps::PlayAttack(*user);
    auto strike = skill_steps::WaitAttack(*user);
    co_await strike;
    // Spawned with 0 in place of a lifetime, because the mark must outlast the walk back; this
    // coroutine despawns it. The Ref turns null if the effect is destroyed meanwhile, hence the
    // test before the growth and again after it.
    engine::Ref<engine::Transform> mark(skill_steps::Spawn(*user, MARK_FX, target->GetHeadPosition(), 0));
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    auto back = user->Return(WALK_SPEED);
    co_await back;
    auto pause = skill_steps::Wait(*user, MARK_RETURN_MS);
    co_await pause;
    if (mark) {
        // Normal speed: the mark grows at game speed whatever the battle's speed.
        auto grow = engine::Tweens::Scale(mark.Get(), engine::Vector3{1, 1, 1}, MARK_SCALE_SECONDS).AwaitCompletionAsync();
        co_await grow;
    }
    if (mark) EffectFactory::Despawn(mark.Get());
    // Comes last, once the user is back and the mark is gone, so the hit above is calculated and
    // dealt before the defences drop.
    auto debuffs = AddTwo(target, BuffType::物理防御削弱, BuffType::能量防御削弱, round, value);
    co_await debuffs;
}

// ---- 进攻指令 ----

void 进攻指令::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_BuffValue = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    // How many allies receive the order. 防御指令 has no such number, so its rounds sit in parameter 1
    // rather than 2.
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
}

std::string 进攻指令::GetDescription() const {
    return Description(TYPE, skill_steps::ColoredPercent(m_BuffValue, ColorDefine::MIX_DAMAGE_COLOR));
}

// Not a coroutine itself: it hands back AddTwo's task, whose frame holds its own copies of the
// arguments.
engine::Task<void> 进攻指令::AddBuffs(BattleUnit* target, int round, int value) {
    return AddTwo(target, BuffType::物理伤害增幅, BuffType::能量伤害增幅, round, value);
}

engine::Task<void> 进攻指令::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> allies = skill_steps::Living(*user, false);
    if (allies.empty()) co_return;
    const int round = m_Round, value = m_BuffValue;
    // Draw narrows the living allies down by m_UnitCount. The lambda captures only two numbers and
    // calls a static method, so the running order doesn't depend on this skill object.
    auto order = GiveOrder(user, skill_steps::Draw(*user, allies, m_UnitCount), "AttackUpFX",
                           [round, value](BattleUnit* target) { return AddBuffs(target, round, value); });
    co_await order;
}

// ---- 防御指令 ----

void 防御指令::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_BuffValue = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_Round = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
}

std::string 防御指令::GetDescription() const {
    return Description(TYPE, skill_steps::ColoredPercent(m_BuffValue, ColorDefine::MIX_DAMAGE_COLOR));
}

engine::Task<void> 防御指令::AddBuffs(BattleUnit* target, int round, int value) {
    return AddTwo(target, BuffType::物理防御增幅, BuffType::能量防御增幅, round, value);
}

engine::Task<void> 防御指令::OnExecute(BattleUnit* user) {
    std::vector<BattleUnit*> allies = skill_steps::Living(*user, false);
    if (allies.empty()) co_return;
    const int round = m_Round, value = m_BuffValue;
    // Every living ally gets the order, so the list is moved on without a draw.
    auto order = GiveOrder(user, std::move(allies), "DefenseUpFX",
                           [round, value](BattleUnit* target) { return AddBuffs(target, round, value); });
    co_await order;
}

// ---- 集火攻击 ----

void 集火攻击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_Percent = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
}

std::string 集火攻击::GetDescription() const {
    return Description(TYPE, skill_steps::ColoredPercent(m_Percent, ColorDefine::MIX_DAMAGE_COLOR));
}

// The enemy is chosen once, before the cast, and all allies strike that one. Deaths are settled
// only after the last attack, then exclusive gear may fill one melee ally's anger.
engine::Task<void> 集火攻击::OnExecute(BattleUnit* user) {
    BattleExecuter* battle = user->battleExecuter;
    BattleUnit* target = battle ? battle->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // The exclusive value is cut to a whole number before it is added: 80 with 10.5 gives 90, so
    // each attack runs at a rate of 0.9.
    const int percent = exclusive > 0 ? m_Percent + engine::SaturatingToInt(exclusive) : m_Percent;
    const float rate = static_cast<float>(percent) * FormulaValueDefine::pointZeroOne;
    const std::vector<BattleUnit*> allies = skill_steps::Living(*user, false);

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    skill_steps::Spawn(*user, MARK_FX, target->GetHeadPosition(), FOCUS_MARK_DESPAWN);
    auto marked = skill_steps::Wait(*user, FOCUS_MARK_MS);
    co_await marked;
    skill_steps::DarkenedBackground dark(*user);
    // CheckAction is asked only now, after the cast and the mark, so an ally who can't act at this
    // moment is left out.
    std::vector<engine::Task<void>> attacks;
    // Every attack skips the death, so the target stays until the last of them has struck.
    for (BattleUnit* ally : allies)
        if (ally->CheckAction()) attacks.push_back(普通攻击::Execute(ally, target, rate, true, false, true));
    auto together = engine::WhenAll(std::move(attacks));
    co_await together;
    // Covers the whole list, also allies who made no attack.
    for (BattleUnit* ally : allies) ally->RefreshDeadStatus();
    // A change of 0 leaves the hp as it is; the call lets the death that the attacks held back
    // take place.
    if (target->hp == 0) target->ChangeHp(0, false);
    if (exclusive > 0) {
        std::vector<BattleUnit*> melee;
        // The list is taken afresh because allies may have died during the attacks. With no melee
        // ally besides the user, RandomOf finds nobody and the step is skipped.
        for (BattleUnit* ally : skill_steps::Living(*user, false))
            if (ally != user && ally->attackType() == AttackType::近战) melee.push_back(ally);
        BattleUnit* filled = RandomOf(*user, melee);
        if (BattleBehaviourRunner* runner = filled ? filled->behaviourRunner() : nullptr)
            runner->SetAnger(runner->maxAnger());
    }
    dark.Restore();
    auto closing = skill_steps::Wait(*user, CLOSING_MS);
    co_await closing;
}

// ---- 默契 ----

void 默契::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_BuffValue = static_cast<float>(skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1));
    // Read only by the description; OnExecute passes no percentage on to the FOLLOW_UP skill.
    m_PDP = static_cast<float>(skill_steps::Leveled(*config, 0, skillLevel, Additions::Both));
}

std::string 默契::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_BuffValue, ColorDefine::MIX_DAMAGE_COLOR));
}

// The damages are added as integers, then converted. With strength 20 and damages 300 and 200 the
// shield is 20 × 500 × 0.01 = 100. The result is truncated, so another order of the
// multiplications could shift it by one.
int 默契::ShieldAmount(float strength, std::uint64_t physicalDamage, std::uint64_t energyDamage) {
    return engine::SaturatingToInt(strength * static_cast<float>(physicalDamage + energyDamage) *
                                   FormulaValueDefine::pointZeroOne);
}

engine::Task<void> 默契::OnExecute(BattleUnit* user) {
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // Without this buff no shield is given and exclusive gear has no effect, yet the shot below
    // still follows.
    if (const auto* share = user->FindBuff<数据分享>(false)) {
        const std::vector<BattleUnit*> receivers = share->GetReceivers();
        float strength = m_BuffValue;
        if (exclusive > 0) {
            strength += static_cast<float>(engine::SaturatingToInt(exclusive));
            RandomSource rng = DrawSource(*user);
            const UnitAttribute& attribute = user->attribute();
            // The shield can be critical only with exclusive gear, by the user's own critical
            // chance out of 100.
            if (CommonUtils::HitProbability(attribute.cri, 0.0f, 100.0f, rng)) {
                // criDamage is a percentage of the whole strength, raise included: 30 at 150
                // becomes 45.
                strength = strength * attribute.criDamage * FormulaValueDefine::pointZeroOne;
                // The battle is needed only for the floating text; the stronger shield stands
                // without it.
                if (BattleExecuter* battle = user->battleExecuter) {
                    FloatingText* text =
                        FloatingText::Create(user->moveableTransform(), ColorDefine::FIRE_COLOR, CRITICAL_RISE);
                    text->SetFontSize(CRITICAL_FONT);
                    text->SetParent(battle->GetTransform())->SetTimeScale(battle->timeScale);
                    text->Show(StringExtensions::Translate("暴击"));
                }
            }
        }
        // Computed once from the user's attributes, so all receivers get an equal shield whatever
        // their own values.
        const int amount =
            ShieldAmount(strength, user->attribute().physicalDamage, user->attribute().energyDamage);
        // The shields start side by side without being awaited; the pause below separates them
        // from the shot.
        for (BattleUnit* receiver : receivers)
            receiver->AddBuff(BuffType::护盾, BuffBase::ENDLESS_ROUND, amount, false, false, 0).Forget();
        user->AddBuff(BuffType::护盾, BuffBase::ENDLESS_ROUND, amount, false, false, 0).Forget();
    }
    auto pause = skill_steps::Wait(*user, SHIELD_WAIT_MS);
    co_await pause;
    // The result is used at once, so FOLLOW_UP must stay a type that FindSkill can resolve.
    auto shot = SkillFactory::FindSkill(FOLLOW_UP)->Execute(user, false);
    co_await shot;
    auto closing = skill_steps::Wait(*user, CLOSING_MS);
    co_await closing;
}

}  // namespace game
