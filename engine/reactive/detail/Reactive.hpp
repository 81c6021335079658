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

template <class T>
class ObserverList {
public:
    Disposable Add(std::function<void(const T&)> fn) {
        Compact();
        auto node = std::make_shared<ObserverNode<T>>();
        node->fn = std::move(fn);
        m_Nodes.push_back(node);
        return Disposable(node);
    }
    void Notify(const T& value) {
        auto snapshot = m_Nodes;
        for (auto& n : snapshot)
            if (n->IsLive()) n->fn(value);
        Compact();
    }
    bool Any() const {
        for (auto& n : m_Nodes)
            if (n->IsLive()) return true;
        return false;
    }

private:
    void Compact() {
        std::erase_if(m_Nodes, [](const auto& n) { return !n->IsLive(); });
    }
    std::vector<std::shared_ptr<ObserverNode<T>>> m_Nodes;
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
