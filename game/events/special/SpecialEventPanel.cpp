/*
 * Runs the special event list in its two modes and builds the content of the list and detail
 * panels. OnRefresh reads repeatModeOn from the shared specialEventData and shows either the plain
 * list or the repeat-mode list with a countdown and a jump to the active event. The active event
 * and the countdown are both computed from the server's opening time and the current UTC time, so
 * neither is stored. When all rewards are received in the plain mode, a prompt leads to
 * StartRepeatMode, which changes the shared data only after the backend agrees. The builders at
 * the end create the child names that the panels' OnAwake methods look up.
 */
#include "game/events/special/SpecialEventPanel.hpp"

#include <boost/describe/class.hpp>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Time.hpp"
#include "engine/ui/Layout.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/special/SpecialEventDetailPanel.hpp"
#include "game/events/special/SpecialEventScrollView.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// The payload of the backend call in StartRepeatMode.
struct SpecialEventStartRepeatModeParam {
    std::string command = "specialEventStartRepeatMode";
};
// Reflection sees only the members named here, so a field added to the struct must be added to
// this list too.
BOOST_DESCRIBE_STRUCT(SpecialEventStartRepeatModeParam, (), (command))

namespace {

using std::chrono::hours;
using std::chrono::system_clock;

// 24 * 3 gives 72 hours. It follows WINDOW_DAYS, which ActiveEventIndexAt also uses, so the active
// event and its finish time change at the same interval.
constexpr auto SPECIAL_EVENT_WINDOW = hours(24 * SpecialEventPanel::WINDOW_DAYS);

// Fills both lists in table order. JumpToActiveItem passes the active index as a list position,
// while the cells compare index + 1 with the event id, so the two agree only if the row at
// position i has id i + 1.
std::vector<std::shared_ptr<SpecialEventConfig>> AllSpecialEvents() {
    const auto& rows = ConfigLoader::specialEventConfigs();
    return {rows.begin(), rows.end()};
}

}  // namespace

// ---- the repeat-mode window

int SpecialEventPanel::ActiveEventIndexAt(TimePoint openingTime, TimePoint now) {
    // Before the opening no window has begun: the first event.
    if (now < openingTime) return 0;
    // Cut down to whole days since the opening, so a window starts at the opening's time of day
    // and not at midnight.
    const auto days = std::chrono::duration_cast<std::chrono::days>(now - openingTime).count();
    // Days 0 to 2 give index 0 and days 3 to 5 give index 1. Day 10 gives 10 / 3 = 3, and day 21
    // gives 7 % 7 = 0, where the cycle begins again.
    return static_cast<int>((days / WINDOW_DAYS) % REPEAT_EVENT_COUNT);
}

// Rounds the elapsed time up to a whole number of windows. 100 hours after the opening, the
// quotient is 1 with 28 hours over, so the finish is at hour 144. Exactly on a boundary nothing is
// left over and the result is now itself.
SpecialEventPanel::TimePoint SpecialEventPanel::FinishTimeAt(TimePoint openingTime, TimePoint now) {
    const auto elapsed = now - openingTime;
    const auto window = std::chrono::duration_cast<system_clock::duration>(SPECIAL_EVENT_WINDOW);
    // ceil(elapsed / window) over whole ticks, for either sign.
    auto windows = elapsed / window;
    // Integer division truncates toward zero, which is already the ceiling for negative values. At
    // 80 hours before the opening the quotient is -1 and the remainder negative, so nothing is
    // added and the finish lies 72 hours before the opening.
    if (elapsed % window > system_clock::duration::zero()) ++windows;
    return openingTime + windows * window;
}

int SpecialEventPanel::GetActiveEventIndex() {
    return ActiveEventIndexAt(ServerConfig::current().openingTime, engine::Clock::UtcNow());
}

SpecialEventPanel::TimePoint SpecialEventPanel::GetCurrentEventFinishTime() {
    return FinishTimeAt(ServerConfig::current().openingTime, engine::Clock::UtcNow());
}

