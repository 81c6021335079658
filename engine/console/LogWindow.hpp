// The console's log window: keeps every message written to the log (info, warning, error) from
// its creation, and can be shown, hidden and asked whether it is visible.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LogWindow {
public:
    static constexpr std::size_t MAX_LINES = 500;  // the oldest lines go first

    LogWindow();
    ~LogWindow();
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;

    void Show();
    void Hide();
    bool IsVisible() const;
    // "[Info] text" lines, oldest first.
    std::vector<std::string> Lines() const;
    std::size_t LineCount() const;

private:
    // Shared with the log's callback, which may still run on another thread as the window goes.
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool visible = false;
    };
    std::shared_ptr<Shared> m_Shared = std::make_shared<Shared>();
    int m_Callback = 0;
};

}  // namespace engine
