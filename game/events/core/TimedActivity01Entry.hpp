// The main view's entry of timed activity 01.
#pragma once

#include "game/events/core/EventEntry.hpp"

namespace game {

class TimedActivity01Entry : public EventEntryOf<TimedActivity01Entry> {
public:
    static constexpr Traits TRAITS{"timedActivity01", LabelStyle::MonthDay, true, true};
    // Deleted here, these three names cannot be called through this class:
    // TimedActivity01Entry::isEnded() fails to compile, whatever a base class declares under that
    // name.
    static bool isEnded() = delete;
    static bool isLoaded() = delete;
    static void OpenActivityPanel() = delete;

protected:
    bool CheckPanelRedDot() const override;
    engine::Task<void> OpenPanelAsync() override;
};

}  // namespace game
