// The mission panel: the daily, weekly and target pages, their tab locks and red dots, and the
// reward sub-panel of the boxes.
#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class LockableUIItem;
class RedDot;

class ActivityMissionPanel : public UIPanelBaseWithExtra {
public:
    static constexpr const char* TABS = "Window/Pages/Tabs";
    static constexpr const char* DAILY_TAB = "DailyTab";
    static constexpr const char* WEEKLY_TAB = "WeeklyTab";
    static constexpr const char* TARGET_TAB = "TargetTab";

    // Something is due on the daily, weekly or target page.
    static bool CheckRedDot();
    // False while the race's feature is locked; else a box of the first five within the points and
    // not received, or a finished mission not claimed.
    static bool CheckActivityRedDot(MissionRaceType raceType);
    // False while the target missions are locked; else a statistic reaches the goal on offer.
    static bool CheckTargetRedDot();
    // The points of the race's claimed missions; 0 for the main race.
    static int GetTotalActivityPoint(MissionRaceType raceType);

    void RefreshRedDot();
    void RefreshDailyPage();
    void RefreshWeeklyPage();
    void RefreshTargetPage();

    AnimationType GetAnimationType() const override { return AnimationType::None; }
    const std::string& AudioOnShow() const override { return s_NoAudio; }
    const std::string& AudioOnHide() const override { return s_NoAudio; }

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    void OnTabChanged(int index);
    template <class Page>
    void RefreshLoaded();

    static inline const std::string s_NoAudio;
    engine::Ref<LockableUIItem> m_DailyLockableItem;
    engine::Ref<LockableUIItem> m_WeeklyLockableItem;
    engine::Ref<RedDot> m_DailyRedDot;
    engine::Ref<RedDot> m_WeeklyRedDot;
    engine::Ref<RedDot> m_TargetRedDot;
    engine::Subscription m_TabListener;
};

// The panel's tree with its three pages and the reward sub-panel, and the main-mission panel's.
void RegisterActivityMissionContent();

}  // namespace game
