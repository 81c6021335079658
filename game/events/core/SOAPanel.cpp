#include "game/events/core/SOAPanel.hpp"

#include <string>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/events/soa/SOARebatePage.hpp"
#include "game/events/soa/SOAServerRewardPage.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

bool SOAPanel::CheckRedDot() {
    if (SOAEntry::isCompletelyEnded()) return false;
    return SOAHireProjectPage::CheckRedDot() || SOAServerRewardPage::CheckRedDot();
}

void SOAPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* label = go->Find(TIME_LABEL)) m_TimeLabel = label->GetComponent<engine::TextBase>();
    const auto tab = [go](const char* name) { return go->Find(std::string(TABS) + "/" + name); };
    const auto lock = [&](const char* name) -> LockableUIItem* {
        engine::GameObject* t = tab(name);
        return t ? t->GetComponent<LockableUIItem>() : nullptr;
    };
    const auto dot = [&](const char* name) -> RedDot* {
        engine::GameObject* d = go->Find(std::string(TABS) + "/" + name + "/RedDot");
        return d ? d->GetComponent<RedDot>() : nullptr;
    };
    m_HireToggleLock = lock(HIRE_TAB);
    m_ServerToggleLock = lock(SERVER_TAB);
    m_StoreToggleLock = lock(STORE_TAB);
    m_RebateToggleLock = lock(REBATE_TAB);
    m_HireProjectRedDot = dot(HIRE_TAB);
    m_ServerRewardRedDot = dot(SERVER_TAB);
    m_StoreRedDot = dot(STORE_TAB);
    const std::string hint = UnlockManager::GetUnlockDescription(UnlockType::开服活动);
    for (const engine::Ref<LockableUIItem>& item : {m_HireToggleLock, m_ServerToggleLock, m_StoreToggleLock})
        if (LockableUIItem* i = item.Get()) i->SetLockedInfo(hint);
}

void SOAPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    RefreshRedDot();
    m_Timer.Dispose();
    m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) { UpdateTimer(); });
    UpdateTimer();
    const bool locked = UnlockManager::CheckIsLocked(UnlockType::开服活动);
    for (const engine::Ref<LockableUIItem>& item : {m_HireToggleLock, m_ServerToggleLock, m_StoreToggleLock})
        if (LockableUIItem* i = item.Get()) i->SetIsLocked(locked);
    if (LockableUIItem* rebate = m_RebateToggleLock.Get()) rebate->GetGameObject()->SetActive(SOARebatePage::isInProgress());
}

void SOAPanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    m_Timer.Dispose();
}

void SOAPanel::RefreshRedDot() {
    if (RedDot* d = m_HireProjectRedDot.Get()) d->SetIsShow(SOAHireProjectPage::CheckRedDot());
    if (RedDot* d = m_ServerRewardRedDot.Get()) d->SetIsShow(SOAServerRewardPage::CheckRedDot());
}

void SOAPanel::UpdateTimer() {
    if (!m_TimeLabel) return;
    if (!SOAEntry::isInProgress()) {
        m_TimeLabel->SetText(StringExtensions::Translate(SOAEntry::ENDED));
        return;
    }
    const engine::text::TimeSpan left = SOAEntry::duration().endTime - EventTime::Now();
    m_TimeLabel->SetText(engine::text::Format("{0}{1}{2:00}{3}{4:00}{5}", left.Days(), StringExtensions::Translate("天"),
                                              left.Hours(), StringExtensions::Translate("时"), left.Minutes(),
                                              StringExtensions::Translate("分")));
}

}  // namespace game
