/*
 * Fills the team panels of two leaderboards, TA02 and SOA, through one pair of shared helpers.
 * OnInit builds the widget tree and caches its slots and bonus display, and ConfigTeam then writes
 * one player's record into them. ConfigTeam therefore has to come after OnInit: before it the slot
 * list is empty and nothing is drawn.
 */
#include "game/events/bosses/TA02TeamPanel.hpp"

#include "game/battle/BattleFieldType.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/events/bosses/LeaderboardContent.hpp"
#include "game/events/bosses/LeaderboardRecords.hpp"
#include "game/events/bosses/SOATeamPanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/SceneObjectExtensions.hpp"

namespace game {

namespace {

// The slots under the root and the bonus display of a leaderboard team panel, built on first use.
void InitLeaderboardTeam(engine::GameObject* panel, engine::GameObject*& root, std::vector<BattleMemberItem*>& items,
                         TeamAdditionDisplay*& display) {
    // The tree has to exist before the lookups below, which use its paths.
    BuildLeaderboardTeamTree(panel);
    root = panel->Find("Window/BattleMemberItemRoot");
    if (root) items = root->GetComponentsInChildren<BattleMemberItem>(true);
    display = SceneObjectExtensions::FindComponent<TeamAdditionDisplay>(panel, "Window/TeamAdditionDisplay");
}

// Another player's team, read-only, under that player's attribute context on `field`.
template <class Data>
void ShowLeaderboardTeam(const Data& data, BattleFieldType field, const std::vector<BattleMemberItem*>& items,
                         TeamAdditionDisplay* display) {
    if (display) display->SetTeam(data.team);
    // Walks the slots, not the team, so that leftovers of a previously shown player are replaced.
    // With 5 slots and a team of 3, slots 3 and 4 are initialised with null; members beyond the
    // last slot are not shown.
    for (std::size_t i = 0; i < items.size(); ++i) {
        BattleMemberItem* slot = items[i];
        slot->configable = false;
        slot->SetIsLocked(false);
        // A record without a context overrides nothing, rather than showing the viewer's own.
        slot->attributeOverrideData =
            data.attributeOverrideData ? data.attributeOverrideData : std::make_shared<AttributeOverrideData>();
        slot->Init(field, i < data.team.size() ? data.team[i] : nullptr, false);
    }
}

}  // namespace

void TA02TeamPanel::OnInit() {
    InitLeaderboardTeam(GetGameObject(), m_BattleMemberItemRoot, m_BattleMemberItems, m_TeamAdditionDisplay);
}

TA02TeamPanel* TA02TeamPanel::ConfigTeam(const std::shared_ptr<TA02LeaderboardPlayerData>& playerData) {
    // A null record leaves the panel as it was. The panel is returned either way, so calls can be
    // chained.
    if (playerData) ShowLeaderboardTeam(*playerData, BattleFieldType::仲夏之火, m_BattleMemberItems, m_TeamAdditionDisplay);
    return this;
}

void SOATeamPanel::OnInit() {
    InitLeaderboardTeam(GetGameObject(), m_BattleMemberItemRoot, m_BattleMemberItems, m_TeamAdditionDisplay);
}

SOATeamPanel* SOATeamPanel::ConfigTeam(const std::shared_ptr<SOALeaderboardPlayerData>& playerData) {
    // Differs from the TA02 version in the record type and the battle field.
    if (playerData) ShowLeaderboardTeam(*playerData, BattleFieldType::时空风暴, m_BattleMemberItems, m_TeamAdditionDisplay);
    return this;
}

}  // namespace game
