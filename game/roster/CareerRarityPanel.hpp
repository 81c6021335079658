// The career star panel of the combat lab: one base career's star level, its current and next
// bonuses and the price of the next star, bought after a confirmation. Its statics give every
// member of the career the star bonus (hit points, and career 101's damage reductions) and the
// passive level its battle units use.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/Career.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class CombatLabPanel;
struct CareerRarityConfig;
struct UnitAttribute;

class CareerRarityPanel : public UISubPanelLimitedBase<CombatLabPanel> {
public:
    // From the override when one is installed, else from the player's careerRarityDict; a missing
    // career is level 0.
    static int GetCareerLevel(Career career);
    // The passive level 0 to 5 of the career's star level; 0 without an entry.
    static int GetPassiveLevel(Career career);
    // The star bonus of the career's level, lowered to the highest star: hit points by the row's
    // hpAddition in single precision, and career 101's extra damage reductions.
    static void CalculateAttributeAddition(Career career, UnitAttribute& attribute);
    static void ApplyAttributeAddition(Career career, UnitAttribute& attribute);
    // The star table, loaded on first use and kept.
    static const std::vector<std::shared_ptr<CareerRarityConfig>>& careerRarityConfigs();

    // Shows a career at its star level.
    void SetPanelCareer(Career career);
    void RefreshPanel();
    // The passive texts of star level n (odd levels show the even level below).
    static std::string PassiveText(int n, Career career);
    static std::string PassiveTip(int n);
    // The default float text of a percentage, then " %".
    static std::string PercentText(float hpAddition);
    // The star images under a row, and the row drawn for a star level: lit below it, grey from it on.
    static std::vector<engine::Ref<engine::Image>> CollectStars(engine::GameObject* starRoot);
    static void ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int starLevel);

    static std::optional<std::map<Career, int>> overrideCareerRarityDict;  // none when not installed

    // Layout.
    engine::Ref<engine::Image> m_CareerIcon;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::GameObject> m_StarIconRoot;
    engine::Ref<engine::Text> m_HPAddition;
    engine::Ref<engine::Text> m_HPAdditionNext;
    engine::Ref<engine::Text> m_AdditionTips;
    engine::Ref<engine::Text> m_CareerPassive;
    engine::Ref<engine::Text> m_CareerPassiveNext;
    engine::Ref<engine::Text> m_PassiveTips;
    engine::Ref<engine::Text> m_RequireLabLevelLabel;
    engine::Ref<engine::Text> m_RequireLabLevel;
    engine::Ref<engine::Text> m_ManualCost;
    engine::Ref<engine::Button> m_LevelupButton;
    engine::Ref<engine::Text> m_LevelupButtonLabel;
    engine::Ref<engine::Button> m_CloseButton;
    engine::Ref<engine::GameObject> m_PromotePanel;  // shown while a star can still be bought
    engine::Ref<engine::GameObject> m_FullPanel;     // shown at the highest star

    Career currentCareer() const { return m_CurrentCareer; }
    int currentLevel() const { return m_CurrentLevel; }

protected:
    void OnInit() override;

private:
    void RefreshRarity();
    void RefreshLevelupPart();
    void ShowConfirmPanel();
    void Levelup();
    engine::Task<void> LevelupAsync();

    Career m_CurrentCareer = Career::突击兵;
    int m_CurrentLevel = 0;
    std::vector<engine::Ref<engine::Image>> m_StarIcons;
    engine::Subscription m_LevelupListener, m_CloseListener;
};

}  // namespace game
