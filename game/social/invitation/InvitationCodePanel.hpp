// The invitation-code sub-panel of the friends window: the own code (made by the backend on first
// show), the entry of the inviter's code for the invitee reward while the player is below chapter 5
// level 20, the copy of the own code and the way to the share card.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

struct GameData;

class InvitationCodePanel : public UISubPanelLimitedBase<FriendPanel> {
public:
    static constexpr int LIMIT_CHAPTER = 5;
    static constexpr int LIMIT_LEVEL = 20;

    // The sub-panel's tree under `parent` (the friends window's sub-panel holder).
    static InvitationCodePanel* Create(engine::GameObject* parent);
    // Lower-case letters become capitals; every other character passes.
    static char32_t OnValidateInput(const std::string& text, int index, char32_t addedChar);

    void OnReceiveButtonClick();
    void OnShareButtonClick();
    void RefreshReceiveStatus();
    void CopyToClipboard();

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Button> m_ReceiveButton;
    engine::Ref<engine::Text> m_ReceiveButtonLabel;
    engine::Ref<engine::Text> m_InvitationCodeLabel;
    engine::Ref<engine::Button> m_ShareButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> GenerateAsync();
    engine::Task<void> ReceiveAsync();
    void ShowOwnCode();

    std::shared_ptr<GameData> m_GameData;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
