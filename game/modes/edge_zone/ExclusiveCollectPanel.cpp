/*
 * Runs the page where members are sent out to collect packages, from picking the team to paying
 * out what came back. Nothing is accumulated while a run goes on: points, finished packages and
 * accelerators left are recomputed from the start time, the clock and the team's rarities whenever
 * they are asked for. The record exists twice, in the game data and as the working copy m_Data.
 * Backend results are written to the game data first, and RefreshPanel then pulls them into m_Data
 * through TakeRecord and redraws. Actions that wait on the backend hold a Ref to the panel,
 * because it may be gone when the reply comes.
 */
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/modes/edge_zone/CollectPackageCell.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

using Uids = std::vector<std::optional<std::string>>;

// Request bodies for the backend calls. Reflection sees just the members listed in the
// BOOST_DESCRIBE_STRUCT beside each struct, so a new field has to be added there too.
struct CollectParam {
    std::string command = "edgeZone";
    std::string operation = "exclusive";
    std::string action;
};
BOOST_DESCRIBE_STRUCT(CollectParam, (), (command, operation, action))

struct CollectTeamParam {
    std::string command = "edgeZone";
    std::string operation = "exclusive";
    std::string action;
    Uids memberUids;
};
BOOST_DESCRIBE_STRUCT(CollectTeamParam, (), (command, operation, action, memberUids))

struct CollectAddParam {
    std::string command = "edgeZone";
    std::string operation = "exclusive";
    std::string action = "addAccelerator";
    int addCount = 0;
};
BOOST_DESCRIBE_STRUCT(CollectAddParam, (), (command, operation, action, addCount))

struct CollectUploadParam {
    std::string command = "uploadBattleTeam";
    int battleFieldType = static_cast<int>(BattleFieldType::专属收集);
    Uids team;
};
BOOST_DESCRIBE_STRUCT(CollectUploadParam, (), (command, battleFieldType, team))

bool Filled(const std::optional<std::string>& uid) { return uid && !uid->empty(); }


// Null while there is no current game data, so callers test the result before using it.
ExclusiveCollectData* Stored() { return GameData::current ? &GameData::current->exclusiveCollectData : nullptr; }

}  // namespace

// Holds exactly one entry, which Return relies on when it writes the count through front().
std::vector<Reward> ExclusiveCollectPanel::s_AcceleratorRewards = [] {
    Reward accelerator;
    accelerator.rewardType = RewardType::物品;
    accelerator.itemId = ACCELERATOR_ID;
    return std::vector<Reward>{accelerator};
}();

// On success the whole stored record is replaced, while a panel's m_Data stays as it was until its
// next TakeRecord. On failure the stored record is left untouched.
engine::Task<std::optional<ExclusiveCollectData>> ExclusiveCollectPanel::FetchExclusiveCollectData() {
    CollectParam param{.action = "fetchData"};
    auto call = TcbUtil::CallFunctionAsync<ExclusiveCollectData>(std::string("data"), param, false, false);
    auto result = co_await call;
    if (!result.succeed()) {
        HintMessagePanel::Show(result.msg.value_or(""), HintLevel::Error);
        co_return std::nullopt;
    }
    if (ExclusiveCollectData* stored = Stored()) *stored = result.data;
    co_return result.data;
}

// Looks at the game data rather than at a panel, so it works with no page open. Slots without a
// uid never match.
bool ExclusiveCollectPanel::CheckMemberCollect(const std::string& uuid) {
    const ExclusiveCollectData* data = Stored();
    if (!data) return false;
    return std::any_of(data->memberUids.begin(), data->memberUids.end(),
                       [&uuid](const std::optional<std::string>& uid) { return uid && *uid == uuid; });
}

// Empty slots and uids that no longer resolve to a member add nothing. Rarities 3, 4 and 5 give 12
// points a minute.
int ExclusiveCollectPanel::CollectSpeed(const ExclusiveCollectData& data) {
    int speed = 0;
    for (const auto& uid : data.memberUids)
        if (Filled(uid))
            if (auto member = DataBridge::FindCharacterByUUID(uid)) speed += member->rarity;
    return speed;
}

