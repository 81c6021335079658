// Panels shown one after another: callers enqueue panel classes, the display shows each in turn and
// moves on as soon as the current one starts to hide.
#pragma once

#include <deque>
#include <string>

#include "engine/async/Task.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class UIPanelQueue {
public:
    // The same name may be queued more than once.
    template <class T>
    static void Enqueue() {
        Enqueue(PanelName<T>());
    }
    static void Enqueue(std::string panelName);
    // Returns at once; the display runs as a task of its own. A call while a display runs leaves it
    // to that display, so each queued name is shown once.
    static void StartDisplay();
    // True only once the last panel has completely hidden: the head leaves the queue when the display moves on.
    static bool isEmpty() { return s_Queue.empty(); }
    static int Count() { return static_cast<int>(s_Queue.size()); }
    // Empties the queue (Engine::Reset runs it).
    static void Reset();

private:
    static engine::Task<void> DisplayAsync();
    // Until the panel has completely hidden (the last one queued) or has started hiding.
    static engine::Task<void> WaitToMoveOn(UIPanelBase* shown, bool isLast);

    static std::deque<std::string> s_Queue;  // the head is the panel being displayed
    static bool s_IsDisplaying;
};

}  // namespace game
