// The chief's role screen for one member: the member's card, the role drop-down with the authorities
// of the chosen role, and the confirmation (a hand-over of the chief's post asks first).
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/regiment/RegimentMemberCell.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Dropdown;
class TextBase;
}  // namespace engine

namespace game {

class RegimentPanel;

class RegimentRoleManagePanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    void SetMemberInfo(std::shared_ptr<RegimentMemberRecord> memberInfo);
    void OnRoleChanged(int index);
    // Shows the authorities' child of the selected role only.
    void RefreshAuthority();
    engine::Task<void> OnConfirmButtonClick();

    Proto::RegimentRole currentSelectRole() const { return m_CurrentSelectRole; }

protected:
    void OnInit() override;

private:
    RegimentMemberCard m_Card;
    engine::Button* m_AvatarButton = nullptr;
    engine::TextBase* m_RoleLabel = nullptr;
    engine::TextBase* m_ActivityLabel = nullptr;
    engine::Dropdown* m_RoleSelector = nullptr;
    engine::Button* m_ConfirmButton = nullptr;
    engine::GameObject* m_AuthContainer = nullptr;
    std::vector<engine::GameObject*> m_AuthObjects;  // one per role, in role order
    Proto::RegimentRole m_CurrentSelectRole = Proto::RegimentRole::Member;
    std::shared_ptr<RegimentMemberRecord> m_MemberInfo;
    std::vector<engine::Subscription> m_Listeners;
};

void BuildRegimentRoleManageContent(engine::GameObject* window);

}  // namespace game