// Splits the remaining whole seconds: 187265 seconds become "52", "01" and "05". Hours are not
// reduced by days, as a window lasts up to 72 of them.
std::string SpecialEventPanel::CountDownText(TimePoint finishTime, TimePoint now) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(finishTime - now).count();
    const long long hoursLeft = left / 3600, minutes = left / 60 % 60, seconds = left % 60;
    return StringExtensions::TranslateFormat("时空乱流倒计时", engine::text::Format("{0:00}", hoursLeft),
                                             engine::text::Format("{0:00}", minutes),
                                             engine::text::Format("{0:00}", seconds));
}

// ---- the panel

void SpecialEventPanel::OnAwake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* list = go->Find("Window/ScrollView")) m_ScrollView = list->GetComponent<SpecialEventScrollView>();
    if (engine::GameObject* list = go->Find("Window/RepeatModeScrollView"))
        m_RepeatModeScrollView = list->GetComponent<SpecialEventScrollView>();
    if (engine::GameObject* info = go->Find("Window/InfoButton")) m_InfoButton = info->GetComponent<engine::Button>();
    if (engine::GameObject* label = go->Find("Window/CountDownLabel")) m_CountDownLabel = label->GetComponent<engine::Text>();
    if (m_InfoButton)
        m_Listeners.push_back(m_InfoButton->onClick.AddListener([] {
            MessageBox::Show(Tr("说明"), Tr("雪狐行动时空混乱问号说明"), {}, {},
                             MessageBoxType::Confirm);
        }));
    // Registered in either mode, because DailyUpdate itself returns when repeat mode is off.
    m_DailyAction = TimeManager::AddTimeAction({engine::text::TimeSpan::FromHours(8), [this] { DailyUpdate(); }});
}

// Chooses the mode afresh at each call. The repeat branch fills the list before it jumps, since
// the jump refers to a row of that list.
void SpecialEventPanel::OnRefresh() {
    if (!GameData::current) return;
    if (GameData::current->specialEventData.repeatModeOn) {
        ShowRepeatModeList();
        StartCountDown();
        JumpToActiveItem();
        return;
    }
    if (m_ScrollView) m_ScrollView->GetGameObject()->SetActive(true);
    if (m_RepeatModeScrollView) m_RepeatModeScrollView->GetGameObject()->SetActive(false);
    if (m_CountDownLabel) m_CountDownLabel->GetGameObject()->SetActive(false);
    if (m_ScrollView) m_ScrollView->UpdateDatas(AllSpecialEvents());
    // Asked again at each refresh for as long as all rewards are received and repeat mode is off.
    if (GameData::current->specialEventData.allRewardReceived())
        MessageBox::Show(Tr("阶段完成"), Tr("雪狐行动阶段完成提示"), [this] {
            auto start = StartRepeatMode();
            start.Forget();
        });
}

void SpecialEventPanel::ShowRepeatModeList() {
    if (m_ScrollView) m_ScrollView->GetGameObject()->SetActive(false);
    if (m_RepeatModeScrollView) {
        m_RepeatModeScrollView->GetGameObject()->SetActive(true);
        m_RepeatModeScrollView->UpdateDatas(AllSpecialEvents());
    }
    if (m_CountDownLabel) m_CountDownLabel->GetGameObject()->SetActive(true);
}

// Called from OnRefresh as well as StartRepeatMode, so the old timer is dropped first; otherwise
// several would tick at once.
void SpecialEventPanel::StartCountDown() {
    m_Timer.Dispose();
    // Unscaled time keeps the countdown moving when the game's time scale is changed or zero.
    m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) { RefreshCountDownLabel(); });
    // Fills the label at once instead of leaving it stale for the first second.
    RefreshCountDownLabel();
}

void SpecialEventPanel::RefreshCountDownLabel() {
    // Without a label there is nothing to update, so the timer ends itself.
    if (!m_CountDownLabel) {
        m_Timer.Dispose();
        return;
    }
    // The finish time is computed anew at each tick, so the countdown passes into the next window
    // without a restart.
    m_CountDownLabel->SetText(CountDownText(GetCurrentEventFinishTime(), engine::Clock::UtcNow()));
}

void SpecialEventPanel::JumpToActiveItem() {
    if (m_RepeatModeScrollView) m_RepeatModeScrollView->JumpToIndex(GetActiveEventIndex());
}