// Walks the run package by package instead of minute by minute. With speed 12, 100 minutes, 1
// accelerator and room for 50: the first package runs at 24 a minute and needs ceil(1000 / 24) =
// 42 minutes, giving 1008 points with 58 minutes left. These run at 12 and add 696, so the result
// is 1704: one package done and 704 points into the next.
int ExclusiveCollectPanel::TotalProcess(int speed, long long minutes, int acceleratorCount, int packageCapacity) {
    // With no members the rate is 0 and no package would ever fill.
    if (speed <= 0 || minutes <= 0) return 0;
    long long sum = 0;
    // A negative accelerator count skips the walk and yields 0.
    if (acceleratorCount >= 0) {
        // One stage per accelerator plus a last one at the plain rate, hence the + 1. It is
        // widened first so that the addition cannot overflow an int.
        long long k = static_cast<long long>(acceleratorCount) + 1;
        for (;;) {
            const long long rate = static_cast<long long>(speed) * (k != 1 ? 2 : 1);
            // Whole minutes until the current package is full. The rounding up may overshoot the
            // package; the surplus stays in sum and shortens the next stage, as the 8 points over
            // 1000 do in the example above.
            const auto need = static_cast<long long>(std::ceil(
                static_cast<double>(PROCESS_UPPER_COUNT - sum % PROCESS_UPPER_COUNT) / static_cast<double>(rate)));
            --k;
            // The last stage has no end of its own and takes all the minutes left. An accelerated
            // stage that the remaining time cannot outlast ends the walk in the same way, at the
            // doubled rate.
            if (k == 0 || need >= minutes) {
                sum += rate * minutes;
                break;
            }
            sum += need * rate;
            minutes -= need;
        }
    }
    // Clamped while still 64 bits wide, so a very long run is cut to the capacity before the cast
    // to int. 50 packages cap it at 50000 points.
    return static_cast<int>(std::clamp<long long>(sum, 0, static_cast<long long>(packageCapacity) * PROCESS_UPPER_COUNT));
}

int ExclusiveCollectPanel::collectSpeed() const { return CollectSpeed(m_Data); }

// Without the check an idle record, whose start is the zero instant, would report all the time
// since 1970.
std::chrono::system_clock::duration ExclusiveCollectPanel::Elapsed() const {
    return m_Data.IsRunning() ? engine::Clock::UtcNow() - m_Data.startTime : std::chrono::system_clock::duration{};
}

// Counts completed minutes, so the points move once a minute even though the display is refreshed
// every second. A start slightly ahead of the local clock gives negative minutes, which
// TotalProcess turns into 0.
int ExclusiveCollectPanel::totalProcess() const {
    if (!m_Data.IsRunning()) return 0;
    const long long minutes = std::chrono::floor<std::chrono::minutes>(Elapsed()).count();
    return TotalProcess(collectSpeed(), minutes, m_Data.acceleratorCount, m_Data.packageCapacity);
}

// Each finished package has used up one accelerator, and the one working on the current package
// still counts as left. With 3 loaded and 1704 points, 2 are left. Before a run no package is
// done, so all the loaded ones are.
int ExclusiveCollectPanel::remainingAccelerators() const { return std::max(m_Data.acceleratorCount - packagesDone(), 0); }

bool ExclusiveCollectPanel::isFull() const { return packagesDone() >= m_Data.packageCapacity; }

// 135 minutes read as 2 hours and 15 minutes.
std::string ExclusiveCollectPanel::GetCollectTimeText() const {
    const auto minutes = std::chrono::floor<std::chrono::minutes>(Elapsed()).count();
    return engine::text::Format("{0}{1}{2}{3}", minutes / 60, Tr("小时"), minutes % 60, Tr("分钟"));
}

// Shows the plain rate and marks the bonus separately while accelerators are left, so
// m_SupplyCount has to be up to date before the call. The factor shown is PROP_ADDITION_RATE, but
// TotalProcess doubles with its own literal 2; a change to one needs the other.
std::string ExclusiveCollectPanel::GetCollectSpeedText() {
    m_SpeedText.clear();
    m_SpeedText += "<color=green>";
    m_SpeedText += std::to_string(collectSpeed());
    if (m_SupplyCount >= 1) {
        m_SpeedText += "<color=yellow>(×";
        m_SpeedText += engine::text::Format("{0}", PROP_ADDITION_RATE);
        m_SpeedText += ")</color>";
    }
    m_SpeedText += Tr("点每分");
    m_SpeedText += "</color>";
    return m_SpeedText;
}

// The full case has to come first: at capacity the total is an exact multiple of 1000, so the
// remainder would read 0/1000.
std::string ExclusiveCollectPanel::GetProcessText() const {
    if (isFull()) return Tr("背包已满");
    return engine::text::Format("{0}/{1}", collectProcess(), PROCESS_UPPER_COUNT);
}

