// The server-opening activity's hire project: three missions counted over the player's members,
// a ladder of thresholds each, claimed one by one, and a final reward once every threshold is
// claimed. The counts are seeded once from the roster and raised by the reports of other features.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

enum class SOAHireMissionType : int { 初见规模 = 0, 势如破竹 = 1, 特殊部队 = 2 };
BOOST_DESCRIBE_ENUM(SOAHireMissionType, 初见规模, 势如破竹, 特殊部队)

struct GameData;
struct SOAData;
struct SOAHireMissionConfig;
class SOAHireMissionItem;
class RewardItem;
class RedDot;

class SOAHireProjectPage : public UIPageBase {
public:
    using ConfigRows = std::vector<std::shared_ptr<SOAHireMissionConfig>>;

    static constexpr int TYPE_COUNT = 3;
    static constexpr int FINAL_REWARD_ITEM_ID = 500005;  // what the final reward's cell shows
    static constexpr int FINAL_REWARD_COUNT = 60;
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* FINAL_REWARD = "FinalReward";
    static constexpr const char* GET_REWARD_BUTTON = "GetRewardButton";
    static constexpr const char* INFO_BUTTON = "InfoButton";
    static constexpr const char* MISSIONS = "Missions";

    // All rows of the table, loaded on first use.
    static const ConfigRows& hireMissionConfigs();
    // One list per type 0, 1, 2, each by ascending threshold; built on first use.
    static const std::vector<ConfigRows>& hireMissionConfigLists();
    // The current player's record; null without game data.
    static SOAData* soaData();
    // The player's count of a mission; 0 when absent.
    static int GetProgress(SOAHireMissionType missionType);
    // What a rare member of `rarity` adds to 特殊部队: 1 at 4, 2 at 5, 2r - 10 from 6, 0 below 4.
    static int RareWeight(int rarity);
    // The seeded counts of members given as (rarity, rare), in the order 初见规模, 势如破竹, 特殊部队.
    static std::map<SOAHireMissionType, int> CountMembers(const std::vector<std::pair<int, bool>>& members);

    // Fire and forget: the progress sink of the roster and the data facade.
    static void ModifyMission(SOAHireMissionType missionType, int value);
    // While the activity runs, reports `value`; the backend's success adds it to the count.
    static engine::Task<void> ModifyMissionAsync(SOAHireMissionType missionType, int value);
    // Raised with every call of the sink.
    static engine::Event<SOAHireMissionType, int> onMissionModified;

    static bool CheckRedDot() { return CheckRewardReceive() || CheckProgressRedDot(); }
    // Every threshold claimed and the final reward not.
    static bool CheckRewardReceive();
    // Some threshold reached and not claimed.
    static bool CheckProgressRedDot();

    // With the counts still empty: seeds them from the roster and sends them; a seeding the
    // backend has not taken is sent again at the next showing.
    engine::Task<void> InitMission();
    void ReceiveHireMissionReward();
    static engine::Task<void> ReceiveHireMissionRewardAsync();

    const std::vector<engine::Ref<SOAHireMissionItem>>& missionItems() const { return m_MissionItems; }
    engine::Button* getRewardItemButton() const { return m_GetRewardItemButton.Get(); }
    RewardItem* rewardItem() const { return m_RewardItem.Get(); }
    RedDot* redDot() const { return m_RedDot.Get(); }
    engine::TextBase* progressLabel() const { return m_ProgressLabel.Get(); }

    static void Reset();

protected:
    void OnInit() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    engine::Ref<engine::TextBase> m_ProgressLabel;  // claimed over all thresholds
    engine::Ref<RewardItem> m_RewardItem;           // the final reward
    engine::Ref<RedDot> m_RedDot;                   // on the final reward
    engine::Ref<engine::Button> m_GetRewardItemButton;
    engine::Ref<engine::Button> m_InfoButton;
    std::vector<engine::Ref<SOAHireMissionItem>> m_MissionItems;
    engine::Subscription m_GetRewardClick;
    engine::Subscription m_InfoClick;

    static inline std::vector<ConfigRows> s_HireMissionConfigLists;
    // The game data whose seeded counts the backend has not taken yet; none once it has, or
    // once a report has given the backend counts of its own.
    static inline std::weak_ptr<GameData> s_UnsentSeeding;
    static inline bool s_SeedingInFlight = false;
    static inline bool s_ListsBuilt = false;
};

}  // namespace game
