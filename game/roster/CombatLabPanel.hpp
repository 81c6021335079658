// The combat lab panel: tab pages (the career addition page so far) and the career star sub-panels;
// the lab's records and its other pages come with the roster.
#pragma once

#include "engine/async/Task.hpp"
#include "game/data/config/Career.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class CombatLabPanel : public UIPanelBaseWithExtra {
public:
    // Combat records are not counted here yet, so none is receivable.
    static bool CheckCombatDataReceivable() { return false; }
    // A career purchase: "member" "combatLab" with `operation` for `career`; a refusal shows the
    // reply's message as an error hint. True on success.
    static engine::Task<bool> CareerLevelUpAsync(const char* operation, Career career);
};

// The panel's tree: its tab bar with the career addition page, the star panel and its confirmation.
void RegisterCombatLabContent();

}  // namespace game
