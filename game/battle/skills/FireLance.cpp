/*
 * Flies the caster out to hover, fires up to three missiles at the other side's living units, then
 * flies it home. RefreshValues fills the members from the skill's row; OnExecute copies them into
 * a Volley, splits the enemies into back and front rows, and hands each list to ShootRow. ShootRow
 * passes each shot to ShootTarget, which awaits the flight in Shoot, applies the damage and adds
 * the burn. ApplyBuff stands apart from that path: it reads the row afresh through HealRateFor
 * instead of using the members.
 */
#include "game/battle/skills/FireLance.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/Ignite.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillFlight.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
constexpr int EXCLUSIVE_HEAL_RAISE = 4;
constexpr float FIRE_LANCE_MUZZLE_DESPAWN = 0.5f;
constexpr float FIRE_LANCE_EXPLOSION_DESPAWN = 2;
constexpr float FIRE_FIELD_DESPAWN = 1;
constexpr int FIRE_LANCE_AFTER_SHOTS_MS = 200;
constexpr int FIRE_LANCE_CLOSING_WAIT_MS = 100;
}  // namespace

void 汲能火矛::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    // The numbers 0 to 4 are positions in the skill's row, so reordering that row means changing
    // them here. Without a config the members keep their earlier values.
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_FireDP = skill_steps::Leveled(*config, 1, skillLevel, Additions::FirstOnly, 1);
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
    m_StackLimt = skill_steps::Leveled(*config, 3, skillLevel, Additions::None);
    // Column, additions and last argument match those in HealRateFor. Change both together, or the
    // heal percentage in the description will differ from the rate ApplyBuff uses.
    m_HealRate = skill_steps::Leveled(*config, 4, skillLevel, Additions::SecondOnly, 1);
}

std::string 汲能火矛::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_FireDP, ColorDefine::FIRE_COLOR),
                                             skill_steps::ColoredPercent(m_HealRate, ColorDefine::HEAL_COLOR));
}

engine::Task<void> 汲能火矛::OnExecute(BattleUnit* user) {
    // Copied before the first suspension, so a RefreshValues call while the cast is waiting cannot
    // change missiles still to be fired.
    Volley volley{m_PDP, m_FireDP, m_Round, m_StackLimt};
    std::vector<BattleUnit*> back, front;
    for (BattleUnit* enemy : skill_steps::Living(*user, true))
        (enemy->rowType() == RowType::Back ? back : front).push_back(enemy);
    // Leaves before the take-off, so with no living enemy there is neither flight nor wait.
    if (back.empty() && front.empty()) co_return;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // Raises the burn of this cast's copy alone; adding to m_FireDP would make the bonus grow with
    // every cast.
    if (exclusive > 0) volley.fireDP += engine::SaturatingToInt(exclusive);

    SkillFlight flight(user, m_EjectorFX);
    auto takeOff = flight.TakeOffAsync(HOVER_HEIGHT);
    co_await takeOff;

    // The back row gets the full count and the front row what is left. If the lone back unit dies
    // to the first missile, left is 2 and both go to the front; if it survives all three, left is
    // 0 and the front loop does not run.
    auto backShots = ShootRow(user, std::move(back), MISSILE_COUNT, volley);
    const int left = co_await backShots;
    auto frontShots = ShootRow(user, std::move(front), left, volley);
    co_await frontShots;
    auto pause = skill_steps::Wait(*user, FIRE_LANCE_AFTER_SHOTS_MS);
    co_await pause;

    auto homeward = flight.ReturnAsync(HOVER_HEIGHT);
    co_await homeward;
    flight.Land();
    auto closing = skill_steps::Wait(*user, FIRE_LANCE_CLOSING_WAIT_MS);
    co_await closing;
}

