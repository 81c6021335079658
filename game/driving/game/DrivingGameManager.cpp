// The manager's flows: start, quit, back key and pause, and the uploads of the run state.
#include "game/driving/game/DrivingGameManager.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Audio.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/ui/Input.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/events/minigames/ActivityCenterGamePage.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/special/SpecialEventPanel.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/modes/surface/DetectPlanQuitPanel.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Boost.Describe lists the members for code that walks them by name, so a member added here must
// also go into the describe line or it stays unseen there.
struct UploadSpecialEventDataParam {
    std::string command = "uploadSpecialEventData";
    SpecialEventData specialEventData;
};
BOOST_DESCRIBE_STRUCT(UploadSpecialEventDataParam, (), (command, specialEventData))

struct ReceiveUSTCParam {
    std::string command = "ta03";
    std::string operation = "receiveUSTC";
    // One id for each crystal: the size of this list is also what a successful upload adds to the
    // player's count.
    std::vector<int> ustcIds;
};
BOOST_DESCRIBE_STRUCT(ReceiveUSTCParam, (), (command, operation, ustcIds))

namespace {

// The special-event record's upload running, and whether another was asked for meanwhile.
bool s_SpecialEventUploadInFlight = false;
bool s_SpecialEventUploadPending = false;

constexpr float MUSIC_FADE = 0.5f;
// The first pair is applied when a drive starts, the second when it ends or a flow fails.
constexpr float CHAT_TOP_DRIVING = 0, CHAT_BOTTOM_DRIVING = 32, CHAT_TOP = 100, CHAT_BOTTOM = 165;

const engine::ResetHook s_DrivingGameManagerReset{"DrivingGameManager", [] {
    DrivingGameManager::isDriving = false;
    DrivingGameManager::gameMode = DrivingGameMode::Detect;
    DrivingGameManager::specialEventId = 1;
    DrivingGameManager::battlePointComponent = nullptr;
    DrivingGameManager::detectPlanData.Reset();
    DrivingGameManager::travelUSTCReceivedIds.clear();
    DrivingGameManager::SetActivityCenterPoint(0);
    // The same seed the generator is created with, so the random sequence begins again as in a new
    // process.
    DrivingGameManager::SetRandomSeed(0);
    s_SpecialEventUploadInFlight = false;
    s_SpecialEventUploadPending = false;
    // What the starting features set before a drive.
    FormulaSFPanel::formulaSFInfo = {};
}};

void AdjustChat(float top, float bottom) {
    if (!UIManager::Available()) return;
    if (auto* chat = UIManager::FindPanel<ChatPanel>()) chat->AdjustOffset(top, bottom);
}

// The panel of the feature that started the drive; null when it is not loaded.
UIPanelBase* FeaturePanel(DrivingGameMode mode) {
    if (!UIManager::Available()) return nullptr;
    switch (mode) {
    case DrivingGameMode::SpeciaEvent: return UIManager::FindPanel<SpecialEventPanel>();
    case DrivingGameMode::Travel: return UIManager::FindPanel<TA03TravelPlatformPanel>();
    case DrivingGameMode::ActivityCenter: return UIManager::FindPanel<ActivityCenterPanel>();
    case DrivingGameMode::Detect:
    case DrivingGameMode::FormulaSF: return UIManager::FindPanel<SurfaceDetectPanel>();
    }
    // Reached only for a value outside the enum; the switch has a case for each mode.
    return nullptr;
}

void ShowFeaturePanel(DrivingGameMode mode) {
    UIPanelBase* panel = FeaturePanel(mode);
    if (!panel) return;
    panel->GetGameObject()->SetActive(true);
    // A drive can change the special-event record, through used-up components and the car's place,
    // so this panel is refreshed as well as shown.
    if (mode == DrivingGameMode::SpeciaEvent) panel->Refresh();
}

// Returns after the cover has faded in, so the caller can swap panels and maps behind it; without
// a UI the flow goes on uncovered.
engine::Task<LoadingPanel*> ShowLoadingAsync() {
    if (!UIManager::Available()) co_return nullptr;
    auto show = UIManager::ShowAsync<LoadingPanel>();
    LoadingPanel* loading = co_await show;
    if (loading) {
        auto fade = loading->FadeInAsync();
        co_await fade;
    }
    co_return loading;
}

engine::Task<void> FadeOutLoadingAsync() {
    if (!UIManager::Available()) co_return;
    if (auto* loading = UIManager::FindPanel<LoadingPanel>(); loading && loading->IsShow()) {
        auto fade = loading->FadeOutAsync();
        co_await fade;
    }
}

// The 3-second countdown of the timed modes, then their timer.
engine::Task<void> CountdownAsync(DrivingGameMode mode) {
    if (mode != DrivingGameMode::FormulaSF && mode != DrivingGameMode::Travel && mode != DrivingGameMode::ActivityCenter)
        co_return;
    auto* hud = UIManager::Available() ? UIManager::FindPanel<DrivingGamePanel>() : nullptr;
    Car* car = DrivingGameManager::car();
    engine::Rigidbody2D* body = car ? car->rigidbody2D() : nullptr;
    // Physics leaves the body alone during the countdown, so forces and contacts do not move the
    // car off its start. Without a HUD there is neither a wait nor a timer.
    if (body) body->SetSimulated(false);
    if (hud) {
        auto countdown = hud->StartCountDownAsync(3);
        co_await countdown;
    }
    if (body) body->SetSimulated(true);
    if (!hud) co_return;
    if (mode == DrivingGameMode::FormulaSF) hud->StartTimer();
    else if (mode == DrivingGameMode::Travel)
        hud->StartTimer(TA03TravelPlatformPanel::GetMapLimitedSeconds(TA03TravelPlatformPanel::currentMapId - 1));
    else hud->StartTimer(ActivityCenterGamePage::limitedSeconds);
}

engine::Task<void> StartStepsAsync(DrivingGameMode mode) {
    // Set before the first wait, so code that asks during the loading already sees a drive.
    DrivingGameManager::isDriving = true;
    engine::Audio::FadePlaylistVolume(0, MUSIC_FADE);
    DrivingGameManager::gameMode = mode;
    auto loading = ShowLoadingAsync();
    co_await loading;
    if (UIManager::Available()) UIManager::Hide<MainViewPanel>();
    AdjustChat(CHAT_TOP_DRIVING, CHAT_BOTTOM_DRIVING);
    // A travel drive starts without a detect plan and without the picks of an earlier run.
    if (mode == DrivingGameMode::Travel) {
        DrivingGameManager::detectPlanData.Reset();
        DrivingGameManager::travelUSTCReceivedIds.clear();
    }
    if (UIPanelBase* feature = FeaturePanel(mode)) feature->GetGameObject()->SetActive(false);
    // Quitting only switches the manager's object off, so a later start finds it again. The
    // template is instantiated when there is no instance: for the first drive, or after the object
    // was destroyed.
    if (DrivingGameManager* m = DrivingGameManager::instance()) {
        m->GetGameObject()->SetActive(true);
    } else {
        auto op = engine::Content::InstantiateAsync(DrivingGameManager::TEMPLATE_ADDRESS);
        engine::ContentResult<engine::Ref<engine::GameObject>> made = co_await op;
        engine::GameObject* root = made.Succeeded() ? made.value.Get() : nullptr;
        if (!root) throw std::runtime_error("驾驶游戏模板无法创建：" + made.error);
        // The template's root is built inactive, so the manager wakes here and sets the instance
        // that is tested next.
        root->SetActive(true);
        if (!DrivingGameManager::instance()) throw std::runtime_error("驾驶游戏模板没有管理器");
    }
    DrivingGameManager::instance()->Initialize();
    DrivingGameManager::SetJoysticksActive(false);
    if (UIManager::Available()) {
        auto hud = UIManager::ShowAsync<DrivingGamePanel>();
        co_await hud;
    }
    // Real time, so this wait ends whatever the time scale is.
    co_await engine::DelayRealtimeAsync(0.25f);
    auto fadeOut = FadeOutLoadingAsync();
    co_await fadeOut;
    // The volume was sent to 0 at the start of the flow, so the new playlist begins quietly and is
    // then faded in.
    engine::Audio::PlayPlaylist("Drive");
    engine::Audio::FadePlaylistVolume(1, MUSIC_FADE);
    DrivingGameManager::SetJoysticksActive(true);
    auto countdown = CountdownAsync(mode);
    co_await countdown;
}

engine::Task<void> QuitStepsAsync(DrivingGameMode mode) {
    DrivingGameManager::SetJoysticksActive(false);
    engine::Audio::FadePlaylistVolume(0, MUSIC_FADE);
    AdjustChat(CHAT_TOP, CHAT_BOTTOM);
    auto loading = ShowLoadingAsync();
    co_await loading;
    if (DrivingGameManager* m = DrivingGameManager::instance()) {
        if (m->m_MapRoot)
            for (engine::GameObject* child : m->m_MapRoot->Children()) engine::Object::Destroy(child);
        m->GetGameObject()->SetActive(false);
    }
    // The instance outlives the switching off of its object, so this still reaches the counter and
    // matches the false at the top.
    DrivingGameManager::SetJoysticksActive(true);
    if (UIManager::Available()) UIManager::Show<MainViewPanel>();
    ShowFeaturePanel(mode);
    if (UIManager::Available()) UIManager::Hide<DrivingGamePanel>();
    // A quit confirmed in the message box arrives here paused, and CheckQuit has already taken 1
    // off the joystick count. Lifting the pause gives that back: a count of 1 before the pause
    // goes to 0, then -1 and 0 in this flow, and here to 1 again.
    if (DrivingGameManager::isPaused()) DrivingGameManager::SetIsPaused(false);
    auto fadeOut = FadeOutLoadingAsync();
    co_await fadeOut;
    engine::Audio::PlayPlaylist("Main");
    engine::Audio::FadePlaylistVolume(1, MUSIC_FADE);
    DrivingGameManager::isDriving = false;
}

// A failed start or quit leaves nothing up: cover, map and HUD go, the main view and the feature
// come back, and the pause and the joystick count are as before the flow.
engine::Task<void> RecoverAsync(DrivingGameMode mode, int counter) {
    if (DrivingGameManager* m = DrivingGameManager::instance()) {
        if (m->m_MapRoot)
            for (engine::GameObject* child : m->m_MapRoot->Children()) engine::Object::Destroy(child);
        m->GetGameObject()->SetActive(false);
    }
    if (UIManager::Available()) {
        UIManager::Hide<DrivingGamePanel>();
        UIManager::Show<MainViewPanel>();
    }
    ShowFeaturePanel(mode);
    AdjustChat(CHAT_TOP, CHAT_BOTTOM);
    // Comes before the loop below, because lifting the pause raises the joystick count by one
    // itself.
    if (DrivingGameManager::isPaused()) DrivingGameManager::SetIsPaused(false);
    engine::Time::SetTimeScale(1);
    // Steps the count one at a time to its value before the flow: with 1 wanted and -1 found, true
    // is passed twice. Initialize sets the count outright, so merely undoing the flow's own calls
    // would not be enough.
    if (DrivingGameManager* m = DrivingGameManager::instance())
        for (int c = m->joystickActiveCounter(); c != counter; c = m->joystickActiveCounter())
            DrivingGameManager::SetJoysticksActive(c < counter);
    engine::Audio::FadePlaylistVolume(1, MUSIC_FADE);
    DrivingGameManager::isDriving = false;
    auto fadeOut = FadeOutLoadingAsync();
    co_await fadeOut;
}

int CounterNow() {
    DrivingGameManager* m = DrivingGameManager::instance();
    // Without a manager the answer is 1, the value a new manager's counter starts with.
    return m ? m->joystickActiveCounter() : 1;
}

}  // namespace

