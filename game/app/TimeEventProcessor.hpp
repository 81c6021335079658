// The main scene's clock component: registers the daily reset at 08:00 of the game clock, starts
// the clock once the main view shows, and carries out the daily, weekly and monthly resets of the
// player's counters, then refreshes the panels that show them.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/MainViewPanel.hpp"

namespace game {

class TimeEventProcessor : public engine::Component {
public:
    // The resets of the player's state alone; the daily one runs the weekly reset on a Sunday and
    // the monthly one on the first of the month of the device's date `deviceNow`. No backend call.
    static void ResetDaily(GameData& data, const engine::text::DateTime& deviceNow);
    static void ResetWeekly(GameData& data);
    static void ResetMonthly(GameData& data);

    // The resets with the panel refreshes, on m_GameData.
    void DailyTimeAction();
    void WeeklyTimeAction();
    void MonthlyTimeAction();
    static void StopTimeManager(const std::string& sceneName);
    // Whether this processor holds the daily reset's registration.
    bool HoldsDailyAction() const { return !m_DailyAction.IsDisposed(); }

    static void Reset();

    static constexpr int DAILY_RESET_HOUR = 8;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> StartAsync();

    std::shared_ptr<GameData> m_GameData;
    engine::Ref<MainViewPanel> m_MainViewPanel;
    engine::Disposable m_DailyAction;  // the one daily registration, ended with the processor
    engine::Task<void> m_Starting;

    static bool s_HasAddStopEvent;
    static engine::Subscription s_StopListener;
    static engine::Ref<TimeEventProcessor> s_DailyOwner;
};

}  // namespace game
