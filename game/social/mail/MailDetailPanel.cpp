/*
 * Shows one mail in detail and claims its attachments. SetMailItem reads the mail through the list
 * cell that was tapped, fills the view and picks the claim or the confirm button. A claim sends
 * the mail's uuid to the backend, and only a successful reply applies the rewards locally and
 * marks the mail received. Because list and game data can change during the call, the mail is then
 * searched for again by uuid.
 */
#include "game/social/mail/MailDetailPanel.hpp"

#include <memory>
#include <string>

#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/mail/MailItem.hpp"
#include "game/social/mail/MailRequests.hpp"
#include "game/ui/HintMessagePanel.hpp"

namespace game {

void MailDetailPanel::OnInit() {
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    if (!window) return;
    // The unused pointer parameter exists only so that T can be deduced at the call.
    auto find = [window]<class T>(const char* name, T*) -> T* {
        engine::GameObject* found = window->FindChild(name);
        return found ? found->GetComponent<T>() : nullptr;
    };
    m_TitleLabel = find("TitleLabel", static_cast<engine::Text*>(nullptr));
    m_ContentLabel = find("ContentLabel", static_cast<engine::Text*>(nullptr));
    m_ReceiveButton = find("ReceiveButton", static_cast<engine::Button*>(nullptr));
    m_ConfirmButton = find("ConfirmButton", static_cast<engine::Button*>(nullptr));
    m_RewardItemSpawner = window->FindChild("RewardItems");
    if (m_ReceiveButton) m_ReceiveListener = m_ReceiveButton->onClick.AddListener([this] { ReceiveRewards(); });
}

MailDetailPanel* MailDetailPanel::SetMailItem(MailItem* item) {
    m_MailItem = item;
    const MailData* mail = item ? item->mailData() : nullptr;
    // A missing cell, or one without a mail, leaves the earlier texts and buttons as they were.
    if (!mail) return this;
    if (m_TitleLabel) m_TitleLabel->SetText(mail->title);
    if (m_ContentLabel) m_ContentLabel->SetText(mail->GetContent());
    const bool claimable = !mail->rewards.empty() && mail->status != MailData::Status::Received;
    if (m_ReceiveButton) m_ReceiveButton->GetGameObject()->SetActive(claimable);
    if (m_ConfirmButton) m_ConfirmButton->GetGameObject()->SetActive(!claimable);
    if (m_RewardItemSpawner) ShowMailRewards(m_RewardItemSpawner.Get(), mail->rewards, m_RewardItems);
    return this;
}

void MailDetailPanel::ReceiveRewards() {
    auto receive = ReceiveRewardsAsync();
    receive.Forget();
}

engine::Task<void> MailDetailPanel::ReceiveRewardsAsync() {
    MailItem* item = m_MailItem.Get();
    const MailData* shown = item ? item->mailData() : nullptr;
    if (!shown || shown->status == MailData::Status::Received) {
        Hide();
        co_return;
    }
    // The answer goes to the mail of this uuid, wherever the list has moved it meanwhile.
    const std::string uuid = shown->uuid;
    // Kept to compare after the wait: if the game data was replaced meanwhile, the reply is not
    // applied to the new data.
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "data", MailUuidRequest{.operation = "receive", .uuid = uuid}, true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
    } else if (state && state == GameData::current) {
        for (MailData& mail : state->mails) {
            // Skipping a received mail keeps a second reply, as after a double tap, from granting
            // the same rewards twice.
            if (mail.uuid != uuid || mail.status == MailData::Status::Received) continue;
            Reward::ApplyLocal(mail.rewards, &reply.data, false);
            mail.status = MailData::Status::Received;
            break;
        }
        // The cell is read anew, since it may be gone or show another mail by now.
        if (MailItem* cell = m_MailItem.Get(); cell && cell->mailData() && cell->mailData()->uuid == uuid)
            cell->RefreshStatus();
    }
    Hide();
}

}  // namespace game
