// Cancellation of waits: tokens, their sources (linked, cancelled after a delay) and the token that an
// object's destruction cancels. A cancelled wait throws OperationCanceledException into its task.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/async/TimeKind.hpp"

namespace engine {

class Object;

namespace detail {
struct CancellationState;
}

// Ends a callback registration when destroyed or disposed.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : m_State(std::move(state)), m_Id(id) {}
    CancellationRegistration(CancellationRegistration&& o) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& o) noexcept;
    ~CancellationRegistration() { Dispose(); }
    void Dispose();

private:
    std::weak_ptr<detail::CancellationState> m_State;
    std::uint64_t m_Id = 0;
};

// A view of a cancellation. The default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }
    // Cancelled once `obj` is destroyed (at once for a null or dead object). Callbacks registered on
    // it run at the next frame update after the destruction; IsCancellationRequested turns true at once.
    static CancellationToken OnDestroy(const Object* obj);

    bool CanBeCanceled() const { return m_State != nullptr; }
    bool IsCancellationRequested() const;
    // Throws OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;
    // Runs `fn` on cancellation (at once when already cancelled). Main thread.
    CancellationRegistration Register(std::function<void()> fn) const;

    explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : m_State(std::move(s)) {}

private:
    friend class CancellationTokenSource;
    std::shared_ptr<detail::CancellationState> m_State;
};

// Owns a cancellation; copies share it.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that is also cancelled when any of `parents` is.
    static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> parents);
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& parents);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    // Cancels and runs the registered callbacks; further calls do nothing.
    void Cancel();
    // Cancels after `seconds` on `clock` unless cancelled or disposed first.
    void CancelAfter(float seconds, TimeKind clock);
    // Detaches from linked parents and pending CancelAfter without cancelling.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> m_State;
};

}  // namespace engine
