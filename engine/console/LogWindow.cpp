/*
 * Collects log messages through a callback into a list of at most 500 lines, guarded by a mutex.
 * Show and Hide change just a flag, so lines are gathered while the window is hidden as well.
 */
#include "engine/console/LogWindow.hpp"

#include "engine/core/Log.hpp"

namespace engine {

namespace {
const char* LogWindowLevel(LogType type) {
    switch (type) {
        case LogType::Log: return "Info";
        case LogType::Warning: return "Warning";
        default: return "Error";
    }
}
}  // namespace

LogWindow::LogWindow() {
    // Captures the shared state and not this, so a callback still running during destruction has
    // valid data to write to.
    m_Callback = Log::AddCallback([shared = m_Shared](LogType type, const std::string& message, const std::string&) {
        std::lock_guard lock(shared->mutex);
        shared->lines.push_back(std::string("[") + LogWindowLevel(type) + "] " + message);
        while (shared->lines.size() > MAX_LINES) shared->lines.pop_front();
    });
}

LogWindow::~LogWindow() { Log::RemoveCallback(m_Callback); }

void LogWindow::Show() {
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->visible = true;
}

void LogWindow::Hide() {
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->visible = false;
}

bool LogWindow::IsVisible() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->visible;
}

std::vector<std::string> LogWindow::Lines() const {
    std::lock_guard lock(m_Shared->mutex);
    // Copied while locked, so the caller can walk the result as new messages arrive.
    return {m_Shared->lines.begin(), m_Shared->lines.end()};
}

std::size_t LogWindow::LineCount() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->lines.size();
}

}  // namespace engine
