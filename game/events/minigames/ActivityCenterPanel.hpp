// The activity centre: a panel with the game page, the store page and the collect game as a
// sub-panel. Its period, game type and store goods are process-wide, so the login flow, the main
// view, the main map and the driving game read them without the panel being loaded.
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class RedDot;

// The centre's games; the names are also the keys of their titles.
enum class ActivityCenterType : int { 装备天降 = 0, 可乐收集 = 1, 物资争夺 = 2 };
BOOST_DESCRIBE_ENUM(ActivityCenterType, 装备天降, 可乐收集, 物资争夺)

// The typed reply of "fetchData".
struct ActivityCenterFetchData {
    int gameType = 0;
    std::vector<int> storeIndexs;
};
BOOST_DESCRIBE_STRUCT(ActivityCenterFetchData, (), (gameType, storeIndexs))

class ActivityCenterPanel : public UIPanelBaseWithExtra {
public:
    static constexpr int ACTIVITY_TICKET = 409042;
    static constexpr int TYPE_COUNT = 3;
    static constexpr const char* POINT_LABEL = "Window/PointLabel";
    static constexpr const char* GAME_TAB = "Window/Pages/Tabs/GameTab";
    static constexpr const char* STORE_TAB = "Window/Pages/Tabs/StoreTab";

    using FetchData = ActivityCenterFetchData;

    // The game of the period, 0 to 2 (the driving game plays 1 and 2 and reads it as a number).
    static inline int gameType = 0;
    // Per centre store row (1-based index − 1), the alternative of its goods the backend chose for
    // the period; empty until the centre's data arrives.
    static inline std::vector<int> storeIndexs;
    // The period in the device's local time; the minimum date-times until fetched, so not in progress.
    static inline DateTimeDuration duration{};
    static ActivityCenterType type() { return static_cast<ActivityCenterType>(gameType); }
    // By type, the scores that reach levels 1 and 2.
    static const std::map<ActivityCenterType, std::vector<int>>& rewardLevelPoints();
    // start <= now <= end, instants compared.
    static bool isInProgress();
    // 0 below the first threshold of the current type, 1 below the second, else 2.
    static int GetRewardLevel(int point);
    // The game page's test: in progress with challenges left today.
    static bool CheckRedDot();

    // "fetchDuration": the period, kept as it was on a failure (shown as an error hint).
    static engine::Task<void> FetchDuration();
    // "fetchData": the type and store goods; a type outside 0 to 2 is refused and the previous kept.
    // Completes in every case (the login flow awaits it).
    static engine::Task<void> FetchGameTypeAsync();
    // Ends one challenge with its score: "finishChallenge" by reward level; on success the rewards
    // are shown and applied, the day's count rises and the open game page follows.
    static void FinishChallenge(int point);
    static engine::Task<void> FinishChallengeAsync(int point);
    // The score of the last challenge finished (-1 before any).
    static inline int lastFinishedPoint = -1;
    static void Reset();

    engine::TextBase* pointLabel() const { return m_PointLabel.Get(); }
    // The game tab's dot from the game page's test; the store's is always off. Run by each show and
    // after a finished challenge.
    void RefreshRedDot();

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::TextBase> m_PointLabel;
    engine::Ref<RedDot> m_GameRedDot;
    engine::Ref<RedDot> m_StoreRedDot;
    engine::Disposable m_ItemDataChangedListener;
};

// The centre's tree: the window with its ticket count and close button, the game and store tabs
// with their pages, and the collect game's sub-panel. Engine::Reset drops registrations.
void RegisterActivityCenterContent();

}  // namespace game
