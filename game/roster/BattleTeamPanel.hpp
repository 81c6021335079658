// The team formation screen of a battle field: six slots of the field's saved team, the team bonus
// widget, the automatic configuration shared by every team panel, and the confirm that starts the
// field's battle.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class BattleMemberItem;
class TeamAdditionDisplay;
struct AttributeOverrideData;
struct CharacterData;

class BattleTeamPanel : public UIPanelBase {
public:
    using MemberFilter = std::function<bool(const CharacterData&)>;
    using Callback = std::function<void()>;

    bool AllowForceShow() const override { return true; }

    // Set-up chain, after the panel is shown: the field, where its battle goes, and the slots filled
    // from the field's saved team under the field's attribute context.
    BattleTeamPanel* ConfigBattleExecuter(BattleFieldType battleFieldType, engine::Transform* parent,
                                          engine::RectTransform* matchRectTransform);
    // The auto button's filter, read by the chooser too; cleared on every show.
    BattleTeamPanel* SetFilter(MemberFilter filter);
    // Runs once after the battle has started.
    BattleTeamPanel* OnConfirm(Callback callback);
    // Runs whenever the player closes the panel.
    BattleTeamPanel* OnCancel(Callback callback);

    // Fire and forget: fills the slots with the strongest members, one per character id, skipping
    // locked slots; an empty roster opens the member chooser for the first slot instead.
    static void AutoConfig(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> battleMemberItems,
                           MemberFilter filter);
    // The configuration itself; false, touching nothing, when the roster is empty.
    static bool ConfigSlots(BattleFieldType battleFieldType, std::span<BattleMemberItem* const> battleMemberItems,
                            const MemberFilter& filter);
    // The attribute context the slots of a field are shown in; null for the player's own.
    static std::shared_ptr<AttributeOverrideData> FieldAttributeOverride(BattleFieldType battleFieldType);

    void OnTeamRefresh(BattleMemberItem* item);
    // "出战人数错误" without an existing member; else hides, runs the field's battle, then the callback once.
    engine::Task<void> OnConfirmButtonClick();
    void OnCancelButtonClick();

    BattleFieldType battleFieldType() const { return m_BattleFieldType; }
    const std::vector<BattleMemberItem*>& battleMemberItems() const { return m_BattleMemberItems; }
    TeamAdditionDisplay* teamAdditionDisplay() const { return m_TeamAdditionDisplay; }
    MemberFilter memberFilter;

    static std::vector<std::shared_ptr<CharacterData>> s_TempCharacterDatas;  // the candidates
    static std::unordered_set<int> s_MemberIDSet;                             // character ids placed

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::GameObject* m_BattleMemberItemRoot = nullptr;
    engine::Button* m_AutoConfigButton = nullptr;
    engine::Button* m_ConfirmButton = nullptr;
    engine::Button* m_CancelButton = nullptr;
    TeamAdditionDisplay* m_TeamAdditionDisplay = nullptr;
    std::vector<BattleMemberItem*> m_BattleMemberItems;
    BattleFieldType m_BattleFieldType = BattleFieldType::主战场;
    engine::Ref<engine::Transform> m_BattleExecuterParent;
    engine::Ref<engine::RectTransform> m_MatchRectTransform;
    Callback m_ConfirmCallback;
    Callback m_CancelCallback;
    std::vector<engine::Subscription> m_Listeners;
};

// Registers the trees of the team panel, the member chooser and the team bonus panel.
void RegisterBattleTeamContent();

}  // namespace game
