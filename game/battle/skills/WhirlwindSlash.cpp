/*
 * Carries out two multi-target melee skills as coroutines over the shared MeleeSkillSteps. Both
 * collect the living enemies first and end without a cast when there are none, then work on local
 * copies of their values, raised when the user's exclusive value is above zero. The first settles
 * its damage after each strike, while the second plays its dashes as pure show and settles the
 * damage once at the end. FrozenScene holds the darkening and the freeze of the second skill in a
 * local object, so leaving the coroutine undoes both.
 */
#include "game/battle/skills/WhirlwindSlash.hpp"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr int EXCLUSIVE_DODGE_BONUS = 7;
constexpr float FLASH_DESPAWN = 2.4f;
constexpr int AFTER_DASHES_MS = 200;
constexpr int BEFORE_THAW_MS = 400;

// The battle darkened and the other units frozen for one cast: whatever ends the cast, its end, an
// error or the battle going away, no unit stays frozen and the background comes back.
class FrozenScene {
public:
    // The battle is dereferenced here, so it must not be null. Darkening starts with the object;
    // freezing waits for a separate call.
    explicit FrozenScene(BattleExecuter* battle) : m_Battle(battle) { battle->DarkenBackground(); }
    // Both calls do nothing when repeated, as Thaw empties its list and Restore clears its flag.
    // The skill can therefore undo each part at its own moment and leave the rest to this
    // destructor.
    ~FrozenScene() {
        Thaw();
        Restore();
    }
    // A copy would thaw and restore a second time, while the first object still counts on the
    // freeze.
    FrozenScene(const FrozenScene&) = delete;
    FrozenScene& operator=(const FrozenScene&) = delete;

    // A renderer another freeze holds is left to it.
    void Freeze(const std::vector<BattleUnit*>& units) {
        for (BattleUnit* unit : units) {
            auto* renderer = unit->GetGameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
            if (!renderer || renderer->Freeze()) continue;
            renderer->SetFreeze(true);
            m_Frozen.emplace_back(renderer);
        }
    }
    void Thaw() {
        // A reference that has become empty during the cast is passed over.
        for (const auto& renderer : m_Frozen)
            if (renderer) renderer->SetFreeze(false);
        m_Frozen.clear();
    }
    void Restore() {
        if (m_Darkened && m_Battle) m_Battle->RestoreBackground();
        m_Darkened = false;
    }

private:
    engine::Ref<BattleExecuter> m_Battle;
    bool m_Darkened = true;
    std::vector<engine::Ref<engine::SkeletonGraphic>> m_Frozen;
};

// Needs a user with a battle; the pointer is not checked here.
engine::Vector3 CellPosition(const BattleUnit* user, int x, int y) {
    return user->battleExecuter->GetLocationTransform(x, y)->Position();
}
}  // namespace

// ---- 旋风斩 ----

void 旋风斩::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_AttackCount = Steps::Value(*config, 1);
    m_EDP = static_cast<float>(Steps::Leveled(*config, 0, 0, skillLevel));
}

engine::Task<void> 旋风斩::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> targets = Steps::LivingEnemies(user);
    if (targets.empty()) co_return;
    int attackCount = m_AttackCount;
    float edp = m_EDP;
    // The raise goes into the local copies. With 3 attacks at 120 and an exclusive value of 20,
    // the cast makes 4 attacks at 140, and the members keep 3 and 120.
    if (const float exclusive = Steps::ExclusiveValue(user); exclusive > 0) {
        attackCount += 1;
        edp += exclusive;
    }
    auto whirl = Whirl(user, targets, attackCount, SkillExtraInfo::Create(0, edp, damageType()));
    co_await whirl;
}

// The list and the attack are taken by value, so the coroutine's frame owns them across its
// suspensions.
engine::Task<void> 旋风斩::Whirl(BattleUnit* user, std::vector<BattleUnit*> targets, int attackCount,
                                 SkillExtraInfo attack) {
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto walk = user->MoveTo(Steps::EnemyMiddle(user) + user->GetAttackOffset(), Steps::MOVE_SPEED);
    co_await walk;
    const float timeScale = Steps::TimeScale(user);
    // The turn is relative to the current rotation: -7200 degrees are 20 full turns backwards. The
    // time scale shortens the spin and the effect alike, so at a scale of 2 both last 1.75
    // seconds.
    engine::Tween spin = engine::Tweens::LocalRotate(user->moveableTransform(), {0, SPIN_DEGREES, 0}, SPIN_SECONDS);
    spin.SetRelative().SetTimeScale(timeScale);
    Steps::Spawn(user, WHIRLWIND_FX, user->GetFootPosition(), SPIN_SECONDS / timeScale);

    for (int i = 0; i < attackCount; ++i) {
        auto strike = Steps::Strike(user);
        co_await strike;
        Steps::Shake(user, 0.2f, 10, 40, 90);
        // Nobody dies before the last attack, so every target takes every attack.
        const bool lastAttack = i == attackCount - 1;
        auto hits = Steps::ApplyInTurn(targets, [user, attack, lastAttack](BattleUnit* target) {
            DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
            damage.skipDead = !lastAttack;
            return damage;
        });
        co_await hits;
    }
    // Attacks may finish before the spin does. The user walks back after the rotation has ended; a
    // spin that is already over is not awaited.
    if (spin.IsActive()) {
        auto spun = spin.AwaitCompletionAsync();
        co_await spun;
    }
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 旋风斩::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR));
}

