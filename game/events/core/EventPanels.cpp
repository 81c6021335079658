// The tab dots of the TA01 to TA03 panels and the event dots their entries show.
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/core/TA03Panel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/pages/EventSignInPages.hpp"
#include "game/ui/RedDot.hpp"

namespace game {

bool TimedActivity01Panel::CheckRedDot() { return TA01SignInPage::CheckRedDot() || TA01MissionPage::CheckRedDot(); }

void TimedActivity01Panel::OnAwake() {
    EventCurrencyPanel::OnAwake();
    m_SignInRedDot = FindTabDot("SignInTab");
    m_MissionRedDot = FindTabDot("MissionTab");
}

void TimedActivity01Panel::RefreshRedDot() {
    SetDot(m_SignInRedDot, TA01SignInPage::CheckRedDot());
    SetDot(m_MissionRedDot, TA01MissionPage::CheckRedDot());
}

bool TimedActivity02Panel::CheckRedDot() {
    return TA02SignInPage::CheckRedDot() || TA02MissionPage::CheckRedDot() || TA02BossPage::CheckRedDot();
}

void TimedActivity02Panel::OnAwake() {
    EventCurrencyPanel::OnAwake();
    m_SignInRedDot = FindTabDot("SignInTab");
    m_MissionRedDot = FindTabDot("MissionTab");
    m_BossRedDot = FindTabDot("BossTab");
}

void TimedActivity02Panel::RefreshRedDot() {
    SetDot(m_SignInRedDot, TA02SignInPage::CheckRedDot());
    SetDot(m_MissionRedDot, TA02MissionPage::CheckRedDot());
    SetDot(m_BossRedDot, TA02BossPage::CheckRedDot());
}

bool TA03Panel::CheckRedDot() { return TA03SignInPage::CheckRedDot() || TA03MissionPage::CheckRedDot(); }

void TA03Panel::OnAwake() {
    EventCurrencyPanel::OnAwake();
    m_SignInRedDot = FindTabDot("SignInTab");
    m_MissionRedDot = FindTabDot("MissionTab");
    m_StoreRedDot = FindTabDot("StoreTab");
}

void TA03Panel::RefreshRedDot() {
    SetDot(m_SignInRedDot, TA03SignInPage::CheckRedDot());
    SetDot(m_MissionRedDot, TA03MissionPage::CheckRedDot());
    SetDot(m_StoreRedDot, false);
}

}  // namespace game
