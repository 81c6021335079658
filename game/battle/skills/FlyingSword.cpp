/*
 * Picks rows holding living enemies, throws swords along them and hits the units listed there,
 * then gives the user three buffs. OnExecute settles rows, volley count, targets and the damage
 * record before the cast animation, so the volleys merely replay those choices. Throw is visual
 * only: the damage comes from the target list and not from where a sword flies.
 */
#include "game/battle/skills/FlyingSword.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr int FLYING_SWORD_ROW_COUNT = 3;
constexpr float SWORD_DESPAWN = 1;
constexpr float FLYBY_SECONDS = 0.3f;
constexpr float FLY_SECONDS = 0.5f;
// How far on through the row a sword flies past the front cell.
constexpr float FLY_ON = 4;
constexpr int AFTER_ATTACK_MS = 200;
// Equals FLYBY_SECONDS in milliseconds, so the hits follow as the first sword reaches the front
// cell. Change the two together.
constexpr int FLIGHT_MS = 300;
constexpr int AFTER_VOLLEY_MS = 200;

// The swords of one row: one flying from the user to the row's front cell, one on along the row.
void Throw(BattleUnit* user, int row) {
    const bool blue = user->unitForce() == UnitForce::Blue;
    // The column and the direction of flight depend on the user's side: Blue aims at column 2 and
    // flies on toward positive x, the other side at column 1 toward negative x. With the front
    // cell at x = 3, Blue's sword ends at x = 7. A battle is required here; OnExecute gets this
    // far only with a non-empty enemy list.
    const engine::Vector3 front = user->battleExecuter->GetLocationTransform(blue ? 2 : 1, row)->Position();
    const engine::Vector3 beyond = front + engine::Vector3{blue ? FLY_ON : -FLY_ON, 0, 0};
    const engine::Vector3 from = user->moveableTransform()->Position();
    engine::Transform* flyby =
        Steps::Spawn(user, 飞剑::SWORD_FLYBY_FX, from, skill_steps::Facing(front - from), SWORD_DESPAWN);
    Steps::Slide(user, flyby, front, FLYBY_SECONDS);
    // Started without waiting for the flyby, so both swords move at the same time, one toward the
    // front cell and one away from it.
    Steps::Slide(user, Steps::Spawn(user, 飞剑::SWORD_FLY_FX, front, SWORD_DESPAWN), beyond, FLY_SECONDS);
}
}  // namespace

void 飞剑::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = static_cast<float>(Steps::Leveled(*config, 0, 0, skillLevel));
    m_BuffValue = Steps::Value(*config, 1);
    m_Round = Steps::Value(*config, 2);
}

engine::Task<void> 飞剑::OnExecute(BattleUnit* user) {
    // Taken once: a second volley strikes the same list, those the first one killed included.
    const std::vector<BattleUnit*> enemies = Steps::LivingEnemies(user);
    std::vector<int> rows;
    // Lists each occupied row once, in ascending order; the break stops a second unit from
    // repeating it. Enemies at y = 2, 0, 2 give rows 0 and 2.
    for (int y = 0; y < FLYING_SWORD_ROW_COUNT; ++y)
        for (BattleUnit* enemy : enemies)
            if (enemy->location().y == y) {
                rows.push_back(y);
                break;
            }
    if (rows.empty()) co_return;
    float edp = m_EDP;
    const int buffValue = m_BuffValue;
    const int round = m_Round;
    // One source serves all draws below, so their order matters: the volley roll, the cut to two
    // rows, then the cut to one. Reordering them changes the outcome for the same source.
    RandomSource rng = DrawSource(*user);
    int volleys = 1;
    if (const float exclusive = Steps::ExclusiveValue(user); exclusive > 0) {
        edp += exclusive;
        // A successful roll means one volley and a failed one means two.
        volleys = CommonUtils::HitProbability(50, 0, 100, rng) ? 1 : 2;
    }
    // Three occupied rows are cut to two, while one or two stay as they are. With two volleys the
    // next line reduces the result to a single row, so 0, 1, 2 may become 0, 2 and then 2.
    if (rows.size() == static_cast<std::size_t>(FLYING_SWORD_ROW_COUNT)) rows = CommonUtils::RandomElements(rows, 2, rng);
    if (volleys >= 2) rows = CommonUtils::RandomElements(rows, 1, rng);
    std::vector<BattleUnit*> targets;
    for (int y : rows)
        for (BattleUnit* enemy : enemies)
            if (enemy->location().y == y) targets.push_back(enemy);
    // Built once, after the exclusive bonus is in edp, and shared by every hit of both volleys.
    const SkillExtraInfo attack = SkillExtraInfo::Create(0, edp, damageType());

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto strike = Steps::Strike(user);
    co_await strike;
    auto afterAttack = Steps::Delay(user, AFTER_ATTACK_MS);
    co_await afterAttack;
    for (int volley = 0; volley < volleys; ++volley) {
        for (int y : rows) Throw(user, y);
        auto flight = Steps::Delay(user, FLIGHT_MS);
        co_await flight;
        Steps::Shake(user, 0.3f, 10, 30, 90);
        auto hits = Steps::ApplyInTurn(targets, [user, attack](BattleUnit* target) {
            return BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
        });
        // Awaited before the next volley is thrown, so the volleys' hits do not overlap.
        co_await hits;
        auto afterVolley = Steps::Delay(user, AFTER_VOLLEY_MS);
        co_await afterVolley;
    }
    // Added one at a time in this order, after all hits, with the same value and duration for
    // each.
    for (BuffType type : {BuffType::能量伤害削弱, BuffType::物理防御增幅, BuffType::能量防御增幅}) {
        auto buff = user->AddBuff(type, round, buffValue, true, false, 0);
        co_await buff;
    }
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 飞剑::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                           Steps::Percent(m_BuffValue, ColorDefine::DEBUFF_COLOR),
                           Steps::Percent(m_BuffValue, ColorDefine::BUFF_COLOR));
}

}  // namespace game
