/*
 * Drives the driving HUD from the manager's state. Waking binds the widgets and subscribes to the
 * points and the car, each enabling resets what is visible for the current mode, and Update ticks
 * the timer until a count-down drops below zero and starts the time-up flow. The life icons depend
 * on both an asynchronous template load and the car's reactive values, which may come in either
 * order, so both paths end in ShowLifeItems. The countdown and the time-up text share one label,
 * one scale tween and one pending hide.
 */
#include "game/driving/game/DrivingGamePanel.hpp"

#include <algorithm>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/ReviveDevicePanel.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/special/AmplificationDisplayPanel.hpp"
#include "game/events/special/SpecialEventBattleTeamPanel.hpp"
#include "game/events/special/SpecialEventDetailPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float PENALTY_HEIGHT = 30;
constexpr float PENALTY_DURATION = 1;
constexpr int PENALTY_FONT_SIZE = 40;
constexpr float COUNTDOWN_POP_SCALE = 1.5f;
constexpr float COUNTDOWN_POP_SECONDS = 0.25f;
}  // namespace

// ---- set-up ----

void DrivingGamePanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    FindContent();
    // Widgets are optional throughout: one that FindContent did not find is skipped, and only its
    // own feature is lost.
    if (m_QuitButton) m_Listeners.push_back(m_QuitButton->onClick.AddListener([] { DrivingGameManager::CheckQuit(); }));
    if (m_MemberInfoButton)
        m_Listeners.push_back(m_MemberInfoButton->onClick.AddListener([this] {
            auto show = ShowPanelAsync(false);
            show.Forget();
        }));
    if (m_AmplificationButton)
        m_Listeners.push_back(
            m_AmplificationButton->onClick.AddListener([this] { ShowSubPanel<AmplificationDisplayPanel>(); }));
    if (m_ReviveDeviceButton)
        m_Listeners.push_back(m_ReviveDeviceButton->onClick.AddListener([this] { ShowSubPanel<ReviveDevicePanel>(); }));
    if (m_EventInfoButton)
        m_Listeners.push_back(m_EventInfoButton->onClick.AddListener([this] {
            auto show = ShowPanelAsync(true);
            show.Forget();
        }));
    m_GraphicRaycaster = GetComponent<engine::GraphicRaycaster>();
    // Registered by hand here, so OnDestroy has to take it out again.
    if (m_GraphicRaycaster) UIManager::AddExternalRaycaster(m_GraphicRaycaster.Get());
    m_PointWatch = DrivingGameManager::activityCenterPointProperty().Subscribe([this](const int& points) {
        if (m_PointLabel) m_PointLabel->SetText(std::to_string(points));
    });
    if (m_LifeItemSpawner) {
        auto load = LoadLifeItemAsync();
        load.Forget();
    }
    // The car may not exist yet; OnEnable tries again at each showing.
    WatchCar();
}

void DrivingGamePanel::OnDestroy() {
    // The UI manager can be gone before the panel, for example at shutdown, so its availability is
    // checked first.
    if (m_GraphicRaycaster && UIManager::Available()) UIManager::RemoveExternalRaycaster(m_GraphicRaycaster.Get());
    UIPanelBaseWithExtra::OnDestroy();
}

engine::Task<void> DrivingGamePanel::LoadLifeItemAsync() {
    auto load = engine::Content::LoadAssetAsync(LIFE_ITEM_ADDRESS);
    engine::ContentResult<engine::AssetPtr> loaded = co_await load;
    // On failure m_LifeItemLoaded stays false, so ShowLifeItems keeps returning early and no icons
    // are drawn.
    if (!loaded.Succeeded() || !m_LifeItemSpawner) {
        engine::Log::Error(std::string("DrivingGamePanel: ") + LIFE_ITEM_ADDRESS + " " + loaded.error);
        co_return;
    }
    m_LifeItemSpawner->SetPrefab(loaded.value);
    m_LifeItemLoaded = true;
    // Catches up on a maximum life that was reported while the template was still loading and was
    // dropped by ShowLifeItems.
    if (m_WatchedCar) ShowLifeItems(m_WatchedCar->maxLife().Value());
}

engine::Task<void> DrivingGamePanel::ShowPanelAsync(bool detail) {
    if (!detail) {
        auto show = UIManager::ShowAsync<PopupMemberPanel>(true);
        co_await show;
        co_return;
    }
    auto show = UIManager::ShowAsync<SpecialEventDetailPanel>(true);
    SpecialEventDetailPanel* panel = co_await show;
    if (panel) panel->SetEventConfig(m_SpecialEventConfig);
}

void DrivingGamePanel::RefreshSpecialEventTeam() {
    if (auto* team = FindSubPanel<SpecialEventBattleTeamPanel>()) team->Refresh();
}

