// Multicast event: listeners are called in the order they were added; adding or removing
// listeners while the event is being raised takes effect from the next raise, except that a removed
// listener is not called even when removed during this raise.
//
//   m_Click = button->onClick.AddListener([this] { Close(); });   // ends with m_Click
//
// AddListener returns the subscription: the listener stays while it is kept, so keep it in a field
// of whatever the listener calls into. Raising does not allocate while the listeners stay the same.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

namespace detail {
struct EventCoreBase;
}

// Removes its listener when it ends (destroyed, reassigned or Dispose), unless the event went first.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : m_Core(std::move(o.m_Core)), m_Id(std::exchange(o.m_Id, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept;
    ~Subscription() { Dispose(); }

    void Dispose();
    // The listener's id, for Event::RemoveListener; 0 once ended.
    ListenerId Id() const { return m_Id; }
    bool IsActive() const { return m_Id != 0 && !m_Core.expired(); }

    Subscription(std::weak_ptr<detail::EventCoreBase> core, ListenerId id) : m_Core(std::move(core)), m_Id(id) {}

private:
    std::weak_ptr<detail::EventCoreBase> m_Core;
    ListenerId m_Id = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Subscription AddListener(Listener fn);
    // Removes by id; does nothing when it is gone already.
    void RemoveListener(ListenerId id) { m_Core->Remove(id); }
    void RemoveAllListeners();
    std::size_t ListenerCount() const { return m_Core->list->size(); }
    bool HasListeners() const { return !m_Core->list->empty(); }

    void Invoke(Args... args) const;
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Core;
    std::shared_ptr<Core> m_Core = std::make_shared<Core>();
};

// ---- implementation ----

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(ListenerId id) = 0;
};
}  // namespace detail

inline Subscription& Subscription::operator=(Subscription&& o) noexcept {
    if (this != &o) {
        Dispose();
        m_Core = std::move(o.m_Core);
        m_Id = std::exchange(o.m_Id, 0);
    }
    return *this;
}

inline void Subscription::Dispose() {
    if (auto core = m_Core.lock(); core && m_Id) core->Remove(m_Id);
    m_Core.reset();
    m_Id = 0;
}

// The list is shared with the raise in progress, if any: a change while it is shared copies it first,
// so a raise iterates an unchanging list without copying it itself.
template <class... Args>
struct Event<Args...>::Core final : detail::EventCoreBase {
    // A removed listener is only flagged: it may be the one running, and its closure must outlive the call.
    struct Slot {
        Listener fn;
        bool removed = false;
    };
    struct Entry {
        ListenerId id;
        std::shared_ptr<Slot> slot;
    };
    using List = std::vector<Entry>;

    List& Writable() {
        if (list.use_count() > 1) list = std::make_shared<List>(*list);
        return *list;
    }
    void Remove(ListenerId id) override {
        for (auto& e : *list)
            if (e.id == id) {
                e.slot->removed = true;
                std::erase_if(Writable(), [id](const Entry& x) { return x.id == id; });
                return;
            }
    }

    std::shared_ptr<List> list = std::make_shared<List>();
    ListenerId nextId = 0;
};

template <class... Args>
Subscription Event<Args...>::AddListener(Listener fn) {
    ListenerId id = ++m_Core->nextId;
    m_Core->Writable().push_back({id, std::make_shared<typename Core::Slot>(typename Core::Slot{std::move(fn)})});
    return Subscription(m_Core, id);
}

template <class... Args>
void Event<Args...>::RemoveAllListeners() {
    for (auto& e : *m_Core->list) e.slot->removed = true;
    m_Core->Writable().clear();
}

template <class... Args>
void Event<Args...>::Invoke(Args... args) const {
    // Holding the list (and so its slots) keeps a listener that ends itself alive until it returns.
    std::shared_ptr<const typename Core::List> snapshot = m_Core->list;
    for (auto& e : *snapshot)
        if (!e.slot->removed) e.slot->fn(args...);
}

}  // namespace engine
