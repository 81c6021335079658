// The career addition page of the combat lab: one base career's addition level with its bonuses,
// its star row and the price of the next level. Its static gives every member of the career the
// addition bonus: 0.1 % a level to hit points, damage addition and reduction, and 0.1 % dodge every
// third level.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/Career.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

struct CareerAdditionLevelUpConfig;
struct CareerConfig;
class CareerFilter;
struct UnitAttribute;

class CareerAdditionPage : public UIPageBase {
public:
    static constexpr Career DEFAULT_CAREER = Career::突击兵;

    // From the override when one is installed, else from the player's careerAdditionDict; a missing
    // career is level 0.
    static int GetCareerLevel(Career career);
    // Adds the bonus of the career's level, lowered to the highest level (and raised to 0).
    static void ApplyAttributeAddition(Career career, UnitAttribute& attribute);
    // The price table, loaded on first use and kept.
    static const std::vector<std::shared_ptr<CareerAdditionLevelUpConfig>>& careerAdditionLevelUpConfigs();
    // The proof item a career pays with; `fallback` for a career outside the table.
    static int ProofItemOf(Career career, int fallback);
    // "+{0:N1}%" of a bonus.
    static std::string BonusText(float value);

    Career currentCareer() const { return m_CurrentCareer; }
    int currentProofId() const { return m_CurrentProofId; }
    const std::shared_ptr<CareerAdditionLevelUpConfig>& levelUpConfig() const { return m_LevelUpConfig; }

    // The career filter's choice: null is its all-careers entry, which shows career 101.
    void OnCareerSelected(const std::shared_ptr<CareerConfig>& careerConfig);
    void OnStarLevelButton();
    void RefreshRarity();
    void LevelUp();

    static std::optional<std::map<Career, int>> overrideCareerAddtionDict;  // none when not installed

    // Layout.
    engine::Ref<engine::GameObject> m_StarIconRoot;
    engine::Ref<engine::Button> m_StarLevelButton;
    engine::Ref<engine::Text> m_ManualCostLabel;
    engine::Ref<engine::Text> m_ProofCostLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Button> m_LevelUpButton;
    engine::Ref<engine::Text> m_LevelUpButtonLabel;
    engine::Ref<engine::Text> m_HpMaxAddtionLabel;
    engine::Ref<engine::Text> m_DamageAdditionLabel;
    engine::Ref<engine::Text> m_DamageReduceLabel;
    engine::Ref<engine::Text> m_DodgeAdditionLabel;
    engine::Ref<engine::Image> m_CareerIconImage;
    engine::Ref<engine::Image> m_ProofIconImage;
    engine::Ref<CareerFilter> m_CareerFilter;  // its choice picks the career shown

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Task<void> LevelUpAsync();

    Career m_CurrentCareer = DEFAULT_CAREER;
    int m_CurrentProofId = 0;
    std::shared_ptr<CareerAdditionLevelUpConfig> m_LevelUpConfig;  // the next level's price; none at the top
    std::vector<engine::Ref<engine::Image>> m_StarIcons;
    engine::Subscription m_StarListener, m_LevelUpListener, m_CareerListener;
};

}  // namespace game
