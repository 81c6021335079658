// Base of a component that publishes its latest awoken instance.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The last awoken component of type T; a later one replaces it. Nothing clears it, but it reads
    // null once that component is destroyed.
    static T* instance() { return s_Instance.Get(); }

protected:
    virtual void OnAwake() {}
    void Awake() final {
        s_Instance = static_cast<T*>(this);
        OnAwake();
    }

private:
    static inline engine::Ref<T> s_Instance;
};

}  // namespace game