float ExclusiveCollectPanel::GetProcessFillAmount() const {
    if (isFull()) return 1;
    return static_cast<float>(collectProcess()) / static_cast<float>(PROCESS_UPPER_COUNT);
}

// Looks up the content by name and tolerates absent objects: the pointers stay null and their
// users check them. The subscriptions are kept in m_Listeners, so they last as long as the panel
// holds them.
void ExclusiveCollectPanel::Awake() {
    TakeRecord();
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* name) {
        engine::GameObject* o = go->Find(name);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    };
    auto button = [this, go](const char* name, std::function<void()> fn) -> engine::Button* {
        engine::GameObject* o = go->Find(name);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (b) m_Listeners.push_back(b->onClick.AddListener(std::move(fn)));
        return b;
    };
    m_Selector = go->Find(SELECTOR);
    m_Dispatch = go->Find(DISPATCH);
    m_TimeLabel = text(TIME_LABEL);
    m_SpeedLabel = text(SPEED_LABEL);
    m_ProcessLabel = text(PROCESS_LABEL);
    if (auto* fill = go->Find(PROCESS_FILL)) m_ProcessFill = fill->GetComponent<engine::Slider>();
    m_CapacityLabel = text(CAPACITY_LABEL);
    if (auto* grid = go->Find(PACKAGE_GRID)) m_PackageGrid = grid->GetComponent<CollectPackageGridView>();
    if (auto* cell = go->Find(SUPPLY_CELL)) m_SupplyCell = cell->GetComponent<ItemGrid>();
    // A copy of the accelerator's row: the cell's count is written into its record.
    if (const auto* row = dynamic_cast<const MaterialData*>(ConfigLoader::FindItemConfig(ACCELERATOR_ID).get()); row && m_SupplyCell)
        m_SupplyCell->SetData(row->Clone());
    m_DepartureHint = go->Find(DEPARTURE_HINT);
    m_AddSupplyLabel = text(ADD_SUPPLY_LABEL);
    m_SetOffButton = button(SET_OFF_BUTTON, [this] { SetOff().Forget(); });
    m_ReturnButton = button(RETURN_BUTTON, [this] { Return().Forget(); });
    button(BACK_BUTTON, [this] { Back(); });
    button(INFO_BUTTON, [this] { ShowInfo(); });
    button(ADD_SUPPLY_BUTTON, [this] { AddSupply(); });
    // Slots are gathered in child order, and RefreshPanel pairs them with memberUids by that
    // position.
    if (m_Selector)
        for (engine::GameObject* child : m_Selector->Children())
            if (auto* slot = child->GetComponent<BattleMemberItem>()) {
                m_TeamSlots.push_back(slot);
                m_Listeners.push_back(slot->onDataChanged.AddListener([this](BattleMemberItem* item) { OnSelectedCharacterChanged(item); }));
            }
    if (m_Dispatch)
        for (engine::GameObject* child : m_Dispatch->Children()) m_Figures.emplace_back(child);
    // Sized to match m_Figures, since ShowFigureAsync indexes both with the same slot.
    m_FigureAnimators.resize(m_Figures.size());
}

void ExclusiveCollectPanel::ShowSupplyCount() {
    if (m_SupplyCell) m_SupplyCell->ModifyCount(m_SupplyCount, true);
}

// Hides the holder for an empty slot, otherwise spawns the animator once and reuses it for later
// members. Until the character factory has loaded, nothing is spawned and a later refresh tries
// again.
engine::Task<void> ExclusiveCollectPanel::ShowFigureAsync(std::size_t slot, std::shared_ptr<CharacterData> member) {
    engine::GameObject* holder = m_Figures[slot].Get();
    if (!holder) co_return;
    holder->SetActive(member != nullptr);
    if (!member) co_return;
    engine::Ref<CharacterAnimator>& figure = m_FigureAnimators[slot];
    if (!figure && CharacterFactory::isLoaded()) figure = CharacterFactory::Spawn(holder->GetTransform());
    if (!figure) co_return;
    co_await figure->InitAsync(member);
    // Another refresh may have given this figure a different member during the wait. The walk then
    // starts only if the figure still shows the member this call asked for.
    if (figure && figure->characterData() == member) figure->Play(AnimationType::Move, 1);
}

