/*
 * Runs three airborne attacks on top of SkillFlight: take off, fire, return, land. The two
 * bombardments share Bombardment's values and rocket, where ShootTarget wraps Shoot and adds the
 * hit, and they hold a CriticalBoost from before takeoff until the shots are over. 死神轰炸 waits for
 * each rocket before aiming the next, 神之轰炸 collects its rockets and waits for them after the last
 * cell, and 空中压制 lets each shot go on by itself. The refreshed values are read before the first
 * wait, so a refresh during a run does not alter it.
 */
#include "game/battle/skills/BombingRuns.hpp"

#include <memory>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillFlight.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
constexpr float MUZZLE_DESPAWN = 0.5f;
constexpr float BOMB_DESPAWN = 2;
constexpr float BOOST_FX_DESPAWN = 0.5f;
constexpr const char* BOOST_FX = "BuffFX";
constexpr float BOOST_TEXT_RISE = 100;
constexpr int BOOST_TEXT_SIZE = 50;
constexpr int REAPER_SHOW_MS = 500;
constexpr int DIVINE_SHOW_MS = 300;
constexpr int AFTER_SHOTS_MS = 200;
constexpr int REAPER_CLOSING_MS = 100;
constexpr int DIVINE_CLOSING_MS = 200;
constexpr int SUPPRESSION_CLOSING_MS = 100;
constexpr int BOMBING_RUNS_ROWS = 3;
constexpr float SUPPRESSION_EXPLOSION_DESPAWN = 1.5f;
constexpr int SUPPRESSION_HIT_DELAY_MS = 300;
// This wait starts once the delayed hit is done, so the debuff comes about 300 + 400 = 700 ms
// after the bullet arrives.
constexpr int SUPPRESSION_DEBUFF_DELAY_MS = 400;

// The user's critical rate raised for a run, lowered by exactly that amount on every way out.
class CriticalBoost {
public:
    // The amount is converted to float once, so the same value is added and later subtracted: with
    // cri at 15 and an amount of 20, the rate reads 35 until End.
    CriticalBoost(BattleUnit* user, int amount) : m_User(user), m_Amount(static_cast<float>(amount)) {
        user->attribute().cri += m_Amount;
    }
    // Covers a run whose coroutine throws or is destroyed before it reaches End, since the boost
    // lives in its frame.
    ~CriticalBoost() { End(); }
    // A copy would take the same amount off a second time.
    CriticalBoost(const CriticalBoost&) = delete;
    CriticalBoost& operator=(const CriticalBoost&) = delete;
    void End() {
        // The flag gives a second call no effect, so the explicit End and the destructor can both
        // run; a null user is skipped.
        if (m_User && !m_Ended) m_User->attribute().cri -= m_Amount;
        m_Ended = true;
    }

private:
    engine::Ref<BattleUnit> m_User;
    float m_Amount;
    bool m_Ended = false;
};

// "BuffFX" on the user and the red "暴击率+n%" rising from its head.
void ShowBoost(BattleUnit& user, int cri) {
    skill_steps::Spawn(user, BOOST_FX, user.GetTransform()->Position(), BOOST_FX_DESPAWN);
    // The text starts 100 above the head; x and y of the result place it and z is dropped.
    const engine::Vector3 rise = user.GetHeadPosition() + engine::Vector3{0, BOOST_TEXT_RISE, 0};
    FloatingText* text = FloatingText::Create(user.GetTransform(), engine::Color{1, 0, 0, 1}, engine::Vector2{rise.x, rise.y});
    text->SetFontSize(BOOST_TEXT_SIZE);
    // Without a battle the text keeps the parent and time scale it was created with.
    if (BattleExecuter* battle = user.battleExecuter) text->SetParent(battle->GetTransform())->SetTimeScale(battle->timeScale);
    text->Show(engine::text::Format("{0}+{1}%", StringExtensions::Translate("暴击率"), cri));
}

// The first living unit standing on the cell, or null.
BattleUnit* CellUnit(const BattleUnit& user, int x, int y) {
    // With no battle each cell counts as empty, so rockets go to the ground.
    if (!user.battleExecuter) return nullptr;
    for (BattleUnit* unit : user.battleExecuter->allUnits())
        if (unit && unit->location() == UnitLocation{x, y} && !unit->isDead()) return unit;
    return nullptr;
}

// The grid column of an enemy line: `back` picks the far one.
int EnemyColumn(const BattleUnit& user, bool back) {
    // A red user faces columns 0 (back) and 1 (front), any other user 3 (back) and 2 (front).
    if (user.unitForce() == UnitForce::Red) return back ? 0 : 1;
    return back ? 3 : 2;
}

// Aims at the cell and waits for the shot; the rocket goes to its unit, or to the ground when empty.
engine::Task<void> AimAtCell(BattleUnit* user, engine::Vector3 cell) {
    user->AimAndShoot(cell);
    auto shot = skill_steps::WaitShoot(*user);
    co_await shot;
}

