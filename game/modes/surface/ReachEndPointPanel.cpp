/*
 * Closes a run: it stops the HUD timer, shows the time and, in the formula SF mode, settles the
 * record and ranking. OnInit builds or finds the widgets and OnShow starts ShowAsync, which does
 * the rest in order. A better time goes into the shared selfData and game data first, then to the
 * server, and then the ranking is read again. A formula SF panel that can be found is refreshed at
 * the end.
 */
#include "game/modes/surface/ReachEndPointPanel.hpp"

#include <string>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/modes/surface/FormulaSFParams.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
}  // namespace

std::uint64_t ReachEndPointPanel::RaceMilliseconds(float seconds) {
    // Truncates, so 83.25 s gives 83250 ms; zero and negative input give 0, which the season data
    // reads as no time yet.
    const std::int64_t ms = engine::SaturatingToInt64(seconds * 1000.0f);
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

void ReachEndPointPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    // The HUD makes the bare sub-panel object; the window is built here when the content has none.
    if (!root->Find("Window")) {
        // The names must match the lookups below, and the state name Show is the one ShowAsync
        // plays.
        engine::GameObject* window = MakeWindow(root, {700, 400});
        MakeLabel("TimeLabel", window, "")->GetRectTransform()->SetAnchoredPosition({0, 80});
        MakeLabel("RankingLabel", window, "")->GetRectTransform()->SetAnchoredPosition({0, 20});
        MakeLabel("NewRecord", window, Tr("新纪录"))->GetRectTransform()->SetAnchoredPosition({200, 80});
        MakeButton("BackButton", window, Tr("返回基地"))->GetRectTransform()->SetAnchoredPosition({0, -120});
        root->AddComponent<engine::Animator>()->AddState(0, "Show", 0.5f);
    }
    auto text = [root](const char* name) {
        engine::GameObject* go = root->Find(name);
        return engine::Ref<engine::Text>(go ? go->GetComponent<engine::Text>() : nullptr);
    };
    if (!m_TimeLabel) m_TimeLabel = text("Window/TimeLabel");
    if (!m_RankingLabel) m_RankingLabel = text("Window/RankingLabel");
    if (!m_NewRecordObject) m_NewRecordObject = root->Find("Window/NewRecord");
    if (!m_Animator) m_Animator = root->GetComponent<engine::Animator>();
    if (!m_BackButton)
        if (engine::GameObject* go = root->Find("Window/BackButton")) m_BackButton = go->GetComponent<engine::Button>();
    if (m_BackButton) m_BackListener = m_BackButton->onClick.AddListener([] { DrivingGameManager::QuitGame(); });
}

void ReachEndPointPanel::OnShow() { m_Showing = ShowAsync(); }

engine::Task<void> ReachEndPointPanel::ShowAsync() {
    DrivingGamePanel* hud = parentPanel();
    // Stopped before it is read, so the time shown, compared and uploaded is one fixed value.
    if (hud) hud->StopTimer();
    const std::uint64_t raceTime = RaceMilliseconds(hud ? hud->timer() : 0);
    if (m_TimeLabel)
        m_TimeLabel->SetText(Tr("用时") +
                             engine::text::Format("：{0}", CommonUtils::GetTimeString(static_cast<std::int64_t>(raceTime),
                                                                                   m_TimeLabel->FontSize())));
    // Hidden first, so it stays out of sight in the modes that return below.
    if (m_RankingLabel) m_RankingLabel->GetGameObject()->SetActive(false);
    if (m_Animator) m_Animator->Play("Show");
    if (DrivingGameManager::gameMode != DrivingGameMode::FormulaSF) co_return;
    if (m_RankingLabel) {
        m_RankingLabel->GetGameObject()->SetActive(true);
        m_RankingLabel->SetText(Tr("排名") + "：" + Tr("获取中"));
    }
    engine::Ref<ReachEndPointPanel> self(this);
    FormulaSFPlayerData& best = FormulaSFPanel::selfData;
    // An equal time is no record: with a best of 83250, a run of 83250 fails and 83249 passes. A
    // best of 0 means no time yet, so the first run counts.
    if (best.time != 0 && raceTime >= best.time) {
        if (m_NewRecordObject) m_NewRecordObject->SetActive(false);
    } else {
        if (m_NewRecordObject) m_NewRecordObject->SetActive(true);
        best.time = raceTime;
        // Needed before FetchSelfInfoAsync, which skips the call and reports the player unranked
        // while this time is 0.
        if (GameData::current) GameData::current->formulaSFData.time = raceTime;
        FormulaSFUploadTimeParam param;
        param.time = raceTime;
        auto call = TcbUtil::CallFunctionAsync<int>("data", param, true, true);
        JsonResponse<int> reply = co_await call;
        if (!reply.succeed()) HintMessagePanel::Error(reply.msg.value_or(""));
    }
    auto fetch = FormulaSFPanel::FetchSelfInfoAsync();
    const bool ok = co_await fetch;
    // The reference best points at static data and stays valid, but the label belongs to this
    // dialog, which may be gone after the waits.
    if (self && m_RankingLabel)
        m_RankingLabel->SetText(ok ? Tr("排名") + engine::text::Format("：{0}", best.ranking) : Tr("排名") + "：获取失败");
    if (auto* surface = UIManager::Available() ? UIManager::FindPanel<SurfaceDetectPanel>() : nullptr)
        if (auto* sf = surface->FindSubPanel<FormulaSFPanel>()) sf->Refresh();
}

}  // namespace game
