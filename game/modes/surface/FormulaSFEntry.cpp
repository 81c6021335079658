// The formula SF entry of the surface-detection panel and the leaderboard rows.
#include <string>

#include "game/events/core/DateTimeDuration.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/modes/surface/FormulaSFPanel.hpp"
#include "game/modes/surface/FormulaSFParams.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/modes/world_boss/STSLeaderboardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Marks a failed fetch on both labels; each fetch sets its label back to white first, so the red
// never outlasts a retry.
constexpr engine::Color RED{1, 0, 0, 1};
constexpr float ROW_TIME_FONT_SIZE = 24;

}  // namespace

// ---- entry ----

void FormulaSFEntry::Awake() {
    // Each reference is looked up only while it is still empty, so one assigned beforehand is
    // kept. A missing child leaves it empty, and the later code tests the labels before use.
    engine::GameObject* root = GetGameObject();
    auto text = [root](const char* name) {
        engine::GameObject* go = root->Find(name);
        return engine::Ref<engine::Text>(go ? go->GetComponent<engine::Text>() : nullptr);
    };
    if (!m_TimeLabel) m_TimeLabel = text(TIME_LABEL);
    if (!m_RankingLabel) m_RankingLabel = text(RANKING_LABEL);
    if (!m_EnterButton)
        if (engine::GameObject* go = root->Find(ENTER_BUTTON)) m_EnterButton = go->GetComponent<engine::Button>();
    if (!m_EnterButton) return;
    m_EnterListener = m_EnterButton->onClick.AddListener([this] { Enter(); });
    // OnEnable sets the lock state through this component, so one is added when the button came
    // without it.
    m_EnterButtonLockableItem = m_EnterButton->GetGameObject()->GetComponent<LockableUIItem>();
    if (!m_EnterButtonLockableItem) m_EnterButtonLockableItem = m_EnterButton->GetGameObject()->AddComponent<LockableUIItem>();
}

// Runs on each enabling: the lock is checked again, and the season and ranking are fetched side by
// side, neither waiting for the other. The tasks are kept in members while they wait for their
// replies.
void FormulaSFEntry::OnEnable() {
    if (m_EnterButtonLockableItem) {
        const bool locked = UnlockManager::CheckIsLocked(UnlockType::雪狐方程式);
        m_EnterButtonLockableItem->SetIsLocked(locked);
        if (locked) m_EnterButtonLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::雪狐方程式));
    }
    m_DurationTask = FetchDuration();
    m_RankingTask = FetchRanking();
}

engine::Task<void> FormulaSFEntry::FetchDuration() {
    const engine::text::DateTime now = EventTime::Now();
    if (m_TimeLabel) m_TimeLabel->SetColor(engine::Color::White());
    // A reference into the static season info, not a copy: assigning the reply below is what gives
    // FormulaSFPanel its season, and the reference stays valid if this entry is destroyed during
    // the call.
    DateTimeDuration& duration = FormulaSFPanel::formulaSFInfo.duration;
    // A season already fetched is reused until its end has passed; after that each call asks
    // again, so that a following season can replace it.
    if (!m_HasFetchedDuration || now > duration.endTime) {
        engine::Ref<FormulaSFEntry> self(this);
        auto call = TcbUtil::CallFunctionAsync<DateTimeDuration>("data", FormulaSFParam{.operation = "fetchDuration"}, false, false);
        JsonResponse<DateTimeDuration> reply = co_await call;
        if (!self) co_return;
        if (!reply.succeed()) {
            if (m_TimeLabel) {
                m_TimeLabel->SetColor(RED);
                m_TimeLabel->SetText(Tr("获取失败"));
            }
            // A first fetch that fails leaves the flag false, so Enter keeps refusing and the next
            // enabling tries again.
            co_return;
        }
        duration = reply.data;
        m_HasFetchedDuration = true;
    }
    if (!m_TimeLabel) co_return;
    // Both ends count as running, as in IsSeasonRunning: at exactly endTime neither test holds and
    // the countdown shows a span of zero.
    if (now < duration.startTime) m_TimeLabel->SetText(FormulaSFPanel::CountdownText(Tr("距赛季开始还有"), duration.startTime - now));
    else if (now > duration.endTime) m_TimeLabel->SetText(Tr("赛季已结束"));  // never a negative countdown
    else m_TimeLabel->SetText(FormulaSFPanel::CountdownText(Tr("赛季剩余时间"), duration.endTime - now));
}

