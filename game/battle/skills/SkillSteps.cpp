/*
 * Building blocks that skill scripts await one after another: level values of a table row,
 * effects, waits and flights, volleys at several targets and random draws. The battle is reached
 * through the user's battleExecuter; without one, waits end at once, effects and shakes are
 * skipped, and positions fall back to the user's own. Flights run on the battle's time scale and
 * despawn their effect on arrival. Two guard classes undo a temporary change either on request or
 * when they are destroyed.
 */
#include "game/battle/skills/SkillSteps.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game::skill_steps {

namespace {
constexpr float SHAKE_RANDOMNESS = 90;

// Reads one entry and, when it is absent, throws with the skill, the list and the index in the
// message, so the faulty table row can be found from the error alone.
int Required(const std::vector<int>& values, std::size_t index, const SkillConfig& config, const char* part) {
    if (index >= values.size())
        throw std::out_of_range("SkillConfig " + std::string(SkillTypeName(config.skillType)) + ": " + part + "[" +
                                std::to_string(index) + "] is missing");
    return values[index];
}
}  // namespace

int Leveled(const SkillConfig& config, std::size_t index, int level, Additions additions, std::size_t additionIndex) {
    int value = Required(config.values, index, config, "values");
    const bool first = additions == Additions::Both || additions == Additions::FirstOnly;
    // With 50, 10 and 15 in the row, SecondOnly gives 65 at level 2 and stays at 50 at level 1. An
    // addition that is not chosen or not reached is never looked up, so its list may be short.
    const bool second = additions == Additions::Both || additions == Additions::SecondOnly;
    // The first addition holds from level 1 on, the second at level 2.
    if (level >= 1 && first) value += Required(config.addition1.values, additionIndex, config, "addition1.values");
    if (level >= 2 && second) value += Required(config.addition2.values, additionIndex, config, "addition2.values");
    return value;
}

// The limits match those of SkillRowReader::LevelFor, so the two have to change together.
int LevelOfRarity(int rarity) { return rarity > 8 ? 2 : rarity > 6 ? 1 : 0; }

std::string ColoredPercent(int value, engine::Color color) {
    return StringExtensions::Colorful(engine::text::Format("{0}%", value), color);
}

std::string ColoredPercent(float value, engine::Color color) {
    return StringExtensions::Colorful(engine::text::Format("{0}%", value), color);
}

float ExclusiveValue(const BattleUnit& user) {
    return user.characterData ? user.characterData->GetExclusiveValue() : 0.0f;
}

// The first match in the unit's buff order wins when several are held.
std::shared_ptr<BuffBase> HeldBuff(const BattleUnit& unit, BuffType type, bool stackable) {
    for (const std::shared_ptr<BuffBase>& held : unit.buffs())
        if (held->buffType == type && held->stackable == stackable) return held;
    return nullptr;
}

std::vector<BattleUnit*> Living(const BattleUnit& user, bool enemies) {
    std::vector<BattleUnit*> units;
    if (!user.battleExecuter) return units;
    // Comparing "on another side" with `enemies` serves both cases: true keeps units of a
    // different force, false those of the same force, the user among them if it is listed and
    // alive. The list is a snapshot, so a unit in it can die while the caller awaits something.
    for (BattleUnit* unit : user.battleExecuter->allUnits())
        if (unit && (unit->unitForce() != user.unitForce()) == enemies && !unit->isDead()) units.push_back(unit);
    return units;
}

engine::Task<void> Wait(const BattleUnit& user, int milliseconds) {
    if (!user.battleExecuter) co_return;
    auto wait = user.battleExecuter->Delay(milliseconds);
    co_await wait;
}

engine::Transform* Spawn(const BattleUnit& user, const std::string& name, engine::Vector3 position, float despawn,
                         std::optional<engine::Quaternion> rotation) {
    if (!user.battleExecuter || name.empty()) return nullptr;
    return user.battleExecuter->SpawnEffect(name, position, rotation, despawn);
}

