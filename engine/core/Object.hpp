// Base of everything in the scene graph, and the handle that reads as null once its object is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Lifetime.hpp"

namespace engine {

class GameObject;

class Object {
public:
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::uint64_t InstanceId() const { return m_InstanceId; }
    // Ends when the object is destroyed, and when a pool takes it back (GameObject::EndUse): tasks,
    // subscriptions, tweens and timers bound to the object hold it, so none runs on into its next use.
    LifeToken Life() const { return m_Use.Token(); }
    // Ends only when the object is destroyed: what a handle (Ref) holds.
    LifeToken Existence() const { return m_Life.Token(); }
    // False once Destroy was called, even before the end of the frame removes it.
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    // Destroys a game object (with its children) or a component at the end of this frame,
    // or after `delay` seconds of scaled time.
    static void Destroy(Object* obj, float delay = 0);
    static void DestroyImmediate(Object* obj);
    static void DontDestroyOnLoad(GameObject* obj);

protected:
    explicit Object(std::string name);
    // A copy is a new object: same name, its own id and life, not pending destroy.
    Object(const Object& other);
    void MarkDead() {
        m_Use.End();
        m_Life.End();
    }

private:
    friend class GameObject;
    friend class Component;
    friend class FrameLoop;
    std::string m_Name;
    std::uint64_t m_InstanceId;
    Lifetime m_Life;  // the object's existence
    Lifetime m_Use;   // its current use: renewed when a pool takes it back
    bool m_PendingDestroy = false;
};

// A weak handle to an Object: reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_Ptr(p), m_Life(p ? ExistenceOf(p) : LifeToken()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}

    T* Get() const { return m_Life.IsAlive() ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_Ptr = nullptr;
        m_Life = {};
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static LifeToken ExistenceOf(const T* p) {
        if constexpr (requires { p->Existence(); }) return p->Existence();
        else return p->Life();
    }

    T* m_Ptr = nullptr;
    LifeToken m_Life;
};

}  // namespace engine
