// Base of a plain class with one process-wide instance, created on first access.
#pragma once

#include <memory>
#include <typeinfo>

#include "engine/core/ResetRegistry.hpp"

namespace game {

template <class T>
class Singleton {
public:
    // Creates T on first access and runs its OnInit once; later accesses return the same object,
    // until Engine::Reset drops it.
    static T& instance();

    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    virtual void OnInit() {}

private:
    static inline std::unique_ptr<T> s_Instance;
};

template <class T>
T& Singleton<T>::instance() {
    if (!s_Instance) {
        engine::ResetRegistry::Add(std::string("Singleton ") + typeid(T).name(), [] { s_Instance.reset(); });
        s_Instance = std::make_unique<T>();
        // Stored before OnInit, so OnInit may reach instance() itself.
        static_cast<Singleton&>(*s_Instance).OnInit();
    }
    return *s_Instance;
}

}  // namespace game
