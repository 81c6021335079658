/*
 * Runs an event of daily commander missions whose window is counted from the day the player's data
 * was created. A report enters through ModifyMission, is sent to the server if some mission counts
 * it, and on success is added to CMAData.progressDict, where InitMission first puts counts for
 * what the player already owns. The red dots and the mission order are worked out from that player
 * data and the shared tables. The page binds its children in OnInit, then OnShow starts the
 * seeding and the countdown, OnRefresh redraws tabs and rewards, and OnHide stops the countdown.
 */
#include "game/shop/WelfarePageMission.hpp"

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/progression/CommanderMissionConfig.hpp"
#include "game/progression/CommanderMissionScrollRect.hpp"
#include "game/progression/CommanderRewardConfig.hpp"
#include "game/progression/CommanderRewardItem.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Adds value to one counter, named by mission type and param.
struct WelfareMissionModifyParam {
    std::string command = "cma";
    std::string operation = "modifyMission";
    int missionType = 0;
    int param = 0;
    int value = 0;
};
BOOST_DESCRIBE_STRUCT(WelfareMissionModifyParam, (), (command, operation, missionType, param, value))

struct WelfareMissionInitParam {
    std::string command = "cma";
    std::string operation = "initMission";
    // Counts by CommanderMissionConfig::CalculateKey, the same keys as the player's progressDict.
    std::map<int, int> progressDict;
};
BOOST_DESCRIBE_STRUCT(WelfareMissionInitParam, (), (command, operation, progressDict))

using WelfareMissionDays = std::chrono::days;

// Rebuilt only when the shared table itself is another (a test or a reload swapped it).
struct WelfareMissionDailyCache {
    // The table is recognised by its first row and its size. The weak pointer compares unequal to
    // a live row once its own row is gone.
    std::weak_ptr<CommanderMissionConfig> first;
    std::size_t size = 0;
    std::map<int, WelfarePageMission::MissionList> days;
};

bool WelfareMissionHas(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Keeps reports that no mission counts from reaching the server. The param has to match exactly.
bool WelfareMissionExists(CommanderMissionType type, int param) {
    const auto& missions = WelfarePageMission::commanderMissionConfigs();
    return std::any_of(missions.begin(), missions.end(),
                       [&](const auto& m) { return m && m->type == type && m->param == param; });
}

engine::Task<bool> WelfareMissionSendAsync(CommanderMissionType type, int param, int value) {
    WelfareMissionModifyParam request{.missionType = static_cast<int>(type), .param = param, .value = value};
    engine::Task<JsonResponse<std::string>> call = TcbUtil::CallFunctionAsync<std::string>("activity", request, false, false);
    const JsonResponse<std::string> reply = co_await std::move(call);
    // On failure the local counters stay untouched and false tells the caller to stop.
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return false;
    }
    // Tested after the wait, since the player's data may have been unloaded meanwhile.
    if (GameData::current) {
        auto [it, fresh] = GameData::current->CMAData.progressDict.try_emplace(
            CommanderMissionConfig::CalculateKey(type, {param}), value);
        // try_emplace has already stored value under a new key, so only an existing counter is
        // added to: 3 with a value of 2 becomes 5, a missing one becomes 2. Without the test a
        // first report would count twice.
        if (!fresh) it->second += value;
    }
    co_return true;
}

// The sorted distinct params of the type's missions.
std::vector<int> WelfareMissionParams(CommanderMissionType type) {
    // The set gives ascending order, which WelfareMissionSeed needs for its early stop.
    std::set<int> params;
    for (const auto& m : WelfarePageMission::commanderMissionConfigs())
        if (m && m->type == type) params.insert(m->param);
    return {params.begin(), params.end()};
}

