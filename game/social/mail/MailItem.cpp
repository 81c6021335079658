/*
 * Draws one mail in a recycled list cell and opens it on a tap. UpdateContent binds a mail and
 * fills the fixed parts, then RefreshStatus draws whatever depends on the status and can be called
 * alone when only that changed. A tap shows the detail view at once and, for an unviewed mail,
 * tells the backend. The reply is written to the mail in GameData, which the cell points to
 * without owning it.
 */
#include "game/social/mail/MailItem.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/mail/MailDetailPanel.hpp"
#include "game/social/mail/MailRequests.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

using MailItemSeconds = std::chrono::seconds;

std::string MailItemCount(long long count, const char* unit) { return std::to_string(count) + Tr(unit); }

engine::Text* MailItemLabel(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    label->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return label;
}

}  // namespace

std::string MailItem::AgeText(MailData::TimePoint time, MailData::TimePoint now) {
    // Divisions round down: 90000 seconds read as 1 day. A time slightly in the future gives a
    // negative age and falls through to the last text.
    const long long age = std::chrono::duration_cast<MailItemSeconds>(now - time).count();
    if (age >= 86400) return MailItemCount(age / 86400, "天前");
    if (age >= 3600) return MailItemCount(age / 3600, "小时前");
    if (age >= 60) return MailItemCount(age / 60, "分钟前");
    return Tr("刚刚");
}

std::string MailItem::ExpireText(MailData::TimePoint time, MailData::TimePoint now) {
    // Whole seconds left, rounded up, so that a fraction of a unit still counts as one.
    const auto left = time + MailData::EXPIRY - now;
    // The cast cuts toward zero, so 1.2 seconds become 1 and the next line raises them to 2.
    long long seconds = std::chrono::duration_cast<MailItemSeconds>(left).count();
    if (left > std::chrono::duration_cast<MailData::TimePoint::duration>(MailItemSeconds(seconds))) ++seconds;
    std::string amount;
    // Adding one less than the unit rounds the division up: 90000 seconds give 176399 / 86400,
    // shown as 2 days, and 86399 seconds give 24 hours. Nothing left, or a time already past,
    // still shows 1 minute.
    if (seconds >= 86400) amount = MailItemCount((seconds + 86399) / 86400, "天");
    else if (seconds >= 3600) amount = MailItemCount((seconds + 3599) / 3600, "小时");
    else amount = MailItemCount(std::max(1LL, (seconds + 59) / 60), "分钟");
    return Tr("过期时间") + ":" + amount;
}

// Initialize looks the children up by these names.
MailItem* MailItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("MailItem", parent);
    go->GetRectTransform()->SetSizeDelta({1100, 150});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    MailItemLabel("TitleLabel", go, {-400, 30});
    MailItemLabel("TimeLabel", go, {-400, -30});
    MailItemLabel("ExpireTimeLabel", go, {-150, -30});
    engine::GameObject* rewards = engine::GameObject::CreateUI("RewardRoot", go);
    rewards->GetRectTransform()->SetAnchoredPosition({250, 0});
    rewards->GetRectTransform()->SetSizeDelta({500, 130});
    MailItemLabel("RedDot", go, {520, 50})->SetText("●");
    MailItemLabel("ReceivedFlag", go, {450, -40})->SetText(Tr("已领取"));
    return go->AddComponent<MailItem>();
}

void MailItem::Initialize() {
    // Both Awake and UpdateContent call this, in whichever order they come. The flag keeps the
    // click listener from being added twice, which would open the mail twice per tap.
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* name) -> engine::Text* {
        engine::GameObject* found = go->FindChild(name);
        return found ? found->GetComponent<engine::Text>() : nullptr;
    };
    m_TitleLabel = text("TitleLabel");
    m_TimeLabel = text("TimeLabel");
    m_ExpireTimeLabel = text("ExpireTimeLabel");
    m_BGImage = go->GetComponent<engine::Image>();
    m_RewardRoot = go->FindChild("RewardRoot");
    m_RedDot = go->FindChild("RedDot");
    m_ReceivedFlag = go->FindChild("ReceivedFlag");
    m_Button = go->GetComponent<engine::Button>();
    if (m_Button) m_ClickListener = m_Button->onClick.AddListener([this] { View(); });
}

