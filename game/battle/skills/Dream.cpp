/*
 * Shoots along up to two occupied enemy rows, then strikes the units in them with mixed damage and
 * a chance of a nightmare. RefreshValues stores either the row's numbers or the reason they cannot
 * be read, which OnExecute throws. OnExecute picks the rows, fires one shot per row in turn, and
 * only after the last shot and a pause sends each target through ApplyTarget. The damage record
 * and the nightmare values are built before the animation and passed by value, so the hits do not
 * depend on the shared fields.
 */
#include "game/battle/skills/Dream.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int ROW_COUNT = 3;
constexpr int ROWS_SHOT = 2;
constexpr int CAST_WAIT_MS = 100;
constexpr int DREAM_HIT_WAIT_MS = 300;
constexpr int DREAM_CLOSING_WAIT_MS = 100;
constexpr float EFFECT_DESPAWN = 1;
constexpr float TRAIL_SECONDS = 0.5f;
constexpr float TRAIL_LENGTH = 4;
constexpr int RED_AIM_COLUMN = 1;   // the blue front row
constexpr int BLUE_AIM_COLUMN = 2;  // the red front row

// Turned in the picture's plane to look along `direction`.
engine::Quaternion LookAlong(engine::Vector3 direction) {
    // The direction (0, 1) gives 90 degrees and (-1, 0) gives 180.
    const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    return engine::Quaternion::Euler(0, 0, degrees);
}

}  // namespace

void 梦见::RefreshValues() {
    m_ConfigError.clear();
    try {
        const SkillRowReader row(TYPE, skillConfig(), skillLevel, 4, 3);
        m_PDP = row.Leveled(0, 0);
        m_EDP = row.Leveled(1, 1);
        m_Prob = static_cast<float>(row.Leveled(2, 2));
        m_Round = row.Value(3);
    } catch (const std::invalid_argument& e) {
        m_ConfigError = e.what();
        // Zeros replace the numbers of an earlier row, so the description does not mix old values
        // with a row that failed.
        m_PDP = m_EDP = m_Round = 0;
        m_Prob = 0;
    }
}

梦见::Nightmare 梦见::NightmareFor(const BattleUnit& user) const {
    // Works on a copy: with a chance of 30, 2 rounds and an exclusive value of 12.5 the result is
    // 42.5 and 3 rounds, while the fields stay at 30 and 2. The fraction is kept because the
    // chance is a float.
    Nightmare nightmare{m_Prob, m_Round};
    const float exclusive = user.characterData ? user.characterData->GetExclusiveValue() : 0.0f;
    if (exclusive > 0) {
        nightmare.round += 1;
        nightmare.prob += exclusive;
    }
    return nightmare;
}

std::vector<int> 梦见::ShotRows(const std::vector<BattleUnit*>& enemies, RandomSource& rng) {
    std::vector<int> rows;
    // Each occupied row is entered once, however many enemies stand in it. One or two occupied
    // rows are all shot and use no random draw; only when all three are occupied are two of them
    // drawn.
    for (int y = 0; y < ROW_COUNT; ++y)
        if (std::any_of(enemies.begin(), enemies.end(), [y](BattleUnit* unit) { return unit->location().y == y; }))
            rows.push_back(y);
    if (static_cast<int>(rows.size()) == ROW_COUNT) rows = CommonUtils::RandomElements(rows, ROWS_SHOT, rng);
    return rows;
}

