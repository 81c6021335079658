// One cell of the member chooser: a member, whether it may go into the slot and, if not, why; a tap
// places it, a long press shows its detail, the leave button takes the slot's own member out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/roster/MemberCellBase.hpp"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class BattleMemberSelector;
class LongPressedEventTrigger;
struct CharacterData;

class BattleMemberSelectorItem : public MemberCellBase {
public:
    static constexpr const char* LOCK_REASON_MEMBER_EXIST = "相同角色只能出战一个";
    static constexpr const char* LOCK_REASON_ZERO_HP = "队员已阵亡";
    static constexpr const char* LOCK_REASON_CAREER_MISMATCH = "职业不匹配";
    static constexpr const char* LOCK_REASON_PROPULSION_MUTEX = "自动推进中的相同角色只能出战一个";

    // A cell under `parent`: the member's detail item, the leave button and the cover.
    static BattleMemberSelectorItem* Create(engine::GameObject* parent);
    void Initialize() override;
    // Shows the member for the chooser's slot and decides whether it may be chosen.
    void UpdateContent(std::shared_ptr<CharacterData> characterData) override;
    void OnShortPressed();
    engine::Task<void> OnLongPressed();
    void OnLevaeTeamBtnClick();
    // True when `field` is guarded and the member stands in the team of another guarded field but the main one.
    bool isMutexField(const CharacterData& data, BattleFieldType field) const;
    bool canSelect() const { return m_CanSelect; }
    void SetCanSelect(bool canSelect);

    const std::string& lockReason() const { return m_LockReason; }
    bool isInBattle() const { return m_IsInBattle; }

    // Content; where unset, the children "LeaveTeamButton" and "Block".
    engine::Button* m_LeaveTeamButton = nullptr;
    engine::GameObject* m_Block = nullptr;

private:
    void Refuse(const char* reason);

    BattleMemberSelector* m_Selector = nullptr;
    LongPressedEventTrigger* m_LongPressedTrigger = nullptr;
    engine::CanvasGroup* m_CanvasGroup = nullptr;
    bool m_IsInBattle = false;
    bool m_CanSelect = true;
    bool m_Initialized = false;
    std::string m_LockReason;
    std::vector<BattleFieldType> m_MutexField{BattleFieldType::主战场, BattleFieldType::自动推进};
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
