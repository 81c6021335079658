// The combat lab panel: tab pages (the career addition page and the lab level page), the career star
// sub-panels and the collection of combat data, shown on every show while some is due.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/config/Career.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class LockableUIItem;

class CombatLabPanel : public UIPanelBaseWithExtra {
public:
    // While the lab is unlocked: some character of base rarity 4 or more has a highest rarity above
    // the one its combat data was credited for.
    static bool CheckCombatDataReceivable();
    // A career purchase: "member" "combatLab" with `operation` for `career`; a refusal shows the
    // reply's message as an error hint. True on success.
    static engine::Task<bool> CareerLevelUpAsync(const char* operation, Career career);

    engine::Ref<LockableUIItem> m_CareerAdditionItem;  // the career addition tab

protected:
    void OnAwake() override;
    void OnShow() override;
};

// The panel's tree: its tab bar with the career addition page, the star panel and its confirmation.
void RegisterCombatLabContent();

}  // namespace game