// The timer uses unscaled time, so it keeps ticking when the game is paused or sped up. Its
// callback captures the bare panel pointer, which is why OnDisable disposes it.
void ExclusiveCollectPanel::OnEnable() {
    TakeRecord();
    m_RefreshTimer = engine::Timer::Every(engine::TimeKind::Unscaled, 1, [this](std::int64_t tick) { RefreshProcess(tick); });
}

void ExclusiveCollectPanel::OnDisable() {
    SaveTeam();
    m_RefreshTimer.Dispose();
}

// Without game data the working copy keeps its old values. The resize guarantees six slots
// whatever length the stored list has.
void ExclusiveCollectPanel::TakeRecord() {
    if (const ExclusiveCollectData* stored = Stored()) m_Data = *stored;
    m_Data.memberUids.resize(ExclusiveCollectData::TEAM_SLOTS);
}

void ExclusiveCollectPanel::SetText(engine::Text* label, const std::string& text) const {
    if (label) label->SetText(text);
}

void ExclusiveCollectPanel::FetchData() {
    engine::Ref<ExclusiveCollectPanel> self(this);
    // The Ref is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension.
    [](engine::Ref<ExclusiveCollectPanel> panel) -> engine::Task<void> {
        auto fetch = FetchExclusiveCollectData();
        co_await fetch;
        if (!panel) co_return;
        panel->RefreshPanel();
    }(self).Forget();
}

// Redraws everything from the stored record, switching between the team selector when idle and the
// walking figures during a run. Changes made only to m_Data are lost here, so write to the game
// data before calling it.
void ExclusiveCollectPanel::RefreshPanel() {
    TakeRecord();
    const bool running = m_Data.IsRunning();
    if (m_SetOffButton) m_SetOffButton->GetGameObject()->SetActive(!running);
    if (m_ReturnButton) m_ReturnButton->GetGameObject()->SetActive(running);
    if (m_Selector) m_Selector->SetActive(!running);
    if (m_Dispatch) m_Dispatch->SetActive(running);
    // Set before the texts below, because GetCollectSpeedText decides on the bonus mark from it.
    m_SupplyCount = remainingAccelerators();
    if (!running) {
        // Each filled slot reports its member back into the list; a member no longer owned comes back empty.
        const Uids uids = m_Data.memberUids;
        // Walks a copy of the uids because each Init reports back through
        // OnSelectedCharacterChanged, which writes m_Data.memberUids during the loop.
        for (std::size_t i = 0; i < m_TeamSlots.size() && i < uids.size(); ++i)
            m_TeamSlots[i]->Init(BattleFieldType::专属收集, Filled(uids[i]) ? DataBridge::FindCharacterByUUID(uids[i]) : nullptr, true);
        SetText(m_SpeedLabel.Get(), Tr("收集中止"));
    } else {
        // Goes over all the holders, so those without a listed member are hidden rather than left
        // from an earlier run.
        for (std::size_t i = 0; i < m_Figures.size(); ++i) {
            auto member = i < m_Data.memberUids.size() && Filled(m_Data.memberUids[i])
                              ? DataBridge::FindCharacterByUUID(m_Data.memberUids[i])
                              : nullptr;
            ShowFigureAsync(i, std::move(member)).Forget();
        }
        SetText(m_TimeLabel.Get(), GetCollectTimeText());
        SetText(m_SpeedLabel.Get(), GetCollectSpeedText());
    }
    SetText(m_ProcessLabel.Get(), GetProcessText());
    if (m_ProcessFill) m_ProcessFill->SetValueWithoutNotify(GetProcessFillAmount());
    // Counts the packages the backend has reported, not packagesDone(), which is the local
    // estimate from the clock. The two can differ until the next fetch.
    SetText(m_CapacityLabel.Get(), engine::text::Format("{0}/{1}", m_Data.exclusives.size(), m_Data.packageCapacity));
    if (m_PackageGrid) m_PackageGrid->UpdateContents(&m_Data.exclusives);
    ShowSupplyCount();
    if (m_DepartureHint) m_DepartureHint->SetActive(running);
    SetText(m_AddSupplyLabel.Get(), Tr(m_Data.acceleratorCount < m_Data.packageCapacity ? "补充物资" : "物资已满"));
}

