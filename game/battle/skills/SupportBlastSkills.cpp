/*
 * Runs four skills as coroutines of one shape: RefreshValues caches leveled config numbers in
 * fields, and OnExecute gives buffs, starts ally attacks or strikes enemies, then ends with a
 * short wait. Numbers needed after a suspension are copied first, so a refresh cannot change a
 * cast under way. Where enemies are struck, each target gets its own coroutine for the damage and
 * what follows it. With no config the fields keep their last values, and with no enemy to strike
 * the two attacking skills end at once.
 */
#include "game/battle/skills/SupportBlastSkills.hpp"

#include <utility>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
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
constexpr int SUPPORT_BLAST_SKILLS_CLOSING_MS = 100;
constexpr float FLASH_SECONDS = 1;
constexpr float FLASH_EXPLOSION_DESPAWN = 1;
constexpr int FLASH_SETTLE_MS = 600;
constexpr int SUPPORT_BLAST_SKILLS_MIDDLE_ROW = 1;
constexpr int FIRE_CAST_MS = 200;
constexpr int RELOAD_TEXT_FONT = 50;
constexpr float RELOAD_TEXT_OFFSET = 60;
// The charge effect and the wait in the next constant describe the same span, 0.8 seconds, so the
// blast appears as the charge ends; change both together.
constexpr float SUPPORT_BLAST_SKILLS_CHARGE_DESPAWN = 0.8f;
constexpr int SUPPORT_BLAST_SKILLS_CHARGE_MS = 800;
constexpr float SUPPORT_BLAST_SKILLS_BLAST_DESPAWN = 0.5f;
constexpr int BLAST_CLOSING_MS = 500;

std::string SupportBlastSkillsDescription(SkillType type, const std::string& first) {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)), first);
}
}  // namespace

// ---- 近身防护 ----

void 近身防护::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDF = skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1);
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
    m_PDF = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
}

std::string 近身防护::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_PDF, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_EDF, ColorDefine::ENERGY_DAMAGE_COLOR),
                                             engine::text::Format("{0}", m_Round));
}

engine::Task<void> 近身防护::OnExecute(BattleUnit* user) {
    // Without the data share buff nobody gains a defence bonus, the user included; the skill then
    // only waits out its closing pause.
    if (const auto* share = user->FindBuff<数据分享>(false)) {
        const int round = m_Round, edf = m_EDF, pdf = m_PDF;
        // Capturing by reference works because this lambda is no coroutine and is called only
        // inside this block, with no suspension in between.
        auto give = [&](BattleUnit* unit, bool self) {
            unit->AddBuff(BuffType::能量防御增幅, round, edf, self, false, 0).Forget();
            unit->AddBuff(BuffType::物理防御增幅, round, pdf, self, false, 0).Forget();
        };
        const std::vector<BattleUnit*> receivers = share->GetReceivers();
        for (BattleUnit* receiver : receivers) give(receiver, false);
        give(user, true);
    }
    auto closing = skill_steps::Wait(*user, SUPPORT_BLAST_SKILLS_CLOSING_MS);
    co_await closing;
}

// ---- 闪光弹 ----

void 闪光弹::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_Prop = skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1);
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
}

std::string 闪光弹::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_Prop, ColorDefine::MIX_DAMAGE_COLOR));
}

