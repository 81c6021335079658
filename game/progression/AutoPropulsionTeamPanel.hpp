// The team of the automatic advance (battle field 10): six slots, the team's power, the target it
// reaches, the speed with its additions, and the start.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/ui/BigInteger.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class BattleMemberItem;

class AutoPropulsionTeamPanel : public UISubPanelBase {
public:
    using Callback = std::function<void()>;

    BigInteger currentTeamCE() const;
    void RefreshInfo();
    std::string GetAdditionText() const;
    // Shows the addition details for three seconds.
    void OnAdditionButton();
    void AutoConfig();
    void OnConfirmButtonClick();
    void OnCancelButtonClick();
    AutoPropulsionTeamPanel& OnConfirm(Callback callback);
    AutoPropulsionTeamPanel& OnCancel(Callback callback);
    const std::vector<BattleMemberItem*>& battleMemberItems() const { return m_BattleMemberItems; }

    engine::GameObject* m_BattleMemberItemRoot = nullptr;
    engine::Text* m_UpperInfoLabel = nullptr;
    engine::Text* m_SpeedInfoLabel = nullptr;
    engine::Text* m_AdditionLabel = nullptr;
    engine::Button* m_AdditionButton = nullptr;
    engine::Button* m_AutoConfigButton = nullptr;
    engine::Button* m_ConfirmButton = nullptr;
    engine::Button* m_CancelButton = nullptr;
    engine::GameObject* m_AdditionDisplay = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    std::vector<BattleMemberItem*> m_BattleMemberItems;
    std::array<std::optional<std::string>, 6> m_TeamUUIDs;
    engine::Disposable m_Timer;  // the pending hide of the addition pop-up
    Callback m_ConfirmCallback;
    Callback m_CancelCallback;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
