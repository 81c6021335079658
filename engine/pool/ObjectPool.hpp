// A pool of component instances: rent, return, and preloading spread over frames.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// Idle instances wait in arrival order; the oldest is rented first. Instances destroyed while idle
// are skipped. Subclasses say how an instance is made and what renting and returning do to it.
template <class T>
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() = default;

    // An idle instance, or a new one when none is idle; activated. A reused instance starts a new
    // use, so nothing bound to it while idle runs on.
    T* Rent() {
        T* instance = nullptr;
        while (!instance && m_Head < m_Idle.size()) {
            instance = m_Idle[m_Head].Get();
            m_Idle[m_Head++].Reset();
        }
        Compact();
        if (instance) instance->GetGameObject()->EndUse();
        else instance = CreateInstance();
        if (instance) OnBeforeRent(instance);
        return instance;
    }
    // Ends the instance's use: tasks, subscriptions and tweens bound to it or its parts stop. A
    // second return of an idle instance is ignored, so it is never handed out twice.
    void Return(T* instance) {
        if (!instance) return;
        for (std::size_t i = m_Head; i < m_Idle.size(); ++i)
            if (m_Idle[i].Get() == instance) {
                Log::Warning("ObjectPool: an instance was returned twice");
                return;
            }
        OnBeforeReturn(instance);
        instance->GetGameObject()->EndUse();
        m_Idle.emplace_back(instance);
    }
    int Count() const {
        int n = 0;
        for (std::size_t i = m_Head; i < m_Idle.size(); ++i) n += m_Idle[i] ? 1 : 0;
        return n;
    }
    // Destroys every idle instance.
    void Clear() {
        for (std::size_t i = m_Head; i < m_Idle.size(); ++i)
            if (T* t = m_Idle[i].Get()) Object::Destroy(t->GetGameObject());
        m_Idle.clear();
        m_Head = 0;
    }
    // Creates idle instances, at most `perFrame` a frame starting now, until `count` are idle.
    void StartPreload(int count, int perFrame) { PreloadAsync(count, perFrame < 1 ? 1 : perFrame).Forget(); }
    // Preloading ends with the pool.
    LifeToken Life() const { return m_Life.Token(); }

protected:
    virtual T* CreateInstance() = 0;
    virtual void OnBeforeRent(T* instance) { instance->GetGameObject()->SetActive(true); }
    virtual void OnBeforeReturn(T* instance) { instance->GetGameObject()->SetActive(false); }

private:
    Task<void> PreloadAsync(int count, int perFrame) {
        while (Count() < count) {
            for (int i = 0; i < perFrame && Count() < count; ++i) {
                T* t = CreateInstance();
                if (!t) co_return;
                Return(t);
            }
            co_await NextFrameAsync();
        }
    }

    // Drops the rented front once it is at least half of the list: the storage is reused, so a pool
    // whose size has settled rents and returns without allocating.
    void Compact() {
        if (m_Head == m_Idle.size()) {
            m_Idle.clear();
            m_Head = 0;
        } else if (m_Head * 2 >= m_Idle.size()) {
            m_Idle.erase(m_Idle.begin(), m_Idle.begin() + static_cast<std::ptrdiff_t>(m_Head));
            m_Head = 0;
        }
    }

    // Idle instances in arrival order from m_Head; the entries before it were rented.
    std::vector<Ref<T>> m_Idle;
    std::size_t m_Head = 0;
    Lifetime m_Life;
};

}  // namespace engine