// The light refresh run by the timer: just the values that follow from the clock. The package grid
// and the team change through RefreshPanel alone.
void ExclusiveCollectPanel::RefreshProcess(std::int64_t) {
    if (!m_Data.IsRunning()) return;
    m_SupplyCount = remainingAccelerators();
    ShowSupplyCount();
    SetText(m_TimeLabel.Get(), GetCollectTimeText());
    SetText(m_ProcessLabel.Get(), GetProcessText());
    if (m_ProcessFill) m_ProcessFill->SetValueWithoutNotify(GetProcessFillAmount());
}

// Writes the choice to both copies: SaveTeam and SetOff read m_Data, while CheckMemberCollect and
// the next TakeRecord read the stored one. Clearing a slot stores no uid.
void ExclusiveCollectPanel::OnSelectedCharacterChanged(BattleMemberItem* item) {
    if (!item) return;
    const int index = item->index();
    if (index < 0 || index >= ExclusiveCollectData::TEAM_SLOTS) return;
    m_Data.memberUids.resize(ExclusiveCollectData::TEAM_SLOTS);
    m_Data.memberUids[static_cast<std::size_t>(index)] =
        item->data() ? std::optional<std::string>(item->data()->uuid) : std::nullopt;
    if (ExclusiveCollectData* stored = Stored()) stored->memberUids = m_Data.memberUids;
}

// Empty slots are skipped, as several of them are no repetition.
bool ExclusiveCollectPanel::CheckRepeatMember() const {
    std::set<std::string> seen;
    for (const auto& uid : m_Data.memberUids)
        if (Filled(uid) && !seen.insert(*uid).second) return true;
    return false;
}

// Does nothing during a run, so leaving the page cannot change a team already sent out. The team
// goes to the backend twice, as the battle team of this field type and as the collection's own
// list; only a failure of the second is shown.
void ExclusiveCollectPanel::SaveTeam() {
    if (m_Data.IsRunning()) return;
    const Uids uids = m_Data.memberUids;
    [](Uids team) -> engine::Task<void> {
        // Copied here and moved into the second request below, so this line has to stay first.
        CollectUploadParam upload{.team = team};
        TcbUtil::CallFunctionAsync<JsonTree>(std::string("battle"), upload, false, false).Forget();
        CollectTeamParam param{.action = "saveTeam", .memberUids = std::move(team)};
        auto call = TcbUtil::CallFunctionAsync<std::string>(std::string("data"), param, false, false);
        auto result = co_await call;
        if (!result.succeed()) HintMessagePanel::Show(result.msg.value_or(""), HintLevel::Error);
    }(uids).Forget();
}

