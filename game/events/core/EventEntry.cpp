/*
 * Runs the entry button of a dated event. Start hides the button and fetches the event's dates
 * into m_State, which the label, the red dots and the click handler then rely on. A click checks
 * the dates again before it opens the panel. Subclasses supply the panel, the dot test and the
 * follow-up steps, and m_Traits selects the command, label style and grace period.
 */
#include "game/events/core/EventEntry.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
struct FetchDurationParams {
    std::string command;
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(FetchDurationParams, (), (command, operation))
}  // namespace

engine::text::DateTime EventTime::Now() {
    // The offset does not move the instant; it just sets the calendar day and hour that it reads
    // as.
    return engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow(), engine::Clock::LocalOffsetMinutes());
}

// Month and day are read from each end as stored. For 3 May to 12 May, MonthDay gives "5月3日-5月12日"
// and Dotted gives "5.3-5.12".
std::string EventEntry::FormatLabel(LabelStyle style, const DateTimeDuration& d) {
    const DateTimeDuration& v = d;
    switch (style) {
    case LabelStyle::MonthDay:
        return engine::text::Format("{0}月{1}日-{2}月{3}日", v.startTime.Month(), v.startTime.Day(), v.endTime.Month(),
                                    v.endTime.Day());
    case LabelStyle::Dotted:
        return engine::text::Format("{0}.{1}-{2}.{3}", v.startTime.Month(), v.startTime.Day(), v.endTime.Month(),
                                    v.endTime.Day());
    // Translates the two unit words and leaves the numbers and their order alone.
    case LabelStyle::MonthDayTranslated: {
        const std::string month = StringExtensions::Translate("月");
        const std::string day = StringExtensions::Translate("日");
        return engine::text::Format("{0}{1}{2}{3}-{4}{5}{6}{7}", v.startTime.Month(), month, v.startTime.Day(), day,
                                    v.endTime.Month(), month, v.endTime.Day(), day);
    }
    }
    // Reached when the style matches none of the cases.
    return {};
}

// With no registered entry the event counts as over. With a grace day the limit is
// completelyEndTime, and that exact instant still counts as open because the comparison is strict.
bool EventEntry::IsOver() const {
    if (m_State.instance == nullptr) return true;
    const engine::text::DateTime now = EventTime::Now();
    return m_Traits.graceDay ? now > m_State.completelyEndTime : EventTime::IsEnded(m_State.duration, now);
}

void EventEntry::Start() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        m_Click = button->onClick.AddListener([this] { m_Opening = TryOpenActivityPanel(); });
    m_StartUp = StartUpAsync();
}

void EventEntry::OnDestroy() {
    // Unregisters just itself: if a newer entry has already taken the place, destroying the old
    // one must not clear it.
    if (m_State.instance == this) m_State.instance = nullptr;
    m_State.isLoaded = false;
}

engine::Task<void> EventEntry::StartUpAsync() {
    try {
        m_State.instance = this;
        // Hidden while the dates are unknown. RefreshEntryRedDots sets the button's visibility
        // again through the parent of each dot.
        GetGameObject()->SetActive(false);
        if (m_Traits.clearsLabel && m_DurationLabel) m_DurationLabel->SetText("");
        m_State.isLoaded = false;
        // Named, not a temporary of the co_await expression, which GCC 12 destroys twice.
        const FetchDurationParams params{m_Traits.command, FETCH_DURATION};
        engine::Task<JsonResponse<DateTimeDuration>> call =
            TcbUtil::CallFunctionAsync<DateTimeDuration>("activity", params, false, false);
        const JsonResponse<DateTimeDuration> response = co_await std::move(call);
        if (response.succeed()) {
            m_State.duration = response.data;
            m_State.completelyEndTime = EventTime::CompletelyEndTime(m_State.duration.endTime);
            if (m_DurationLabel) m_DurationLabel->SetText(FormatLabel(m_Traits.label, m_State.duration));
            // Set last, after the dates and the label, so that a true flag means the dates are in
            // place.
            m_State.isLoaded = true;
        } else {
            m_State.duration = {};
            HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        }
        // Runs after a rejected reply too, then with an empty duration. An exception from the
        // steps above skips it and is logged.
        AfterFetch();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(m_Traits.command) + " entry: " + e.what());
    }
}

void EventEntry::RefreshEntryRedDots() {
    // The panel's own test must pass, and for entries that ask for it the event must also be in
    // progress, so a grace day alone does not light those dots.
    const bool lit = CheckPanelRedDot() && (!DotsNeedProgress() || EventTime::IsInProgress(m_State.duration, EventTime::Now()));
    for (const engine::Ref<RedDot>& dot : m_EntryRedDots) {
        RedDot* redDot = dot.Get();
        if (!redDot) continue;
        // A dot sits directly under its entry button, so its parent is what gets shown or hidden.
        if (engine::GameObject* button = redDot->GetGameObject()->Parent()) button->SetActive(!IsOver());
        redDot->SetIsShow(lit);
    }
    AfterRefresh();
}

engine::Task<void> EventEntry::TryOpenActivityPanel() {
    // Tested at the click because the event may have ended while the button was on screen.
    if (IsOver()) {
        HintMessagePanel::Show(StringExtensions::Translate(ENDED), HintLevel::Info);
        GetGameObject()->SetActive(false);
        co_return;
    }
    // The start instant itself is already allowed.
    if (EventTime::Now() < m_State.duration.startTime) {
        HintMessagePanel::Show(StringExtensions::Translate(NOT_STARTED), HintLevel::Info);
        co_return;
    }
    co_await OpenPanelAsync();
}

}  // namespace game
