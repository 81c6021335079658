/*
 * Forwards each kind of attribute bonus to the subsystem that owns its rule, adding no arithmetic
 * of its own. Callers reach the rules through Current, which returns the installed replacement or
 * else a default instance. Each rule changes the passed attribute in place.
 */
#include "game/data/AttributeBonusSources.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/SystemUpgradePage.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "game/roster/CombatLabLevelPage.hpp"

namespace game {

namespace {
// A function-local static is built on first use, so the slot is ready even for code that runs
// during static initialization.
std::shared_ptr<const AttributeBonusSources>& Installed() {
    static std::shared_ptr<const AttributeBonusSources> installed;
    return installed;
}
const engine::ResetHook s_AttributeBonusSourcesReset{"AttributeBonusSources", [] { Installed().reset(); }};
}  // namespace

void AttributeBonusSources::ApplyCombatLab(UnitAttribute& attribute) const {
    CombatLabLevelPage::ApplyAttributeAddition(attribute);
}

void AttributeBonusSources::ApplyPersonality(const CharacterConfig& config, UnitAttribute& attribute) const {
    config.ApplyPersonalityAddition(attribute);
}

void AttributeBonusSources::ApplyCarUpgrade(UnitAttribute& attribute) const {
    CarUpgradePanel::ApplyAttributeAddition(attribute);
}

void AttributeBonusSources::ApplySpaceTimeBuff(UnitAttribute& attribute) const {
    SpaceTimeIncrementManager::ApplyAttributeBuff(SpaceTimeIncreaseType::所有队员, attribute);
}

void AttributeBonusSources::ApplyCareerLine(const std::shared_ptr<CareerConfig>& careerConfig, int rarity,
                                            UnitAttribute& attribute) const {
    // The rule belongs to the battle behaviour that the factory yields for this career line and
    // rarity, so both must be known here.
    CharacterFactory::GetDefaultBattleBehaviour(careerConfig, rarity).ApplyAttributeAddition(attribute);
}

void AttributeBonusSources::ApplyCareerAddition(Career baseCareer, UnitAttribute& attribute) const {
    CareerAdditionPage::ApplyAttributeAddition(baseCareer, attribute);
}

void AttributeBonusSources::ApplyCareerRarity(Career baseCareer, UnitAttribute& attribute) const {
    CareerRarityPanel::ApplyAttributeAddition(baseCareer, attribute);
}

void AttributeBonusSources::ApplySystemUpgrade(UnitAttribute& attribute) const {
    SystemUpgradePage::ApplyAttributeAddition(attribute);
}

const AttributeBonusSources& AttributeBonusSources::Current() {
    static const AttributeBonusSources owners;
    const auto& installed = Installed();
    // The reference points into the installed object, which Install or a reset may release; fetch
    // it anew for each use rather than storing it.
    return installed ? *installed : owners;
}

void AttributeBonusSources::Install(std::shared_ptr<const AttributeBonusSources> sources) {
    // The slot shares ownership, so a replacement lives at least until the next Install or reset.
    Installed() = std::move(sources);
}

}  // namespace game
