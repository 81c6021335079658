/*
 * Carries out an ice strike that spreads from one enemy to others. OnExecute packs the skill's
 * numbers into a CrushValues and awaits Crush, which works from that argument and not from the
 * members. Crush picks all its targets before the first suspension, lands the main hit, then sends
 * the shards out one after another from the point of that hit. Hits that land on a unit still
 * alive go through ChillWithEffect to Chill, which makes sure the unit's existing chill is used
 * again before a new one is created.
 */
#include "game/battle/skills/IceCrushStrike.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DeepFreeze.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr float ICE_CRASH_DESPAWN = 0.8f;
constexpr float CHILL_FX_DESPAWN = 1;
constexpr float SHARD_HIT_DESPAWN = 0.5f;
constexpr float SHARD_FLIGHT_SECONDS = 0.5f;
constexpr int SHARD_INTERVAL_MS = 300;

void ChillWithEffect(BattleUnit* user, BattleUnit* unit) {
    Steps::Spawn(user, 碎冰击::ICE_BREAK_HIT_FX, unit->GetFootPosition(), CHILL_FX_DESPAWN);
    碎冰击::Chill(user, unit);
}
}  // namespace

void 碎冰击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_UnitCount = Steps::Value(*config, 1);
    // The unit count at index 1 is read plain and has no additions, so the shard percentage at
    // value index 2 takes 1 as its second index.
    m_PDPSplited = Steps::Leveled(*config, 2, 1, skillLevel);
}

void 碎冰击::Chill(BattleUnit* user, BattleUnit* unit) {
    const auto& held = unit->buffs();
    // Stackable buffs of the same type are passed over, so they are neither reused nor stop a new
    // non-stackable one from being made.
    const auto found = std::find_if(held.begin(), held.end(), [](const std::shared_ptr<BuffBase>& buff) {
        return buff->buffType == BuffType::极寒 && !buff->stackable;
    });
    // A chill the unit holds keeps the source it was made with; only a new one is bound here.
    std::shared_ptr<BuffBase> chill = found != held.end() ? *found : nullptr;
    if (!chill) {
        auto made = std::dynamic_pointer_cast<极寒>(BuffFactory::Create(BuffType::极寒, false, -1));
        // If the factory gives nothing, or a buff of another class, the unit is left unchanged.
        if (!made) return;
        // Init binds source and holder and has to come before AddBuff; a chill found on the unit
        // skips it and so keeps its first source.
        made->Init(user, unit);
        chill = std::move(made);
    }
    unit->AddBuff(std::move(chill), CHILL_ROUNDS, 0, false).Forget();
}

engine::Task<void> 碎冰击::OnExecute(BattleUnit* user) {
    auto crush = Crush(user, {m_PDP, m_UnitCount, m_PDPSplited, damageType(), Steps::CLOSING_WAIT_MS});
    co_await crush;
}

engine::Task<void> 碎冰击::Crush(BattleUnit* user, CrushValues values) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const int pdp = values.pdp;
    const int pdpSplited = values.pdpSplited;
    const DamageType type = values.damageType;
    const std::string iceCrashFX = ICE_CRASH_FX;
    std::vector<BattleUnit*> others = Steps::LivingEnemies(user);
    // The main target is taken out before the draw, so no shard can pick it. With three living
    // enemies the shards choose from two, whatever unitCount asks for.
    std::erase(others, target);
    RandomSource rng = DrawSource(*user);
    // The list is fixed here: enemies that appear during the approach or the strike get no shard.
    const std::vector<BattleUnit*> shards = CommonUtils::RandomElements(others, values.unitCount, rng);

    auto approach = Steps::CastAndApproach(user, target);
    co_await approach;
    auto strike = Steps::Strike(user);
    co_await strike;

    const DamageInfo damage = BattleExecuter::CalculateDamage(SkillExtraInfo::Create(static_cast<float>(pdp), 0, type),
                                                              user, target, DamageProperty::冰);
    // Kept from before the damage is applied; the crash effect and every shard start from this one
    // point, even if the target moves or dies.
    const engine::Vector3 hitPosition = target->GetHitPosition();
    Steps::Spawn(user, iceCrashFX, hitPosition, ICE_CRASH_DESPAWN);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // The damage was awaited, so isDead already reflects this hit and a killed target gets no
    // chill.
    if (damage.isHit && !target->isDead()) ChillWithEffect(user, target);
    Steps::Shake(user, 0.3f, 8, 10, 90);

    for (std::size_t i = 0; i < shards.size(); ++i) {
        BattleUnit* unit = shards[i];
        engine::Transform* shard = Steps::Spawn(user, ICE_BREAK_FX, hitPosition, 0);
        // The slide lasts 0.5 s but the wait below is 300 ms, so damage falls while the shard is
        // still on its way and the next shard can start before this one has arrived.
        Steps::Slide(user, shard, unit->GetHitPosition(), SHARD_FLIGHT_SECONDS);
        auto flight = Steps::Delay(user, SHARD_INTERVAL_MS);
        co_await flight;
        // Calculated per shard just before it is applied, so effects of earlier hits in the same
        // cast can count.
        const DamageInfo shardHit = BattleExecuter::CalculateDamage(
            SkillExtraInfo::Create(static_cast<float>(pdpSplited), 0, type), user, unit, DamageProperty::冰);
        Steps::Spawn(user, ICE_BREAK_HIT_FX, unit->moveableTransform()->Position(), SHARD_HIT_DESPAWN);
        // Only the last shard's damage is awaited, which holds the return back until it is done.
        // With three shards, 0 and 1 are left running and 2 is waited for; with no shards the loop
        // is skipped.
        if (i + 1 < shards.size()) {
            unit->ApplyDamage(shardHit).Forget();
        } else {
            auto last = unit->ApplyDamage(shardHit);
            co_await last;
        }
        if (shardHit.isHit && !unit->isDead()) ChillWithEffect(user, unit);
        // The shard was spawned with a despawn time of 0, so this call is what removes it.
        if (shard) EffectFactory::Despawn(shard, SHARD_HIT_DESPAWN);
    }

    Steps::Shake(user, 0.2f, 8, 10, 90);
    auto back = user->Return(Steps::MOVE_SPEED);
    co_await back;
    // The caller sets this pause, so Crush can be run with a different ending; OnExecute passes
    // the usual closing wait.
    auto closing = Steps::Delay(user, values.closingMs);
    co_await closing;
}

std::string 碎冰击::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                           Steps::Percent(m_PDPSplited, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace game
