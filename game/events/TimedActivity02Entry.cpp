/*
 * Passes a static request on to the entry last awakened, through its event.
 */
#include "game/events/TimedActivity02Entry.hpp"

namespace game {

engine::Ref<TimedActivity02Entry> TimedActivity02Entry::s_Instance;

void TimedActivity02Entry::OpenActivityPanel() {
    if (auto* entry = s_Instance.Get()) entry->onOpenActivityPanel.Invoke();
}

}  // namespace game
