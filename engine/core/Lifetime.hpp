// The one way to say "stop when the owner dies": an owner holds a Lifetime, whatever must stop with
// it (a handle, a task, a subscription, a tween, a posted callback) holds a LifeToken of it.
//
//   class Pool { engine::Lifetime m_Life; ... };   // ends with the pool
//   engine::LifeToken t = m_Life.Token();          // later: if (t.Ended()) return;
//
// Every engine::Object has one (Object::Life()). Main thread only, except that a token may be copied,
// and taken, on another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class LifeToken;

namespace detail {
// How many lifetimes have ended since start-up: a watcher of many tokens looks again only when it
// moved (main thread).
inline std::uint64_t s_EndedLifetimes = 0;
}  // namespace detail

// Owned by what it stands for; ends when destroyed or at End(). Its shared state is made when the
// first token is given out, so an owner nobody watches costs no allocation.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() {
        End();
        if (const State* s = m_State.load(std::memory_order_acquire)) Release(s);
    }

    LifeToken Token() const;
    bool IsAlive() const {
        const State* s = m_State.load(std::memory_order_acquire);
        return s ? s->alive : !m_Ended.load(std::memory_order_relaxed);
    }
    // Ends every token given out so far; later tokens end with it too.
    void End() {
        m_Ended.store(true, std::memory_order_relaxed);
        State* s = m_State.load(std::memory_order_acquire);
        if (!s || !s->alive) return;
        s->alive = false;
        ++detail::s_EndedLifetimes;
    }
    // Ends every token given out so far and starts afresh, for an owner that outlives a generation
    // of its work (a service across Engine::Reset, a pooled object between two uses).
    void Renew() {
        End();
        if (const State* s = m_State.exchange(nullptr, std::memory_order_acq_rel)) Release(s);
        m_Ended.store(false, std::memory_order_relaxed);
    }

private:
    friend class LifeToken;
    // Counted in place: a token is one pointer, so a task's frame that holds one stays small.
    struct State {
        mutable std::atomic<std::uint32_t> refs{1};
        bool alive = true;
    };
    static void Release(const State* s) {
        if (s->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete s;
    }
    // None until the first token; made by whichever thread asks first.
    mutable std::atomic<State*> m_State{nullptr};
    std::atomic<bool> m_Ended{false};
};

// A watcher's view of a Lifetime. A default token is unbound: it never ends. A token of nothing
// (Of(nullptr)) has ended already.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken& o) noexcept : m_State(o.m_State) {
        if (m_State) m_State->refs.fetch_add(1, std::memory_order_relaxed);
    }
    LifeToken(LifeToken&& o) noexcept : m_State(std::exchange(o.m_State, nullptr)) {}
    LifeToken& operator=(LifeToken o) noexcept {
        std::swap(m_State, o.m_State);
        return *this;
    }
    ~LifeToken() {
        if (m_State) Lifetime::Release(m_State);
    }
    // The token of `owner` (anything with a Life() member, every engine::Object included); ended for null.
    template <class T>
    static LifeToken Of(const T* owner) {
        return owner ? owner->Life() : EndedToken();
    }

    bool IsBound() const { return m_State != nullptr; }
    // True once the owner is gone; never for an unbound token.
    bool Ended() const { return m_State && !m_State->alive; }
    // True while the owner lives; false for an unbound token.
    bool IsAlive() const { return m_State && m_State->alive; }

private:
    friend class Lifetime;
    // Takes a new reference to `s`.
    explicit LifeToken(const Lifetime::State* s) noexcept : m_State(s) {
        m_State->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static LifeToken EndedToken() {
        static const LifeToken dead = [] {
            auto* s = new Lifetime::State;
            s->alive = false;
            LifeToken t(s);
            Lifetime::Release(s);
            return t;
        }();
        return dead;
    }
    const Lifetime::State* m_State = nullptr;
};

inline LifeToken Lifetime::Token() const {
    State* s = m_State.load(std::memory_order_acquire);
    if (!s) {
        if (m_Ended.load(std::memory_order_relaxed)) return LifeToken::EndedToken();
        auto* made = new State;
        if (m_State.compare_exchange_strong(s, made, std::memory_order_acq_rel)) s = made;
        else delete made;
    }
    return LifeToken(s);
}

}  // namespace engine
