// The main view's event entries. An entry fetches its event's duration when created, keeps it in
// static storage of its class (it outlives the entry), shows the dates, shows or hides its buttons,
// lights their red dots and opens the event's panel. Every class answers the static time tests of
// its event from the device's current time; with no live entry an event counts as completely ended.
//
//   class TA03Entry : public EventEntryOf<TA03Entry> { ... static constexpr Traits TRAITS{...}; };
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/ui/RedDot.hpp"

namespace game {

class EventEntry;

// The pure time rules of the entries; `now` is the device's current time.
struct EventTime {
    // start <= now <= end, both inclusive.
    static bool IsInProgress(const DateTimeDuration& duration, const engine::text::DateTime& now) {
        return duration.startTime <= now && now <= duration.endTime;
    }
    static bool IsEnded(const DateTimeDuration& duration, const engine::text::DateTime& now) {
        return now > duration.endTime;
    }
    // The end of the grace day: the event has ended, but its panel still opens.
    static engine::text::DateTime CompletelyEndTime(const engine::text::DateTime& endTime) {
        return endTime + engine::text::TimeSpan(1, 0, 0, 0);
    }
    static engine::text::DateTime Now();
};

// What one class of entries keeps for the process.
struct EventEntryState {
    DateTimeDuration duration{};                   // zero until a fetch succeeds, and after a failed one
    engine::text::DateTime completelyEndTime{};    // set by each successful fetch only
    engine::Ref<EventEntry> instance;              // the live entry
    bool isLoaded = false;
};

class EventEntry : public engine::Component {
public:
    enum class LabelStyle { MonthDay, Dotted, MonthDayTranslated };
    struct Traits {
        const char* command;  // of the cloud function "activity"
        LabelStyle label;
        bool graceDay;        // shown and opened until the end of the grace day, else until the end
        bool clearsLabel;     // empties the label before the fetch
    };

    // The date label of a duration in its own offsets: "{0}月{1}日-{2}月{3}日", "{0}.{1}-{2}.{3}" or
    // the same with the translated 月 and 日.
    static std::string FormatLabel(LabelStyle style, const DateTimeDuration& duration);

    // The open rule, run by a click on the entry.
    engine::Task<void> TryOpenActivityPanel();
    // Shows the entry's buttons while the event is not over and lights the dots with the panel's test.
    void RefreshEntryRedDots();

    // Set by the scene: the date label (may be missing) and the dots, each under one entry button.
    engine::Ref<engine::TextBase> m_DurationLabel;
    std::vector<engine::Ref<RedDot>> m_EntryRedDots;

    static constexpr const char* FETCH_DURATION = "fetchDuration";
    static constexpr const char* ENDED = "活动已结束";
    static constexpr const char* NOT_STARTED = "活动尚未开始";

protected:
    EventEntry(EventEntryState& state, const Traits& traits) : m_State(state), m_Traits(traits) {}

    // The event's panel test, evaluated before isInProgress.
    virtual bool CheckPanelRedDot() const = 0;
    // Whether the panel test alone lights the dots (SOA), without the in-progress condition.
    virtual bool DotsNeedProgress() const { return true; }
    virtual engine::Task<void> OpenPanelAsync() = 0;
    // What a class does after the fetch whatever its outcome; by default it refreshes its dots.
    virtual void AfterFetch() { RefreshEntryRedDots(); }
    // Run after the dots are set (SOA refreshes its open panel's tabs).
    virtual void AfterRefresh() {}

    bool IsOver() const;  // completely ended, or ended for an event without a grace day

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> StartUpAsync();

    EventEntryState& m_State;
    const Traits& m_Traits;
    engine::Task<void> m_StartUp;
    engine::Task<void> m_Opening;
    engine::Subscription m_Click;  // of the button on the entry's object
};

// The static members of one class of entries.
template <class Derived>
class EventEntryOf : public EventEntry {
public:
    static const DateTimeDuration& duration() { return s_State.duration; }
    static const engine::text::DateTime& completelyEndTime() { return s_State.completelyEndTime; }
    static bool isLoaded() { return s_State.isLoaded; }
    static bool isInProgress() { return EventTime::IsInProgress(s_State.duration, EventTime::Now()); }
    static bool isEnded() { return EventTime::IsEnded(s_State.duration, EventTime::Now()); }
    static bool isCompletelyEnded() {
        return s_State.instance == nullptr || EventTime::Now() > s_State.completelyEndTime;
    }
    // Both do nothing while no entry is live.
    static void RefreshRedDot() {
        if (EventEntry* entry = s_State.instance.Get()) entry->RefreshEntryRedDots();
    }
    static void OpenActivityPanel() {
        if (EventEntry* entry = s_State.instance.Get()) entry->TryOpenActivityPanel().Forget();
    }
    static void ResetState() { s_State = {}; }

protected:
    EventEntryOf() : EventEntry(s_State, Derived::TRAITS) {}
    static bool hasLiveEntry() { return s_State.instance != nullptr; }

private:
    static inline EventEntryState s_State;
};

}  // namespace game
