// One cell of the mailbox: title, age, the expiry of a claimed mail, attachments and the marks of
// its state; a tap opens the mail.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/MailData.hpp"

namespace game {

class RewardItem;

class MailItem : public engine::Component {
public:
    // "刚刚", or the whole days, hours or minutes since `time` with "天前", "小时前" or "分钟前".
    static std::string AgeText(MailData::TimePoint time, MailData::TimePoint now);
    // "过期时间:" and the days, hours or minutes (at least 1) left of the 7 days, rounded up.
    static std::string ExpireText(MailData::TimePoint time, MailData::TimePoint now);
    // The cell's tree under `parent`.
    static MailItem* Create(engine::GameObject* parent);

    void Initialize();
    // Binds a mail (held by the list) to the cell; null clears it.
    void UpdateContent(std::shared_ptr<MailData> mail);
    void RefreshStatus();
    // Opens the detail view; an unviewed mail is marked viewed with the backend.
    void View();

    MailData* mailData() const { return m_MailData; }

    engine::Ref<engine::Text> m_TitleLabel, m_TimeLabel, m_ExpireTimeLabel;
    engine::Ref<engine::Image> m_BGImage;
    std::string m_UnviewBG = "Mail_Unview", m_ViewedBG = "Mail_Viewed";
    engine::Ref<engine::GameObject> m_RewardRoot, m_RedDot, m_ReceivedFlag;
    std::vector<RewardItem*> m_RewardItems;
    engine::Ref<engine::Button> m_Button;

protected:
    void Awake() override { Initialize(); }

private:
    engine::Task<void> ViewAsync();

    MailData* m_MailData = nullptr;
    engine::Subscription m_ClickListener;
    bool m_Initialized = false;
};

// Shows `rewards` in order in the reward cells under `root`, making cells as needed and hiding the
// ones left over.
void ShowMailRewards(engine::GameObject* root, const std::vector<Reward>& rewards, std::vector<RewardItem*>& cells);

}  // namespace game
