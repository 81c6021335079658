#include "game/events/missions/EventMissionLeads.hpp"

#include <string>

#include "engine/async/Waits.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/CoreRDPanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/pages/EventStorePages.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/LimitedHirePage.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

using Then = MissionLead::Then;

constexpr float LEAD_SCROLL_SECONDS = 0.25f;

// Hides the event panel, scrolls to `building` (none: no scroll) and switches to `pageName`.
MissionLead Away(const char* building, const char* pageName, Then then = Then::None) {
    MissionLead lead;
    lead.leads = true;
    lead.hide = true;
    lead.building = building;
    lead.pageName = pageName;
    lead.then = then;
    return lead;
}
MissionLead ToMainPage(MainViewPageType page) {
    MissionLead lead = Away(nullptr, nullptr);
    lead.page = page;
    return lead;
}
MissionLead Promotion() { return Away(MainMap::MEMBER_PROMOTION, "CharacterPromotionPanel"); }
MissionLead Hire(Then then = Then::None) { return Away(MainMap::HIRE, "HirePanel", then); }
MissionLead Garage(Then then) { return Away(MainMap::GARAGE, "GaragePanel", then); }
MissionLead Platform(Then then) { return Away(nullptr, "TA04TravelPlatformPanel", then); }
MissionLead OnEventPanel(Then then) {
    MissionLead lead;
    lead.leads = true;
    lead.then = then;
    return lead;
}

template <class P>
engine::Task<P*> WaitForPanelAsync() {
    auto found = engine::WaitUntilAsync([] { return UIManager::FindPanel<P>() != nullptr; });
    co_await found;
    co_return UIManager::FindPanel<P>();
}

template <class Store>
void ShowStore(UIPanelBaseWithExtra* panel) {
    if (!panel) return;
    panel->ShowPage<Store>();
    if (Store* store = panel->GetPage<Store>())
        if (engine::Toggle* toggle = store->storeToggle()) toggle->SetIsOn(true);
}

}  // namespace

MissionLead LeadOf(TA01MissionType type) {
    switch (type) {
    case TA01MissionType::等级提升: return ToMainPage(MainViewPageType::Member);
    case TA01MissionType::累计破敌: return ToMainPage(MainViewPageType::Battle);
    case TA01MissionType::队员进阶: return Promotion();
    case TA01MissionType::累计招募: return Hire();
    }
    return {};
}

MissionLead LeadOf(TA02MissionType type) {
    switch (type) {
    case TA02MissionType::众人拾柴:
    case TA02MissionType::护焰使者:
    case TA02MissionType::强者之战: return OnEventPanel(Then::BossPage);
    case TA02MissionType::队员进阶: return Promotion();
    case TA02MissionType::累计招募: return Hire();
    case TA02MissionType::累计充值: return {};
    }
    return {};
}

MissionLead LeadOf(TA03MissionType type) {
    switch (type) {
    case TA03MissionType::车辆升级: return Garage(Then::CarUpgradePanel);
    case TA03MissionType::核心研发: return Garage(Then::CoreRDPanel);
    case TA03MissionType::队员进阶: return Promotion();
    case TA03MissionType::累计招募: return Hire(Then::LimitedHirePage);
    case TA03MissionType::累计充值: return OnEventPanel(Then::StorePage);
    }
    return {};
}

MissionLead LeadOf(TA04MissionType type) {
    switch (type) {
    case TA04MissionType::异元入侵: return Platform(Then::ShowPlatform);
    case TA04MissionType::资源收集: return Away(nullptr, "EdgeZonePanel", Then::ExclusiveZone);
    case TA04MissionType::队员进阶: return Promotion();
    case TA04MissionType::累计招募: return Hire(Then::LimitedHirePage);
    case TA04MissionType::累计充值: return OnEventPanel(Then::StorePage);
    case TA04MissionType::好友助力:
    case TA04MissionType::好友获力: return Platform(Then::PlatformFriend);
    case TA04MissionType::最高积分:
    case TA04MissionType::最高连击: return OnEventPanel(Then::PlatformMap);
    }
    return {};
}

engine::Task<void> RunMissionLeadAsync(MissionLead lead, UIPanelBase* eventPanel) {
    if (!lead.leads) co_return;
    engine::Ref<UIPanelBase> panelRef(eventPanel);
    if (lead.hide && eventPanel) UIManager::Hide(eventPanel);
    if (lead.building) MainViewPanel::ScrollToBuilding(lead.building, true, LEAD_SCROLL_SECONDS);
    if (lead.page) MainViewPanel::SwitchToPage(*lead.page);
    if (lead.pageName) MainViewPanel::SwitchToPage(std::string(lead.pageName));
    auto* withExtra = dynamic_cast<UIPanelBaseWithExtra*>(panelRef.Get());
    switch (lead.then) {
    case Then::None: break;
    case Then::LimitedHirePage: {
        auto wait = WaitForPanelAsync<HirePanel>();
        if (HirePanel* hire = co_await wait) hire->ShowPage<LimitedHirePage>();
        break;
    }
    case Then::CarUpgradePanel:
    case Then::CoreRDPanel: {
        auto wait = WaitForPanelAsync<GaragePanel>();
        GaragePanel* garage = co_await wait;
        if (!garage) break;
        garage->ShowPage<CarRefitPage>();
        if (lead.then == Then::CarUpgradePanel) garage->ShowSubPanel<CarUpgradePanel>();
        else garage->ShowSubPanel<CoreRDPanel>();
        break;
    }
    case Then::ExclusiveZone: {
        auto wait = WaitForPanelAsync<EdgeZonePanel>();
        if (EdgeZonePanel* zone = co_await wait) zone->EnterZone(EdgeZoneType::专属收集);
        break;
    }
    case Then::ShowPlatform: UIManager::ShowAsync<TA04TravelPlatformPanel>(true).Forget(); break;
    case Then::PlatformFriend: {
        auto show = UIManager::ShowAsync<TA04TravelPlatformPanel>(true);
        if (TA04TravelPlatformPanel* platform = co_await show) platform->ShowFriend();
        break;
    }
    case Then::PlatformMap:
        if (TA04TravelPlatformPanel* platform = UIManager::FindPanel<TA04TravelPlatformPanel>()) platform->ShowMap();
        break;
    case Then::BossPage:
        if (withExtra) withExtra->ShowPage<TA02BossPage>();
        break;
    case Then::StorePage:
        if (!withExtra) break;
        if (withExtra->GetPage<TA03StorePage>()) ShowStore<TA03StorePage>(withExtra);
        else ShowStore<TA04StorePage>(withExtra);
        break;
    }
}

}  // namespace game
