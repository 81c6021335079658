// The columns shared by character and monster table rows, their career row and personality bonus.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/battle/skills/SkillType.hpp"
#include "game/data/config/Career.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct CareerConfig;
struct UnitAttribute;

struct UnitConfigBase {
    // The career row, looked up through the character factory on first use; a miss is not kept.
    std::shared_ptr<CareerConfig> careerConfig() const;
    // The translated display name.
    std::string GetName() const;
    // Adds the bonus of the row's personality; a personality without a row adds nothing and logs.
    void ApplyPersonalityAddition(UnitAttribute& attribute) const;

    int id = 0;
    std::string name;  // a translation key
    int rarity = 0;
    Career career{};
    RaceType raceType{};
    Personality personality{};
    SkillType skill{};

protected:
    // Only character and monster rows exist.
    UnitConfigBase() = default;

private:
    mutable std::shared_ptr<CareerConfig> m_CareerConfig;
};
BOOST_DESCRIBE_STRUCT(UnitConfigBase, (), (id, name, rarity, career, raceType, personality, skill))

}  // namespace game
