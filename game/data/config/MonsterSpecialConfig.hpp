// A special stat of monsters that grows with the wave's stat factor.
#pragma once

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct MonsterSpecialConfig {
    // attrRate / (a + b x attrRate), rounded to three places, less the survey addition of 塑料平衡称.
    float CalculateSpeicalValue(float attrRate) const;
    float CalculateSpeicalValue(float attrRate, float surveyAddition) const;
    void ApplySpeicalValue(UnitAttribute& attribute, float attrRate) const;
    void ApplySpeicalValue(UnitAttribute& attribute, float attrRate, float surveyAddition) const;

    AttributeType type{};
    float a = 0;
    float b = 0;
};
BOOST_DESCRIBE_STRUCT(MonsterSpecialConfig, (), (type, a, b))

}  // namespace game