// Starts a run in the backend and marks it as started locally only once that has succeeded. An
// empty team is refused; a repeated member empties all six slots, saves that and stops.
engine::Task<void> ExclusiveCollectPanel::SetOff() {
    if (std::none_of(m_Data.memberUids.begin(), m_Data.memberUids.end(), Filled)) {
        HintMessagePanel::Show(Tr("未选择派遣队员"), HintLevel::Info);
        co_return;
    }
    if (CheckRepeatMember()) {
        HintMessagePanel::Show(Tr("专属收集队员查重提示"), HintLevel::Info);
        m_Data.memberUids.assign(ExclusiveCollectData::TEAM_SLOTS, std::nullopt);
        if (ExclusiveCollectData* stored = Stored()) stored->memberUids = m_Data.memberUids;
        SaveTeam();
        RefreshPanel();
        co_return;
    }
    engine::Ref<ExclusiveCollectPanel> self(this);
    SaveTeam();
    CollectTeamParam param{.action = "setoff", .memberUids = m_Data.memberUids};
    auto call = TcbUtil::CallFunctionAsync<std::string>(std::string("data"), param, true, true);
    auto result = co_await call;
    if (!result.succeed()) {
        HintMessagePanel::Show(result.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // The team written back is the one that was sent, whatever was picked during the wait. The
    // start is the local time of the reply and stands until a fetch brings the backend's own. Both
    // go to the game data even if the panel is gone.
    if (ExclusiveCollectData* stored = Stored()) {
        stored->memberUids = param.memberUids;
        stored->startTime = engine::Clock::UtcNow();
    }
    if (self) RefreshPanel();
}

// Accelerators can be loaded only between runs and only when at least one is owned. The item
// window returns the chosen count through the callback, which does nothing once the panel is gone.
void ExclusiveCollectPanel::AddSupply() {
    if (m_Data.IsRunning()) {
        HintMessagePanel::Show(Tr("收集中添加物资提示"), HintLevel::Info);
        return;
    }
    std::shared_ptr<ItemDataBase> item = DataBridge::FindItem(ACCELERATOR_ID);
    if (!item || item->count < 1) {
        HintMessagePanel::Show(Tr("物品不足"), HintLevel::Info);
        return;
    }
    engine::Ref<ExclusiveCollectPanel> self(this);
    [](engine::Ref<ExclusiveCollectPanel> panel, std::shared_ptr<ItemDataBase> accelerators) -> engine::Task<void> {
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        ItemInfoPanel* info = co_await show;
        if (!info) co_return;
        info->SetData(std::move(accelerators), [panel](int count) {
            if (panel) panel->AddAcceleration(count).Forget();
        });
    }(self, item).Forget();
}

engine::Task<void> ExclusiveCollectPanel::AddAcceleration(int count) {
    // Looked up again because the stock may have changed while the item window was open.
    std::shared_ptr<ItemDataBase> item = DataBridge::FindItem(ACCELERATOR_ID);
    if (!item || item->count < 1) co_return;
    engine::Ref<ExclusiveCollectPanel> self(this);
    CollectAddParam param{.addCount = count};
    auto call = TcbUtil::CallFunctionAsync<std::string>(std::string("data"), param, true, true);
    auto result = co_await call;
    if (!result.succeed()) {
        HintMessagePanel::Show(result.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // The loaded count rises and the owned items fall by the same amount, and only after the
    // backend has accepted the request.
    if (ExclusiveCollectData* stored = Stored()) stored->acceleratorCount += count;
    DataBridge::RemoveItem(ACCELERATOR_ID, count, true);
    if (self) RefreshPanel();
}

// Ends the run: fetches the record, asks the backend to return, then pays out the packages and the
// unused accelerators. With 5 loaded and 2 packages finished, 3 come back.
engine::Task<void> ExclusiveCollectPanel::Return() {
    engine::Ref<ExclusiveCollectPanel> self(this);
    // What the backend will pay out, as it reports it now: the record shown may be older.
    auto fetch = FetchExclusiveCollectData();
    co_await fetch;
    if (!self) co_return;
    CollectParam param{.action = "return"};
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(std::string("data"), param, true, true);
    auto result = co_await call;
    if (!result.succeed()) {
        HintMessagePanel::Show(result.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    if (!self) co_return;
    TakeRecord();
    // Has to be computed before the start and the accelerator count are reset below, as it depends
    // on both.
    const int left = remainingAccelerators();
    ExclusiveCollectData* stored = Stored();
    std::vector<Reward> shown;
    if (!m_Data.exclusives.empty()) {
        std::vector<Reward> exclusives = m_Data.exclusives;
        if (left > 0) {
            s_AcceleratorRewards.front().count = left;
            shown.push_back(s_AcceleratorRewards.front());
            DataBridge::AddItem(ACCELERATOR_ID, left, true);
        }
        // The accelerators lead the list in the reward window, but they were already added to the
        // items above, so ApplyLocal gets the packages alone.
        shown.insert(shown.end(), exclusives.begin(), exclusives.end());
        Reward::ApplyLocal(exclusives, &result.data, false);
        // shown holds its own copies, so clearing the record does not affect the reward window.
        if (stored) stored->exclusives.clear();
    } else if (left > 0) {
        s_AcceleratorRewards.front().count = left;
        shown = s_AcceleratorRewards;
        DataBridge::AddItem(ACCELERATOR_ID, left, true);
    }
    if (!shown.empty()) {
        [](std::vector<Reward> rewards) -> engine::Task<void> {
            auto open = UIManager::ShowAsync<RewardPanel>(true);
            RewardPanel* panel = co_await open;
            if (panel) panel->SetRewards(std::move(rewards));
        }(std::move(shown)).Forget();
    }
    // Back to idle with nothing loaded. The member list is kept, so the same team is preselected
    // for the next run.
    if (stored) {
        stored->acceleratorCount = 0;
        stored->startTime = {};
    }
    // Needs no further check of self, because this coroutine does not suspend after the last one.
    RefreshPanel();
}

// Saves the team first, then lets the edge-zone page close this view.
void ExclusiveCollectPanel::Back() {
    SaveTeam();
    if (auto* page = UIManager::FindPanel<EdgeZonePanel>()) page->Back();
}

void ExclusiveCollectPanel::ShowInfo() {
    if (auto* page = UIManager::FindPanel<EdgeZonePanel>()) page->ShowSubPanel<EmptySubPanel>();
}

}  // namespace game
