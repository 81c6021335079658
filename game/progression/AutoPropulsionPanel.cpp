// The backend operations of the automatic advance and its running-advance sub-panel.
#include "game/progression/AutoPropulsionPanel.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/battle_end/PropulsionData.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// Request bodies of the battle function. The BOOST_DESCRIBE_STRUCT line under each struct lists
// the members that reflection sees, so a field added to a struct has to be added there too or it
// stays invisible to it. The enum goes out as its number, and an empty team slot stays in the
// vector as an empty optional, which keeps the positions of the others.
struct UploadBattleTeamParam {
    std::string command = "uploadBattleTeam";
    int battleFieldType = static_cast<int>(BattleFieldType::自动推进);
    std::vector<std::optional<std::string>> team;
};
BOOST_DESCRIBE_STRUCT(UploadBattleTeamParam, (), (command, battleFieldType, team))

struct PropulsionStartParam {
    // The defaults hold the fixed part of the request: the designated initializers in StartAsync
    // name just the target, and command and operation keep these values.
    std::string command = "propulsion";
    std::string operation = "start";
    int targetChapter = 0;
    int targetLevel = 0;
};
BOOST_DESCRIBE_STRUCT(PropulsionStartParam, (), (command, operation, targetChapter, targetLevel))

struct PropulsionParam {
    // Serves the operations without arguments, stop and fetchLevelInfo; the caller fills in
    // operation, which has no default.
    std::string command = "propulsion";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(PropulsionParam, (), (command, operation))

struct PropulsionFuelParam {
    std::string command = "propulsion";
    std::string operation;
    int fuelId = 0;
};
BOOST_DESCRIBE_STRUCT(PropulsionFuelParam, (), (command, operation, fuelId))

namespace {

constexpr const char* FUNCTION = "battle";
constexpr int AUTO_PROPULSION_PANEL_BT_FUEL_PRICE_FACTOR = 50;

// The backend's msg is used as a translation key, not as finished text.
void HintError(const SimpleResponse& reply) {
    HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
}

// Writes chapter and level together and raises no event. The callers decide whether OnLevelChanged
// follows.
void SetPosition(GameData& data, int chapter, int level) {
    data.currentChapter = chapter;
    data.currentLevel = level;
}

// Takes the team by value because the caller forgets the task: a reference parameter could outlive
// its object once the coroutine suspends at the first co_await, while a copy lives in the
// coroutine frame.
engine::Task<void> StartAsync(DataBridge::Team team, int targetChapter, int targetLevel) {
    // A start after a failed upload would run the team the backend had before, so it stops here.
    UploadBattleTeamParam upload;
    upload.team.assign(team.begin(), team.end());
    auto uploadCall = TcbUtil::CallFunctionAsync<std::vector<std::optional<std::string>>>(FUNCTION, upload, false, false);
    auto uploaded = co_await uploadCall;
    if (!uploaded.succeed()) co_return HintError(uploaded);
    PropulsionStartParam param{.targetChapter = targetChapter, .targetLevel = targetLevel};
    auto call = TcbUtil::CallFunctionAsync<PropulsionResult>(FUNCTION, param);
    JsonResponse<PropulsionResult> reply = co_await call;
    if (!reply.succeed()) co_return HintError(reply);
    // GameData::current is looked at again after the wait, since it can have been cleared while
    // the call was in flight. References into the data are taken after this check for the same
    // reason.
    if (!GameData::current) co_return;
    PropulsionData& run = GameData::current->propulsionData;
    run.startTime = reply.data.startTime;
    run.endTime = reply.data.endTime;
    // The speed is fixed for the run at its start. PositionAt counts levels with this stored
    // value, so a bonus gained later does not shift the position of a run in progress.
    run.speed = AutoPropulsionPanel::currentSpeed();
    run.targetChapter = targetChapter;
    run.targetLevel = targetLevel;
    BattleEntrancePanel::RefreshPropulsion();
}

engine::Task<void> StopAsync() {
    auto call =
        TcbUtil::CallFunctionAsync<PropulsionResult>(FUNCTION, PropulsionParam{.operation = "stop"}, false, false);
    JsonResponse<PropulsionResult> reply = co_await call;
    if (!reply.succeed()) co_return HintError(reply);
    if (!GameData::current) co_return;
    GameData& data = *GameData::current;
    // The backend's position replaces the one counted locally by the tick.
    SetPosition(data, reply.data.chapter, reply.data.level);
    // Resetting the run clears its times, target and speed, which makes isAutoPropeling false. The
    // used fuels are moved out first and put back, so BoostPropulsion goes on refusing them after
    // the stop.
    std::vector<int> used = std::move(data.propulsionData.usedBoostFuel);
    data.propulsionData = PropulsionData{};
    data.propulsionData.usedBoostFuel = std::move(used);
    AutoPropulsionPanel::OnLevelChanged.Invoke();
    BattleEntrancePanel::RefreshPropulsion();
}

engine::Task<void> BoostAsync(int fuelId) {
    PropulsionFuelParam param{.operation = "boost", .fuelId = fuelId};
    auto call = TcbUtil::CallFunctionAsync<PropulsionResult>(FUNCTION, param);
    JsonResponse<PropulsionResult> reply = co_await call;
    if (!reply.succeed()) co_return HintError(reply);
    if (!GameData::current) co_return;
    GameData& data = *GameData::current;
    PropulsionData& run = data.propulsionData;
    SetPosition(data, reply.data.chapter, reply.data.level);
    // A boost can bring the end of the run before the present. The run is then over: with both
    // times cleared isAutoPropeling turns false, and neither the tick nor StopPropulsion sends
    // another stop for it. Otherwise the new times replace the old ones and the panel counts from
    // them.
    if (reply.data.endTime < engine::Clock::UtcNow()) {
        run.startTime = {};
        run.endTime = {};
    } else {
        run.startTime = reply.data.startTime;
        run.endTime = reply.data.endTime;
    }
    // The fuel is marked as used and taken from the stock after the backend has accepted the
    // boost, so a failed call costs nothing.
    run.usedBoostFuel.push_back(fuelId);
    DataBridge::RemoveItem(fuelId, 1, true);
    HintMessagePanel::Show(StringExtensions::Translate("加速成功"), HintLevel::Info);
    AutoPropulsionPanel::OnLevelChanged.Invoke();
    BattleEntrancePanel::RefreshPropulsion();
}

// True when the fuel is on the run's used list; it says nothing about the player's stock.
bool HoldsFuel(const PropulsionData& run, int fuelId) {
    return std::find(run.usedBoostFuel.begin(), run.usedBoostFuel.end(), fuelId) != run.usedBoostFuel.end();
}

}  // namespace

void AutoPropulsionPanel::StartPropulsion(const DataBridge::Team& team, int targetChapter, int targetLevel) {
    StartAsync(team, targetChapter, targetLevel).Forget();
}

// Without a running advance nothing is sent. A run past its end still counts as running here,
// which is how the panel settles a finished one.
void AutoPropulsionPanel::StopPropulsion() {
    if (!isAutoPropeling()) return;
    StopAsync().Forget();
}

// Each fuel is accepted once while it stays on the used list; a repeat gets a hint and no request.
void AutoPropulsionPanel::BoostPropulsion(int fuelId) {
    if (!GameData::current) return;
    if (HoldsFuel(GameData::current->propulsionData, fuelId)) {
        HintMessagePanel::Show(StringExtensions::Translate("不可加速提示"), HintLevel::Info);
        return;
    }
    BoostAsync(fuelId).Forget();
}

// Returns the task instead of forgetting it, so that a caller can wait for the purchase and then
// refresh its stock display.
engine::Task<void> AutoPropulsionPanel::BuyFuelItem(int fuelId) {
    auto item = ConfigLoader::FindItemConfig(fuelId);
    if (!item) {
        engine::Log::Error("没有燃料 " + std::to_string(fuelId));
        co_return;
    }
    // The price is multiplied by 50 on the BT server: an item of 4 badges costs 200 there. The
    // same local price serves the check before the call and the deduction after it; the request
    // carries the fuel's id and no price.
    const int price = item->buyPriceBadge * (GlobalDefine::isBTServer ? AUTO_PROPULSION_PANEL_BT_FUEL_PRICE_FACTOR : 1);
    if (!DataBridge::CheckSnowFoxBadge(price)) co_return;
    PropulsionFuelParam param{.operation = "buyFuel", .fuelId = fuelId};
    auto call = TcbUtil::CallFunctionAsync<std::string>(FUNCTION, param);
    JsonResponse<std::string> reply = co_await call;
    if (!reply.succeed()) co_return HintError(reply);
    // Item and badges change together, and not before the backend has confirmed.
    DataBridge::AddItem(fuelId, 1, true);
    DataBridge::UseSnowFoxBadge(price);
}

engine::Task<void> AutoPropulsionPanel::FetchLevelInfoAsync() {
    if (!isAutoPropeling()) co_return;
    auto call = TcbUtil::CallFunctionAsync<PropulsionResult>(FUNCTION, PropulsionParam{.operation = "fetchLevelInfo"},
                                                             false, false);
    JsonResponse<PropulsionResult> reply = co_await call;
    // Unlike the other operations this one fails without a hint. It also sets the position without
    // raising OnLevelChanged, so a display that needs the new level has to read it once the task
    // is done.
    if (!reply.succeed() || !GameData::current) co_return;
    SetPosition(*GameData::current, reply.data.chapter, reply.data.level);
}

// ---- the panel

void AutoPropulsionPanel::OnInit() {
    m_GameData = GameData::current.get();
    if (m_BoostButton) m_BoostClick = m_BoostButton->onClick.AddListener([this] { OnBoostClicked(); });
    if (m_StopButton) m_StopClick = m_StopButton->onClick.AddListener([this] { OnStopClicked(); });
}

// A run that ended while the panel was hidden is stopped right away and no tick starts; the stop
// refreshes the entrance when its reply arrives. The test against an empty endTime comes first
// because an unset end would otherwise count as long past.
void AutoPropulsionPanel::OnShow() {
    m_GameData = GameData::current.get();
    if (!m_GameData) return;
    const PropulsionData& run = m_GameData->propulsionData;
    if (run.endTime != DateTimeOffset{} && engine::Clock::UtcNow() >= run.endTime) {
        StopPropulsion();
        return;
    }
    UpdateCurrentLevel();
    RefreshPanel();
    // Unscaled: the advance follows the wall clock, not the game's time scale.
    m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0F, [this](std::int64_t) {
        UpdateCurrentLevel();
        RefreshPanel();
    });
}

