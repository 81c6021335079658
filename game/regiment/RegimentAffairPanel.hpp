// The affairs menu of the hub: the entries to the members, buildings and information, leaving,
// disbanding (the chief only) and taking over a regiment whose chief post is vacant; it carries the
// red dot of pending applications.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class RegimentPanel;
class RedDot;

class RegimentAffairPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    // CheckMemberRedDot; the hub's and the main map's dot.
    static bool CheckRedDot();
    // The regiment is known, the player is a deputy or the chief, and an application waits.
    static bool CheckMemberRedDot();
    void RefreshMemberRedDot();
    engine::Task<void> Quit();
    engine::Task<void> Disband();
    void OnTakeOverButton();
    engine::Task<void> TakeOver();

    // In layout order: 0 to 2 the other screens, 3 leave, 4 disband, 5 take over.
    const std::vector<engine::Button*>& buttons() const { return m_Buttons; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<engine::Button*> m_Buttons;
    std::shared_ptr<Proto::RegimentMemberInfo> m_SelfMemberInfo;
    RedDot* m_MemberRedDot = nullptr;
    std::vector<engine::Subscription> m_Listeners;
};

void BuildRegimentAffairContent(engine::GameObject* window);

}  // namespace game
