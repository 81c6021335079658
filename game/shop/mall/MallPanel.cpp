/*
 * Drives the mall's red dots and tab switching. The dots are looked up once in OnAwake and
 * repainted in OnRefresh by asking each feature's own static check, so the panel keeps no state of
 * its own about what is claimable.
 */
#include "game/shop/mall/MallPanel.hpp"

#include "engine/async/Waits.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/shop/mall/MallPagePackages.hpp"
#include "game/shop/recharge/RechargeRebatePanel.hpp"

namespace game {

bool MallPanel::CheckRedDot() {
    return MallPagePackages::CheckRedDot() || RechargeRebatePanel::CheckRedDot() || LogisticsServicePage::CheckRedDot();
}

void MallPanel::ShowPage(PageType pageType) { ShowPageAsync(pageType).Forget(); }

engine::Task<void> MallPanel::ShowPageAsync(PageType pageType) {
    // The panel may be destroyed during the frame's wait, so it is tested before use.
    engine::Ref<MallPanel> self(this);
    co_await engine::NextFrameAsync();
    // The cast makes the enum values tab indexes: Packages selects tab 1. Reordering tabs means
    // renumbering PageType.
    if (self) self->UIPanelBaseWithExtra::ShowPage(static_cast<int>(pageType));
}

void MallPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* go = GetGameObject();
    m_LogisticsRedDot = go->Find("Window/Pages/Tabs/LogisticsServiceTab/RedDot");
    m_PackageRedDot = go->Find("Window/Pages/Tabs/PackageTab/RedDot");
    m_RechargeRedDot = go->Find("Window/Pages/Tabs/RechargeTab/RedDot");
}

void MallPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    AnalyticsAgent::OnEvent("Mall_Show", std::map<std::string, std::string>{});
}

void MallPanel::OnRefresh() {
    if (m_PackageRedDot) m_PackageRedDot->SetActive(MallPagePackages::CheckRedDot());
    if (m_RechargeRedDot) m_RechargeRedDot->SetActive(RechargeRebatePanel::CheckRedDot());
    if (m_LogisticsRedDot) m_LogisticsRedDot->SetActive(LogisticsServicePage::CheckRedDot());
}

}  // namespace game