engine::Task<void> 闪光弹::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    std::vector<BattleUnit*> targets;
    // The back row is used only when no living enemy stands in front: with one unit in front and
    // two behind, just the one is hit.
    for (RowType row : {RowType::Front, RowType::Back}) {
        for (BattleUnit* enemy : enemies)
            if (enemy->rowType() == row) targets.push_back(enemy);
        if (!targets.empty()) break;
    }
    if (targets.empty()) co_return;
    const int prop = m_Prop, round = m_Round;
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    // The first target's column stands for the whole group, and the grenade lands on the middle
    // cell of that column whether or not a unit stands there.
    const engine::Vector3 blast = skill_steps::CellPosition(*user, targets.front()->location().x, SUPPORT_BLAST_SKILLS_MIDDLE_ROW);

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    skill_steps::PlayAttack(*user);
    auto attack = skill_steps::WaitAttack(*user);
    co_await attack;
    auto grenade = skill_steps::Lob(*user, m_FlashBombFX, user->GetTransform()->Position(), blast, GRENADE_HEIGHT,
                                    FLASH_SECONDS);
    co_await grenade;
    skill_steps::Spawn(*user, m_FlashBombExplosionFX, blast, FLASH_EXPLOSION_DESPAWN);
    auto settle = skill_steps::Wait(*user, FLASH_SETTLE_MS);
    co_await settle;
    skill_steps::Shake(*user, 0.4f, 10, 15);
    // The lambda captures by value and ApplyAttack takes the record by value too, so each hit's
    // coroutine frame owns its copy while it is suspended.
    auto hits = skill_steps::StartEachAwaitLast(targets, [this, user, record, prop, round](BattleUnit* target) {
        return ApplyAttack(user, target, record, prop, round);
    });
    co_await hits;
    auto closing = skill_steps::Wait(*user, SUPPORT_BLAST_SKILLS_CLOSING_MS);
    co_await closing;
}

engine::Task<void> 闪光弹::ApplyAttack(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo, int prop,
                                      int round) {
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // The roll comes after the damage has been awaited, so a failed one costs only the stun. The
    // chance is weighed on a scale from 0 to 100.
    RandomSource rng = DrawSource(*user);
    if (!CommonUtils::HitProbability(prop, 0, 100, rng)) co_return;
    auto stun = target->AddBuff(BuffType::眩晕, round, 0, false, false, 0);
    co_await stun;
}

// ---- 自由开火 ----

void 自由开火::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_Percent = static_cast<float>(skill_steps::Leveled(*config, 0, skillLevel, Additions::Both));
}

std::string 自由开火::GetDescription() const {
    return SupportBlastSkillsDescription(TYPE, skill_steps::ColoredPercent(m_Percent, ColorDefine::MIX_DAMAGE_COLOR));
}

engine::Task<void> 自由开火::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> allies = skill_steps::Living(*user, false);
    // The exclusive value is added before scaling, fraction included: 80 with an exclusive value
    // of 12.5 becomes 92.5. It also earns a second reload further down, drawn afresh, so the same
    // ally may be picked twice.
    const float exclusive = skill_steps::ExclusiveValue(*user);
    const float percent = exclusive > 0 ? m_Percent + exclusive : m_Percent;
    const float rate = percent * FormulaValueDefine::pointZeroOne;

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto pause = skill_steps::Wait(*user, FIRE_CAST_MS);
    co_await pause;
    skill_steps::DarkenedBackground dark(*user);
    std::vector<engine::Task<void>> attacks;
    // CheckAction is asked after the cast and its pause, so an ally who can no longer act by then
    // does not fire.
    for (BattleUnit* ally : allies)
        if (ally->CheckAction()) attacks.push_back(普通攻击::Execute(ally, rate, false, true, true));
    auto fire = engine::WhenAll(std::move(attacks));
    co_await fire;
    // Death states are refreshed once the attacks have finished, for each ally in the list,
    // including those that did not fire.
    for (BattleUnit* ally : allies) ally->RefreshDeadStatus();
    auto settle = skill_steps::Wait(*user, SUPPORT_BLAST_SKILLS_CLOSING_MS);
    co_await settle;
    auto reload = Reload(user);
    co_await reload;
    if (exclusive > 0) {
        auto again = Reload(user);
        co_await again;
    }
    // Restored before the closing wait, so the darkening covers the attacks and the reloads but
    // not the final pause.
    dark.Restore();
    auto closing = skill_steps::Wait(*user, SUPPORT_BLAST_SKILLS_CLOSING_MS);
    co_await closing;
}

