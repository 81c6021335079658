// The member chooser of a team slot: the members that may go into the slot, the slot's own member
// first with its leave button, each refused cell telling why; and the hire button.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
}

namespace game {

class BattleMemberItem;
class CareerFilter;
class MemberGridView;
struct CharacterData;

class BattleMemberSelector : public UIPanelBase {
public:
    using MemberPredicate = std::function<bool(const std::shared_ptr<CharacterData>&)>;

    // Fills the chooser for the slot: the roster outside the slot field's team that passes the career
    // filter, by the member order, the slot's own member first; returns the chooser.
    BattleMemberSelector* SetBattleMemberItem(BattleMemberItem* battleMemberItem);
    BattleMemberItem* battleMemberItem() const { return currentBattleMemberItem.Get(); }
    // The career filter's choice (none: every member), then the list again for the same slot.
    void OnCareerSelected(MemberPredicate careerFilter);
    // Hides the chooser and opens recruitment.
    void OnHireButtonClick();
    const std::vector<std::shared_ptr<CharacterData>>& characterDatas() const { return m_CharacterDatas; }
    MemberGridView* gridView() const { return m_GridView; }
    CareerFilter* careerFilter() const { return m_CareerFilterWidget; }
    bool noMemberHintShown() const;

    engine::Ref<BattleMemberItem> currentBattleMemberItem;

protected:
    void OnAwake() override;

private:
    engine::GameObject* m_NoMemberHint = nullptr;
    engine::Button* m_HireButton = nullptr;
    MemberGridView* m_GridView = nullptr;
    std::vector<std::shared_ptr<CharacterData>> m_CharacterDatas;
    CareerFilter* m_CareerFilterWidget = nullptr;
    MemberPredicate m_CareerFilter;
    engine::Subscription m_HireListener;
    engine::Subscription m_CareerListener;
};

}  // namespace game
