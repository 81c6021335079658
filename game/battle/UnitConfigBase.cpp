/*
 * Resolves the parts of a table row that need a lookup: its career row, its translated name and
 * its personality bonus. The bonus runs from the personality through CharacterFactory to a config
 * row, whose type picks the fields and whose two values change the caller's attribute in place. No
 * record is kept of an applied bonus, so a second call on the same attribute adds it again.
 */
#include "game/battle/UnitConfigBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
// X % of an amount, truncated.
std::uint64_t PercentOf(std::uint64_t amount, int percent) {
    // 250 at 15 percent is 37.5 and gives 37.
    return FloatToAmount((FormulaValueDefine::pointZeroOne * AmountToFloat(amount)) * static_cast<float>(percent));
}

// The int counterpart, used for speed: the result is signed, so a negative percent gives a
// negative share.
int PercentOf(int speed, int percent) {
    return engine::SaturatingCast<int>((FormulaValueDefine::pointZeroOne * static_cast<float>(speed)) *
                                       static_cast<float>(percent));
}

// The second value always goes to the partner field of the first type; additionType2 is not read.
void UnitConfigBaseApplyAddition(UnitAttribute& a, PersonalityAdditionType type, int x, int y) {
    const auto fy = static_cast<float>(y);
    switch (type) {
        case PersonalityAdditionType::生命值:
            // The share is taken from the current value, so the order among other bonuses matters:
            // 10 percent on 1000 and then a flat 200 gives 1300, the other way round 1320.
            a.hp += PercentOf(a.hp, x);
            a.parry += fy;
            break;
        case PersonalityAdditionType::双输出:
            a.physicalDamage += PercentOf(a.physicalDamage, x);
            a.energyDamage += PercentOf(a.energyDamage, x);
            a.hit += fy;
            break;
        case PersonalityAdditionType::暴击率:
            // Added as points, not as a share of the old rate: 20 with x = 10 becomes 30, not 22.
            a.cri += static_cast<float>(x);
            a.criDamage += fy;
            break;
        case PersonalityAdditionType::双防御:
            a.physicalDef += PercentOf(a.physicalDef, x);
            a.energyDef += PercentOf(a.energyDef, x);
            a.damageReflection += fy;
            break;
        case PersonalityAdditionType::闪避率:
            a.dodge += static_cast<float>(x);
            // Both reductions get the full second value; it is not split between them.
            a.physicalDamageReduce += fy;
            a.energyDamageReduce += fy;
            break;
        case PersonalityAdditionType::速度:
            a.speed = WrappingAdd(a.speed, PercentOf(a.speed, x));
            a.physicalPenetration += fy;
            a.energyPenetration += fy;
            break;
        default:
            break;
    }
}
}  // namespace

std::shared_ptr<CareerConfig> UnitConfigBase::careerConfig() const {
    // The cached row is not tied to the career it was found for: once it is filled, a changed
    // career no longer changes the result.
    if (!m_CareerConfig) m_CareerConfig = CharacterFactory::FindCareerConfig(career);
    return m_CareerConfig;
}

std::string UnitConfigBase::GetName() const { return StringExtensions::Translate(name); }

void UnitConfigBase::ApplyPersonalityAddition(UnitAttribute& attribute) const {
    const std::shared_ptr<PersonalityConfig> row = CharacterFactory::FindPersonalityConfig(personality);
    if (!row) {
        // A bonus that cannot be determined is left out rather than failing the whole attribute.
        engine::Log::Error("UnitConfigBase: no personality row for " + EnumName(personality) + " (row " +
                           std::to_string(id) + ")");
        return;
    }
    UnitConfigBaseApplyAddition(attribute, row->additionType, row->additionValue, row->additionValue2);
}

}  // namespace game