Car* DrivingGameManager::car() {
    DrivingGameManager* m = instance();
    return m ? m->m_Car.Get() : nullptr;
}

// ---- flows ----

void DrivingGameManager::StartGame(DrivingGameMode targetGameMode) {
    auto flow = StartGameAsync(targetGameMode);
    flow.Forget();
}

void DrivingGameManager::QuitGame() {
    auto flow = QuitGameAsync();
    flow.Forget();
}

engine::Task<void> DrivingGameManager::StartGameAsync(DrivingGameMode targetGameMode) {
    const int counter = CounterNow();
    // C++ allows no co_await inside a catch handler, so the handler only notes the failure and the
    // recovery runs after it.
    bool failed = false;
    try {
        auto steps = StartStepsAsync(targetGameMode);
        co_await steps;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("驾驶游戏启动失败：") + e.what());
        failed = true;
    }
    if (!failed) co_return;
    auto recover = RecoverAsync(targetGameMode, counter);
    co_await recover;
}

engine::Task<void> DrivingGameManager::QuitGameAsync() {
    // Copied because the steps wait several times and gameMode can be set meanwhile; the panel
    // brought back must be that of the drive being left.
    const DrivingGameMode mode = gameMode;
    // The flow's own SetJoysticksActive(false) is matched by its true after the map is gone.
    const int counter = CounterNow();
    bool failed = false;
    try {
        auto steps = QuitStepsAsync(mode);
        co_await steps;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("驾驶游戏退出失败：") + e.what());
        failed = true;
    }
    if (!failed) co_return;
    auto recover = RecoverAsync(mode, counter);
    co_await recover;
}

