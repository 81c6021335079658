// The minors'-protection pop-up: hosts the notice and identification sub-panels, which carry its content.
#pragma once

#include "game/account/AACertificationPanel.hpp"
#include "game/account/AAHintPanel.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class AntiAddictionPanel : public UIPanelBaseWithExtra {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    bool DontDestroyOnClean() const override { return true; }
};

// Registers the panel's object tree under its class name.
void RegisterAntiAddictionPanelContent();

}  // namespace game
