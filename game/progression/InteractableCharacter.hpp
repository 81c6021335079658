// A walking member figure of the main map: it shows the member of its main-team slot and can
// carry the daily gift, which a touch opens as a small dialog and closing it claims.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class InteractableCharacter : public engine::Component {
public:
    static constexpr const char* FIGURE = "Figure";
    static constexpr const char* GIFT = "Gift";

    // The figure while it shows a member, else null.
    engine::GameObject* animator() const;
    // The gift bubble comes up in place of the dialogue.
    void ShowGift();
    bool isGiftShown() const;
    // Shows the member of the slot, or no figure for an empty slot; the gift bubble goes.
    engine::Task<void> ReloadAnimator();
    // The gift dialog's close action: counts the day's gift and takes the bubble down.
    void ReceiveGift();

    int teamIndex = -1;  // content: the slot of the main team, or none

protected:
    void Awake() override;

private:
    void OnGiftClicked();
    engine::Task<void> OpenGiftAsync();

    engine::Ref<engine::GameObject> m_Figure;
    engine::Ref<engine::GameObject> m_Gift;
    engine::Subscription m_GiftClick;
    std::string m_MemberUuid;  // the member shown, empty for none
};

}  // namespace game
