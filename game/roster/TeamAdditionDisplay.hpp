// The team bonus widget of the team panels and the battle screen: one entry per active bonus type
// of a side, the no-bonus tip otherwise; a tap opens the bonus panel once continuous battle is unlocked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/roster/TeamAdditionPanel.hpp"

namespace engine {
class Text;
}

namespace game {

class LockableUIItem;
class TeamAdditionItem;

class TeamAdditionDisplay : public engine::Component, public engine::IPointerClickHandler {
public:
    // A widget under `parent` with its entries' row and the no-bonus tip.
    static TeamAdditionDisplay* Create(engine::GameObject* parent);
    void SetTeam(const CharacterTeam& team);
    void SetTeam(const TeamAdditionPanel::TeamUUIDs& team);
    template <class Config>
    void SetTeam(const std::array<std::shared_ptr<Config>, GameDefine::MAX_BATTLE_UNIT_COUNT>& team,
                 int overrideRarity) {
        TeamAdditionPanel::CalculateTeamAddition(team, m_TeamAdditionDict, overrideRarity);
        RefreshDisplay();
    }
    // A copy of the record, then redraws.
    void SetTeamAdditionDict(const TeamAdditionDict& additionDict);
    const TeamAdditionDict& teamAdditionDict() const { return m_TeamAdditionDict; }
    // One entry per type of the record in its order; levels below 2 hidden; the tip when none shows.
    void RefreshDisplay();
    // Re-tests the lock of a locked widget; unlocked, opens the bonus panel with the record.
    void OnPointerClick(engine::PointerEventData& e) override;

    // Content: the entries' parent (the widget itself when missing) and the tip, which may be missing.
    engine::GameObject* m_ItemRoot = nullptr;
    engine::Text* m_NoAdditionTips = nullptr;
    const std::vector<TeamAdditionItem*>& items() const { return m_Items; }
    LockableUIItem* lockableItem() const { return m_LockableItem; }

protected:
    void Awake() override;

private:
    std::vector<TeamAdditionItem*> m_Items;  // pooled: hidden, never destroyed
    TeamAdditionDict m_TeamAdditionDict;
    LockableUIItem* m_LockableItem = nullptr;
};

}  // namespace game
