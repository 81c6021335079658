/*
 * Ties two once-per-magazine effects and one suit buff to the unit's hits and actions. OnInit
 * subscribes OnCritical to the unit, damage dealt arrives through OnInflictDamage, and OnReload
 * rearms both effects by clearing their flags. The special bullet is written straight into the
 * runner's bullet list, while the suit buff is handled apart, when an action ends.
 */
#include "game/battle/actors/GunnerBehaviour.hpp"

#include <array>
#include <memory>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/ReloadCareerRules.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
constexpr std::array<int, 4> REPLACE_BULLET_PROBS = {0, 30, 60, 90};
}  // namespace

int BB_枪炮手::ReplaceBulletProbForLevel(int level) {
    return level >= 0 && level < static_cast<int>(REPLACE_BULLET_PROBS.size())
               ? REPLACE_BULLET_PROBS[static_cast<std::size_t>(level)]
               : 0;
}

float BB_枪炮手::FirstHitHealRate(int passiveLevel) { return reload_career::PassiveRate(passiveLevel); }

// Works the chance out anew on each call; the mutable field just keeps the last result, which lets
// this stay const.
int BB_枪炮手::replaceBulletProb() const {
    m_ReplaceBulletProb = ReplaceBulletProbForLevel(careerAdditionLevel());
    return m_ReplaceBulletProb;
}

std::string BB_枪炮手::GetDescription() const { return engine::text::Format(GetRawDescription(), replaceBulletProb()); }

void BB_枪炮手::OnInit() {
    // The listener captures this, so the subscription must not outlive the behaviour; OnUnInit
    // disposes it.
    if (BattleUnit* self = unit())
        m_CriticalListener = self->onCritical.AddListener(
            [this](BattleUnit* sender, DamageInfo& damageInfo) { OnCritical(sender, damageInfo); });
}

void BB_枪炮手::OnUnInit() { m_CriticalListener.Dispose(); }

void BB_枪炮手::OnReload() {
    m_ChangeBulletTriggered = false;
    m_HealTriggered = false;
}

void BB_枪炮手::OnCritical(BattleUnit* sender, DamageInfo& damageInfo) {
    // Several criticals of one attack share a uuid and get a single look, so an attack with many
    // hits doesn't roll many times.
    if (damageInfo.uuid == m_LastUUID) return;
    m_LastUUID = damageInfo.uuid;
    if (damageInfo.isNormalAttack || !sender) return;
    RandomSource rng = DrawSource(*sender);
    // The roll comes before the flag check, so it is made even when this magazine has already had
    // its special bullet.
    if (!CommonUtils::HitProbability(replaceBulletProb(), 0, 100, rng)) return;
    BattleBehaviourRunner* magazine = runner();
    if (m_ChangeBulletTriggered || !magazine) return;
    // The next bullet wraps round to the start: with 5 in all, index 4 becomes 5 and then 0.
    int index = magazine->currentBulletIndex + 1;
    if (index >= magazine->totalBulletCount()) index = 0;
    const auto& bullets = magazine->bulletItems();
    if (index >= 0 && index < static_cast<int>(bullets.size())) bullets[static_cast<std::size_t>(index)]->SetIsSpecial(true);
    m_ChangeBulletTriggered = true;
}

void BB_枪炮手::OnInflictDamage(BattleUnit* sender, DamageInfo& damageInfo) {
    BattleBehaviourBase::OnInflictDamage(sender, damageInfo);
    const BattleUnit* self = unit();
    const int passiveLevel = self ? self->careerRarityPassiveLevel : 0;
    if (passiveLevel < 1 || m_HealTriggered || !sender) return;
    const float dealt = static_cast<float>(damageInfo.energyDamage);
    // At passive level 5 the rate is about 0.12, so 1000 energy damage heals about 120. A hit with
    // no energy part heals 0 and still uses up the heal.
    const auto heal = engine::SaturatingCast<std::uint64_t>(FirstHitHealRate(passiveLevel) * dealt);
    sender->ApplyHeal(heal, false, false).Forget();
    m_HealTriggered = true;
}

engine::Task<void> BB_枪炮手::OnActionEnded(bool isSkill) {
    auto base = BB_ReloadBase::OnActionEnded(isSkill);
    co_await base;
    // Read after the base has finished, as the wait may have changed what unit() returns.
    BattleUnit* self = unit();
    if (!self) co_return;
    const std::optional<float> suit = reload_career::WornSuitValue(*self, EquipmentSuitName::屏息凝神);
    if (!suit) co_return;
    RandomSource rng = DrawSource(*self);
    // A buff already held is left as it is, neither renewed nor doubled.
    if (!CommonUtils::HitProbability(*suit, 0.0f, 100.0f, rng) || self->HasBuff(BuffType::屏息凝神, false)) co_return;
    std::shared_ptr<BuffBase> buff = BuffFactory::Create(BuffType::屏息凝神, false, -1);
    if (!buff) co_return;
    buff->Init(self);
    // The suit value serves twice, as the percent chance above and as the buff's amount here.
    auto adding = self->AddBuff(buff, BuffBase::ENDLESS_ROUND, engine::SaturatingToInt(*suit), false);
    co_await adding;
}

}  // namespace game