// Shared by the bombardments and 空中压制, whose configs both keep the damage percentage at index 0.
int LeveledDamage(const SkillConfig& config, int level) { return skill_steps::Leveled(config, 0, level, Additions::Both); }
}  // namespace

// ---- the bombardments ----

void Bombardment::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = LeveledDamage(*config, skillLevel);
    m_Cri = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
}

std::string Bombardment::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(skillType)),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

engine::Task<void> Bombardment::Shoot(BattleUnit* user, engine::Vector3 hitPos) {
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    skill_steps::Spawn(*user, m_RocketMuzzleFX, muzzle, MUZZLE_DESPAWN);
    // The missile is turned along its path, hitPos minus muzzle; explosion and shake wait until it
    // has arrived.
    auto flight = skill_steps::Fly(*user, m_RocketMissileFX, muzzle, hitPos, m_Rocket.speed,
                                   skill_steps::Facing(hitPos - muzzle));
    co_await flight;
    skill_steps::Spawn(*user, m_DeathGodExplosionFX, hitPos, BOMB_DESPAWN);
    skill_steps::Shake(*user, 0.4f, m_Rocket.shake, static_cast<int>(m_Rocket.shake));
}

engine::Task<void> Bombardment::ShootTarget(BattleUnit* user, BattleUnit* target, int pdp) {
    auto missile = Shoot(user, target->GetHitPosition());
    co_await missile;
    // 神之轰炸 sets the flag and so ignores the configured type; 死神轰炸 leaves it false and uses
    // damageType().
    const DamageType type = m_Rocket.physical ? DamageType::物理 : damageType();
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(pdp), 0, type);
    // The hit is worked out on arrival, so a raised critical rate must still be in place at that
    // moment, not just when the rocket is fired.
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
}

// ---- 死神轰炸 ----

engine::Task<void> 死神轰炸::OnExecute(BattleUnit* user) {
    const int pdp = m_PDP;
    int cri = m_Cri;
    std::vector<BattleUnit*> back, front;
    for (BattleUnit* enemy : skill_steps::Living(*user, true))
        (enemy->rowType() == RowType::Back ? back : front).push_back(enemy);
    // The front row is chosen only when no living enemy stands in the back. An empty list
    // therefore means no enemy at all, and the run ends before any boost or flight.
    const std::vector<BattleUnit*>& targets = back.empty() ? front : back;
    if (targets.empty()) co_return;
    const float exclusive = skill_steps::ExclusiveValue(*user);
    // An exclusive value of 10 turns a configured 20 into 30; one too large for an int is clamped.
    // The same value is also a condition for the buff after landing.
    if (exclusive > 0) cri += engine::SaturatingToInt(exclusive);
    const int column = EnemyColumn(*user, targets.front()->rowType() == RowType::Back);

    CriticalBoost boost(user, cri);
    ShowBoost(*user, cri);
    auto show = skill_steps::Wait(*user, REAPER_SHOW_MS);
    co_await show;

    SkillFlight flight(user, m_EjectorFX);
    auto takeOff = flight.TakeOffAsync(HOVER_HEIGHT);
    co_await takeOff;
    bool killed = false;
    for (int y = 0; y < BOMBING_RUNS_ROWS; ++y) {
        // Looked up when the cell's turn comes, so a unit that died earlier in the run leaves its
        // cell empty and the rocket hits the ground.
        BattleUnit* unit = CellUnit(*user, column, y);
        const engine::Vector3 cell = skill_steps::CellPosition(*user, column, y);
        auto aim = AimAtCell(user, cell);
        co_await aim;
        if (unit) {
            auto hit = ShootTarget(user, unit, pdp);
            co_await hit;
            // Read after the hit has finished; one kill in any of the three cells is enough.
            killed = killed || unit->isDead();
        } else {
            auto bomb = Shoot(user, cell);
            co_await bomb;
        }
    }
    auto pause = skill_steps::Wait(*user, AFTER_SHOTS_MS);
    co_await pause;
    // Ended here rather than at the end of the scope, so the flight home and the closing wait run
    // at the normal critical rate.
    boost.End();

    auto homeward = flight.ReturnAsync(HOVER_HEIGHT);
    co_await homeward;
    flight.Land();
    // Needs both a positive exclusive value and a kill, and comes after landing, when the flight
    // no longer moves the user.
    if (exclusive > 0 && killed) {
        auto hidden = user->AddBuff(BuffType::隐蔽, BuffBase::ENDLESS_ROUND, 0, false, false, 0);
        co_await hidden;
    }
    auto closing = skill_steps::Wait(*user, REAPER_CLOSING_MS);
    co_await closing;
}

// ---- 神之轰炸 ----

