/*
 * Throws grenades in turn at drawn enemies, each dealing its damage on landing. The one-argument
 * OnExecute only forwards to the other, which runs the script for a normal use and for a counter;
 * the flag picks the count, allows an extra grenade and marks the hits. The refreshed members are
 * copied into locals and a record that travels by value to each throw, so a later refresh cannot
 * change grenades already planned.
 */
#include "game/battle/skills/FarewellGift.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float FAREWELL_GIFT_AIM_RISE = 2;
constexpr float FAREWELL_GIFT_MUZZLE_DESPAWN = 0.5f;
constexpr float GRENADE_SECONDS = 1;
constexpr float FAREWELL_GIFT_EXPLOSION_DESPAWN = 0.5f;
constexpr int THROW_INTERVAL_MS = 300;
constexpr int FAREWELL_GIFT_CLOSING_MS = 100;

std::string ColoredCount(int value) {
    return StringExtensions::Colorful(engine::text::Format("{0}", value), ColorDefine::SKILL_COLOR);
}
}  // namespace

void 临别赠礼::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // A missing row keeps the values of the last refresh, or the initial zeros.
    if (!config) return;
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, skill_steps::Additions::Both);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, skill_steps::Additions::None);
    m_ECount = skill_steps::Leveled(*config, 2, skillLevel, skill_steps::Additions::None);
}

std::string 临别赠礼::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)), ColoredCount(m_UnitCount),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             ColoredCount(m_ECount));
}

engine::Task<void> 临别赠礼::OnExecute(BattleUnit* user) {
    auto gift = OnExecute(user, false);
    co_await gift;
}

engine::Task<void> 临别赠礼::OnExecute(BattleUnit* user, bool isMiss) {
    // A counter is started by the damage handling, not by Execute: it refreshes for its own member.
    RefreshData(user->rarity);
    // No co_await stands between the refresh and these two reads, so another execution of this
    // skill cannot slip in and change the members first.
    const int pdp = m_PDP;
    const int count = isMiss ? m_ECount : m_UnitCount;
    const std::vector<BattleUnit*> enemies = skill_steps::Living(*user, true);
    if (enemies.empty()) co_return;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // Gear adds a grenade to a counter only: a counter count of 2 becomes 3, while a normal use
    // keeps its count. The damage bonus below applies to both.
    const int grenades = isMiss && exclusive > 0 ? count + 1 : count;
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, enemies, grenades);
    // The gear's fraction is kept: 150 with a gear value of 12.5 gives 162.5 percent.
    const float percentage = static_cast<float>(pdp) + (exclusive > 0 ? exclusive : 0.0f);
    const SkillExtraInfo record = SkillExtraInfo::Create(percentage, 0, damageType());
    // The aim goes above the target's head, while the grenade itself flies to the hit position.
    // The callbacks use this skill and the user during the throws, so both must outlive the await.
    auto throws = skill_steps::ShootInTurn(
        *user, targets,
        [user](BattleUnit* target) { return user->BeginAim(target->GetHeadPosition() + engine::Vector3{0, FAREWELL_GIFT_AIM_RISE, 0}); },
        [this, user, record, isMiss](BattleUnit* target) { return ShootAction(user, target, record, isMiss); },
        THROW_INTERVAL_MS);
    co_await throws;
    auto closing = skill_steps::Wait(*user, FAREWELL_GIFT_CLOSING_MS);
    co_await closing;
}

engine::Task<void> 临别赠礼::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo,
                                     bool isReflection) {
    // Read once, so the flash and the grenade start at the same point.
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    skill_steps::Spawn(*user, m_RocketMuzzleFX, muzzle, FAREWELL_GIFT_MUZZLE_DESPAWN, user->GetMuzzleRotation());
    // Taken between the two units' own positions, not from the muzzle to the hit position.
    const engine::Quaternion facing =
        skill_steps::Facing(target->GetTransform()->Position() - user->GetTransform()->Position());
    // Fixed at the throw: grenade and explosion keep to this point even if the target moves, yet
    // the damage still goes to the target.
    const engine::Vector3 hitPos = target->GetHitPosition();
    auto grenade = skill_steps::Lob(*user, m_GrenadeMissileFX, muzzle, hitPos, ARC_HEIGHT, GRENADE_SECONDS, facing);
    co_await grenade;
    skill_steps::Spawn(*user, m_RocketExplosionFX, hitPos, FAREWELL_GIFT_EXPLOSION_DESPAWN);
    // Calculated after the landing, so it reckons with both units as they are then and not as they
    // were at the throw.
    DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    damage.isIndirect = damage.skipDead = damage.isReflection = isReflection;
    skill_steps::Shake(*user, 0.3f, 10, 10);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
}

}  // namespace game
