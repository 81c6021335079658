/*
 * Opens a log window when enough fingers stay on the screen for long enough, and adds the window's
 * last lines to the screen picture. OnAwake gives the panel the process-wide window unless one was
 * set before, then records it in a weak reference. The status provider reads only that reference,
 * so it keeps neither a panel nor a window alive.
 */
#include "game/debug/DebugPanel.hpp"

#include <string>

#include "engine/console/LogWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Input.hpp"
#include "game/debug/DebugConsoleCommands.hpp"

namespace game {

namespace {
// Process-wide and never destroyed: the panel outlives the scenes and may go only as the process
// ends, after the log and the screen picture have gone.
std::shared_ptr<engine::LogWindow>& DebugPanelWindow() {
    static auto* window = new std::shared_ptr<engine::LogWindow>(std::make_shared<engine::LogWindow>());
    return *window;
}
std::weak_ptr<engine::LogWindow>& DebugPanelShownWindow() {
    static auto* shown = new std::weak_ptr<engine::LogWindow>();
    return *shown;
}
}  // namespace

void DebugPanel::OnAwake() {
    UIPanelBase::OnAwake();
    if (!consoleWindow) consoleWindow = DebugPanelWindow();
    GetGameObject()->GetOrAddComponent<DebugConsoleCommands>();
    DebugPanelShownWindow() = consoleWindow;
    static bool s_DebugPanelStatusAdded = false;
    // Only the first panel registers the provider; a later one just replaces the weak reference,
    // which the same provider then reads.
    if (s_DebugPanelStatusAdded) return;
    s_DebugPanelStatusAdded = true;
    engine::Display::AddStatusProvider(SCREEN_STATUS, []() -> std::string {
        auto shown = DebugPanelShownWindow().lock();
        if (!shown || !shown->IsVisible()) return {};
        const std::vector<std::string> lines = shown->Lines();
        std::string out = "log window shown, " + std::to_string(lines.size()) + " lines";
        // With 8 lines the loop starts at 3; with 5 or fewer it starts at 0, and the unsigned
        // subtraction cannot wrap.
        const std::size_t from = lines.size() > SCREEN_LINES ? lines.size() - SCREEN_LINES : 0;
        for (std::size_t i = from; i < lines.size(); ++i) out += "\n  " + lines[i];
        return out;
    });
}

void DebugPanel::Update() {
    if (engine::Input::TouchCount() < mobileAwakeConsoleTouchCount) {
        m_TouchTimer = 0;
        return;
    }
    if (!consoleWindow || consoleWindow->IsVisible()) return;
    // Unscaled time lets the hold count even while the game's time scale is zero.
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
