/*
 * Starts a detached burn on each execution, passing the value and damage type along as copies so
 * that the coroutine never reads the buff. The burn shows the fire effect, deals one calculated
 * hit, waits for it and then holds a short delay.
 */
#include "game/battle/buffs/Ignite.hpp"

#include <algorithm>
#include <limits>

#include "engine/async/Task.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"

namespace game {

namespace {
constexpr float FIRE_FX_DESPAWN = 0.5f;
constexpr float BURN_HIT_BONUS = 100;
constexpr int BURN_END_WAIT = 500;

// Holds only the units, so the buff may leave while its last burn runs.
engine::Task<void> BurnAsync(engine::Ref<BattleUnit> carrier, engine::Ref<BattleUnit> source, std::int64_t percent,
                             DamageType damageType) {
    BattleUnit* unit = carrier.Get();
    if (!unit) co_return;
    if (unit->isDead()) {
        unit->ClearBuffs();
        co_return;
    }
    if (!source) co_return;
    if (unit->battleExecuter && unit->moveableTransform())
        unit->battleExecuter->SpawnEffect(点燃::FIRE_FX, unit->moveableTransform()->Position(), FIRE_FX_DESPAWN);
    using Limits = std::numeric_limits<int>;
    // The 64-bit value is clamped before the narrowing cast, so 3000000000 becomes 2147483647
    // instead of wrapping.
    const int burn = static_cast<int>(std::clamp<std::int64_t>(percent, Limits::min(), Limits::max()));
    SkillExtraInfo info = SkillExtraInfo::Create(static_cast<float>(burn), 0, damageType);
    info.hit = BURN_HIT_BONUS;
    auto hit = unit->ApplyDamage(BattleExecuter::CalculateDamage(info, source.Get(), unit, DamageProperty::无));
    co_await hit;
    // The carrier may have gone during the awaited hit, so it is looked up again through its
    // reference and not through the raw pointer taken at the start.
    if (carrier && carrier->battleExecuter) {
        auto wait = carrier->battleExecuter->Delay(BURN_END_WAIT);
        co_await wait;
    }
}
}  // namespace

void 点燃::Init(BattleUnit* sourceUnit, BattleUnit* targetUnit) {
    source = sourceUnit;
    BuffBase::Init(targetUnit);
}

void 点燃::OnExecuted() {
    BurnAsync(engine::Ref<BattleUnit>(target), engine::Ref<BattleUnit>(source), value, m_DamageType).Forget();
}

}  // namespace game