// The tick captures this panel, so it must not run on while the panel is hidden.
void AutoPropulsionPanel::OnHide() { m_Timer.Dispose(); }

void AutoPropulsionPanel::UpdateCurrentLevel() {
    if (!isAutoPropeling() || !m_GameData) return;
    GameData& data = *m_GameData;
    const auto now = engine::Clock::UtcNow();
    if (data.propulsionData.endTime < now) {
        // One stop per tick sequence: the tick ends with it.
        StopPropulsion();
        m_Timer.Dispose();
        return;
    }
    auto position = PositionAt(data.propulsionData, now);
    // In the first second of a run there is no position yet, and the stored one stays.
    if (!position) return;
    // Compared before SetPosition overwrites the old values. At 0.5 levels a minute a level lasts
    // about 120 ticks, and listeners hear of the one that changes it.
    const bool changed = position->first != data.currentChapter || position->second != data.currentLevel;
    SetPosition(data, position->first, position->second);
    if (changed) OnLevelChanged.Invoke();
}

void AutoPropulsionPanel::RefreshPanel() {
    if (!m_GameData) return;
    const GameData& data = *m_GameData;
    const PropulsionData& run = data.propulsionData;
    const auto now = engine::Clock::UtcNow();
    if (m_SpeedAdditionText)
        m_SpeedAdditionText->SetText(StringExtensions::TranslateFormat("速度加成", currentAddition()));
    if (m_CurrentLevelText)
        m_CurrentLevelText->SetText(
            StringExtensions::TranslateFormat("正在推进", data.currentChapter, data.currentLevel));
    // Cut to whole seconds and held at zero, so a run past its end shows 00:00:00 and no negative
    // time.
    const auto remaining =
        std::max(std::chrono::duration_cast<std::chrono::seconds>(run.endTime - now), std::chrono::seconds(0));
    if (m_RestTimeText) {
        // 3725 seconds give 01:02:05. Hours are not wrapped into days: 30 hours show as 30.
        const long long total = remaining.count();
        m_RestTimeText->SetText(
            StringExtensions::Translate("剩余时间") +
            engine::text::Format(" {0:00}:{1:00}:{2:00}", total / 3600, total / 60 % 60, total % 60));
    }
    if (m_BaseSpeedText) m_BaseSpeedText->SetText(StringExtensions::TranslateFormat("自动推进速度", run.speed));
    if (m_ProcessImage) {
        // A run without length, as after a boost that finished it, shows a full bar and avoids the
        // division by zero. Otherwise the bar is the elapsed share: 15 minutes into an hour give
        // 0.25.
        const double whole = std::chrono::duration<double>(run.endTime - run.startTime).count();
        const double done = std::chrono::duration<double>(now - run.startTime).count();
        m_ProcessImage->SetFillAmount(whole > 0 ? static_cast<float>(done / whole) : 1.0F);
    }
}

void AutoPropulsionPanel::OnStopClicked() {
    if (!m_GameData) return;
    const PropulsionData& run = m_GameData->propulsionData;
    const double remaining =
        std::max(0.0, std::chrono::duration<double>(run.endTime - engine::Clock::UtcNow()).count());
    // The time already spent on the level in progress, which a stop gives up.
    const int spent = engine::SaturatingToInt(std::fmod(remaining, 60.0 / static_cast<double>(currentSpeed())));
    // The confirm action captures nothing and calls a static method, so it does not depend on this
    // panel still being there. If the run has ended in the meantime, StopPropulsion finds none and
    // does nothing.
    MessageBox::Show(
        StringExtensions::Translate("停止推进"),
        StringExtensions::TranslateFormat("停止推进提示", m_GameData->currentChapter, m_GameData->currentLevel, spent),
        [] { StopPropulsion(); });
}

void AutoPropulsionPanel::OnBoostClicked() {
    BattleEntrancePanel::ShowPropulsionBoost(PRIMARY_BOOST_FUEL_ID, ADVANCED_BOOST_FUEL_ID);
}

}  // namespace game
