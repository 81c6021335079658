// The main view's entry of timed activity 02; it also holds the event's two nightly game-clock actions.
#pragma once

#include "engine/reactive/Reactive.hpp"
#include "game/events/core/EventEntry.hpp"

namespace game {

class TimedActivity02Entry : public EventEntryOf<TimedActivity02Entry> {
public:
    static constexpr Traits TRAITS{"timedActivity02", LabelStyle::MonthDay, true, true};
    // The bonfire settlement and the leaderboard refresh run at 23:00:00 of the game clock.
    static constexpr engine::text::TimeSpan NIGHTLY_TIME{23, 0, 0};

    // The nightly actions registered now; one pair however many entries were created.
    static int HeldTimeActionCount();
    static void Reset();

protected:
    bool CheckPanelRedDot() const override;
    engine::Task<void> OpenPanelAsync() override;
    void AfterFetch() override;
};

}  // namespace game
