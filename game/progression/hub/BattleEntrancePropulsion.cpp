// The battle entrance's part in the automatic advance: which of its panels shows.
#include "engine/core/GameObject.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/AutoPropulsionBoostPanel.hpp"
#include "game/progression/AutoPropulsionDisplay.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/AutoPropulsionTeamPanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Passing true extends the search to inactive children, which matters because a panel hidden
// earlier must still be found before it can be shown again. The result is null when the entrance
// holds no T.
template <class T>
T* Part(BattleEntrancePanel* entrance) {
    return entrance->GetGameObject()->GetComponentInChildren<T>(true);
}

// Accepts null and leaves a panel alone when it already has the wanted state, so repeated
// refreshes don't toggle it.
void SetShown(UISubPanelBase* sub, bool shown) {
    if (sub && sub->isShow() != shown) sub->GetGameObject()->SetActive(shown);
}
}  // namespace

void BattleEntrancePanel::RefreshPropulsion() {
    auto* entrance = UIManager::FindPanel<BattleEntrancePanel>();
    if (!entrance || !GameData::current) return;
    auto* running = Part<AutoPropulsionPanel>(entrance);
    auto* display = Part<AutoPropulsionDisplay>(entrance);
    // Nothing of it shows while the novice guide runs.
    const bool travelled = !ApplicationManager::isNoviceGuiding() && GameData::current->travelCount > 0;
    const bool runs = travelled && AutoPropulsionPanel::isAutoPropeling();
    // The two are exclusive: with travelCount 2 and an advance running, only the running panel
    // shows; with none running, only the display; with travelCount 0, neither.
    SetShown(running, runs);
    if (display) {
        display->GetGameObject()->SetActive(travelled && !runs);
        if (travelled && !runs) display->RefreshDisplay();
    }
}

void BattleEntrancePanel::ShowPropulsionBoost(int primaryFuelId, int advancedFuelId) {
    auto* entrance = UIManager::FindPanel<BattleEntrancePanel>();
    if (!entrance) return;
    auto* boost = Part<AutoPropulsionBoostPanel>(entrance);
    if (!boost) return;
    // The fuels go in before the panel is shown. RefreshPanel comes last and runs even if SetShown
    // changed nothing, so an open panel also takes up a new pair.
    boost->SetPrimaryItem(primaryFuelId).SetAdvancedItem(advancedFuelId);
    SetShown(boost, true);
    boost->RefreshPanel();
}

void BattleEntrancePanel::ShowPropulsionTeam() {
    auto* entrance = UIManager::FindPanel<BattleEntrancePanel>();
    if (!entrance) return;
    SetShown(Part<AutoPropulsionTeamPanel>(entrance), true);
}

}  // namespace game
