// The member screen of the hub: the member list and, for commanders, the application list behind a
// toggle with its red dot.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class TextBase;
class Toggle;
}  // namespace engine

namespace game {

class RegimentPanel;
class RedDot;
class RegimentMemberScrollView;
class RegimentApplicationScrollView;

class RegimentMemberPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    void OnToggleValueChanged(bool isOn);
    // Shows RegimentAffairPanel::CheckMemberRedDot.
    void RefreshApplicationRedDot();
    // Runs the show logic again, so the lists reload.
    void Reload();

    RegimentMemberScrollView* memberList() const { return m_MemberList; }
    RegimentApplicationScrollView* applicationList() const { return m_ApplicationList; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::GameObject* m_ToggleRoot = nullptr;
    RedDot* m_ApplicationRedDot = nullptr;
    engine::TextBase* m_TitleLabel = nullptr;
    engine::Toggle* m_MemberToggle = nullptr;  // on: the member list
    RegimentMemberScrollView* m_MemberList = nullptr;
    RegimentApplicationScrollView* m_ApplicationList = nullptr;
    std::vector<engine::Subscription> m_Listeners;
};

// The member screen's tree under its window.
void BuildRegimentMemberContent(engine::GameObject* window);

}  // namespace game
