// The main, daily and weekly missions: features report what they did, the manager keeps the stored
// progress, tells the backend the whole state and says when a mission is finished.
// Main thread only; everything before the first game-data load does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/progression/MissionType.hpp"

namespace game {

struct MissionConfigBase;
struct MainMissionConfig;
struct DailyMissionConfig;
struct WeeklyMissionConfig;

class MissionManager {
public:
    static constexpr int MINOR_MISSION_MAX_COUNT = 3;

    // The three tables, each loaded on its first use and kept.
    static const std::vector<std::shared_ptr<MainMissionConfig>>& mainMissionConfigs();
    static const std::vector<std::shared_ptr<DailyMissionConfig>>& dailyMissionConfigs();
    static const std::vector<std::shared_ptr<WeeklyMissionConfig>>& weeklyMissionConfigs();

    // A progress report. The local progress has changed when it returns; the upload follows, one at
    // a time, the latest state last.
    static void ModifyMission(MissionType missionType, const std::vector<int>& values);
    static bool isUploading();  // an upload waits for its answer
    // Adds to one mission's stored progress; raises OnMissionStateChanged when it is now finished.
    static void ModifyMissionValue(MissionRaceType raceType, int value, int activityIndex);
    // For the main race the index is ignored: the current main mission.
    static bool CheckMissionFinished(MissionRaceType type, int missionIndex);
    static std::shared_ptr<MainMissionConfig> GetCurrentMainMissionConfig();  // null when all are done
    static bool CheckAllMainMissionCompleted();
    // Claims the current main mission with the backend and applies its rewards.
    static engine::Task<void> CompleteMainMissionAsync();
    // Leads to the panel of the mission's activity; a type without one does nothing.
    static void GotoPanel(MissionType type);
    static std::string GetPanelName(MissionType type);  // empty outside the known types
    static int GetMissionCurrentValue(const MissionConfigBase& missionConfig, int defaultCurrentValue);
    static int GetMissionRequiredValue(const MissionConfigBase& missionConfig);
    static std::string GetMissionDescription(const MissionConfigBase& conf);

    // Raised with the race of a mission that is finished after a change (also when it was before).
    static engine::Event<MissionRaceType> OnMissionStateChanged;
};

}  // namespace game
