// The minors' pop-up: hosts the hint and identity-verification sub-panels, which carry its content.
#pragma once

#include "game/account/AACertificationPanel.hpp"
#include "game/account/AAHintPanel.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class AntiAddictionPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    bool DontDestroyOnClean() const override { return true; }

    AAHintPanel* hintPanel() const;
    AACertificationPanel* certificationPanel() const;
    // Shows the sub-panel and returns it.
    AAHintPanel* ShowHintPanel();
    AACertificationPanel* ShowCertificationPanel();
};

// Registers the panel's object tree under its class name.
void RegisterAntiAddictionPanelContent();

}  // namespace game
