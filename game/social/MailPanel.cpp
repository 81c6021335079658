/*
 * Keeps the player's mails in step with the backend and shows them. Each backend operation
 * remembers the game data it started with, awaits the reply, and changes the local mails only if
 * the call succeeded and that game data is still the current one. A refresh prunes and sorts
 * GameData::mails in place before handing it to the scroll view, so the stored list and the shown
 * list share one order. The buttons start the claim and delete coroutines without waiting for
 * them.
 */
#include "game/social/MailPanel.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/mail/MailDetailPanel.hpp"
#include "game/social/mail/MailItem.hpp"
#include "game/social/mail/MailRequests.hpp"
#include "game/social/mail/MailScrollView.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

engine::Task<void> MailPanel::FetchAll() {
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<std::vector<MailData>>("data", MailOperationRequest{.operation = "fetchAll"},
                                                                  true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        engine::Log::Error("邮件同步失败");
        co_return;
    }
    // A reload of the game data in between keeps its own mails.
    if (!state || state != GameData::current) co_return;
    // The reply replaces the whole list, so pointers into the old mails no longer hold; a window
    // on screen is refreshed at once to take up the new ones.
    state->mails = std::move(reply.data);
    if (MailPanel* panel = UIManager::FindPanel<MailPanel>(); panel && panel->IsShow()) panel->Refresh();
}

bool MailPanel::CheckRedDot() {
    const GameData* data = GameData::current.get();
    return data && std::any_of(data->mails.begin(), data->mails.end(), [](const MailData& m) { return m.CheckOperable(); });
}

void MailPanel::PruneAndSort(std::vector<MailData>& mails, MailData::TimePoint now) {
    // Expired mails go first, so the sort handles just what stays: a Received mail sent 8 days ago
    // is dropped, an Unview one of the same age is kept. The stable sort leaves mails that compare
    // equal in their previous order.
    std::erase_if(mails, [now](const MailData& m) { return m.CheckExpired(now); });
    std::stable_sort(mails.begin(), mails.end(), [](const MailData& a, const MailData& b) { return a.CompareTo(b) < 0; });
}

void MailPanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    // Without the window all members stay unset; the refresh tests each of them before use.
    if (!window) return;
    if (engine::GameObject* list = window->FindChild("ScrollView")) m_ScrollView = list->GetComponent<MailScrollView>();
    m_EmptyFlag = window->FindChild("EmptyFlag");
    m_ButtonGroup = window->FindChild("ButtonGroup");
    if (m_ButtonGroup) {
        if (engine::GameObject* b = m_ButtonGroup->FindChild("ReceivedButton")) m_ReceivedButton = b->GetComponent<engine::Button>();
        if (engine::GameObject* b = m_ButtonGroup->FindChild("DeleteButton")) m_DeleteButton = b->GetComponent<engine::Button>();
    }
    if (m_ReceivedButton) m_Listeners.push_back(m_ReceivedButton->onClick.AddListener([this] { ReceivedRewards(); }));
    if (m_DeleteButton) m_Listeners.push_back(m_DeleteButton->onClick.AddListener([this] { DeleteMails(); }));
}

void MailPanel::OnRefresh() {
    if (!GameData::current) return;
    std::vector<MailData>& mails = GameData::current->mails;
    PruneAndSort(mails, engine::Clock::UtcNow());
    if (m_ScrollView) m_ScrollView->UpdateDatas(mails);
    if (m_EmptyFlag) m_EmptyFlag->SetActive(mails.empty());
    if (m_ButtonGroup) m_ButtonGroup->SetActive(!mails.empty());
    if (m_ScrollView) m_ScrollView->JumpToTop();
}

void MailPanel::ViewLatest() {
    if (!GameData::current || GameData::current->mails.empty() || !m_ScrollView) return;
    m_ScrollView->JumpToIndex(0);
    // The cell is found by address, not by uuid, because cells refer to the mails inside
    // GameData::mails. The jump comes first so that the head mail's cell is among the children
    // searched.
    const MailData* head = &GameData::current->mails.front();
    m_MailItems = m_ScrollView->GetComponentsInChildren<MailItem>();
    for (MailItem* item : m_MailItems)
        if (item->mailData() == head) {
            item->View();
            return;
        }
}

void MailPanel::ReceivedRewards() {
    auto receive = ReceivedRewardsAsync();
    receive.Forget();
}

engine::Task<void> MailPanel::ReceivedRewardsAsync() {
    const std::shared_ptr<GameData> state = GameData::current;
    if (!state) co_return;
    // Fixed before the call, so a mail that arrives during the wait is not marked as claimed
    // below.
    std::vector<std::string> taken;
    for (const MailData& mail : state->mails)
        if (mail.CheckRewards()) taken.push_back(mail.uuid);
    if (taken.empty()) {
        HintMessagePanel::Info(Tr("无可领取邮件"));
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "data", MailOperationRequest{.operation = "receiveAll"}, true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    if (state != GameData::current) co_return;
    m_AllRewards.clear();
    // The mails taken before the call, by uuid: a push meanwhile may have moved them.
    for (MailData& mail : state->mails) {
        // CheckRewards is asked again because a mail may have become Received during the wait; its
        // rewards would otherwise be collected a second time.
        if (std::find(taken.begin(), taken.end(), mail.uuid) == taken.end() || !mail.CheckRewards()) continue;
        m_AllRewards.insert(m_AllRewards.end(), mail.rewards.begin(), mail.rewards.end());
        mail.status = MailData::Status::Received;
    }
    // The rewards were copied into m_AllRewards, so the refresh may move or drop mails before they
    // are applied.
    Refresh();
    Reward::ApplyLocal(m_AllRewards, &reply.data, false);
}

void MailPanel::DeleteMails() {
    const GameData* data = GameData::current.get();
    // all_of is true for an empty list, so having no mails and having nothing but operable mails
    // give the same hint.
    if (!data || std::all_of(data->mails.begin(), data->mails.end(), [](const MailData& m) { return m.CheckOperable(); })) {
        HintMessagePanel::Info(Tr("无可删除邮件"));
        return;
    }
    MessageBox::Show(Tr("一键删除"), Tr("确认删除所有已查看与奖励已领取的邮件吗"),
                     [this] {
                         auto remove = DeleteMailsAsync();
                         remove.Forget();
                     },
                     {}, MessageBoxType::Confirm);
}

engine::Task<void> MailPanel::DeleteMailsAsync() {
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", MailOperationRequest{.operation = "deleteAll"}, true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    if (!state || state != GameData::current) co_return;
    // The same rule as the check in DeleteMails, applied to the list as it stands after the reply:
    // Received mails and Viewed ones without attachments go, the others stay.
    std::erase_if(state->mails, [](const MailData& m) { return !m.CheckOperable(); });
    Refresh();
    HintMessagePanel::Info(Tr("删除成功"));
}

}  // namespace game
