// Where "去完成" leads the player for each event's mission type: the steps as a plain record (so a
// test reads the table), and the one runner that performs them.
#pragma once

#include <optional>

#include "engine/async/Task.hpp"
#include "game/events/missions/EventMissionTypes.hpp"
#include "game/progression/hub/MainViewPageType.hpp"

namespace game {

class UIPanelBase;

struct MissionLead {
    // What follows the main view's switch.
    enum class Then {
        None,
        LimitedHirePage,     // wait for HirePanel, its LimitedHirePage
        CarUpgradePanel,     // wait for GaragePanel, its CarRefitPage and sub-panel CarUpgradePanel
        CoreRDPanel,         // the same with CoreRDPanel
        ExclusiveZone,       // wait for EdgeZonePanel, EnterZone(专属收集)
        ShowPlatform,        // show TA04TravelPlatformPanel, not awaited
        PlatformFriend,      // show TA04TravelPlatformPanel, wait, ShowFriend
        PlatformMap,         // the loaded TA04TravelPlatformPanel's ShowMap
        BossPage,            // the event panel's TA02BossPage
        StorePage,           // the event panel's store page with its storeToggle on
    };
    bool leads = false;  // false: the type leads nowhere
    bool hide = false;   // hide the event panel first
    const char* building = nullptr;             // MainViewPanel::ScrollToBuilding, tweened
    std::optional<MainViewPageType> page;       // MainViewPanel::SwitchToPage by type
    const char* pageName = nullptr;             // MainViewPanel::SwitchToPage by panel name
    Then then = Then::None;
};

MissionLead LeadOf(TA01MissionType type);
MissionLead LeadOf(TA02MissionType type);
MissionLead LeadOf(TA03MissionType type);
MissionLead LeadOf(TA04MissionType type);

// Performs `lead` from the event panel `eventPanel` (null: the steps on it are skipped).
engine::Task<void> RunMissionLeadAsync(MissionLead lead, UIPanelBase* eventPanel);

}  // namespace game
