/*
 * Turns a wave's stat factor into a bonus on one monster stat. The shorter overloads fetch the
 * current survey addition and hand on to those that take it explicitly, and the apply step adds
 * the result to the field chosen by `type`. Stats are changed in place and nothing is remembered,
 * so applying a row twice adds its bonus twice.
 */
#include "game/data/config/MonsterSpecialConfig.hpp"

#include <cmath>

#include "engine/text/Rounding.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"

namespace game {

float MonsterSpecialConfig::CalculateSpeicalValue(float attrRate) const {
    return CalculateSpeicalValue(attrRate,
                                 SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::塑料平衡称));
}

float MonsterSpecialConfig::CalculateSpeicalValue(float attrRate, float surveyAddition) const {
    // For positive a and b the curve flattens below 1 / b: with a = 10 and b = 2, a factor of 10
    // gives 10 / 30, rounded to 0.333, and no factor reaches 0.5.
    float v = attrRate / (a + b * attrRate);
    // Three decimal places, halves to even (the default rounding mode).
    v = static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0);
    // The reduction follows the rounding, so the result can have more than three decimals: 0.333
    // with an addition of 10 gives about 0.2997.
    return FormulaValueDefine::pointZeroOne * (FormulaValueDefine::oneHundred - surveyAddition) * v;
}

void MonsterSpecialConfig::ApplySpeicalValue(UnitAttribute& attribute, float attrRate) const {
    ApplySpeicalValue(attribute, attrRate,
                      SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::塑料平衡称));
}

void MonsterSpecialConfig::ApplySpeicalValue(UnitAttribute& attribute, float attrRate, float surveyAddition) const {
    float x = CalculateSpeicalValue(attrRate, surveyAddition);
    switch (type) {
        // x is a fraction but this stat counts percentage points, so 0.333 adds 33.3.
        case AttributeType::物理伤害减免:
            attribute.physicalDamageReduce += FormulaValueDefine::oneHundred * x;
            break;
        case AttributeType::能量伤害减免:
            attribute.energyDamageReduce += FormulaValueDefine::oneHundred * x;
            break;
        // A proportional increase of speed, not percentage points.
        case AttributeType::速度:
            // Scales with the speed held at this moment, so earlier changes to speed count: 0.333
            // on a speed of 100 adds 33.
            attribute.speed += engine::SaturatingCast<int>(x * static_cast<float>(attribute.speed));
            break;
        case AttributeType::闪避率:
            attribute.dodge += FormulaValueDefine::oneHundred * x;
            break;
        case AttributeType::伤害反弹:
            attribute.damageReflection += FormulaValueDefine::oneHundred * x;
            break;
        case AttributeType::命中率:
            attribute.hit += FormulaValueDefine::oneHundred * x;
            break;
        // A type outside these six leaves the stats untouched.
        default:
            break;
    }
}

}  // namespace game