void DrivingGameManager::CheckQuit() {
    if (!instance()) return;
    // For these two modes the key toggles a quit panel inside the HUD; this method neither pauses
    // nor opens a message box for them.
    if (gameMode == DrivingGameMode::Detect || gameMode == DrivingGameMode::Travel) {
        auto* hud = UIManager::Available() ? UIManager::FindPanel<DrivingGamePanel>() : nullptr;
        if (auto* quit = hud ? hud->FindSubPanel<DetectPlanQuitPanel>() : nullptr) quit->isShow() ? quit->Hide() : quit->Show();
        return;
    }
    if (!UIManager::Available()) return;
    // A second press closes the box and does not stack another. If it is the box opened below, its
    // watcher then lifts the pause.
    if (auto* box = UIManager::FindPanel<MessageBox>(); box && box->IsShow()) {
        UIManager::Hide(box);
        return;
    }
    // Paused before the box is asked for, so each way out has to undo it: here when no box comes
    // up, the watcher on a cancel, the quit flow on a confirmation.
    SetIsPaused(true);
    const bool centre = gameMode == DrivingGameMode::ActivityCenter;
    // Shared, because the callback and the watcher both live on after this call has returned.
    auto confirmed = std::make_shared<bool>(false);
    MessageBox* box = MessageBox::Show(StringExtensions::Translate(centre ? "暂停中" : "返回基地"),
                                       StringExtensions::Translate(centre ? "退出小游戏提示" : "返回基地提示"),
                                       [confirmed] {
                                           *confirmed = true;
                                           QuitGame();
                                       });
    if (!box) {
        SetIsPaused(false);
        return;
    }
    // Cancelled, or closed by the back key: the drive goes on.
    engine::Ref<MessageBox> watched = box;
    // The lambda object is gone once this statement ends, while its coroutine still waits. A
    // capture would then be read from a dead object; parameters are copied into the coroutine's
    // frame and live as long as it does.
    auto resume = [](engine::Ref<MessageBox> b, std::shared_ptr<bool> done) -> engine::Task<void> {
        auto hidden = engine::WaitUntilAsync([b] { return !b || b->GetState() == UIPanelBase::State::Hide; });
        co_await hidden;
        // After a confirmation the pause is left to the quit flow; lifting it here too would raise
        // the joystick count twice.
        if (!*done) SetIsPaused(false);
    }(watched, confirmed);
    resume.Forget();
}