// The list is taken by value because the loop erases the dead from it. It ends when shots run out
// or the list is empty, and the unused shots are returned. With two targets and three shots, two
// kills in a row return 1.
engine::Task<int> 汲能火矛::ShootRow(BattleUnit* user, std::vector<BattleUnit*> targets, int shots, Volley volley) {
    while (shots > 0 && !targets.empty()) {
        RandomSource rng = DrawSource(*user);
        BattleUnit* target = CollectionExtensions::RandomElement(&targets, rng);
        --shots;
        // The animation has to be started before the wait for its shot below. A unit without an
        // animator skips the wait and fires at once.
        user->AimAndShoot(target);
        if (user->animator) {
            auto shot = user->animator->WaitForShoot(user->battleExecuter ? &user->battleExecuter->Simulation() : nullptr);
            co_await shot;
        }
        auto missile = ShootTarget(user, target, volley);
        // Awaited to the end of the hit, so the death check below sees its result and the next
        // draw cannot pick a unit this missile killed.
        co_await missile;
        if (target->isDead()) std::erase(targets, target);
    }
    co_return shots;
}

// The muzzle is read once, so flash, start of flight and facing agree. Explosion and shake come
// after the awaited flight, at the position passed in, even if the target has moved since.
engine::Task<void> 汲能火矛::Shoot(BattleUnit* user, engine::Vector3 hitPos) {
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    skill_steps::Spawn(*user, m_RocketMuzzleFX, muzzle, FIRE_LANCE_MUZZLE_DESPAWN);
    auto flight = skill_steps::Fly(*user, m_IncendiaryMissileFX, muzzle, hitPos, BULLET_SPEED,
                                   skill_steps::Facing(hitPos - muzzle));
    co_await flight;
    skill_steps::Spawn(*user, m_FireExplosionFX, hitPos, FIRE_LANCE_EXPLOSION_DESPAWN);
    skill_steps::Shake(*user, 0.4f, 12, 12);
}

engine::Task<void> 汲能火矛::ShootTarget(BattleUnit* user, BattleUnit* target, Volley volley) {
    auto missile = Shoot(user, target->GetHitPosition());
    co_await missile;
    // The physical percentage goes in the first argument and the energy percentage, 0 here, in the
    // second.
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(volley.pdp), 0, damageType());
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // Checked after the hit is applied: a miss or a kill leaves no fire field and no burn.
    if (!damage.isHit || target->isDead()) co_return;
    skill_steps::Spawn(*target, m_FireFieldFX, target->GetFootPosition(), FIRE_FIELD_DESPAWN);
    // A burning target keeps its fire and its first source; the new burn stacks onto it.
    std::shared_ptr<BuffBase> ignite = skill_steps::HeldBuff(*target, BuffType::点燃, true);
    if (!ignite) {
        auto fresh = std::dynamic_pointer_cast<点燃>(BuffFactory::Create(BuffType::点燃, true, volley.stackLimit));
        // The cast yields null for no buff or one of another class, and the target then gets no
        // burn though the hit stands.
        if (!fresh) co_return;
        fresh->Init(user, target);
        fresh->SetDamageType(damage.damageType);
        ignite = std::move(fresh);
    }
    // A held burn and a fresh one both go through this call, with the round and percentage fixed
    // in the volley. It is not awaited, so ShootTarget can finish before the addition does.
    target->AddBuff(ignite, volley.round, volley.fireDP, false).Forget();
}

// Takes the level from the given rarity and not from skillLevel, so the answer depends on the unit
// asked about. A row value of 20 with no addition gives 20, or 24 with a positive exclusive value;
// the size of that value does not matter.
int 汲能火矛::HealRateFor(int rarity, float exclusiveValue) const {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return 0;
    int rate = skill_steps::Leveled(*config, 4, skill_steps::LevelOfRarity(rarity), Additions::SecondOnly, 1);
    if (exclusiveValue > 0) rate += EXCLUSIVE_HEAL_RAISE;
    return rate;
}

void 汲能火矛::ApplyBuff(BattleUnit* user, const DamageInfo& damageInfo) const {
    if (!user) return;
    const int rate = HealRateFor(user->rarity, skill_steps::ExclusiveValue(*user));
    // The rate is a whole percentage: at 20 the share is about 0.2, and 500 physical damage heals
    // about 100. The saturating cast keeps an oversized product within the range of the integer.
    const float share = 0.01f * static_cast<float>(rate);
    const auto heal = engine::SaturatingCast<std::uint64_t>(share * static_cast<float>(damageInfo.physicalDamage));
    user->ApplyHeal(heal, false, false).Forget();
}

}  // namespace game
