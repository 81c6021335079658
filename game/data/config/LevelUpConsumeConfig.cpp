/*
 * Computes the gold and exp book prices of a level-up after a percentage discount. Both getters
 * read the current survey addition at call time and share one reduction, so the stored row stays
 * unchanged.
 */
#include "game/data/config/LevelUpConsumeConfig.hpp"

#include "engine/text/Rounding.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"

namespace game {

std::uint64_t LevelUpConsumeConfig::GetGoldCost() const {
    return ReduceBySurvey(gold, SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::貔貅壶));
}

std::uint64_t LevelUpConsumeConfig::GetExpBookCost() const {
    return ReduceBySurvey(expBook, SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::记忆豆));
}

std::uint64_t LevelUpConsumeConfig::ReduceBySurvey(std::uint64_t cost, float surveyAddition) {
    // 0.9 formed in single precision makes 1000 cost 899, as the game has always charged.
    float factor = FormulaValueDefine::pointZeroOne * (FormulaValueDefine::oneHundred - surveyAddition);
    // The cost is widened to double because a float holds whole numbers exactly only up to 2^24.
    double reduced = static_cast<double>(factor) * static_cast<double>(cost);
    return engine::SaturatingCast<std::uint64_t>(reduced);
}

}  // namespace game
