// The special event's list, a page of the main view's field tab: the events with their progress,
// and in repeat mode the one event open in the running 72-hour window with its countdown. Hidden
// while the event's drive runs, shown and refreshed after it.
#pragma once

#include <chrono>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class SpecialEventScrollView;

class SpecialEventPanel : public UIPanelBase {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr int WINDOW_DAYS = 3;
    static constexpr int REPEAT_EVENT_COUNT = 7;

    // The list index of the event open in repeat mode now; 0 before the server's opening.
    static int GetActiveEventIndex();
    // The end of the current 72-hour window.
    static TimePoint GetCurrentEventFinishTime();
    // The same rules at a given moment.
    static int ActiveEventIndexAt(TimePoint openingTime, TimePoint now);
    static TimePoint FinishTimeAt(TimePoint openingTime, TimePoint now);
    // "时空乱流倒计时" with the whole hours (not capped at 23), minutes and seconds left, each "00".
    static std::string CountDownText(TimePoint finishTime, TimePoint now);

    // Asks the backend to open the repeat mode; on success switches the list to it.
    engine::Task<void> StartRepeatMode();
    void RefreshCountDownLabel();
    void JumpToActiveItem();
    // At 08:00: refills the repeat-mode list and centres the open event.
    void DailyUpdate();

    engine::Ref<SpecialEventScrollView> m_ScrollView, m_RepeatModeScrollView;
    engine::Ref<engine::Button> m_InfoButton;
    engine::Ref<engine::Text> m_CountDownLabel;

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    void ShowRepeatModeList();
    void StartCountDown();

    engine::Disposable m_Timer;
    // The 08:00 action: registered once, ended with the panel.
    engine::Disposable m_DailyAction;
    std::vector<engine::Subscription> m_Listeners;
};

// The list panel's content and the detail panel's.
void RegisterSpecialEventContent();

}  // namespace game