// ---- 燕返连闪 ----

void 燕返连闪::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_UnitCount = Steps::Value(*config, 1);
    m_BuffValue = Steps::Leveled(*config, 2, 1, skillLevel);
    m_Round = Steps::Value(*config, 3);
}

engine::Task<void> 燕返连闪::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> candidates = Steps::LivingEnemies(user);
    if (candidates.empty()) co_return;
    BattleExecuter* battle = user->battleExecuter;
    int edp = m_EDP;
    int buffValue = m_BuffValue;
    const int round = m_Round;
    // The exclusive value adds to the damage, while the dodge per hit gets a fixed 7: a value of
    // 20 turns 150 damage and 5 dodge into 170 and 12.
    if (const float exclusive = Steps::ExclusiveValue(user); exclusive > 0) {
        buffValue += EXCLUSIVE_DODGE_BONUS;
        edp += engine::SaturatingToInt(exclusive);
    }
    RandomSource rng = DrawSource(*user);
    const std::vector<BattleUnit*> targets = CommonUtils::RandomElements(candidates, m_UnitCount, rng);
    // Living allies are frozen along with the enemies, chosen as targets or not; the user stays
    // out because it has to move.
    std::vector<BattleUnit*> frozen;
    for (BattleUnit* unit : battle->allUnits())
        if (unit && unit != user && !unit->isDead()) frozen.push_back(unit);
    const SkillExtraInfo attack = SkillExtraInfo::Create(0, static_cast<float>(edp), damageType());
    const std::string use = user->effects().use;
    const std::string flash = m_SwallowFlashAttackFX;

    // Created before the cast, so the background is dark during the cast animation, whereas the
    // units freeze after it.
    FrozenScene scene(battle);
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    scene.Freeze(frozen);
    const bool red = user->unitForce() == UnitForce::Red;
    Steps::Spawn(user, flash, CellPosition(user, red ? 1 : 2, 1), FLASH_DESPAWN);
    // No damage is worked out in this loop; the same targets are hit after the thaw.
    for (BattleUnit* target : targets) {
        battle->PlaySound(FLYBY_SOUND, 1);
        auto dash = user->MoveTo(target, ATTACK_SPEED);
        co_await dash;
        auto strike = Steps::Strike(user);
        co_await strike;
        Steps::Spawn(user, use, user->GetAttackPosition(), Steps::Facing(user), Steps::USE_FX_DESPAWN);
        Steps::Shake(user, 0.3f, 10, 30, 90);
    }
    auto settle = Steps::Delay(user, AFTER_DASHES_MS);
    co_await settle;
    auto back = user->Return(Steps::MOVE_SPEED);
    co_await back;
    auto pause = Steps::Delay(user, BEFORE_THAW_MS);
    co_await pause;
    scene.Thaw();

    // The hits land together after the thaw; each landed one adds to the dodge.
    std::int64_t gained = 0;
    Steps::Shake(user, 0.4f, 15, 30, 90);
    // gained is captured by reference, which holds because this frame waits for the hits to
    // finish. With 12 dodge per hit and two of three hits landing, it ends at 24.
    auto hits = Steps::ApplyInTurn(targets, [user, attack, buffValue, &gained](BattleUnit* target) {
        const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
        if (damage.isHit) gained += buffValue;
        return damage;
    });
    co_await hits;
    scene.Restore();
    // Reached with 0 too, when no hit has landed.
    auto dodge = user->AddBuff(BuffType::闪避率上升, round, gained, true, false, 0);
    co_await dodge;
    auto closing = Steps::Closing(user);
    co_await closing;
}

// Shows the configured dodge, without the fixed bonus that an exclusive value brings.
std::string 燕返连闪::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                           Steps::Percent(m_BuffValue, ColorDefine::MIX_DAMAGE_COLOR));
}

}  // namespace game
