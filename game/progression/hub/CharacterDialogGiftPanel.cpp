/*
 * Builds a small gift dialog and runs the callback given to Init when it hides. The close button
 * merely hides the panel, so every way of hiding it leads through OnHide to the callback.
 */
#include "game/progression/hub/CharacterDialogGiftPanel.hpp"

#include "engine/ui/Selectable.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void CharacterDialogGiftPanel::OnAwake() {
    if (engine::GameObject* tips = GetGameObject()->Find(EXTRA_TIPS)) m_ExtraTips = tips;
    if (engine::GameObject* close = GetGameObject()->Find(CLOSE_BUTTON))
        if (auto* button = close->GetComponent<engine::Button>())
            m_CloseClick = button->onClick.AddListener([this] { HideSelf(); });
}

void CharacterDialogGiftPanel::Init(std::function<void()> callback) {
    // Shows at 14:59, hidden from 15:00; the hour is read once per Init, so an open dialog doesn't
    // change.
    if (m_ExtraTips) m_ExtraTips->SetActive(CommonUtils::LocalNow().Hour() < EXTRA_TIPS_BEFORE_HOUR);
    m_Callback = std::move(callback);
}

void CharacterDialogGiftPanel::OnHide() {
    UIPanelBase::OnHide();
    // Taken out first, so a callback that opens the dialog again keeps its own.
    if (std::function<void()> callback = std::exchange(m_Callback, {})) callback();
}

void RegisterCharacterDialogGiftContent() {
    // The child names must agree with the EXTRA_TIPS and CLOSE_BUTTON paths, by which OnAwake
    // finds them.
    RegisterPanelContent<CharacterDialogGiftPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {500, 300});
        MakeLabel("Content", window, StringExtensions::Translate("送你一份礼物"));
        MakeLabel("ExtraTips", window, StringExtensions::Translate("15点后还可再领取一次"));
        MakeButton("CloseButton", window, StringExtensions::Translate("收下"));
    });
}

}  // namespace game