void Shake(const BattleUnit& user, float duration, float strength, int vibrato) {
    if (user.battleExecuter) user.battleExecuter->ShakeScreen(duration, strength, vibrato, SHAKE_RANDOMNESS, false);
}

engine::Quaternion Facing(engine::Vector3 direction) {
    // Only x and y count: (0, 1) gives 90 degrees and (-1, 0) gives 180. A zero direction gives 0,
    // which means no turn.
    const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    return engine::Quaternion::Euler(0, 0, degrees);
}

engine::Task<bool> Fly(const BattleUnit& user, const std::string& name, engine::Vector3 from, engine::Vector3 to,
                       float speed, std::optional<engine::Quaternion> rotation) {
    // The despawn time of 0 keeps the effect for the whole flight, so it has to be despawned here
    // afterwards. The reference is tested again after the await because the effect may be gone by
    // then.
    engine::Ref<engine::Transform> effect(Spawn(user, name, from, 0, rotation));
    if (!effect) co_return false;
    engine::Tween flight = engine::Tweens::Move(effect.Get(), to, speed);
    // Speed-based turns the tween's third argument from a duration into units per second: 30 units
    // at speed 60 take half a second.
    flight.SetSpeedBased().SetEase(engine::Ease::Linear);
    if (user.battleExecuter) flight.SetTimeScale(user.battleExecuter->timeScale);
    auto arrived = flight.AwaitCompletionAsync();
    co_await arrived;
    if (effect) EffectFactory::Despawn(effect.Get());
    co_return true;
}

engine::Task<void> WaitShoot(BattleUnit& user) {
    // Without an animator there is no event to wait for, so the script goes straight on.
    if (!user.animator) co_return;
    auto shot = user.animator->WaitForShoot(user.battleExecuter ? &user.battleExecuter->Simulation() : nullptr);
    co_await shot;
}

engine::Task<void> WaitAttack(BattleUnit& user) {
    if (!user.animator) co_return;
    auto attack = user.animator->WaitForAttack(user.battleExecuter ? &user.battleExecuter->Simulation() : nullptr);
    co_await attack;
}

void PlayAttack(BattleUnit& user) {
    if (user.animator) user.animator->Play(user.attackAnimation, user.battleExecuter ? user.battleExecuter->timeScale : 1);
}

engine::Task<bool> Lob(const BattleUnit& user, const std::string& name, engine::Vector3 from, engine::Vector3 to,
                       float height, float seconds, std::optional<engine::Quaternion> rotation) {
    engine::Ref<engine::Transform> effect(Spawn(user, name, from, 0, rotation));
    if (!effect) co_return false;
    // The tween's two callbacks share this value, the setter storing what the getter returns, and
    // shared ownership keeps it alive as long as either callback exists.
    auto progress = std::make_shared<float>(0.0f);
    engine::Tween flight = engine::Tweens::To(
        [progress] { return *progress; },
        [progress, effect, from, to, height](float t) {
            *progress = t;
            // The tween runs evenly from 0 to 1, so `t` is the share of the time passed; at half
            // of `seconds` the effect is at the top of the arc's extra height.
            if (effect) effect->SetPosition(CommonUtils::Parabola(from, to, height, t));
        },
        1, seconds);
    flight.SetEase(engine::Ease::Linear).SetTarget(effect.Get());
    if (user.battleExecuter) flight.SetTimeScale(user.battleExecuter->timeScale);
    auto arrived = flight.AwaitCompletionAsync();
    co_await arrived;
    if (effect) EffectFactory::Despawn(effect.Get());
    co_return true;
}

engine::Task<void> ShootInTurn(BattleUnit& user, std::vector<BattleUnit*> targets,
                               std::function<engine::Task<bool>(BattleUnit*)> aim,
                               std::function<engine::Task<void>(BattleUnit*)> shot, int intervalMs) {
    // With three targets, the first two shots are started and each followed by the interval, and
    // the third is awaited. Earlier shots are not awaited, so a slow one may still be flying when
    // this returns. The result of `aim` is not used: the attack plays either way. With no targets
    // nothing runs, EndAim included.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        auto aimed = aim(targets[i]);
        co_await aimed;
        PlayAttack(user);
        if (i + 1 == targets.size()) {
            auto last = shot(targets[i]);
            co_await last;
            user.EndAim();
            break;
        }
        shot(targets[i]).Forget();
        auto interval = Wait(user, intervalMs);
        co_await interval;
    }
}

