// Announces changes of an object that is changed in place (a list, a map, a profile): the owner
// reports after each change, and every subscriber is called with the watched object.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/Reactive.hpp"

namespace game {

template <class T>
class ObjectNotifier {
public:
    using Ref = std::shared_ptr<T>;  // null while nothing is watched

    ObjectNotifier() = default;
    // Watches `refValue` without reporting it.
    explicit ObjectNotifier(Ref refValue) : m_RefValue(std::move(refValue)) {}
    ObjectNotifier(const ObjectNotifier&) = delete;
    ObjectNotifier& operator=(const ObjectNotifier&) = delete;

    // Watches `value` from now on and reports it to every subscriber.
    ObjectNotifier& SetReferenceObject(Ref value);
    // Stops watching without reporting, so nothing keeps the old object alive.
    void Clear() { m_RefValue.reset(); }
    // Reports the watched object again, after it was changed in place.
    void Report() { m_Subject.OnNext(m_RefValue); }
    // `action` runs at once with the watched object, then at each report. The subscription ends when
    // the returned handle is disposed or destroyed, or with the object it is tied to (AddTo).
    [[nodiscard]] engine::Disposable Subscribe(std::function<void(const Ref&)> action);

    const Ref& value() const { return m_RefValue; }
    bool HasObservers() const { return m_Subject.HasObservers(); }

private:
    Ref m_RefValue;
    engine::Subject<Ref> m_Subject;
};

// ---- Implementation

template <class T>
ObjectNotifier<T>& ObjectNotifier<T>::SetReferenceObject(Ref value) {
    m_RefValue = std::move(value);
    Report();
    return *this;
}

template <class T>
engine::Disposable ObjectNotifier<T>::Subscribe(std::function<void(const Ref&)> action) {
    action(m_RefValue);
    return m_Subject.Subscribe(std::move(action));
}

}  // namespace game
