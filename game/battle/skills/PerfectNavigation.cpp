/*
 * Hands out buffs through the user's 数据分享 and then lets another skill do the shooting. The buff
 * part runs without a single await and is skipped when the user does not carry that buff, while
 * the pause, the shot and the closing wait follow in either case. The order matters: the buffs are
 * started before the shot.
 */
#include "game/battle/skills/PerfectNavigation.hpp"

#include <memory>
#include <vector>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

using skill_steps::Additions;

namespace {
constexpr int BEFORE_SHOT_MS = 200;
constexpr int PERFECT_NAVIGATION_CLOSING_MS = 100;
}  // namespace

void 完美导航::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // Without a config the values of the last refresh stay in place.
    if (!config) return;
    m_Hit = skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1);
    m_Cri = skill_steps::Leveled(*config, 2, skillLevel, Additions::Both, 2);
    m_Round = skill_steps::Leveled(*config, 3, skillLevel, Additions::None);
    // Used only for the description; the shot below runs as 强力射击 and is not given this number.
    m_PDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
}

std::string 完美导航::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_PDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_Hit, ColorDefine::MIX_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_Cri, ColorDefine::MIX_DAMAGE_COLOR));
}

engine::Task<void> 完美导航::OnExecute(BattleUnit* user) {
    if (const auto* share = user->FindBuff<数据分享>(false)) {
        const float exclusive = skill_steps::ExclusiveValue(*user);
        const int defence = engine::SaturatingToInt(exclusive);
        const int round = m_Round;
        // The receivers first, then the user, whose own hit and critical buffs count as self-added.
        const std::vector<BattleUnit*> receivers = share->GetReceivers();
        // Captures by reference, which holds because the lambda is used up inside this block,
        // before the coroutine first suspends.
        auto give = [&](BattleUnit* unit, bool self) {
            unit->AddBuff(BuffType::命中率上升, round, m_Hit, self, false, 0).Forget();
            unit->AddBuff(BuffType::暴击率上升, round, m_Cri, self, false, 0).Forget();
            // Without a positive gear value a unit gets the two rate buffs and nothing more. The
            // defence buffs pass false for the self flag even when the unit is the user, unlike
            // the two above.
            if (exclusive <= 0) return;
            unit->AddBuff(BuffType::物理防御增幅, round, defence, false, false, 0).Forget();
            unit->AddBuff(BuffType::能量防御增幅, round, defence, false, false, 0).Forget();
        };
        for (BattleUnit* receiver : receivers) give(receiver, false);
        give(user, true);
    }
    auto pause = skill_steps::Wait(*user, BEFORE_SHOT_MS);
    co_await pause;
    auto shot = SkillFactory::FindSkill(FOLLOW_UP)->Execute(user, false);
    co_await shot;
    auto closing = skill_steps::Wait(*user, PERFECT_NAVIGATION_CLOSING_MS);
    co_await closing;
}

}  // namespace game
