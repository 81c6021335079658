// The main view's entry of event TA04; its dots follow the mission status of the page and the items.
#pragma once

#include "engine/core/Event.hpp"
#include "game/events/core/EventEntry.hpp"

namespace game {

class TA04Entry : public EventEntryOf<TA04Entry> {
public:
    static constexpr Traits TRAITS{"ta04", LabelStyle::MonthDay, true, true};

protected:
    bool CheckPanelRedDot() const override;
    engine::Task<void> OpenPanelAsync() override;
    void AfterFetch() override;

private:
    engine::Subscription m_PageStatusChanged;
    engine::Subscription m_ItemStatusChanged;
};

}  // namespace game
