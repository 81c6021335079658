// The bonus rules of other subsystems that the member attribute pipeline calls, behind one seam so
// a test can put a recording fake in their place. The default calls each owner's rule.
#pragma once

#include <memory>

#include "game/data/config/Career.hpp"

namespace game {

struct CareerConfig;
struct CharacterConfig;
struct UnitAttribute;

class AttributeBonusSources {
public:
    virtual ~AttributeBonusSources() = default;

    virtual void ApplyCombatLab(UnitAttribute& attribute) const;
    virtual void ApplyPersonality(const CharacterConfig& config, UnitAttribute& attribute) const;
    virtual void ApplyCarUpgrade(UnitAttribute& attribute) const;
    virtual void ApplySpaceTimeBuff(UnitAttribute& attribute) const;  // the buffs of every member
    virtual void ApplyCareerLine(const std::shared_ptr<CareerConfig>& careerConfig, int rarity,
                                 UnitAttribute& attribute) const;
    virtual void ApplyCareerAddition(Career baseCareer, UnitAttribute& attribute) const;
    virtual void ApplyCareerRarity(Career baseCareer, UnitAttribute& attribute) const;
    virtual void ApplySystemUpgrade(UnitAttribute& attribute) const;

    // The installed sources; the owners' rules unless a test installed others.
    static const AttributeBonusSources& Current();
    // Null restores the owners' rules; the engine reset does too.
    static void Install(std::shared_ptr<const AttributeBonusSources> sources);
};

}  // namespace game