// Not idempotent: a second call with the same value shifts the joystick count again. Flows that
// may find no pause therefore ask isPaused first.
void DrivingGameManager::SetIsPaused(bool paused) {
    s_IsPaused = paused;
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    SetJoysticksActive(!paused);
}

// The count may go below zero: two falses from 1 give -1, and it then takes two trues before the
// joystick shows again.
void DrivingGameManager::SetJoysticksActive(bool active) {
    DrivingGameManager* m = instance();
    if (!m) return;
    m->SetCounter(m->m_JoystickActiveCounter.Value() + (active ? 1 : -1));
}

void DrivingGameManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) CheckQuit();
}

void DrivingGameManager::SpawnEffect(const std::string& address, engine::Vector3 position, float seconds) {
    if (!engine::Content::Has(address)) return;
    auto op = engine::Content::InstantiateAsync(address);
    // Completion can come after this call has returned, so the place and the duration are captured
    // by value.
    op->OnCompleted([position, seconds](const engine::ContentResult<engine::Ref<engine::GameObject>>& made) {
        engine::GameObject* fx = made.Succeeded() ? made.value.Get() : nullptr;
        if (!fx) return;
        fx->GetTransform()->SetPosition(position);
        engine::Object::Destroy(fx, seconds);
    });
}

// ---- uploads ----

