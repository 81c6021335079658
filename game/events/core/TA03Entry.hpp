// The main view's entry of event TA03; its dots follow the mission status.
#pragma once

#include "engine/core/Event.hpp"
#include "game/events/core/EventEntry.hpp"

namespace game {

class TA03Entry : public EventEntryOf<TA03Entry> {
public:
    static constexpr Traits TRAITS{"ta03", LabelStyle::MonthDay, true, true};

protected:
    bool CheckPanelRedDot() const override;
    engine::Task<void> OpenPanelAsync() override;
    void AfterFetch() override;

private:
    engine::Subscription m_MissionStatusChanged;
};

}  // namespace game
