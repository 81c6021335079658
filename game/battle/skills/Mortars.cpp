/*
 * Turns a config row into a barrage. RefreshValues copies the row into members, and OnExecute
 * collects the living enemies, fixes the damage percentage in a SkillExtraInfo and plays the cast.
 * The two mortars then hand an aim callback and a shot callback to ShootInTurn; each shot flies
 * through LobShell, and its damage is worked out on landing. 高级制裁 has no shot of its own and
 * passes its targets and effect names to 导弹来了::DropMissile.
 */
#include "game/battle/skills/Mortars.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/RocketsAndBlasts.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
constexpr float MORTARS_MUZZLE_DESPAWN = 0.5f;
constexpr float MORTARS_EXPLOSION_DESPAWN = 0.5f;
constexpr float SHELL_SECONDS = 1;
constexpr float SHELL_HEIGHT = 2;
// Five times SHELL_HEIGHT in the same SHELL_SECONDS, so the steep shell moves faster along its arc
// but lands after the same time.
constexpr float STEEP_SHELL_HEIGHT = 10;
constexpr float AIM_RAISE = 2;
constexpr int SHELL_INTERVAL_MS = 300;
constexpr int STEEP_SHELL_INTERVAL_MS = 500;
constexpr int MORTARS_CLOSING_MS = 100;
constexpr int SANCTION_CLOSING_MS = 200;

// The text key is built from the skill's type name, so one helper serves all three skills.
std::string MortarsPhysicalDescription(SkillType type, int pdp) {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)),
                                             skill_steps::ColoredPercent(pdp, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// One shell from the user's muzzle onto the target's hit position as it was at the launch; the
// explosion there. False when the shell could not be spawned.
engine::Task<bool> LobShell(BattleUnit* user, BattleUnit* target, const std::string& muzzleFx, bool turnedFlash,
                            const std::string& shellFx, const std::string& explosionFx, float height) {
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    if (turnedFlash) skill_steps::Spawn(*user, muzzleFx, muzzle, MORTARS_MUZZLE_DESPAWN, user->GetMuzzleRotation());
    else skill_steps::Spawn(*user, muzzleFx, muzzle, MORTARS_MUZZLE_DESPAWN);
    // The heading comes from the two units' own positions, not from the muzzle and the hit point.
    const engine::Quaternion facing =
        skill_steps::Facing(target->GetTransform()->Position() - user->GetTransform()->Position());
    // Read before the flight is awaited: shell and explosion share this point even if the target
    // moves meanwhile.
    const engine::Vector3 hit = target->GetHitPosition();
    auto shell = skill_steps::Lob(*user, shellFx, muzzle, hit, height, SHELL_SECONDS, facing);
    // The explosion below is spawned for either result; the flag only informs the caller, and both
    // ShootAction methods go on to the damage regardless.
    const bool flown = co_await shell;
    skill_steps::Spawn(*user, explosionFx, hit, MORTARS_EXPLOSION_DESPAWN);
    co_return flown;
}
}  // namespace

// ---- 迫击炮 ----

void 迫击炮::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // Without a config the members keep their last values, which are 0 at first.
    if (!config) return;
    // The indices 0 to 3 follow the order of the row's values. Only the damage grows with the
    // skill level; count, debuff value and rounds stay at their base.
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
    m_BuffValue = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
    m_Round = skill_steps::Leveled(*config, 3, skillLevel, Additions::None);
}

std::string 迫击炮::GetDescription() const { return MortarsPhysicalDescription(TYPE, m_PDP); }

engine::Task<void> 迫击炮::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    // Leaving here skips the cast and also the defence debuffs, so the skill costs nothing when
    // there is no enemy.
    if (enemies.empty()) co_return;
    // Copied before the first await, so a RefreshValues during the barrage cannot change the
    // debuffs added at its end.
    const int buffValue = m_BuffValue, round = m_Round;
    // The targets are drawn before the cast, so the list reflects who was alive at that moment.
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, enemies, m_UnitCount);
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto volley = skill_steps::ShootInTurn(
        *user, targets,
        [user](BattleUnit* target) {
            // Aims 2 units above the head, while 高级迫击炮 aims at the unit itself.
            return user->BeginAim(target->GetHeadPosition() + engine::Vector3{0, AIM_RAISE, 0});
        },
        [this, user, record](BattleUnit* target) { return ShootAction(user, target, record); }, SHELL_INTERVAL_MS);
    co_await volley;
    // The caster pays for the barrage whether or not a shell struck.
    auto physical = user->AddBuff(BuffType::物理防御削弱, round, buffValue, true, false, 0);
    co_await physical;
    // Started once the first debuff is done, with the same rounds and value.
    auto energy = user->AddBuff(BuffType::能量防御削弱, round, buffValue, true, false, 0);
    co_await energy;
    auto closing = skill_steps::Wait(*user, MORTARS_CLOSING_MS);
    co_await closing;
}

engine::Task<void> 迫击炮::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo) {
    auto shell = LobShell(user, target, m_RocketMuzzleFX, true, m_GrenadeMissileFX, m_RocketExplosionFX, SHELL_HEIGHT);
    co_await shell;
    // Calculated after the flight, so it uses the state of both units at impact and not at launch.
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    skill_steps::Shake(*user, 0.3f, 10, 10);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
}

// ---- 高级迫击炮 ----

void 高级迫击炮::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
}

std::string 高级迫击炮::GetDescription() const { return MortarsPhysicalDescription(TYPE, m_PDP); }

engine::Task<void> 高级迫击炮::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    if (enemies.empty()) co_return;
    // Drawn from the living enemies before the cast, as in 迫击炮.
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, enemies, m_UnitCount);
    // Physical whatever the row says.
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, DamageType::物理);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto volley = skill_steps::ShootInTurn(
        *user, targets, [user](BattleUnit* target) { return user->BeginAim(target); },
        [this, user, record](BattleUnit* target) { return ShootAction(user, target, record); },
        STEEP_SHELL_INTERVAL_MS);
    // The skill ends with the volley; no closing wait follows, unlike the other two skills here.
    co_await volley;
}

engine::Task<void> 高级迫击炮::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo) {
    auto shell =
        LobShell(user, target, m_RocketMuzzleFX, false, m_GrenadeMissileFX, m_RocketExplosionFX, STEEP_SHELL_HEIGHT);
    co_await shell;
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    // The shake waits until the hit has been fully applied, whereas 迫击炮 shakes first.
    co_await hit;
    skill_steps::Shake(*user, 0.2f, 10, 10);
}

// ---- 高级制裁 ----

void 高级制裁::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
}

std::string 高级制裁::GetDescription() const { return MortarsPhysicalDescription(TYPE, m_PDP); }

engine::Task<void> 高级制裁::OnExecute(BattleUnit* user) {
    // No draw here: every enemy alive at the start is passed on as a target.
    const std::vector<BattleUnit*> targets = skill_steps::Living(*user, true);
    if (targets.empty()) co_return;
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, DamageType::物理);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // The effect names are matched by position: muzzle, missile, explosion, mark. All are strings,
    // so a changed order would still compile and show the wrong effects.
    auto strike = 导弹来了::DropMissile(user, targets, record,
                                        {m_RocketMuzzleFX, m_NukeMissileFX, m_NukeExplosionFX, m_NukeMarkFX});
    co_await strike;
    auto closing = skill_steps::Wait(*user, SANCTION_CLOSING_MS);
    co_await closing;
}

}  // namespace game
