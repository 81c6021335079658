// Helpers the start screen's sources share: its blocker scope and the panel preloads it queues.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIManager.hpp"

namespace game::authdetail {

// Lowers the input blocker when the entry leaves early, by a stop or by an exception.
class BlockerScope {
public:
    explicit BlockerScope(const std::string& hint = {}) { UIBlocker::Active(hint, 0.5f, 1.0f); }
    ~BlockerScope() { Release(); }
    BlockerScope(const BlockerScope&) = delete;
    BlockerScope& operator=(const BlockerScope&) = delete;
    void Release() {
        if (m_Active) UIBlocker::Deactive();
        m_Active = false;
    }

private:
    bool m_Active = true;
};

template <class T>
engine::Task<void> PreloadPanelTask() {
    co_await UIManager::PreloadPanelAsync<T>(false);
}

}  // namespace game::authdetail