void MailItem::UpdateContent(std::shared_ptr<MailData> mail) {
    Initialize();
    // Only a plain pointer is kept, so the mail must outlive the binding. Null ends the binding
    // but leaves the old texts in place.
    m_MailData = mail.get();
    if (!m_MailData) return;
    if (m_TitleLabel) m_TitleLabel->SetText(m_MailData->title);
    if (m_TimeLabel) m_TimeLabel->SetText(AgeText(m_MailData->time, engine::Clock::UtcNow()));
    if (m_RewardRoot) {
        m_RewardRoot->SetActive(!m_MailData->rewards.empty());
        if (!m_MailData->rewards.empty()) ShowMailRewards(m_RewardRoot.Get(), m_MailData->rewards, m_RewardItems);
    }
    RefreshStatus();
}

void MailItem::RefreshStatus() {
    if (!m_MailData) return;
    const MailData& mail = *m_MailData;
    if (m_BGImage) m_BGImage->SetSprite(mail.status == MailData::Status::Unview ? m_UnviewBG : m_ViewedBG);
    // The main view's mail mark depends on the mails' states too, so it is refreshed together with
    // the cell.
    MainViewPanel::RefreshMailRedDot();
    // The dot marks unclaimed attachments, so it stays on a viewed mail until they are claimed.
    if (m_RedDot) m_RedDot->SetActive(mail.CheckRewards());
    const bool received = mail.status == MailData::Status::Received;
    if (m_ReceivedFlag) m_ReceivedFlag->SetActive(received);
    if (m_ExpireTimeLabel) {
        // Only received mails expire, so the others show no remaining time.
        m_ExpireTimeLabel->SetEnabled(received);
        m_ExpireTimeLabel->SetText(received ? ExpireText(mail.time, engine::Clock::UtcNow()) : "");
    }
}

void MailItem::View() {
    auto view = ViewAsync();
    view.Forget();
}

engine::Task<void> MailItem::ViewAsync() {
    if (!m_MailData) co_return;
    MailPanel* panel = UIManager::FindPanel<MailPanel>();
    if (!panel) co_return;
    if (MailDetailPanel* detail = panel->ShowSubPanel<MailDetailPanel>()) detail->SetMailItem(this);
    // Viewed and received mails need no call; the detail view is already open.
    if (m_MailData->status != MailData::Status::Unview) co_return;
    // The list may move while the call runs: the answer goes to the mail of this uuid.
    const std::string uuid = m_MailData->uuid;
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", MailUuidRequest{.operation = "view", .uuid = uuid}, true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // A reply that arrives after the game data was replaced is dropped.
    if (!state || state != GameData::current) co_return;
    // The status is tested again so that a claim finished during the call is not set back from
    // Received to Viewed.
    for (MailData& mail : state->mails)
        if (mail.uuid == uuid && mail.status == MailData::Status::Unview) mail.status = MailData::Status::Viewed;
    // The cell may have been bound to another mail during the wait.
    if (m_MailData && m_MailData->uuid == uuid) RefreshStatus();
}

void ShowMailRewards(engine::GameObject* root, const std::vector<Reward>& rewards, std::vector<RewardItem*>& cells) {
    while (cells.size() < rewards.size()) cells.push_back(RewardItem::Create(root));
    // Cells are kept for reuse: after three rewards, a mail with two fills the first two cells and
    // hides the third.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->GetGameObject()->SetActive(i < rewards.size());
        if (i < rewards.size()) cells[i]->SetReward(rewards[i]);
    }
}

}  // namespace game