// Rebinding the cells makes them compare their event with the active index again, which may have
// moved on since the list was filled.
void SpecialEventPanel::DailyUpdate() {
    if (!GameData::current || !GameData::current->specialEventData.repeatModeOn) return;
    if (m_RepeatModeScrollView) m_RepeatModeScrollView->UpdateDatas(AllSpecialEvents());
    JumpToActiveItem();
}

// Local state changes only after a successful reply; on failure the error is shown and the plain
// list stays as it is.
engine::Task<void> SpecialEventPanel::StartRepeatMode() {
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("battle", SpecialEventStartRepeatModeParam{}, true, true);
    auto response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Checked after the wait, as the game data may have gone while the call was running.
    if (!GameData::current) co_return;
    SpecialEventData& data = GameData::current->specialEventData;
    data.repeatModeOn = true;
    // Repeat mode counts progress over another reward table, so entries received in the plain mode
    // must not be counted against it. Cleared before the list is filled, because the cells read
    // it.
    data.receivedRewardsDict.clear();
    ShowRepeatModeList();
    StartCountDown();
    JumpToActiveItem();
}

// ---- content

namespace {

SpecialEventScrollView* SpecialEventList(engine::GameObject* window, const char* name) {
    // Below the title row (close and info buttons, countdown) and within the window and the screen.
    engine::GameObject* go = MakeRecyclingGridObject(window, name, {1300, 800}, 1, {1200, 150});
    go->GetRectTransform()->SetAnchoredPosition({0, -40});
    auto* view = go->AddComponent<SpecialEventScrollView>();
    view->SetCellPrefab([](engine::GameObject* parent) { return SpecialEventItem::Create(parent); });
    return view;
}

// SpecialEventPanel::OnAwake finds these children under "Window/" by name. Both lists exist side
// by side, and the countdown and the repeat list start hidden until OnRefresh picks the mode.
void BuildSpecialEventPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1400, 1000});
    MakeLabel("Title", window, Tr("雪狐行动"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 460});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    close->GetGameObject()->GetRectTransform()->SetAnchoredPosition({640, 460});
    close->GetGameObject()->AddComponent<HidePanelOnClick>();
    engine::Button* info = MakeButton("InfoButton", window, "?");
    info->GetRectTransform()->SetSizeDelta({80, 80});
    info->GetRectTransform()->SetAnchoredPosition({490, 460});  // left of the close button
    engine::Text* countDown = MakeLabel("CountDownLabel", window, "");
    countDown->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 400});
    countDown->GetGameObject()->SetActive(false);
    SpecialEventList(window, "ScrollView");
    SpecialEventList(window, "RepeatModeScrollView")->GetGameObject()->SetActive(false);
}

engine::Button* SpecialEventDetailButton(engine::GameObject* window, const char* name, const char* caption,
                                         engine::Vector2 at) {
    engine::Button* button = MakeButton(name, window, Tr(caption));
    button->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return button;
}

// The names must match the paths in SpecialEventDetailPanel::OnAwake. The labels start empty and
// are filled by SetEventConfig.
void BuildSpecialEventDetailPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1000, 700});
    MakeLabel("NameLabel", window, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 300});
    MakeLabel("DescLabel", window, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 220});
    engine::GameObject* rewards = engine::GameObject::CreateUI("RewardItems", window);
    rewards->GetRectTransform()->SetAnchoredPosition({0, 40});
    rewards->GetRectTransform()->SetSizeDelta({900, 130});
    // The layout group arranges the reward cells, so FillRewards creates them without setting
    // positions.
    rewards->AddComponent<engine::HorizontalLayoutGroup>();
    // One row, each button in its own place whichever of them the event's state shows.
    SpecialEventDetailButton(window, "CloseButton", "关闭", {-360, -280})->GetGameObject()->AddComponent<HidePanelOnClick>();
    SpecialEventDetailButton(window, "StartButton", "开始行动", {120, -280});
    SpecialEventDetailButton(window, "ResetButton", "重置事件", {-120, -280});
    SpecialEventDetailButton(window, "ContinueButton", "继续行动", {360, -280});
}

}  // namespace

// Ties each panel type to the function that builds its content.
void RegisterSpecialEventContent() {
    RegisterPanelContent<SpecialEventPanel>(BuildSpecialEventPanel);
    RegisterPanelContent<SpecialEventDetailPanel>(BuildSpecialEventDetailPanel);
}

}  // namespace game
