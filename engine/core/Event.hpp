// Multicast event: listeners are called in the order they were added; adding or removing
// listeners while the event is being raised takes effect from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        ListenerId id = ++m_NextId;
        m_Listeners->push_back({id, std::make_shared<Slot>(Slot{std::move(fn)})});
        return id;
    }
    void RemoveListener(ListenerId id) {
        auto& v = *m_Listeners;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->id == id) {
                it->slot->removed = true;
                v.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : *m_Listeners) e.slot->removed = true;
        m_Listeners->clear();
    }
    std::size_t ListenerCount() const { return m_Listeners->size(); }
    bool HasListeners() const { return !m_Listeners->empty(); }

    // Removed listeners are not called even when removed during this raise.
    void Invoke(Args... args) const {
        auto snapshot = *m_Listeners;
        for (auto& e : snapshot)
            if (!e.slot->removed) e.slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    // A removed listener is only flagged: it may be the one running, and its closure must outlive the call.
    struct Slot {
        Listener fn;
        bool removed = false;
    };
    struct Entry {
        ListenerId id;
        std::shared_ptr<Slot> slot;
    };
    std::shared_ptr<std::vector<Entry>> m_Listeners = std::make_shared<std::vector<Entry>>();
    ListenerId m_NextId = 0;
};

}  // namespace engine