// One counter per threshold the measure stands at or above.
void WelfareMissionSeed(std::map<int, int>& dict, CommanderMissionType type, const std::vector<int>& params, int measure) {
    // With thresholds 5, 10 and 20, a measure of 12 raises the counters of 5 and 10 and stops at
    // 20. A second member at level 6 raises only the first, leaving 2 and 1.
    for (int p : params) {
        if (measure < p) break;
        ++dict[CommanderMissionConfig::CalculateKey(type, {p})];
    }
}

}  // namespace

engine::Event<CommanderMissionType, int, const std::vector<int>&> WelfarePageMission::onMissionModified;

// ---- window

DateTimeDuration WelfarePageMission::duration() {
    const GameData* data = GameData::current.get();
    const auto start = data ? std::chrono::floor<WelfareMissionDays>(data->createTime) : std::chrono::sys_days{};
    return {engine::text::DateTime::FromTimePoint(start),
            engine::text::DateTime::FromTimePoint(start + WelfareMissionDays(EVENT_DAYS))};
}

// One day past the window. During it isInProgress is already false, so reports are dropped, but
// isCompletelyEnded is false too, so CheckRedDot can still point at unclaimed rewards.
std::chrono::system_clock::time_point WelfarePageMission::completelyEndTime() {
    return duration().endTime.ToTimePoint() + WelfareMissionDays(1);
}

bool WelfarePageMission::isInProgress() {
    const GameData* data = GameData::current.get();
    // Players created before the configured active time don't take part; isCompletelyEnded applies
    // the same test and calls the event over for them.
    if (!data || ServerConfig::current().commanderMissionActiveTime > data->createTime) return false;
    const DateTimeDuration window = duration();
    const auto now = engine::Clock::UtcNow();
    return window.startTime.ToTimePoint() <= now && now <= window.endTime.ToTimePoint();
}

bool WelfarePageMission::isCompletelyEnded() {
    const GameData* data = GameData::current.get();
    if (!data || ServerConfig::current().commanderMissionActiveTime > data->createTime) return true;
    return engine::Clock::UtcNow() > completelyEndTime();
}

int WelfarePageMission::currentDay() {
    const auto elapsed = engine::Clock::UtcNow() - duration().startTime.ToTimePoint();
    // Rounds up, so 0.2 days elapsed is day 1 and 1.2 is day 2. The clamp lifts an elapsed time of
    // exactly zero to day 1 and holds the last day once the window has passed.
    const auto days = std::chrono::ceil<WelfareMissionDays>(elapsed).count();
    return static_cast<int>(std::clamp<long long>(days, 1, EVENT_DAYS));
}

// ---- tables

const std::vector<std::shared_ptr<CommanderMissionConfig>>& WelfarePageMission::commanderMissionConfigs() {
    return ConfigLoader::Shared<CommanderMissionConfig>();
}

const std::vector<std::shared_ptr<CommanderRewardConfig>>& WelfarePageMission::commanderRewardConfig() {
    return ConfigLoader::Shared<CommanderRewardConfig>();
}

// Groups the missions by day, keeping the table's order within a day and leaving out null rows, so
// callers may dereference the entries. The result refers to the static cache; a rebuild
// invalidates references and iterators into it.
const std::map<int, WelfarePageMission::MissionList>& WelfarePageMission::dailyConfig() {
    static WelfareMissionDailyCache cache;
    const auto& missions = commanderMissionConfigs();
    const std::shared_ptr<CommanderMissionConfig> first = missions.empty() ? nullptr : missions.front();
    if (cache.size != missions.size() || cache.first.lock() != first) {
        cache.days.clear();
        for (const auto& m : missions)
            if (m) cache.days[m->day].push_back(m);
        cache.first = first;
        cache.size = missions.size();
    }
    return cache.days;
}

// ---- reports

bool WelfarePageMission::IsStateMeasured(CommanderMissionType type) {
    using T = CommanderMissionType;
    // Missions of these types have no counter to send: ModifyMissionAsync only refreshes the red
    // dot for them.
    return type == T::通过关卡 || type == T::极寒区域 || type == T::特训关卡 || type == T::时空门升级 ||
           type == T::车辆升级 || type == T::职业增幅;
}