engine::Vector3 CellPosition(const BattleUnit& user, int x, int y) {
    const engine::Transform* cell = user.battleExecuter ? user.battleExecuter->GetLocationTransform(x, y) : nullptr;
    return cell ? cell->Position() : user.GetTransform()->Position();
}

engine::Vector3 EnemyMiddle(const BattleUnit& user) {
    const BattleExecuter* battle = user.battleExecuter;
    // Against a Blue user the enemy's front and back columns are 2 and 3, against any other user 1
    // and 0, in row 1 both times.
    const bool blue = user.unitForce() == UnitForce::Blue;
    const engine::Transform* front = battle ? battle->GetLocationTransform(blue ? 2 : 1, 1) : nullptr;
    const engine::Transform* back = battle ? battle->GetLocationTransform(blue ? 3 : 0, 1) : nullptr;
    if (!front || !back) return user.GetTransform()->Position();
    return (front->Position() + back->Position()) / 2.0f;
}

std::vector<BattleUnit*> Draw(const BattleUnit& user, const std::vector<BattleUnit*>& units, int count) {
    RandomSource rng = DrawSource(user);
    return CommonUtils::RandomElements(units, count, rng);
}

EnergyDamageRaise::EnergyDamageRaise(BattleUnit* unit, std::uint64_t amount) : m_Unit(unit), m_Amount(amount) {
    // The unit must not be null here; only End() allows for one that has gone since.
    std::uint64_t& energy = unit->attribute().energyDamage;
    // The cap keeps the unsigned sum from wrapping: with 3 left below the maximum, a raise of 10
    // adds and records 3.
    m_Amount = std::min(amount, UINT64_MAX - energy);  // what was added is what is taken back
    energy += m_Amount;
}

void EnergyDamageRaise::End() {
    // The destructor calls this again after an explicit End(), and the flag keeps the amount from
    // being taken off twice.
    if (m_Ended) return;
    m_Ended = true;
    if (!m_Unit) return;
    std::uint64_t& energy = m_Unit->attribute().energyDamage;
    // The value may have dropped during the raise, and an unsigned subtraction would wrap: with 40
    // to take back and 30 left, the result is 0.
    energy = energy > m_Amount ? energy - m_Amount : 0;
}

// ---- the command, support and blast skills ----

engine::Task<void> StartEachAwaitLast(std::vector<BattleUnit*> units,
                                      std::function<engine::Task<void>(BattleUnit*)> action) {
    // Writing the bound as `i + 1 < size` keeps an empty list out of the loop, where `size - 1`
    // would wrap. The tasks started here are not awaited and may outlast the last unit's.
    for (std::size_t i = 0; i + 1 < units.size(); ++i) action(units[i]).Forget();
    if (units.empty()) co_return;
    auto last = action(units.back());
    co_await last;
}

float Uniform(const BattleUnit& user, float min, float max) {
    RandomSource rng = DrawSource(user);
    // 24 bits, so every draw is exact in single precision and below 1.
    const float unit = static_cast<float>(rng() >> 8) / static_cast<float>(1u << 24);
    // A draw of 0x80000000 makes `unit` 0.5, which between 2 and 4 gives 3.
    return min + (max - min) * unit;
}

DarkenedBackground::DarkenedBackground(const BattleUnit& user) : m_Battle(user.battleExecuter) {
    if (m_Battle) m_Battle->DarkenBackground();
}

void DarkenedBackground::Restore() {
    if (m_Battle) m_Battle->RestoreBackground();
    // Clearing the reference makes a second call do nothing, so the destructor does not restore
    // the background again after an explicit Restore().
    m_Battle = nullptr;
}

}  // namespace game::skill_steps
