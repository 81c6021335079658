/*
 * Gives the user and its neighbouring allies a concealment buff whose value comes from the user's
 * defences. OnExecute fixes the percentage and the targets before the cast animation, works out
 * the value once after it, plays the effect and the shake, and then hands that same value to each
 * target. An empty target list ends the cast before any animation.
 */
#include "game/battle/skills/DangerAhead.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/TacticalConcealment.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float FX_DESPAWN = 2;
constexpr int BEFORE_SHAKE_MS = 100;
constexpr int AFTER_SHAKE_MS = 500;
constexpr int DANGER_AHEAD_CLOSING_WAIT_MS = 100;

// The centre of the side: between its front and back cells of the middle row.
engine::Vector3 SideCentre(const BattleExecuter& battle, UnitForce force) {
    // Red's middle cells are in columns 2 and 3, blue's in 1 and 0, so the two sides mirror each
    // other. If either cell is missing, the zero position is returned.
    const bool red = force == UnitForce::Red;
    const engine::Transform* a = battle.GetLocationTransform(red ? 2 : 1, 1);
    const engine::Transform* b = battle.GetLocationTransform(red ? 3 : 0, 1);
    if (!a || !b) return {};
    return (a->Position() + b->Position()) * 0.5f;
}
}  // namespace

void 前方危险::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // A missing config leaves the percentage from the last successful refresh in place.
    if (!config) return;
    m_HealPercent = skill_steps::Leveled(*config, 0, skillLevel, skill_steps::Additions::Both);
}

std::string 前方危险::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_HealPercent, ColorDefine::ENERGY_DAMAGE_COLOR));
}

std::vector<BattleUnit*> 前方危险::Targets(BattleUnit* user) {
    const std::vector<BattleUnit*> allies = skill_steps::Living(*user, false);
    if (allies.empty()) return {};
    // The user is put in directly and none of the cells below is its own, so it appears exactly
    // once, at the front. With one ally per cell at most, the list holds up to five units.
    std::vector<BattleUnit*> targets{user};
    const UnitLocation at = user->location();
    const UnitLocation cells[] = {{at.x, at.y + 1}, {at.x, at.y - 1}, {at.x - 1, at.y}, {at.x + 1, at.y}};
    for (const UnitLocation& cell : cells) {
        const auto found =
            std::find_if(allies.begin(), allies.end(), [&](BattleUnit* ally) { return ally->location() == cell; });
        if (found != allies.end()) targets.push_back(*found);
    }
    return targets;
}

int 前方危险::ConcealmentValue(std::uint64_t energyDef, std::uint64_t physicalDef, int healPercent) {
    // The saturating sum keeps two huge defences from wrapping round to a small value. Defences of
    // 300 and 200 at 30 percent give 500, then 5, then 150.
    const float defences = static_cast<float>(SaturatingAdd(energyDef, physicalDef));
    return engine::SaturatingToInt((0.01f * defences) * static_cast<float>(healPercent));
}

engine::Task<void> 前方危险::OnExecute(BattleUnit* user) {
    const int healPercent = m_HealPercent;
    const std::vector<BattleUnit*> targets = Targets(user);
    if (targets.empty()) co_return;
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // The defences are read after the cast animation, so changes to them during it count, while
    // the percentage is the one copied at the start.
    const int value = ConcealmentValue(user->attribute().energyDef, user->attribute().physicalDef, healPercent);
    if (user->battleExecuter)
        skill_steps::Spawn(*user, m_TacticsHiddenFX, SideCentre(*user->battleExecuter, user->unitForce()), FX_DESPAWN);
    auto beforeShake = skill_steps::Wait(*user, BEFORE_SHAKE_MS);
    co_await beforeShake;
    skill_steps::Shake(*user, 0.3f, 8, 10);
    auto afterShake = skill_steps::Wait(*user, AFTER_SHAKE_MS);
    co_await afterShake;
    for (BattleUnit* target : targets) {
        // A target that already holds the buff gets the held object added again with the new
        // value. Only a newly created buff has its source set to this user; a held one keeps the
        // source it has.
        std::shared_ptr<BuffBase> concealment = skill_steps::HeldBuff(*target, BuffType::战术隐蔽, false);
        if (!concealment) {
            concealment = BuffFactory::Create(BuffType::战术隐蔽, false, -1);
            if (auto* typed = dynamic_cast<战术隐蔽*>(concealment.get())) typed->source = user;
        }
        // The factory's result may be empty, in which case this target is passed over. Adding is
        // not awaited, so the targets do not wait for one another.
        if (concealment) target->AddBuff(concealment, BuffBase::ENDLESS_ROUND, value, false).Forget();
    }
    auto closing = skill_steps::Wait(*user, DANGER_AHEAD_CLOSING_WAIT_MS);
    co_await closing;
}

}  // namespace game