engine::Task<void> 神之轰炸::OnExecute(BattleUnit* user) {
    const int pdp = m_PDP;
    const int cri = m_Cri;
    CriticalBoost boost(user, cri);
    ShowBoost(*user, cri);
    auto show = skill_steps::Wait(*user, DIVINE_SHOW_MS);
    co_await show;

    SkillFlight flight(user, m_EjectorFX, {.ease = std::nullopt, .killTweens = false, .snapBack = false});
    // The hover height is relative to the start: from y = 1 the user climbs to 3, and the flight
    // home gets the same height.
    const float height = flight.start().y + RISE;
    auto takeOff = flight.TakeOffAsync(height);
    co_await takeOff;
    std::vector<engine::Task<void>> rockets;
    for (bool back : {false, true}) {
        // Both columns in ascending x: the front line first for a blue user, the back line for a red one.
        const int column = EnemyColumn(*user, user->unitForce() == UnitForce::Red ? !back : back);
        for (int y = 0; y < BOMBING_RUNS_ROWS; ++y) {
            // A cell without a living unit still gets its rocket, so the run fires six however
            // many enemies are left.
            BattleUnit* unit = CellUnit(*user, column, y);
            const engine::Vector3 cell = skill_steps::CellPosition(*user, column, y);
            auto aim = AimAtCell(user, cell);
            co_await aim;
            rockets.push_back(unit ? ShootTarget(user, unit, pdp) : Shoot(user, cell));
        }
    }
    // The rockets have to be finished before End, or a late one would have its hit worked out
    // without the boost.
    for (engine::Task<void>& rocket : rockets) co_await rocket;
    auto pause = skill_steps::Wait(*user, AFTER_SHOTS_MS);
    co_await pause;
    boost.End();

    auto homeward = flight.ReturnAsync(height);
    co_await homeward;
    flight.Land();
    auto closing = skill_steps::Wait(*user, DIVINE_CLOSING_MS);
    co_await closing;
}

// ---- 空中压制 ----

void 空中压制::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = LeveledDamage(*config, skillLevel);
    m_UnitCount = skill_steps::Leveled(*config, 1, skillLevel, Additions::None);
    m_BuffValue = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
    m_Round = skill_steps::Leveled(*config, 3, skillLevel, Additions::None);
}

std::string 空中压制::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

engine::Task<void> 空中压制::OnExecute(BattleUnit* user) {
    const Volley volley{m_PDP, m_BuffValue, m_Round};
    // Targets are drawn once, before takeoff, and an empty draw ends the run without a flight.
    const std::vector<BattleUnit*> targets = skill_steps::Draw(*user, skill_steps::Living(*user, true), m_UnitCount);
    if (targets.empty()) co_return;

    SkillFlight flight(user, m_EjectorFX, {.ease = engine::Ease::Linear});
    auto takeOff = flight.TakeOffAsync(HOVER_HEIGHT);
    co_await takeOff;
    for (BattleUnit* target : targets) {
        user->AimAndShoot(target);
        auto shot = skill_steps::WaitShoot(*user);
        co_await shot;
        // Not awaited, so the next aim does not wait for this bullet, and the hit or debuff may
        // come after the user has landed.
        ShootAction(user, target, volley).Forget();
    }
    auto homeward = flight.ReturnAsync(HOVER_HEIGHT);
    co_await homeward;
    flight.Land();
    auto closing = skill_steps::Wait(*user, SUPPRESSION_CLOSING_MS);
    co_await closing;
}

engine::Task<void> 空中压制::ShootAction(BattleUnit* user, BattleUnit* target, Volley volley) {
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    skill_steps::Spawn(*user, user->effects().use, muzzle, MUZZLE_DESPAWN);
    const engine::Vector3 hitPos = target->GetHitPosition();
    auto flight = skill_steps::Fly(*user, m_BulletFX04, muzzle, hitPos, BULLET_SPEED);
    co_await flight;
    const SkillExtraInfo record = SkillExtraInfo::Create(static_cast<float>(volley.pdp), 0, damageType());
    // Settled before the delay that follows: the amount applied later and the isHit that decides
    // the debuff both come from this one result.
    const DamageInfo damage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
    skill_steps::Spawn(*user, m_RocketExplosionFX, hitPos, SUPPRESSION_EXPLOSION_DESPAWN);
    skill_steps::Shake(*user, 0.3f, 10, 40);
    auto hit = target->DelayApplyDamage(SUPPRESSION_HIT_DELAY_MS, damage);
    co_await hit;
    auto settle = skill_steps::Wait(*user, SUPPRESSION_DEBUFF_DELAY_MS);
    co_await settle;
    if (!damage.isHit) co_return;
    auto debuff = target->AddBuff(BuffType::命中率下降, volley.round, volley.buffValue, false, false, 0);
    co_await debuff;
}

}  // namespace game