engine::Task<void> 梦见::OnExecute(BattleUnit* user) {
    if (!m_ConfigError.empty()) throw std::invalid_argument(m_ConfigError);
    co_await engine::BindTo(user);
    BattleExecuter* battle = user->battleExecuter;
    const std::vector<BattleUnit*> enemies = LivingEnemiesOfUnit(*user);
    RandomSource rng = DrawSource(*user);
    const std::vector<int> rows = ShotRows(enemies, rng);
    // No living enemy means no rows, so the cast ends here without an animation.
    if (rows.empty() || !battle) co_return;
    // This cast's own values: its hits land after other casters may have refreshed the shared fields.
    const Nightmare nightmare = NightmareFor(*user);
    const SkillExtraInfo record =
        SkillExtraInfo::Create(static_cast<float>(m_PDP), static_cast<float>(m_EDP), DamageType::混合);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto castWait = BattleWait(*user, CAST_WAIT_MS);
    co_await castWait;

    const bool red = user->unitForce() == UnitForce::Red;
    for (int y : rows) {
        engine::Transform* cell = battle->GetLocationTransform(red ? RED_AIM_COLUMN : BLUE_AIM_COLUMN, y);
        // A missing cell skips only the shot; the row stays in the list and its units are still
        // struck below.
        if (!cell) continue;
        const engine::Vector3 aim = cell->Position();
        // The trail runs on past the aim point, away from the shooter: for red an aim at x = 2
        // ends at -2, for blue at 6.
        const engine::Vector3 end = aim + engine::Vector3{red ? -TRAIL_LENGTH : TRAIL_LENGTH, 0, 0};
        user->AimAndShoot(aim);
        const engine::Vector3 from = user->GetTransform()->Position();
        if (engine::Transform* bullet =
                battle->SpawnEffect(user->effects().bullet, from, LookAlong(aim - from), EFFECT_DESPAWN)) {
            engine::Tween flight = engine::Tweens::Move(bullet, aim, BULLET_SPEED);
            // Speed-based, so a farther cell takes longer to reach; the battle's time scale
            // applies on top.
            flight.SetSpeedBased().SetEase(engine::Ease::Linear).SetTimeScale(battle->timeScale);
            auto arrived = flight.AwaitCompletionAsync();
            // Awaiting the flight makes the next row's shot wait until this bullet has landed.
            co_await arrived;
        }
        // The trail is not awaited, so it can still be moving while the next shot is fired.
        if (engine::Transform* trail = battle->SpawnEffect(m_PowerShotFX, aim, EFFECT_DESPAWN))
            engine::Tweens::Move(trail, end, TRAIL_SECONDS).SetTimeScale(battle->timeScale);
    }
    auto hitWait = BattleWait(*user, DREAM_HIT_WAIT_MS);
    co_await hitWait;
    battle->ShakeScreen(0.3f, 10, 30, 90, false);

    std::vector<BattleUnit*> targets;
    for (int y : rows)
        for (BattleUnit* enemy : enemies)
            if (enemy->location().y == y) targets.push_back(enemy);
    // All targets but the last start without waiting and the last is awaited, so the hits overlap.
    // Writing i + 1 < size() matters for an empty list, where size() - 1 would wrap to a huge
    // unsigned number.
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) ApplyTarget(user, targets[i], record, nightmare).Forget();
    if (!targets.empty()) {
        auto last = ApplyTarget(user, targets.back(), record, nightmare);
        co_await last;
    }
    auto closing = BattleWait(*user, DREAM_CLOSING_WAIT_MS);
    co_await closing;
}

// The record and the nightmare are taken by value because unawaited calls may outlive the frame of
// OnExecute that started them.
engine::Task<void> 梦见::ApplyTarget(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo,
                                     Nightmare nightmare) {
    co_await engine::BindTo(target);
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // A miss ends here, before the chance is drawn, so it can neither give the nightmare nor use
    // up a random number.
    if (!damage.isHit) co_return;
    // The battle's draws, through the target: the user may have left the field meanwhile.
    RandomSource rng = DrawSource(*target);
    if (!CommonUtils::HitProbability(nightmare.prob, 0.0f, 100.0f, rng)) co_return;
    auto adding = target->AddBuff(BuffType::噩梦, nightmare.round, 0, false, false, 0);
    co_await adding;
}

std::string 梦见::GetDescription() const {
    // Shows the refreshed fields, without the exclusive bonus that NightmareFor adds for a
    // particular user.
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_PDP), ColorDefine::PHYSICAL_DAMAGE_COLOR),
        ColoredPercent(static_cast<float>(m_EDP), ColorDefine::ENERGY_DAMAGE_COLOR),
        ColoredPercent(m_Prob, ColorDefine::SKILL_COLOR), engine::text::Format("{0}", m_Round));
}

}  // namespace game
