// The survey page of the institute, and the survey model: the survey tables, the levels experience
// makes and the additions of each survey type.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyType.hpp"

namespace game {

struct SpaceTimeSurveyConfig;
struct SpaceTimeSurveyLevelupConfig;

class SpaceTimePageSurvey : public SpaceTimeInstitutePageBase {
public:
    static constexpr int STC_COST_COUNT = 500000;            // space-time crystals per survey
    static constexpr int DECOMP_RETURN_USTC_COUNT = 300000;  // unpurified crystals per decomposed find

    struct LevelInfo {
        int level = 0;
        int exp = 0;  // collected inside that level
        friend bool operator==(const LevelInfo&, const LevelInfo&) = default;
    };

    static const std::vector<std::shared_ptr<SpaceTimeSurveyConfig>>& surveyConfigs();
    static const std::vector<std::shared_ptr<SpaceTimeSurveyLevelupConfig>>& levelupConfigs();
    static std::shared_ptr<SpaceTimeSurveyConfig> FindSurveyConfig(SpaceTimeSurveyType type);
    // The last level row's level (0 without rows), and the experience that reaches it.
    static int maxlevel();
    static int maxExp();
    static LevelInfo CalculateSurveyLevelInfo(int exp);
    static LevelInfo GetCurrentSurveyLevelInfo(SpaceTimeSurveyType type);
    // The experience from level 0 to `targetLevel`.
    static int GetSurveyNeedExpToLevel(int targetLevel);
    // The type's addition parameter times its level, from the player's own experience.
    static int GetCurrentSurveyAddition(SpaceTimeSurveyType type);
    // The player's experience of a type, 0 without an entry.
    static int SurveyExp(SpaceTimeSurveyType type);

    void OnOneButton() { Survey(1).Forget(); }
    void OnTenButton() { Survey(10).Forget(); }
    // Checks the energy and crystals, spins the slot machine over the call, shows the result and,
    // once it has closed, charges the survey and books the finds and decompositions.
    engine::Task<void> Survey(int count);

    engine::Button* m_OneButton = nullptr;
    engine::Button* m_TenButton = nullptr;

protected:
    void OnInit() override;

private:
    std::vector<Reward> m_Rewards = DecompositionRewards();
    static std::vector<Reward> DecompositionRewards();
    engine::Subscription m_OneClick;
    engine::Subscription m_TenClick;
};

}  // namespace game