void FormulaSFEntry::Enter() {
    // The panel reads the season from formulaSFInfo when it refreshes; before the first reply that
    // may still hold default values, so the panel isn't opened.
    if (!m_HasFetchedDuration) {
        HintMessagePanel::Info(Tr("数据拉取中"));
        return;
    }
    if (auto* surface = UIManager::FindPanel<SurfaceDetectPanel>()) surface->ShowSubPanel<FormulaSFPanel>();
}

engine::Task<void> FormulaSFEntry::FetchRanking() {
    if (m_RankingLabel) {
        m_RankingLabel->SetColor(engine::Color::White());
        m_RankingLabel->SetText(Tr("获取中"));
    }
    // FetchSelfInfoAsync is static and writes only shared data, so it can finish without this
    // entry; the labels need the test after the wait.
    engine::Ref<FormulaSFEntry> self(this);
    auto fetch = FormulaSFPanel::FetchSelfInfoAsync();
    const bool ok = co_await fetch;
    if (!self || !m_RankingLabel) co_return;
    if (ok) {
        m_RankingLabel->SetText(FormulaSFPanel::selfData.GetRankingString());
    } else {
        m_RankingLabel->SetColor(RED);
        m_RankingLabel->SetText(Tr("获取失败"));
    }
}

// ---- leaderboard row ----

FormulaSFLeaderboardItem* FormulaSFLeaderboardItem::Create(engine::GameObject* parent, int index) {
    engine::GameObject* go = engine::GameObject::CreateUI("FormulaSFLeaderboardItem" + std::to_string(index), parent);
    go->GetRectTransform()->SetSizeDelta({500, 60});
    // Rows are 60 high and stack downwards from the parent: index 0 sits at y 0, index 3 at y
    // -180.
    go->GetRectTransform()->SetAnchoredPosition({0, -60.0f * static_cast<float>(index)});
    MakeLabel("RankLabel", go, "")->GetRectTransform()->SetAnchoredPosition({-200, 0});
    engine::Button* avatar = MakeButton("AvatarButton", go, "");
    avatar->GetRectTransform()->SetAnchoredPosition({-130, 0});
    // The image hangs under the button, so Awake has to look for it as AvatarButton/Avatar; the
    // two places must change together.
    engine::GameObject::CreateUI("Avatar", avatar->GetGameObject())->AddComponent<engine::Image>();
    MakeLabel("UsernameLabel", go, "")->GetRectTransform()->SetAnchoredPosition({0, 0});
    MakeLabel("TimeLabel", go, "")->GetRectTransform()->SetAnchoredPosition({180, 0});
    // Added last so that the children exist when Awake looks them up by name.
    return go->AddComponent<FormulaSFLeaderboardItem>();
}

void FormulaSFLeaderboardItem::Awake() {
    engine::GameObject* root = GetGameObject();
    auto text = [root](const char* name) {
        engine::GameObject* go = root->Find(name);
        return engine::Ref<engine::Text>(go ? go->GetComponent<engine::Text>() : nullptr);
    };
    if (!m_RankLabel) m_RankLabel = text("RankLabel");
    if (!m_UsernameLabel) m_UsernameLabel = text("UsernameLabel");
    if (!m_TimeLabel) m_TimeLabel = text("TimeLabel");
    if (!m_AvatarButton)
        if (engine::GameObject* go = root->Find("AvatarButton")) m_AvatarButton = go->GetComponent<engine::Button>();
    if (!m_Avatar)
        if (engine::GameObject* go = root->Find("AvatarButton/Avatar")) m_Avatar = go->GetComponent<engine::Image>();
    // The listener reads m_Data at the click, not now, so it opens the player that the latest
    // SetData stored.
    if (m_AvatarButton)
        m_AvatarListener = m_AvatarButton->onClick.AddListener([this] { CommanderPanel::DisplayOtherCommander(m_Data.userInfo).Forget(); });
}

void FormulaSFLeaderboardItem::SetData(FormulaSFPlayerData data) {
    m_Data = std::move(data);
    if (m_RankLabel) m_RankLabel->SetText(std::to_string(m_Data.ranking));
    // Another player's avatar key is trusted only within the avatar set, and their name only as text.
    if (m_Avatar)
        AsyncLoadExtensions::LoadSprite(m_Avatar.Get(), STSLeaderboardCell::AvatarSpriteName(m_Data.userInfo.avatar),
                                        STSLeaderboardCell::DEFAULT_AVATAR);
    if (m_UsernameLabel) m_UsernameLabel->SetText(StringExtensions::EscapeRichText(m_Data.userInfo.username));
    if (m_TimeLabel) m_TimeLabel->SetText(m_Data.GetTimeString(ROW_TIME_FONT_SIZE));
}

}  // namespace game
