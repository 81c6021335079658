// The special-event team sub-panel of the driving HUD, opened at a battle point: the team of field 2
// with every member's hit points left, the six monsters of the point with theirs, and the fight.
// Members at 0 % leave the saved team at each refresh and are skipped by the automatic set-up.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleExecuter;
class BattleMemberItem;
class MonsterMemberItem;
class TeamAdditionDisplay;
struct CharacterData;

class SpecialEventBattleTeamPanel : public UISubPanelBase {
public:
    // Level 200, attribute rate 3 and rarity 10; positions stay empty.
    static const MonsterSpawnConfig monsterSpawnConfig;
    // Member level 200 and nothing else: the context the team slots show their members under.
    static const std::shared_ptr<AttributeOverrideData>& attributeOverrideData();

    // Redraws both sides; members at 0 % leave the saved team.
    void Refresh();
    // The automatic set-up's filter: no entry, or an entry above 0.
    static bool CharacterDataFilter(const CharacterData& data);
    void OnDataChanged(BattleMemberItem* memberItem);
    // An empty team toasts "出战人数错误"; otherwise the car's place is kept and the battle of field 2 starts.
    engine::Task<void> OnConfirmFightButtonClick();

    const std::vector<MonsterMemberItem*>& monsterMemberItems() const { return m_MonsterMemberItems; }
    const std::vector<BattleMemberItem*>& battleMemberItems() const { return m_BattleMemberItems; }

    engine::Ref<engine::Button> m_AutoConfigButton, m_ConfirmFightButton;
    engine::Ref<engine::GameObject> m_EnemyContainer, m_PlayerContainer;
    engine::Ref<TeamAdditionDisplay> m_TeamAdditionDisplay;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    std::vector<MonsterMemberItem*> m_MonsterMemberItems;
    std::vector<BattleMemberItem*> m_BattleMemberItems;
    engine::Ref<BattleExecuter> m_BattleExecuter;
    UnitAttribute m_MonsterAttribute;
    std::vector<engine::Subscription> m_Listeners;
};

inline const MonsterSpawnConfig SpecialEventBattleTeamPanel::monsterSpawnConfig = [] {
    MonsterSpawnConfig config;
    config.level = 200;
    config.attrRate = 3;
    config.rarity = 10;
    return config;
}();

// The team sub-panel's tree under the HUD's sub-panels.
void BuildSpecialEventBattleTeamPanel(engine::GameObject* subPanels);

}  // namespace game