// Listeners hear the report at once, even outside the event window or when no mission counts it.
// The sending runs unawaited, and ModifyMissionAsync takes args by value so that the caller's
// vector may go away meanwhile.
void WelfarePageMission::ModifyMission(CommanderMissionType type, int value, const std::vector<int>& args) {
    onMissionModified.Invoke(type, value, args);
    engine::Task<void> report = ModifyMissionAsync(type, value, args);
    report.Forget();
}

engine::Task<void> WelfarePageMission::ModifyMissionAsync(CommanderMissionType type, int value, std::vector<int> args) {
    if (!isInProgress()) co_return;
    if (IsStateMeasured(type)) {
        MainViewPanel::RefreshWelfareRedDot();
        co_return;
    }
    if (type == CommanderMissionType::装备升级) {
        // An equipment upgrade needs the old and the new level, in that order; an equal or lower
        // new level reports nothing.
        if (args.size() != 2 || args[0] >= args[1]) co_return;
        // Reports each level passed, not just the last: from 3 to 6 tries 4, 5 and 6, and sends
        // only those some mission names. The calls run one after another, and a failure ends the
        // run with the earlier levels still counted.
        for (int level = args[0] + 1; level <= args[1]; ++level) {
            if (!WelfareMissionExists(type, level)) continue;
            engine::Task<bool> step = WelfareMissionSendAsync(type, level, value);
            if (!co_await std::move(step)) co_return;
        }
        MainViewPanel::RefreshWelfareRedDot();
        co_return;
    }
    // Other types use the first argument as the param, or 0 when there is none.
    const int param = args.empty() ? 0 : args[0];
    if (!WelfareMissionExists(type, param)) co_return;
    engine::Task<bool> step = WelfareMissionSendAsync(type, param, value);
    if (co_await std::move(step)) MainViewPanel::RefreshWelfareRedDot();
}

// ---- dots and order

bool WelfarePageMission::CheckDailyRedDot(int day) {
    // A day that hasn't come yet never lights its dot, even if its missions are already reached.
    if (currentDay() < day || !GameData::current) return false;
    const auto& days = dailyConfig();
    auto it = days.find(day);
    if (it == days.end()) return false;
    const std::vector<int>& received = GameData::current->CMAData.missionReceivedIds;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& m) {
        // Lit by a mission that is reached but whose reward hasn't been received.
        return !WelfareMissionHas(received, m->CalculateID()) && CommanderMissionCell::GetReached(*m);
    });
}

// Lit by an unclaimed point reward within the player's points, or by a day with a claimable
// mission. Days still ahead are filtered out by CheckDailyRedDot.
bool WelfarePageMission::CheckRedDot() {
    if (isCompletelyEnded() || !GameData::current) return false;
    const CMAData& cma = GameData::current->CMAData;
    for (const auto& r : commanderRewardConfig())
        if (r && r->point <= cma.point && !WelfareMissionHas(cma.receivedPoints, r->point)) return true;
    for (const auto& [day, missions] : dailyConfig())
        if (CheckDailyRedDot(day)) return true;
    return false;
}

// Unclaimed missions come before claimed ones, then reached before unreached, then the lower id.
// With 1 claimed, 3 unreached and 7 reached, the order is 7, 3, 1.
bool WelfarePageMission::SortComparison(const CommanderMissionConfig& x, const CommanderMissionConfig& y) {
    static const std::vector<int> none;
    const std::vector<int>& received = GameData::current ? GameData::current->CMAData.missionReceivedIds : none;
    const bool rx = WelfareMissionHas(received, x.CalculateID()), ry = WelfareMissionHas(received, y.CalculateID());
    if (rx != ry) return !rx;
    const bool gx = CommanderMissionCell::GetReached(x), gy = CommanderMissionCell::GetReached(y);
    if (gx != gy) return gx;
    return x.CalculateID() < y.CalculateID();
}