engine::Task<void> 自由开火::Reload(BattleUnit* user) {
    std::vector<BattleUnit*> ranged;
    // Gathered anew on each call, so the draw goes by who is alive after the attacks, not by the
    // list OnExecute started with.
    for (BattleUnit* ally : skill_steps::Living(*user, false))
        if (ally->attackType() == AttackType::远程) ranged.push_back(ally);
    RandomSource rng = DrawSource(*user);
    BattleUnit* ally = CollectionExtensions::RandomElement(&ranged, rng);
    if (!ally) co_return;
    if (BattleBehaviourRunner* runner = ally->behaviourRunner()) runner->Reload(true);
    if (BattleExecuter* battle = user->battleExecuter) {
        const engine::Vector3 head = ally->GetHeadPosition();
        // The text shifts to the side the user faces, whichever way the drawn ally looks: for a
        // head at x 100 and y 200 it is placed at 40, 260 when facing left and at 160, 260
        // otherwise.
        const float side = user->faceDirection() == FaceDirection::Left ? -RELOAD_TEXT_OFFSET : RELOAD_TEXT_OFFSET;
        FloatingText* text = FloatingText::Create(ally->GetTransform(), ColorDefine::PHYSICAL_DAMAGE_COLOR,
                                                  engine::Vector2{head.x + side, head.y + RELOAD_TEXT_OFFSET});
        text->SetFontSize(RELOAD_TEXT_FONT);
        text->SetParent(battle->GetTransform())->SetTimeScale(battle->timeScale);
        text->Show(StringExtensions::Translate(RELOAD_TEXT));
    }
    auto closing = skill_steps::Wait(*user, SUPPORT_BLAST_SKILLS_CLOSING_MS);
    co_await closing;
}

// ---- 超级爆破 ----

void 超级爆破::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
    m_BuffValue = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
    m_Round = skill_steps::Leveled(*config, 3, skillLevel, Additions::None);
}

std::string 超级爆破::GetDescription() const {
    return SupportBlastSkillsDescription(TYPE, skill_steps::ColoredPercent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

engine::Task<void> 超级爆破::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    if (enemies.empty()) co_return;
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, enemies, m_UnitCount);
    // A fresh shared number for this cast: the blasts raise it together while m_EDP stays
    // untouched, and shared ownership keeps it alive as long as a blast still holds it.
    auto edp = std::make_shared<int>(m_EDP);
    const int buffValue = m_BuffValue, round = m_Round;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto blasts = skill_steps::StartEachAwaitLast(targets, [this, user, edp, buffValue, round](BattleUnit* target) {
        return Apply(target, user, edp, buffValue, round);
    });
    co_await blasts;
    skill_steps::Shake(*user, 0.6f, 20, 20);
    auto closing = skill_steps::Wait(*user, BLAST_CLOSING_MS);
    co_await closing;
}

engine::Task<void> 超级爆破::Apply(BattleUnit* target, BattleUnit* user, std::shared_ptr<int> edp, int buffValue,
                                  int round) {
    // Taken once, so the charge and the blast appear at the same spot even if the target moves
    // during the wait.
    const engine::Vector3 at = target->GetHitPosition();
    skill_steps::Spawn(*user, m_InternalChargeFX, at, SUPPORT_BLAST_SKILLS_CHARGE_DESPAWN);
    auto charge = skill_steps::Wait(*user, SUPPORT_BLAST_SKILLS_CHARGE_MS);
    co_await charge;
    skill_steps::Spawn(*user, m_EnergyExplosionFX, at, SUPPORT_BLAST_SKILLS_BLAST_DESPAWN);
    // The bonus compounds over the cast: if AddExtraAngerDamage gives 20 for 200, this blast
    // strikes with 220 and the next to get here starts from 220. There is no suspension between
    // the raise and the record, so a blast strikes with the number it has just reached. No runner
    // counts as no surplus anger.
    const BattleBehaviourRunner* runner = user->behaviourRunner();
    *edp += AddExtraAngerDamage(*edp, runner ? runner->extraAnger() : 0);
    const SkillExtraInfo record = SkillExtraInfo::Create(0, static_cast<float>(*edp), DamageType::能量);
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // Given once the damage has finished, whether the blast hit or missed.
    auto debuff = target->AddBuff(BuffType::能量伤害削弱, round, buffValue, false, false, 0);
    co_await debuff;
}

}  // namespace game
