#include "game/ui/UIPanelQueue.hpp"

#include <memory>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

std::deque<std::string> UIPanelQueue::s_Queue;
bool UIPanelQueue::s_IsDisplaying = false;

namespace {
const engine::ResetHook s_UIPanelQueueReset{"UIPanelQueue", &UIPanelQueue::Reset};
}  // namespace

void UIPanelQueue::Reset() {
    s_Queue.clear();
    s_IsDisplaying = false;
}

void UIPanelQueue::Enqueue(std::string panelName) { s_Queue.push_back(std::move(panelName)); }

void UIPanelQueue::StartDisplay() {
    if (s_IsDisplaying || s_Queue.empty()) return;
    DisplayAsync().Forget();
}

engine::Task<void> UIPanelQueue::WaitToMoveOn(UIPanelBase* shown, bool isLast) {
    engine::Ref<UIPanelBase> panel(shown);
    // The last one queued must be completely hidden; any other only has to start hiding.
    if (isLast) return engine::WaitUntilAsync([panel] { return !panel || !panel->GetGameObject()->ActiveSelf(); });
    // A panel without a hide animation passes Hiding within one call, between two checks of the
    // state: the start of its hide is heard instead.
    struct Started {
        bool hiding = false;
        engine::Subscription listener;
    };
    auto started = std::make_shared<Started>();
    started->listener = shown->OnHiding.AddListener([flag = started.get()] { flag->hiding = true; });
    return engine::WaitUntilAsync([panel, started] {
        return !panel || started->hiding || panel->GetState() == UIPanelBase::State::Hiding;
    });
}

engine::Task<void> UIPanelQueue::DisplayAsync() {
    s_IsDisplaying = true;
    try {
        while (!s_Queue.empty()) {
            UIPanelBase* shown = co_await UIManager::ShowAsync(s_Queue.front(), true);
            if (shown) {
                // The wait is a named task: a temporary in the co_await with a capturing lambda is
                // destroyed twice by the compiler we build with.
                engine::Task<void> moveOn = WaitToMoveOn(shown, s_Queue.size() < 2);
                co_await moveOn;
            }
            if (!s_Queue.empty()) s_Queue.pop_front();
        }
    } catch (...) {
        engine::LogCurrentException("UIPanelQueue display");
    }
    s_IsDisplaying = false;
}

}  // namespace game
