// The game's one-second clock: played seconds, the capped idle-reward seconds, the time of day at
// UTC+8 and the time actions whose second has come; it also sends a minor back to "Home" when the
// play window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"

namespace game {

// An action run once a day when the game clock reaches `time` (hours, minutes, seconds).
struct TimeAction {
    engine::text::TimeSpan time;
    std::function<void()> action;
};

// The event type of onTimeChanged: the game clock's time of day.
using TimeEvent = engine::Event<engine::text::TimeSpan>;

class TimeManager {
public:
    static bool isRun() { return s_IsRun; }
    static engine::ReactiveProperty<int>& offlineSeconds() { return s_OfflineSeconds; }
    static int maxOfflineSeconds() { return s_MaxOfflineSeconds; }
    static TimeEvent onTimeChanged;

    static void Run();
    // Also drops every registered action.
    static void Stop();
    // The action stays registered while the returned handle lives (or until Stop).
    [[nodiscard]] static engine::Disposable AddTimeAction(TimeAction action);
    static std::size_t TimeActionCount() { return s_TimeActions.size(); }
    // Values below 1 are ignored; the sum is capped at maxOfflineSeconds.
    static void AddOfflineSeconds(int deltaSeconds);
    // One tick of the clock (the one-second timer calls it).
    static void Tick();

    // The cap for a privilege value of the idle-time cap (hours).
    static int ComputeMaxOfflineSeconds(int privilegeHours) { return privilegeHours * 3600 + BASE_OFFLINE_SECONDS; }
    // The seconds since 1970 of the game clock whose actions a tick at `now` runs, given the previous
    // tick: those after it up to `now`, at most MAX_CATCH_UP_SECONDS of them; only `now` after a longer gap.
    static std::vector<std::int64_t> SecondsToRun(std::optional<std::int64_t> previous, std::int64_t now);
    static engine::text::DateTime GameClockNow();

    static void Reset();

    static constexpr int BASE_OFFLINE_SECONDS = 28'800;
    static constexpr int IDLE_CAP_PRIVILEGE = 2;  // "挂机时间上限", in hours
    static constexpr int GAME_CLOCK_OFFSET_MINUTES = 8 * 60;
    static constexpr int MAX_CATCH_UP_SECONDS = 5;
    static constexpr const char* CHILD_LIMIT_CONFIRM = "我知道了";

private:
    struct Entry {
        std::uint64_t id;
        TimeAction action;
    };
    static void OnChildTimeLimit(const std::string& description);

    static bool s_IsRun;
    static engine::ReactiveProperty<int> s_OfflineSeconds;
    static int s_MaxOfflineSeconds;
    // Run in registration order. Never destroyed: handles held in statics elsewhere may still remove
    // their actions as the process exits.
    static std::vector<Entry>& s_TimeActions;
    static std::uint64_t s_NextActionId;
    static engine::Disposable s_TimerAction;
    static engine::Subscription s_ChildLimitListener;
    static std::optional<std::int64_t> s_LastTickSecond;  // of the game clock
};

}  // namespace game