void DrivingGamePanel::WatchCar() {
    Car* car = DrivingGameManager::car();
    // With no car, or the same one, the current subscriptions stay, which makes repeated calls
    // from OnAwake and OnEnable harmless.
    if (!car || car == m_WatchedCar.Get()) return;
    // Set before subscribing, because ShowLifeItems reads the current life through m_WatchedCar.
    m_WatchedCar = car;
    m_MaxLifeWatch = car->maxLife().Subscribe([this](const int& maxLife) { ShowLifeItems(maxLife); });
    m_LifeWatch = car->life().Subscribe([this](const int& life) { ApplyLifeColors(life); });
}

void DrivingGamePanel::SetGraphicRaycasterEnabled(bool enabled) {
    // Falls back to a lookup when OnAwake has not cached the raycaster yet.
    engine::GraphicRaycaster* raycaster = m_GraphicRaycaster ? m_GraphicRaycaster.Get() : GetComponent<engine::GraphicRaycaster>();
    if (raycaster) raycaster->SetEnabled(enabled);
}

// ---- each showing ----

void DrivingGamePanel::OnEnable() {
    UIPanelBaseWithExtra::OnEnable();
    WatchCar();
    m_GameMode = DrivingGameManager::gameMode;
    const bool special = m_GameMode == DrivingGameMode::SpeciaEvent;
    if (m_SpecialEventLayer) m_SpecialEventLayer->SetActive(special);
    // The detail panel receives this config in ShowPanelAsync; the button that opens it sits in
    // the layer shown just for this mode.
    if (special) m_SpecialEventConfig = ConfigLoader::GetSpecialEventConfig(DrivingGameManager::specialEventId);
    if (m_MiniMap) m_MiniMap->SetActive(m_GameMode != DrivingGameMode::ActivityCenter);
    // Stays hidden until one of the StartTimer overloads shows it.
    if (m_TimeLabel) m_TimeLabel->GetGameObject()->SetActive(false);
    SetCountdownGroupActive(false);
    if (m_PointTitleLabel) m_PointTitleLabel->GetGameObject()->SetActive(m_GameMode == DrivingGameMode::ActivityCenter);
}

void DrivingGamePanel::OnDisable() {
    // Stops the ticking but keeps m_Timer; showing the panel again does not resume it, a new
    // StartTimer call does.
    StopTimer();
    UIPanelBaseWithExtra::OnDisable();
}

// ---- lives ----

void DrivingGamePanel::ShowLifeItems(int maxLife) {
    // Drawn once the icon's template is in.
    if (!m_LifeItemSpawner || !m_LifeItemLoaded) return;
    // A negative maximum counts as zero icons.
    m_LifeItemSpawner->Spawn<engine::Image>(std::max(maxLife, 0), &m_LifeItems);
    // The icon list may have changed, so colours are applied again; without a car every icon gets
    // the lost colour.
    ApplyLifeColors(m_WatchedCar ? m_WatchedCar->life().Value() : 0);
}

void DrivingGamePanel::ApplyLifeColors(int life) {
    // With three icons and life 2, indices 0 and 1 get LIFE_COLOR and index 2 gets
    // LOST_LIFE_COLOR. The index is cast to int so that a negative life compares as signed and
    // marks every icon lost.
    for (std::size_t i = 0; i < m_LifeItems.size(); ++i)
        if (m_LifeItems[i]) m_LifeItems[i]->SetColor(static_cast<int>(i) < life ? LIFE_COLOR : LOST_LIFE_COLOR);
}

// ---- centre label ----

void DrivingGamePanel::SetCountdownGroupActive(bool active) {
    if (!m_CountdownLabel) return;
    // Switches the label's parent so that the whole group goes with it, or the label itself when
    // it has no parent.
    engine::Transform* group = m_CountdownLabel->GetTransform()->Parent();
    (group ? group->GetGameObject() : m_CountdownLabel->GetGameObject())->SetActive(active);
}

void DrivingGamePanel::ShowCountdownText(const std::string& text, bool pop) {
    if (!m_CountdownLabel) return;
    m_CountdownLabel->SetText(text);
    engine::Transform* t = m_CountdownLabel->GetTransform();
    // A pop still running would go on changing the scale that is set below.
    m_CountdownTween.Kill();
    if (!pop) {
        t->SetLocalScale(engine::Vector3::One());
        return;
    }
    // Jumps to 1.5 times the size, then shrinks back to 1 within a quarter of a second.
    t->SetLocalScale({COUNTDOWN_POP_SCALE, COUNTDOWN_POP_SCALE, COUNTDOWN_POP_SCALE});
    m_CountdownTween = engine::Tweens::Scale(t, 1.0f, COUNTDOWN_POP_SECONDS);
}

