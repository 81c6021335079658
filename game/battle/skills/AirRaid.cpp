/*
 * Picks one enemy column, flies the user out and fires at its three cells in turn, with damage for
 * the cells that hold a living unit. OnExecute settles the rate and the column before takeoff,
 * then collects one task per cell, from ShootTarget or Shoot, and waits for all of them before the
 * flight home. ShootTarget builds on Shoot, so an occupied cell gets the same bullet as an empty
 * one. The strike takes its rate from RateFor, while m_PDP feeds the description.
 */
#include "game/battle/skills/AirRaid.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Waits.hpp"
#include "game/battle/AttackEffects.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillFlight.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float USE_DESPAWN = 0.5f;
constexpr int ROWS = 3;
}  // namespace

void 空袭::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (config) m_PDP = skill_steps::Leveled(*config, 0, skillLevel, skill_steps::Additions::Both);
}

std::string 空袭::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

int 空袭::RateFor(const BattleUnit& user) const {
    const bool sneak = user.characterData && user.characterData->id == SNEAK_MEMBER_ID;
    const SkillType rowType = sneak ? SkillType::潜袭 : TYPE;
    // The level follows the user's rarity here, not skillLevel, so this rate is independent of the
    // cached m_PDP.
    const SkillRowReader row(rowType, SkillFactory::FindConfig(rowType), SkillRowReader::LevelFor(user.rarity), 1, 1);
    return row.Leveled(0, 0);
}

engine::Task<void> 空袭::OnExecute(BattleUnit* user) {
    co_await engine::BindTo(user);
    const int pdp = RateFor(*user);
    std::vector<BattleUnit*> back, front;
    for (BattleUnit* enemy : skill_steps::Living(*user, true))
        (enemy->rowType() == RowType::Back ? back : front).push_back(enemy);
    if (back.empty() && front.empty()) co_return;
    const bool red = user->unitForce() == UnitForce::Red;
    // A red user's enemies have their back line in column 0 and their front in 1; otherwise it is
    // 3 and 2. One living enemy in the back row is enough to choose the back.
    const int column = back.empty() ? (red ? 1 : 2) : (red ? 0 : 3);

    SkillFlight flight(user, m_EjectorFX, FlightStyle{engine::Ease::OutQuad});
    auto takeOff = flight.TakeOffAsync(HOVER_HEIGHT);
    co_await takeOff;

    std::vector<engine::Task<void>> shots;
    for (int row = 0; row < ROWS; ++row) {
        BattleUnit* unit = nullptr;
        if (user->battleExecuter)
            for (BattleUnit* any : user->battleExecuter->allUnits())
                if (any->location() == UnitLocation{column, row} && !any->isDead()) {
                    // The unit is fixed before the shot is awaited; a cell with nobody alive
                    // leaves it null, and the bullet then goes to the cell's own position.
                    unit = any;
                    break;
                }
        const engine::Vector3 point = skill_steps::CellPosition(*user, column, row);
        user->AimAndShoot(point);
        auto shot = skill_steps::WaitShoot(*user);
        co_await shot;
        shots.push_back(unit ? ShootTarget(user, unit, pdp) : Shoot(user, point));
    }
    // Bullets may still be in flight after the last row, so the user stays in the air until they
    // have landed and their hits are done.
    auto all = engine::WhenAll(std::move(shots));
    co_await all;

    auto homeward = flight.ReturnAsync(HOVER_HEIGHT, engine::Ease::Linear);
    co_await homeward;
    flight.Land();
}

engine::Task<void> 空袭::Shoot(BattleUnit* user, engine::Vector3 hitPos) {
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    const AttackEffects effects = user->effects();
    skill_steps::Spawn(*user, effects.use, muzzle, USE_DESPAWN);
    auto bullet = skill_steps::Fly(*user, effects.bullet, muzzle, hitPos, BULLET_SPEED);
    co_await bullet;
    skill_steps::Shake(*user, 0.1f, 5, 20);
}

engine::Task<void> 空袭::ShootTarget(BattleUnit* user, BattleUnit* target, int pdp) {
    auto bullet = Shoot(user, target->GetHitPosition());
    co_await bullet;
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(pdp), 0, damageType());
    // Worked out after the bullet lands, not when it is fired.
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    // An occupied cell shakes twice: once in Shoot and again, harder, here.
    skill_steps::Shake(*user, 0.2f, 10, 40);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
}

}  // namespace game
