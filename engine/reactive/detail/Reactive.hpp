// Internals of engine/reactive/Reactive.hpp: the nodes behind disposables and the observer lists of
// subjects and properties. Included at the end of Reactive.hpp only.
#pragma once

#include <algorithm>
#include <concepts>

namespace engine {

namespace detail {
struct DisposableNode {
    virtual ~DisposableNode() = default;
    // True until disposed, or until the object it is tied to dies.
    bool IsLive() const { return !disposed && !life.Ended(); }
    virtual void OnDispose() {}

    bool disposed = false;
    LifeToken life;  // of the object it is tied to; unbound until AddTo(object)
};

template <class T>
struct ObserverNode : DisposableNode {
    std::function<void(const T&)> fn;
};

// The list is shared with the notification in progress, if any: a change while it is shared copies
// it first, so a notification walks an unchanging list without copying it itself.
template <class T>
class ObserverList {
public:
    Disposable Add(std::function<void(const T&)> fn) {
        auto node = std::make_shared<ObserverNode<T>>();
        node->fn = std::move(fn);
        Nodes& nodes = Writable();
        std::erase_if(nodes, [](const auto& n) { return !n->IsLive(); });
        nodes.push_back(node);
        return Disposable(node);
    }
    void Notify(const T& value) {
        // Holding the list (and so its nodes) keeps an observer that ends itself alive until it returns.
        std::shared_ptr<const Nodes> current = m_Nodes;
        if (!current) return;
        bool ended = false;
        for (auto& n : *current) {
            if (n->IsLive()) n->fn(value);
            ended = ended || !n->IsLive();
        }
        current.reset();  // compacting an unshared list needs no copy
        if (ended && m_Nodes) std::erase_if(Writable(), [](const auto& n) { return !n->IsLive(); });
    }
    bool Any() const {
        if (!m_Nodes) return false;
        for (auto& n : *m_Nodes)
            if (n->IsLive()) return true;
        return false;
    }

private:
    using Nodes = std::vector<std::shared_ptr<ObserverNode<T>>>;
    Nodes& Writable() {
        if (!m_Nodes)
            m_Nodes = std::make_shared<Nodes>();
        else if (m_Nodes.use_count() > 1)
            m_Nodes = std::make_shared<Nodes>(*m_Nodes);
        return *m_Nodes;
    }
    std::shared_ptr<Nodes> m_Nodes;  // null until the first observer
};
}  // namespace detail

inline bool Disposable::IsDisposed() const { return !m_Node || !m_Node->IsLive(); }

template <class T>
void Subject<T>::OnNext(const T& value) {
    m_Observers.Notify(value);
}
template <class T>
Disposable Subject<T>::Subscribe(std::function<void(const T&)> fn) {
    return m_Observers.Add(std::move(fn));
}
template <class T>
bool Subject<T>::HasObservers() const {
    return m_Observers.Any();
}

template <class T>
void ReactiveProperty<T>::SetValue(T value) {
    if constexpr (std::equality_comparable<T>)
        if (value == m_Value) return;
    SetValueAndForceNotify(std::move(value));
}
template <class T>
void ReactiveProperty<T>::SetValueAndForceNotify(T value) {
    m_Value = std::move(value);
    m_Observers.Notify(m_Value);
}
template <class T>
Disposable ReactiveProperty<T>::Subscribe(std::function<void(const T&)> fn) {
    fn(m_Value);
    return m_Observers.Add(std::move(fn));
}
template <class T>
Disposable ReactiveProperty<T>::SubscribeChanges(std::function<void(const T&)> fn) {
    return m_Observers.Add(std::move(fn));
}

}  // namespace engine
