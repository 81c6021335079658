// The combat lab's level page: the lab level bought with combat data, and the lab's flat bonus to
// every member's attributes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct CombatLabLevelUpConfig;

class CombatLabLevelPage : public UIPageBase {
public:
    static constexpr int COMBAT_DATA_ID = 409015;
    static constexpr float LABEL_TWEEN_SECONDS = 0.5f;

    // The override level when one is installed (0 or more), else the player's combatLabLevel; 0
    // before the first load.
    static int GetCurrentLevel();
    // Adds the bonus of the steps up to `level` (capped at the row count).
    static void CalculateAttributeAddition(int level, UnitAttribute& attribute);
    // Adds the bonus of the current level; called once per member attribute calculation.
    static void ApplyAttributeAddition(UnitAttribute& attribute);
    // The lab's rows, loaded on first use into s_CombatLabelLevelUpConfigs (none when the table is
    // missing).
    static const std::vector<std::shared_ptr<CombatLabLevelUpConfig>>& levelUpConfigs();

    // Bound to the level-up button: "member" "combatLab" "levelUp", paid locally on success.
    engine::Task<void> LevelUp();

    static int overrideLevel;  // -1 when no override is installed
    // The rows once loaded; cleared by the engine's reset.
    static std::optional<std::vector<std::shared_ptr<CombatLabLevelUpConfig>>> s_CombatLabelLevelUpConfigs;

    // Content, found by name at init.
    engine::Ref<engine::Text> m_CombatDataCountLabel;
    engine::Ref<engine::Text> m_LabLevelLabel;
    engine::Ref<engine::Button> m_LevelUpButton;
    engine::Ref<engine::Text> m_LevelUpButtonLabel;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<engine::Text> m_PDmgLabel;
    engine::Ref<engine::Text> m_EDmgLabel;
    engine::Ref<engine::Text> m_PDefLabel;
    engine::Ref<engine::Text> m_EDefLabel;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    // Counts the five labels up from m_BeforeAttribute to m_AfterAttribute.
    void TweenLabels();

    UnitAttribute m_BeforeAttribute;  // scratch: the bonus before a level-up, then the tweened values
    UnitAttribute m_AfterAttribute;   // scratch: the bonus shown
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
