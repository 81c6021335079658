// The administrator console. It only opens the tools: the backend checks the caller's right on
// every administrator command. Five fingers held on the screen open its log window.
#pragma once

#include <memory>

#include "game/ui/UIPanelBase.hpp"

namespace engine {
class LogWindow;
}

namespace game {

class DebugPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Top; }
    // Opened at the entry, it stays through every scene change.
    bool DontDestroyOnClean() const override { return true; }
    AnimationType GetAnimationType() const override { return AnimationType::None; }

    // Controls of the panel.
    void ShowDebugConsole();
    void HideDebugConsole();

    // The console window the panel carries; may be absent.
    std::shared_ptr<engine::LogWindow> consoleWindow;
    int mobileAwakeConsoleTouchCount = 5;
    float mobileAwakeConsoleTime = 0.5f;  // seconds
    float touchTimer() const { return m_TouchTimer; }

    // "console: ..." in the screen picture while the window is visible: its last lines.
    static constexpr std::size_t SCREEN_LINES = 5;
    static constexpr const char* SCREEN_STATUS = "console";

protected:
    void OnAwake() override;
    void Update() override;

private:
    float m_TouchTimer = 0;
};

}  // namespace game
