// The one way to say "stop when the owner dies": an owner holds a Lifetime, whatever must stop with
// it (a handle, a task, a subscription, a tween, a posted callback) holds a LifeToken of it.
//
//   class Pool { engine::Lifetime m_Life; ... };   // ends with the pool
//   engine::LifeToken t = m_Life.Token();          // later: if (t.Ended()) return;
//
// Every engine::Object has one (Object::Life()). Main thread only, except that a token may be copied
// on another thread.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class LifeToken;

namespace detail {
// How many lifetimes have ended since start-up: a watcher of many tokens looks again only when it
// moved (main thread).
inline std::uint64_t s_EndedLifetimes = 0;
}  // namespace detail

// Owned by what it stands for; ends when destroyed or at End().
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { End(); }

    LifeToken Token() const;
    bool IsAlive() const { return m_State->alive; }
    // Ends every token given out so far; later tokens end with it too.
    void End() {
        if (!m_State->alive) return;
        m_State->alive = false;
        ++detail::s_EndedLifetimes;
    }
    // Ends every token given out so far and starts afresh, for an owner that outlives a generation
    // of its work (a service across Engine::Reset).
    void Renew() {
        End();
        m_State = std::make_shared<State>();
    }

private:
    friend class LifeToken;
    struct State {
        bool alive = true;
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

// A watcher's view of a Lifetime. A default token is unbound: it never ends. A token of nothing
// (Of(nullptr)) has ended already.
class LifeToken {
public:
    LifeToken() = default;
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
    explicit LifeToken(std::shared_ptr<const Lifetime::State> s) : m_State(std::move(s)) {}
    static LifeToken EndedToken() {
        static const auto dead = std::make_shared<const Lifetime::State>(Lifetime::State{false});
        return LifeToken(dead);
    }
    std::shared_ptr<const Lifetime::State> m_State;
};

inline LifeToken Lifetime::Token() const { return LifeToken(m_State); }

}  // namespace engine
