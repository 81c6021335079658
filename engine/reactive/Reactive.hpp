// Reactive values, subjects, timers on each clock, and the disposables that end subscriptions.
//
// Everything that starts a subscription or a timer returns a Disposable that ends it when disposed or
// destroyed: keep it in a field, put it in a CompositeDisposable, or tie it to an object with
// AddTo(object) so that it ends when the object is destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/TimeKind.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class CompositeDisposable;

namespace detail {
struct DisposableNode;
template <class T>
class ObserverList;
}  // namespace detail

// Owns one subscription or timer; ends it on Dispose or destruction.
class [[nodiscard]] Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::shared_ptr<detail::DisposableNode> node) : m_Node(std::move(node)) {}
    // Runs `onDispose` once, at the first Dispose.
    static Disposable Create(std::function<void()> onDispose);
    Disposable(Disposable&& o) noexcept = default;
    Disposable& operator=(Disposable&& o) noexcept;
    ~Disposable() { Dispose(); }

    void Dispose();
    bool IsDisposed() const;
    // Hands the subscription to `owner`, which ends it with its own Dispose.
    void AddTo(CompositeDisposable& owner) &&;
    // Ends the subscription when `owner` is destroyed; nothing is delivered once the owner is dead.
    // A null or dead owner ends it at once.
    void AddTo(const Object* owner) &&;

private:
    std::shared_ptr<detail::DisposableNode> m_Node;
};

// A group of disposables ended together; what is added after Dispose is ended at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Disposable d);
    // Ends every member; the group stays disposed.
    void Dispose();
    // Ends every member; the group stays usable.
    void Clear();
    int Count() const { return static_cast<int>(m_Items.size()); }
    bool IsDisposed() const { return m_Disposed; }

private:
    std::vector<Disposable> m_Items;
    bool m_Disposed = false;
};

// The value of a subject that carries no data.
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

// Delivers each OnNext to its current subscribers, in subscription order. Subscribers added or ended
// during a notification take effect from the next one, except that an ended subscriber is never called.
template <class T = Unit>
class Subject {
public:
    void OnNext(const T& value);
    Disposable Subscribe(std::function<void(const T&)> fn);
    bool HasObservers() const;

private:
    detail::ObserverList<T> m_Observers;
};

// A value that tells its subscribers its current value when they subscribe and every change after.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : m_Value(std::move(initial)) {}

    const T& Value() const { return m_Value; }
    // Notifies only when the value changes (for types with ==; always otherwise).
    void SetValue(T value);
    void SetValueAndForceNotify(T value);
    // `fn` runs at once with the current value, then on each change.
    Disposable Subscribe(std::function<void(const T&)> fn);
    // Only the changes after this call.
    Disposable SubscribeChanges(std::function<void(const T&)> fn);

private:
    T m_Value{};
    detail::ObserverList<T> m_Observers;
};

// Timers driven by the frame loop's update step, on the main thread. A timer never fires in the frame
// in which it was started. An exception thrown by an action is logged as an error.
namespace Timer {
// Runs `action` once when `seconds` have passed on `clock`.
Disposable Once(TimeKind clock, float seconds, std::function<void()> action);
// Runs `action` every `period` seconds on `clock` (first after one period) with the tick number from 0.
// It fires at most once a frame; ticks more than a period late are skipped, not made up.
Disposable Every(TimeKind clock, float period, std::function<void(std::int64_t tick)> action);
// Runs `action` at the end of the frame `frames` frames ahead (1: the next frame).
Disposable AfterFrames(int frames, std::function<void()> action);
}  // namespace Timer

}  // namespace engine

#include "engine/reactive/detail/Reactive.hpp"
