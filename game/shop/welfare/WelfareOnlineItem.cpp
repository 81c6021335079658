/*
 * Draws an online-time reward cell and opens its button from the elapsed seconds and the received
 * list. Init has to come first: Refresh does nothing without a config and finds the row in the
 * list by the index stored there.
 */
#include "game/shop/welfare/WelfareOnlineItem.hpp"

#include <algorithm>
#include <string>

#include "game/data/GameData.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void WelfareOnlineItem::Init(std::shared_ptr<const WelfareOnlineConfig> config, int index) {
    m_Config = std::move(config);
    m_Index = index;
    // The subscription is made once, so a repeated Init adds no second handler.
    if (!m_GetListener.IsActive() && m_GetBtn) m_GetListener = m_GetBtn->onClick.AddListener([this] { OnGetBtnClick(); });
    if (!m_Config) return;
    if (m_Icon) m_Icon->SetSprite(m_Config->iconPath);
    if (m_CountLabel) m_CountLabel->SetText("×" + std::to_string(m_Config->count));
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(StringExtensions::TranslateFormat("在线达到x分钟可领取", m_Config->minutes));
}

void WelfareOnlineItem::Refresh(std::int64_t seconds) {
    if (!m_Config) return;
    // A row of 10 minutes opens at exactly 600 seconds; the cast comes before the multiplication
    // to keep it in 64 bits.
    const bool reached = seconds >= static_cast<std::int64_t>(m_Config->minutes) * 60;
    bool received = false;
    if (GameData::current) {
        const auto& list = GameData::current->flags.onlineRewardReceived;
        received = std::find(list.begin(), list.end(), m_Index) != list.end();
    }
    const bool open = reached && !received;
    if (m_GetBtn) m_GetBtn->SetInteractable(open);
    // A row listed as received but not yet reached still reads 领取奖励, with the button disabled.
    if (m_GetBtnLabel) m_GetBtnLabel->SetText(StringExtensions::Translate(reached && received ? "已领取" : "领取奖励"));
    if (m_RedDot) m_RedDot->SetActive(open);
}

void WelfareOnlineItem::OnGetBtnClick() { HintMessagePanel::Info(StringExtensions::Translate(UNAVAILABLE)); }

}  // namespace game
