// The combat lab's collection sub-panel: one row per character with combat data due for the new
// highest rarities of its members, and the button that collects them all.
#pragma once

#include <map>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ItemSpawner;
class MemberDetailItem;

// A row: the character at its highest rarity, and the combat data it yields.
class ReceiveCombatDataItem : public engine::Component {
public:
    void InitData(int id, int itemCount);

    engine::Ref<MemberDetailItem> m_MemberDetailItem;  // the character at its highest rarity
    engine::Ref<engine::Text> m_NameLabel;   // the character and its highest rarity
    engine::Ref<engine::Text> m_ItemLabel;   // the combat-data item
    engine::Ref<engine::Text> m_CountLabel;  // "×n"

protected:
    void Awake() override;
};

class ReceiveCombatDataPanel : public UISubPanelLimitedBase<CombatLabPanel> {
public:
    // Combat data for reaching rarity k: 1 up to 5, then 2k - 10.
    static int CombatDataOf(int rarity);
    // The combat data due by character: rarities above the credited one (3 when none) of
    // characters of base rarity 4 or more.
    static std::map<int, int> ComputeReceivable();

    // Bound to the receive button: on success the amounts are added and marked credited.
    engine::Task<void> Receive();
    const std::map<int, int>& receivableDict() const { return m_ReceivableDict; }
    const std::vector<ReceiveCombatDataItem*>& items() const { return m_Items; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Ref<engine::Button> m_ReceiveButton;
    engine::Ref<ItemSpawner> m_ItemSpawner;
    std::map<int, int> m_ReceivableDict;
    std::map<int, int> m_ReachedDict;  // the rarity each amount was computed up to
    std::vector<ReceiveCombatDataItem*> m_Items;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
