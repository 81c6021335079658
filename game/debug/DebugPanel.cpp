#include "game/debug/DebugPanel.hpp"

#include <string>

#include "engine/console/LogWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Input.hpp"
#include "game/debug/DebugConsoleCommands.hpp"

namespace game {

void DebugPanel::OnAwake() {
    UIPanelBase::OnAwake();
    if (!consoleWindow) consoleWindow = std::make_shared<engine::LogWindow>();
    GetGameObject()->GetOrAddComponent<DebugConsoleCommands>();
    std::weak_ptr<engine::LogWindow> window = consoleWindow;
    engine::Display::AddStatusProvider(SCREEN_STATUS, [window]() -> std::string {
        auto shown = window.lock();
        if (!shown || !shown->IsVisible()) return {};
        const std::vector<std::string> lines = shown->Lines();
        std::string out = "log window shown, " + std::to_string(lines.size()) + " lines";
        const std::size_t from = lines.size() > SCREEN_LINES ? lines.size() - SCREEN_LINES : 0;
        for (std::size_t i = from; i < lines.size(); ++i) out += "\n  " + lines[i];
        return out;
    });
}

void DebugPanel::OnDestroy() {
    engine::Display::RemoveStatusProvider(SCREEN_STATUS);
    UIPanelBase::OnDestroy();
}

void DebugPanel::Update() {
    if (engine::Input::TouchCount() < mobileAwakeConsoleTouchCount) {
        m_TouchTimer = 0;
        return;
    }
    if (!consoleWindow || consoleWindow->IsVisible()) return;
    m_TouchTimer += engine::Time::UnscaledDeltaTime();
    if (m_TouchTimer >= mobileAwakeConsoleTime) {
        consoleWindow->Show();
        m_TouchTimer = 0;
    }
}

void DebugPanel::ShowDebugConsole() {
    if (consoleWindow) consoleWindow->Show();
}

void DebugPanel::HideDebugConsole() {
    if (consoleWindow) consoleWindow->Hide();
}

}  // namespace game
