// The small dialog of a map figure's gift; closing it runs the gift's claim.
#pragma once

#include <functional>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CharacterDialogGiftPanel : public UIPanelBase {
public:
    static constexpr int EXTRA_TIPS_BEFORE_HOUR = 15;
    static constexpr const char* EXTRA_TIPS = "Window/ExtraTips";
    static constexpr const char* CLOSE_BUTTON = "Window/CloseButton";

    // The extra tip shows before 15:00 device time; `callback` runs when the dialog hides.
    void Init(std::function<void()> callback);

protected:
    void OnAwake() override;
    void OnHide() override;

private:
    engine::Ref<engine::GameObject> m_ExtraTips;
    std::function<void()> m_Callback;
    engine::Subscription m_CloseClick;
};

// The dialog's content: the window, the tip and the close button.
void RegisterCharacterDialogGiftContent();

}  // namespace game
