/*
 * Turns a score change into a clamped update of the run's total and a floating text coloured by
 * whether it is a gain.
 */
#include "game/driving/map/ActivityScore.hpp"

#include <algorithm>

#include "game/battle/view/FloatingText.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

std::string ActivityScoreText(int point) {
    return StringExtensions::Translate("得分") + (point >= 1 ? " +" : " ") + std::to_string(point);
}

void GainActivityPoint(int point, engine::Transform* from) {
    if (DrivingGameManager::gameMode != DrivingGameMode::ActivityCenter) return;
    // The total is clamped but the text is not: losing 50 at a total of 30 leaves 0 and still
    // shows -50.
    DrivingGameManager::SetActivityCenterPoint(std::max(DrivingGameManager::activityCenterPoint() + point, 0));
    if (!from) return;
    const engine::Color color = point >= 1 ? ColorDefine::SKILL_COLOR : ColorDefine::DEBUFF_COLOR;
    FloatingText::Create(from, color, 80.0f)->Show(ActivityScoreText(point));
}

}  // namespace game
