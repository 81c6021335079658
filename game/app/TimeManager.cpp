/*
 * Turns a one-second timer into game time. Run arms the timer, and each Tick adds a played and an
 * idle second, publishes the time of day and runs the actions due since the previous tick. Actions
 * may be added before Run and are kept until their handle is disposed or Stop or Reset clears the
 * list. All state is static, so there is one clock for the whole process.
 */
#include "game/app/TimeManager.hpp"

#include "engine/core/ResetRegistry.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/account/AntiAddictionPanel.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/data/GameData.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
const engine::ResetHook s_TimeManagerReset{"TimeManager", &TimeManager::Reset};
}  // namespace

TimeEvent TimeManager::onTimeChanged;
bool TimeManager::s_IsRun = false;
engine::ReactiveProperty<int> TimeManager::s_OfflineSeconds;
int TimeManager::s_MaxOfflineSeconds = TimeManager::BASE_OFFLINE_SECONDS;
std::vector<TimeManager::Entry>& TimeManager::s_TimeActions = *new std::vector<TimeManager::Entry>;
std::uint64_t TimeManager::s_NextActionId = 0;
engine::Disposable TimeManager::s_TimerAction;
engine::Subscription TimeManager::s_ChildLimitListener;
std::optional<std::int64_t> TimeManager::s_LastTickSecond;

namespace {
constexpr std::int64_t SECONDS_PER_DAY = 86'400;

// Takes the text by value: the coroutine goes on after OnChildTimeLimit has returned, when a
// reference could dangle.
engine::Task<void> ShowChildLimitHintAsync(std::string description) {
    AntiAddictionPanel* panel = co_await UIManager::ShowAsync<AntiAddictionPanel>(true);
    if (!panel) co_return;
    if (AAHintPanel* hint = panel->ShowSubPanel<AAHintPanel>())
        hint->SetContent(description)
            ->SetCertificationButtonActive(false)
            ->OnConfirm(nullptr, StringExtensions::Translate(TimeManager::CHILD_LIMIT_CONFIRM));
}
}  // namespace

engine::text::DateTime TimeManager::GameClockNow() {
    return engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow(), GAME_CLOCK_OFFSET_MINUTES);
}

void TimeManager::Run() {
    if (s_IsRun) return;
    // The cap is worked out here and not again until the next Run. A privilege value of 2 hours
    // gives 2 * 3600 + 28,800 = 36,000 seconds.
    s_MaxOfflineSeconds = ComputeMaxOfflineSeconds(LogisticsServicePage::GetPrivilegeValue(IDLE_CAP_PRIVILEGE));
    s_OfflineSeconds.SetValue(GameData::current ? GameData::current->offlineSeconds : 0);
    // Forgets the last tick of an earlier run, so seconds that passed while the clock was stopped
    // are not caught up.
    s_LastTickSecond.reset();
    s_TimerAction = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [](std::int64_t) { Tick(); });
    s_IsRun = true;
    s_ChildLimitListener = AntiAddictionManager::OnTriggerChildTimeLimit.AddListener(OnChildTimeLimit);
}

void TimeManager::Stop() {
    // Returning here keeps actions that were registered before the first Run; only stopping a
    // running clock drops them.
    if (!s_IsRun) return;
    s_TimerAction.Dispose();
    s_TimeActions.clear();
    s_IsRun = false;
    s_ChildLimitListener.Dispose();
}

engine::Disposable TimeManager::AddTimeAction(TimeAction action) {
    // Ids are never reused, not even after Reset, so an old handle cannot remove a newer action.
    const std::uint64_t id = ++s_NextActionId;
    s_TimeActions.push_back({id, std::move(action)});
    return engine::Disposable::Create(
        [id] { std::erase_if(s_TimeActions, [id](const Entry& e) { return e.id == id; }); });
}

void TimeManager::AddOfflineSeconds(int deltaSeconds) {
    if (deltaSeconds < 1 || !GameData::current) return;
    int& seconds = GameData::current->offlineSeconds;
    // Comparing with the cap minus the delta avoids overflowing the sum. With a cap of 28,800,
    // 28,795 plus 10 gives 28,800; a stored value already above the cap is brought down to it.
    seconds = seconds > s_MaxOfflineSeconds - deltaSeconds ? s_MaxOfflineSeconds : seconds + deltaSeconds;
    s_OfflineSeconds.SetValue(seconds);
}

std::vector<std::int64_t> TimeManager::SecondsToRun(std::optional<std::int64_t> previous, std::int64_t now) {
    // After a tick at 100, one at 103 runs 101, 102 and 103, while one at 106 is 6 seconds on and
    // runs 106 alone. The first tick and a clock set back also run just the current second.
    if (!previous || *previous >= now || now - *previous > MAX_CATCH_UP_SECONDS) return {now};
    std::vector<std::int64_t> seconds;
    for (std::int64_t s = *previous + 1; s <= now; ++s) seconds.push_back(s);
    return seconds;
}

void TimeManager::Tick() {
    if (GameData::current) GameData::current->statData.totalPlayedSeconds += 1;
    AddOfflineSeconds(1);
    const engine::text::DateTime clock = GameClockNow();
    const std::int64_t now = (clock.Ticks() / engine::text::TimeSpan::TICKS_PER_SECOND);
    onTimeChanged.Invoke(engine::text::TimeSpan(clock.Hour(), clock.Minute(), clock.Second()));
    const std::vector<std::int64_t> due = SecondsToRun(s_LastTickSecond, now);
    s_LastTickSecond = now;
    for (std::int64_t second : due) {
        // The remainder is the second of the day: 08:00:00 gives 28,800. The match below is exact,
        // so an action whose second is not in due is passed over until the next day.
        const engine::text::TimeSpan timeOfDay =
            engine::text::TimeSpan::FromSeconds(static_cast<double>(second % SECONDS_PER_DAY));
        // A copy: an action may add or remove actions, or stop the clock.
        const std::vector<Entry> actions = s_TimeActions;
        for (const Entry& e : actions) {
            // Checked again before each call, because an earlier action in this loop may have
            // disposed this one or called Stop.
            const bool stillRegistered =
                std::ranges::any_of(s_TimeActions, [&](const Entry& x) { return x.id == e.id; });
            if (stillRegistered && e.action.time == timeOfDay && e.action.action) e.action.action();
        }
    }
}

void TimeManager::OnChildTimeLimit(const std::string& description) {
    if (description.empty()) return;
    SceneLoader::LoadScene(SceneLoader::HOME, nullptr, true);
    ShowChildLimitHintAsync(description).Forget();
}

void TimeManager::Reset() {
    s_TimerAction.Dispose();
    s_TimeActions.clear();
    s_IsRun = false;
    s_OfflineSeconds.SetValue(0);
    s_MaxOfflineSeconds = BASE_OFFLINE_SECONDS;
    s_ChildLimitListener.Dispose();
    s_LastTickSecond.reset();
    onTimeChanged.RemoveAllListeners();
}

}  // namespace game
