// The server-opening activity's server missions: four ladders of thresholds that open to every
// player once the best progress on the server (the top progress, fetched from the backend) has
// reached them, each claimed once per player; the rows show the player's own progress beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/soa/SOAServerMissionType.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

struct SOAData;
struct SOAServerMissionConfig;
class SOAServerMissionItem;

class SOAServerRewardPage : public UIPageBase {
public:
    using ConfigRows = std::vector<std::shared_ptr<SOAServerMissionConfig>>;

    static constexpr int TYPE_COUNT = 4;
    static constexpr const char* INFO_BUTTON = "InfoButton";
    static constexpr const char* MISSIONS = "Missions";

    // All rows of the table, loaded on first use.
    static const ConfigRows& serverMissionConfigs();
    // One list per type 0 to 3, each by ascending threshold; built on first use.
    static const std::vector<ConfigRows>& serverMissionConfigLists();
    // The current player's record; null without game data.
    static SOAData* soaData();
    // The server's top progress of a type as last fetched; 0 when absent.
    static int GetTopProgress(SOAServerMissionType missionType);
    // Replaces the snapshot with the backend's; a failure shows its text and keeps the old one.
    static engine::Task<void> FetchTopProgressAsync();
    // The player's own progress: the top chapter, the best storm damage in millions (saturated),
    // the cold-area stages cleared, the space-time level.
    static int GetSelfProgress(SOAServerMissionType missionType);
    // The storm damage in millions, at most the largest 32-bit value.
    static int DamageInMillions(std::uint64_t damage);

    // Off once the activity has completely ended; else a claimable threshold or a ranking dot.
    static bool CheckRedDot();
    static bool CheckProgressRedDot();
    static bool CheckRankingRedDot();

    // Every row's refresh.
    void RefreshPanel();
    const std::vector<engine::Ref<SOAServerMissionItem>>& missionItems() const { return m_MissionItems; }

    static void Reset();

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> ShowAsync();

    engine::Ref<engine::Button> m_InfoButton;
    std::vector<engine::Ref<SOAServerMissionItem>> m_MissionItems;
    engine::Subscription m_InfoClick;

    static inline std::vector<ConfigRows> s_ServerMissionConfigLists;
    static inline bool s_ListsBuilt = false;
};

}  // namespace game
