// The mailbox: the player's mails newest first, claim-all and delete-all, and the detail view of
// one mail. It keeps no copy: every operation works on GameData::mails and the mails in it.
#pragma once

#include <chrono>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/social/MailData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class MailScrollView;
class MailItem;

class MailPanel : public UIPanelBaseWithExtra {
public:
    // Some mail of the player is operable (unviewed, or with attachments waiting).
    static bool CheckRedDot();
    // All of the player's mails from the backend into the game data, and a refresh of the shown
    // window; "邮件同步失败" is logged on failure and the list stays.
    static engine::Task<void> FetchAll();
    // The refresh's rules over a list: claimed mails past their expiry dropped, the rest in order.
    static void PruneAndSort(std::vector<MailData>& mails, MailData::TimePoint now);

    // Opens the head mail of the list in the detail view; nothing for an empty list.
    void ViewLatest();
    // Claims the attachments of every mail that holds waiting ones.
    void ReceivedRewards();
    // Asks, then deletes every mail that is no longer operable.
    void DeleteMails();

    engine::Ref<MailScrollView> m_ScrollView;
    engine::Ref<engine::Button> m_ReceivedButton, m_DeleteButton;
    engine::Ref<engine::GameObject> m_ButtonGroup, m_EmptyFlag;
    std::vector<Reward> m_AllRewards;   // scratch: the rewards of one claim-all
    std::vector<MailItem*> m_MailItems;  // scratch: the cells ViewLatest looks through

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    engine::Task<void> ReceivedRewardsAsync();
    engine::Task<void> DeleteMailsAsync();

    std::vector<engine::Subscription> m_Listeners;
};

// The mailbox's content with its detail view.
void RegisterMailContent();

}  // namespace game