WelfarePageMission::MissionList WelfarePageMission::SortedMissions(int day) {
    const auto& days = dailyConfig();
    auto it = days.find(day);
    if (it == days.end()) return {};
    // Sorts a copy, because the cached list is shared and keeps the table's order.
    MissionList list = it->second;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return SortComparison(*a, *b); });
    return list;
}

// ---- seeding

engine::Task<void> WelfarePageMission::InitMission() {
    if (!GameData::current) co_return;
    // Held for the whole coroutine, so a failed seed is taken back from the same player data even
    // if GameData::current is replaced during the call.
    std::shared_ptr<GameData> data = GameData::current;
    // Seeds only an empty dictionary. Once counts are in it, including those of a seed still
    // waiting for its reply, another call changes nothing.
    if (!data->CMAData.progressDict.empty()) co_return;
    using T = CommanderMissionType;
    const std::vector<int> levels = WelfareMissionParams(T::队员升级), rarities = WelfareMissionParams(T::队员升星),
                           gear = WelfareMissionParams(T::装备升级);
    std::map<int, int>& dict = data->CMAData.progressDict;
    for (const auto& member : data->characterDatas) {
        if (!member) continue;
        WelfareMissionSeed(dict, T::队员升级, levels, member->level);
        WelfareMissionSeed(dict, T::队员升星, rarities, member->rarity);
        // Worn equipment is counted here, the pieces in itemDataDict in the loop below; both feed
        // the same equipment counters.
        for (const auto& item : member->equipments)
            if (item) WelfareMissionSeed(dict, T::装备升级, gear, item->level());
    }
    for (ItemType kind : {ItemType::武器, ItemType::防具, ItemType::配饰}) {
        auto it = data->itemDataDict.find(kind);
        if (it == data->itemDataDict.end()) continue;
        for (const auto& item : it->second)
            if (auto piece = std::dynamic_pointer_cast<EquipmentDataBase>(item)) WelfareMissionSeed(dict, T::装备升级, gear, piece->level());
    }
    // The request keeps its own copy of the seed, which the rollback below needs after the live
    // dictionary has moved on.
    WelfareMissionInitParam request{.progressDict = dict};
    engine::Task<JsonResponse<std::string>> call = TcbUtil::CallFunctionAsync<std::string>("activity", request, false, false);
    const JsonResponse<std::string> reply = co_await std::move(call);
    if (reply.succeed()) co_return;
    HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
    // Not counted: the seed goes, unless reports accepted meanwhile have added to it.
    std::map<int, int>& now = data->CMAData.progressDict;
    // Subtracts the seed instead of clearing: a counter seeded with 3 and since raised to 4 keeps
    // 1, an untouched one falls to 0 and is erased. If nothing is left, the next OnShow seeds
    // again.
    for (const auto& [key, count] : request.progressDict) {
        auto it = now.find(key);
        if (it == now.end()) continue;
        it->second -= count;
        if (it->second <= 0) now.erase(it);
    }
}

// ---- page

