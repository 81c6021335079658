// The detail view of one mail inside the mailbox: title, formatted text, attachments, and either
// the claim button or the confirm button.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class MailItem;
class RewardItem;

class MailDetailPanel : public UISubPanelLimitedBase<MailPanel> {
public:
    // Fills the view from the cell's mail.
    MailDetailPanel* SetMailItem(MailItem* item);
    // Claims the mail's attachments; the view closes after the answer, whatever it is.
    void ReceiveRewards();

    engine::Ref<engine::Text> m_TitleLabel, m_ContentLabel;
    engine::Ref<engine::Button> m_ReceiveButton, m_ConfirmButton;
    engine::Ref<engine::GameObject> m_RewardItemSpawner;
    std::vector<RewardItem*> m_RewardItems;
    engine::Ref<MailItem> m_MailItem;

protected:
    void OnInit() override;

private:
    engine::Task<void> ReceiveRewardsAsync();

    engine::Subscription m_ReceiveListener;
};

}  // namespace game
