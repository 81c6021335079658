// The welfare panel: a tab page per welfare feature, which tabs show, their red dots, and the game's
// one welfare red dot.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class WelfarePageMission;
class WelfarePageDaily;

class WelfarePanel : public UIPanelBaseWithExtra {
public:
    static constexpr const char* TABS = "Window/Tabs";
    static constexpr const char* MISSION_TAB = "CommanderMissionTab";
    static constexpr const char* SEVEN_DAY_TAB = "SevenDayTab";
    static constexpr const char* SIGN_IN_TAB = "SignInTab";
    static constexpr const char* LEVEL_TAB = "LevelTab";
    static constexpr const char* WATCH_AD_TAB = "WatchAdTab";
    static constexpr const char* DAILY_TAB = "DailyTab";

    // Refreshes the panel and the page it shows.
    void RefreshCurrentPage();
    // Login gifts behind the login days, or the daily, clear-stage, mission or video-ad page's dot.
    static bool CheckRedDot();
    WelfarePageMission* missionPage() const { return m_MissionPage.Get(); }
    WelfarePageDaily* dailyPage() const { return m_DailyPage.Get(); }

    engine::Ref<engine::GameObject> m_CommanderMissionObject, m_SevenDayObject, m_SignInObject, m_WatchAdObject;
    engine::Ref<engine::GameObject> m_CommanderMissionRedDot, m_SevenDaysRedDot, m_SignInRedDot, m_LevelRedDot,
        m_WatchAdRedDot, m_DailyRedDot;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    engine::Ref<WelfarePageMission> m_MissionPage;
    engine::Ref<WelfarePageDaily> m_DailyPage;
};

// Registers the panel's content; call it after each Engine::Reset.
void RegisterWelfareContent();

}  // namespace game