void WelfarePageMission::OnInit() {
    // A child that isn't found leaves its reference empty, and the drawing methods test for that.
    engine::GameObject* go = GetGameObject();
    if (auto* t = go->Find(TIME_LABEL)) m_TimeLabel = t->GetComponent<engine::Text>();
    if (auto* p = go->Find(POINT_LABEL)) m_PointLabel = p->GetComponent<engine::Text>();
    if (auto* s = go->FindChild("CommanderMissionScrollRect")) m_ScrollRect = s->GetComponent<CommanderMissionScrollRect>();
    if (auto* row = go->FindChild(REWARD_ITEMS)) {
        const auto& rewards = commanderRewardConfig();
        for (engine::GameObject* child : row->Children())
            if (auto* item = child->GetComponent<CommanderRewardItem>()) {
                // Rewards are matched to the items by position; items beyond the table's end get
                // no config.
                if (m_RewardItems.size() < rewards.size()) item->SetConfig(rewards[m_RewardItems.size()]);
                m_RewardItems.emplace_back(item);
            }
    }
    if (engine::GameObject* tabs = go->FindChild(DAY_TABS)) {
        auto* group = tabs->AddComponent<engine::ToggleGroup>();
        int index = 0;
        for (const auto& [day, missions] : dailyConfig()) {
            engine::Toggle* toggle = MakeToggle("Day" + std::to_string(day), tabs,
                                                StringExtensions::TranslateFormat("第x天", day), index == 0);
            toggle->SetGroup(group);
            toggle->GetRectTransform()->SetSizeDelta({80, 50});
            toggle->GetRectTransform()->SetAnchoredPosition({-560.0f + 86.0f * static_cast<float>(index), 0});
            engine::GameObject* dot = MakeLabel("RedDot", toggle->GetGameObject(), "●")->GetGameObject();
            dot->SetActive(false);
            engine::GameObject* lock = MakeLabel("Lock", toggle->GetGameObject(), "🔒")->GetGameObject();
            lock->SetActive(false);
            auto* lockable = toggle->GetGameObject()->AddComponent<LockableUIItem>();
            lockable->m_LockObject = lock;
            // The three lists grow together, so one index means the same tab in each, as OnRefresh
            // relies on.
            m_DailyToggles.emplace_back(toggle);
            m_ToggleLocks.emplace_back(lockable);
            m_ToggleRedDots.emplace_back(dot);
            // A copy of the day, so the listener doesn't refer to the table's map, which a rebuild
            // clears.
            const int tabDay = day;
            m_Listeners.push_back(toggle->onValueChanged.AddListener([this, tabDay](bool on) {
                // A tab being switched off changes nothing; the one switched on picks the day.
                if (!on) return;
                m_CurrentDay = tabDay;
                UpdateGridView();
            }));
            ++index;
        }
    }
    if (auto* info = go->FindChild(INFO_BUTTON))
        if (auto* button = info->GetComponent<engine::Button>())
            m_Listeners.push_back(button->onClick.AddListener([] {
                MessageBox::Show(StringExtensions::Translate("指挥官任务"), StringExtensions::Translate("指挥官任务说明"), {}, {},
                                 MessageBoxType::Hint);
            }));
}

void WelfarePageMission::OnShow() {
    // Not awaited, so the page appears without waiting for the server's answer.
    engine::Task<void> init = InitMission();
    init.Forget();
    m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) { UpdateTimer(); });
    // Fills the label right away instead of leaving it for the timer's first tick.
    UpdateTimer();
}

// The timer's callback holds the page's bare pointer, so it has to stop when the page is hidden.
void WelfarePageMission::OnHide() { m_Timer.Dispose(); }

void WelfarePageMission::OnRefresh() {
    const int points = GameData::current ? GameData::current->CMAData.point : 0;
    if (m_PointLabel) m_PointLabel->SetText(engine::text::Format("{0}: {1}", StringExtensions::Translate("积分"), points));
    for (const auto& item : m_RewardItems)
        if (item) item->RefreshItem();
    const auto elapsed = engine::Clock::UtcNow() - duration().startTime.ToTimePoint();
    const long long fullDays = std::chrono::floor<WelfareMissionDays>(elapsed).count();
    for (std::size_t j = 0; j < m_ToggleLocks.size(); ++j) {
        // Tab j opens after j full days: at 1.5 days the first two are open and the third is
        // locked. The dot takes j + 1 as the day, which holds while the table's days run from 1
        // without gaps.
        const bool locked = fullDays < static_cast<long long>(j);
        if (m_ToggleLocks[j]) m_ToggleLocks[j]->SetIsLocked(locked);
        if (m_ToggleRedDots[j]) m_ToggleRedDots[j]->SetActive(!locked && CheckDailyRedDot(static_cast<int>(j) + 1));
    }
    UpdateGridView();
}

