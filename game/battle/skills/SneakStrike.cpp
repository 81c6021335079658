/*
 * Runs the 空袭 skill as the first part of this one, then shows an effect at the user's head and
 * adds the 隐蔽 buff. Each step is awaited before the next, so the buff cannot go on while the
 * strike is still running.
 */
#include "game/battle/skills/SneakStrike.hpp"

#include <string>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/CareerHelpers.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillRowReader.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float HIDDEN_FX_SECONDS = 0.6f;
constexpr int HIDE_WAIT_MS = 400;
}  // namespace

void 潜袭::RefreshValues() {
    // Only the description shows the rate; the strike reads the row itself.
    std::string unused;
    // The reason for a failed read is dropped: an unusable row leaves 0 here, and the description
    // shows 0%.
    m_PDP = SkillRowReader::FirstLeveled(TYPE, skillConfig(), skillLevel, unused);
}

engine::Task<void> 潜袭::OnExecute(BattleUnit* user) {
    co_await engine::BindTo(user);
    const std::string hiddenFx = m_HiddenFX;
    auto strike = SkillFactory::FindSkill(SkillType::空袭)->Execute(user, false);
    co_await strike;
    if (user->battleExecuter) user->battleExecuter->SpawnEffect(hiddenFx, user->GetHeadPosition(), HIDDEN_FX_SECONDS);
    // The effect is given 0.6 seconds and this wait 0.4, so the buff is added before the effect is
    // due to end.
    auto wait = BattleWait(*user, HIDE_WAIT_MS);
    co_await wait;
    auto hiding = user->AddBuff(BuffType::隐蔽, BuffBase::ENDLESS_ROUND, 0, false, false, 0);
    co_await hiding;
}

// The text key ends in the skill's own name, and the two arguments fill the text's placeholders in
// this order, rate first.
std::string 潜袭::GetDescription() const {
    return StringExtensions::TranslateFormat(
        "技能说明-" + std::string(SkillTypeName(TYPE)),
        ColoredPercent(static_cast<float>(m_PDP), ColorDefine::PHYSICAL_DAMAGE_COLOR),
        StringExtensions::Colorful(CONCEALMENT_RATE, ColorDefine::BUFF_COLOR));
}

}  // namespace game