void DrivingGameManager::RecordCarPosition() {
    Car* c = car();
    if (!c || !GameData::current) return;
    SpecialEventData& data = GameData::current->specialEventData;
    const engine::Vector3 p = c->GetTransform()->Position();
    engine::Rigidbody2D* body = c->rigidbody2D();
    const float rotation = body ? body->rotation() : c->GetTransform()->Rotation().EulerAngles().z;
    // Halves go to the even digit: 0.125 becomes 0.12 and 0.375 becomes 0.38. PlaceCar reads these
    // three values back when a map is next built in the special event's mode.
    data.posX = engine::RoundHalfEven(p.x, 2);
    data.posY = engine::RoundHalfEven(p.y, 2);
    data.rotation = engine::RoundHalfEven(rotation, 2);
}

void DrivingGameManager::UploadSpecialEventData(bool recordCardPosition) {
    auto flow = UploadSpecialEventDataAsync(recordCardPosition);
    flow.Forget();
}

engine::Task<void> DrivingGameManager::UploadSpecialEventDataAsync(bool recordCardPosition) {
    // Comes before the in-flight check, so a request that only marks the next upload still gets
    // the car's place into it.
    if (gameMode == DrivingGameMode::SpeciaEvent && recordCardPosition) RecordCarPosition();
    if (!GameData::current) co_return;
    // One upload at a time: a record asked for meanwhile goes after it, as it stands then, so the
    // backend keeps the latest record whatever order the answers come in.
    if (s_SpecialEventUploadInFlight) {
        s_SpecialEventUploadPending = true;
        co_return;
    }
    s_SpecialEventUploadInFlight = true;
    try {
        do {
            // Cleared before the copy and the wait, so a request made during the call sets it
            // again and brings one more round. Two requests during one upload lead to a single
            // further upload that carries both changes.
            s_SpecialEventUploadPending = false;
            // Asked again on each round, since the data can be gone after a wait.
            if (!GameData::current) break;
            UploadSpecialEventDataParam param;
            param.specialEventData = GameData::current->specialEventData;
            auto call = TcbUtil::CallFunctionAsync<JsonTree>("battle", param, false, false);
            auto response = co_await call;
            // A refused upload is logged and not repeated by itself; the next request sends the
            // record as a whole.
            if (!response.succeed()) engine::Log::Error(response.msg.value_or(""));
        } while (s_SpecialEventUploadPending);
    } catch (...) {
        // Left set, the flag would make each later request return early, and nothing would be
        // uploaded any more.
        s_SpecialEventUploadInFlight = false;
        throw;
    }
    s_SpecialEventUploadInFlight = false;
}

void DrivingGameManager::UploadTravelUSTC() {
    auto flow = UploadTravelUSTCAsync();
    flow.Forget();
}

engine::Task<void> DrivingGameManager::UploadTravelUSTCAsync() {
    if (!GameData::current) co_return;
    const std::vector<int>& stored = GameData::current->TA03Data.travelUSTCReceivedIds;
    // Ids already granted are dropped, so that a crystal is not sent and counted twice: picks 3
    // and 5 with 3 stored send only 5.
    std::erase_if(travelUSTCReceivedIds,
                  [&](int id) { return std::find(stored.begin(), stored.end(), id) != stored.end(); });
    ReceiveUSTCParam param;
    param.ustcIds = travelUSTCReceivedIds;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("activity", param, true, true);
    auto response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        // The picks stay in the list, so another upload made before it is cleared sends them
        // again.
        co_return;
    }
    // The 32-bit count stops at its maximum rather than wrap.
    std::int64_t crystals = static_cast<std::int64_t>(GameData::current->unpurifiedSpaceTimeCrystal) +
                            static_cast<std::int64_t>(param.ustcIds.size());
    // The sum is made in 64 bits first: 2147483640 and 10 give 2147483650, which is stored as
    // 2147483647.
    GameData::current->unpurifiedSpaceTimeCrystal =
        static_cast<int>(std::min<std::int64_t>(crystals, std::numeric_limits<std::int32_t>::max()));
    // Once added here, these ids are dropped by the filter at the top of the next upload.
    std::vector<int>& granted = GameData::current->TA03Data.travelUSTCReceivedIds;
    granted.insert(granted.end(), param.ustcIds.begin(), param.ustcIds.end());
    travelUSTCReceivedIds.clear();
}

}  // namespace game