void WelfarePageMission::UpdateTimer() {
    if (!m_TimeLabel) return;
    // The ended text also covers players without data or outside the event.
    if (!isInProgress()) {
        m_TimeLabel->SetText(StringExtensions::Translate("活动已结束"));
        return;
    }
    // Whole minutes, with seconds dropped: 2 days, 3 hours, 4 minutes and 50 seconds show as 2, 03
    // and 04. Each unit is taken from what the larger ones leave.
    const auto left = std::chrono::floor<std::chrono::minutes>(duration().endTime.ToTimePoint() - engine::Clock::UtcNow());
    const auto days = std::chrono::floor<WelfareMissionDays>(left);
    const auto hours = std::chrono::floor<std::chrono::hours>(left - days);
    const auto minutes = left - days - hours;
    m_TimeLabel->SetText(engine::text::Format("{0}{1}{2:00}{3}{4:00}{5}", days.count(), StringExtensions::Translate("天"),
                                              hours.count(), StringExtensions::Translate("时"), minutes.count(),
                                              StringExtensions::Translate("分")));
}

void WelfarePageMission::UpdateGridView() {
    if (!m_ScrollRect) return;
    m_ScrollRect->UpdateDatas(SortedMissions(m_CurrentDay));
    // Another day's list starts at its top instead of the old scroll position.
    m_ScrollRect->JumpToCell(0);
}

void WelfarePageMission::SelectDay(int day) {
    const int index = day - 1;
    if (index >= 0 && static_cast<std::size_t>(index) < m_DailyToggles.size() && m_DailyToggles[index]) {
        if (!m_DailyToggles[index]->IsOn()) {
            // The toggle's listener sets m_CurrentDay and redraws, so nothing more is done here. A
            // tab that is already on goes on to the direct update below.
            m_DailyToggles[index]->SetIsOn(true);
            return;
        }
    }
    // Also reached when the day has no tab; day 0 becomes 1.
    m_CurrentDay = std::clamp(day, 1, EVENT_DAYS);
    UpdateGridView();
}

WelfarePageMission* BuildWelfarePageMission(engine::GameObject* parent) {
    engine::GameObject* page = engine::GameObject::CreateUI("WelfarePageMission", parent);
    page->GetRectTransform()->SetSizeDelta({1200, 900});
    MakeLabel(WelfarePageMission::POINT_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({200, 330});
    MakeLabel(WelfarePageMission::TIME_LABEL, page, "")->GetRectTransform()->SetAnchoredPosition({-400, 330});
    engine::Button* info = MakeButton(WelfarePageMission::INFO_BUTTON, page, "?");
    info->GetRectTransform()->SetSizeDelta({60, 60});
    info->GetRectTransform()->SetAnchoredPosition({540, 330});
    engine::GameObject* tabs = engine::GameObject::CreateUI(WelfarePageMission::DAY_TABS, page);
    tabs->GetRectTransform()->SetAnchoredPosition({0, 260});
    engine::GameObject* row = engine::GameObject::CreateUI(WelfarePageMission::REWARD_ITEMS, page);
    row->GetRectTransform()->SetAnchoredPosition({0, 110});
    // One item per configured reward, in table order, to match how OnInit hands out the configs.
    // The third stands at x = -500 + 360 = -140.
    const std::size_t count = WelfarePageMission::commanderRewardConfig().size();
    for (std::size_t i = 0; i < count; ++i)
        BuildCommanderRewardItem(row)->GetGameObject()->GetRectTransform()->SetAnchoredPosition(
            {-500.0f + 180.0f * static_cast<float>(i), 0});
    CommanderMissionScrollRect* list = BuildCommanderMissionScrollRect(page, {1100, 440});
    list->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -230});
    // The component is added last, so the children OnInit looks up by name already exist.
    return page->AddComponent<WelfarePageMission>();
}

}  // namespace game