engine::Task<void> DrivingGamePanel::StartCountDownAsync(int countdown) {
    // A hide left over from an earlier "GO!" or countdown would otherwise blank this one midway.
    m_CountdownHide.Dispose();
    SetCountdownGroupActive(true);
    m_CountdownTween.Kill();
    // The bound is inclusive: for 3, passes 0 to 2 show "3", "2", "1" with a wait after each, and
    // pass 3 shows "GO!" without one. Zero shows "GO!" at once; a negative count shows no text and
    // only schedules the hide.
    for (int i = 0; i <= countdown; ++i) {
        if (i < countdown) {
            ShowCountdownText(std::to_string(countdown - i), true);
            co_await engine::DelayScaledAsync(1.0f);
        } else {
            ShowCountdownText("GO!", true);
        }
    }
    // The hide runs apart from this task, so callers go on as soon as "GO!" shows. It holds a Ref
    // because the panel may be destroyed within that second.
    m_CountdownHide = CommonUtils::DelaySecondDoAction(1.0f, [self = engine::Ref<DrivingGamePanel>(this)] {
        if (self) self->SetCountdownGroupActive(false);
    });
}

engine::Task<void> DrivingGamePanel::ShowTimeUpLabelAsync(float duration) {
    // Cancels the hide pending from "GO!", which could otherwise remove the time-up text early.
    m_CountdownHide.Dispose();
    SetCountdownGroupActive(true);
    // Without a pop the scale is reset to 1, even if an earlier pop was cut short.
    ShowCountdownText(StringExtensions::Translate("时间到"), false);
    co_await engine::DelayScaledAsync(duration);
    SetCountdownGroupActive(false);
}

// ---- timer ----

void DrivingGamePanel::StartTimer() {
    if (m_TimeLabel) m_TimeLabel->GetGameObject()->SetActive(true);
    m_IsTimerRunning = true;
    m_IsTimerCountDown = false;
    m_Timer = 0;
}

// Replaces any run in progress, its direction included; the value is in seconds.
void DrivingGamePanel::StartTimer(float countDownTime) {
    if (m_TimeLabel) m_TimeLabel->GetGameObject()->SetActive(true);
    m_IsTimerRunning = true;
    m_IsTimerCountDown = true;
    m_Timer = countDownTime;
}

void DrivingGamePanel::Update() {
    if (!m_IsTimerRunning) return;
    const float d = engine::Time::DeltaTime();
    m_Timer = m_IsTimerCountDown ? m_Timer - d : m_Timer + d;
    // Tested before the clamp below, which would hide the negative value. With 0.25 s left and a
    // 0.5 s frame the timer reaches -0.25, TimeUp runs, and the label then reads zero. Landing
    // exactly on 0 waits for the next frame.
    if (m_IsTimerCountDown && m_Timer < 0) TimeUp();
    m_Timer = std::max(0.0f, m_Timer);
    // The formatter gets whole milliseconds: 12.5 s becomes 12500.
    if (m_TimeLabel)
        m_TimeLabel->SetText(CommonUtils::GetTimeString(static_cast<std::int64_t>(m_Timer * 1000), m_TimeLabel->FontSize()));
}

void DrivingGamePanel::AddTimer(float time) {
    // Only the floating text depends on the label and the UI manager; the penalty itself is
    // applied in any case.
    if (m_TimeLabel && UIManager::Available())
        if (FloatingText* f = FloatingText::Create(m_TimeLabel->GetTransform(), ColorDefine::DEBUFF_COLOR, PENALTY_HEIGHT)) {
            f->SetFloatingDuration(PENALTY_DURATION)->SetFontSize(PENALTY_FONT_SIZE);
            f->Show(engine::text::Format("+{0}s", time));
        }
    // Not clamped here: a 10 s penalty with 5 s left gives -5, and the next Update of a running
    // count-down ends the run.
    m_Timer = m_IsTimerCountDown ? m_Timer - time : m_Timer + time;
}

void DrivingGamePanel::TimeUp() {
    auto flow = TimeUpAsync();
    flow.Forget();
}

engine::Task<void> DrivingGamePanel::TimeUpAsync() {
    // Comes before the wait, so that later Updates do not start a second time-up flow.
    StopTimer();
    if (Car* car = DrivingGameManager::car())
        if (engine::Rigidbody2D* body = car->rigidbody2D()) body->SetSimulated(false);
    auto label = ShowTimeUpLabelAsync(3);
    co_await label;
    // Settled after the label and before the quit; the other modes go straight to the quit.
    if (DrivingGameManager::gameMode == DrivingGameMode::Travel) DrivingGameManager::UploadTravelUSTC();
    else if (DrivingGameManager::gameMode == DrivingGameMode::ActivityCenter)
        ActivityCenterPanel::FinishChallenge(DrivingGameManager::activityCenterPoint());
    DrivingGameManager::QuitGame();
}

}  // namespace game
