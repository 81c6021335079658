/*
 * Picks one unit of the blue team, shows the skill's name over it and starts the heal. Battle and
 * target are looked up after the opening wait, so the choice reflects the hp ratios at that time,
 * and the skill ends quietly when either is missing.
 */
#include "game/battle/skills/Recovery.hpp"

#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
constexpr float NAME_RISE = 80;
}  // namespace

BattleUnit* 恢复::HealTarget(const std::vector<BattleUnit*>& team) {
    BattleUnit* kept = nullptr;
    for (BattleUnit* unit : team) {
        if (!unit || unit->isDead()) continue;
        // The strict comparison keeps the earlier unit on a tie: ratios 0.5, 0.3, 0.3 give the
        // second unit.
        if (!kept || kept->hpRatio() > unit->hpRatio()) kept = unit;
    }
    return kept;
}

engine::Task<void> 恢复::OnExecute() {
    co_await engine::DelayUnscaledAsync(DEFAULT_EXECUTE_TIME / 1000.0f);
    BattleExecuter* battle = battleExecuter();
    if (!battle) co_return;
    BattleUnit* target = HealTarget(battle->blueTeam);
    if (!target) co_return;
    FloatingText* text = FloatingText::Create(target->moveableTransform(), ColorDefine::BUFF_COLOR, NAME_RISE);
    text->SetParent(battle->GetTransform())->SetTimeScale(battle->timeScale);
    text->Show(GetName());
    // Not awaited, so the skill is over as soon as the heal has been started.
    target->ApplyHealRate(static_cast<float>(SkillParam(0)) * FormulaValueDefine::pointZeroOne, false).Forget();
}

}  // namespace game
