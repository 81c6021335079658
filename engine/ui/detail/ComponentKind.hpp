// Internal to engine/ui: kind tests for passes that visit every component of the interface each frame.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine::detail {

// Answers per dynamic type, in an open-addressed table keyed by the type's identity.
class KindTable {
public:
    // The cached answer for `type`, or -1 when it is not known yet.
    int Find(const std::type_info* type) const {
        if (m_Slots.empty()) return -1;
        for (std::size_t i = Home(type);; i = (i + 1) & (m_Slots.size() - 1)) {
            if (m_Slots[i].type == type) return static_cast<int>(m_Slots[i].kind);
            if (!m_Slots[i].type) return -1;
        }
    }
    void Add(const std::type_info* type, unsigned kind) {
        if ((m_Used + 1) * 2 > m_Slots.size()) Grow();
        Place(type, kind);
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        unsigned kind = 0;
    };
    std::size_t Home(const std::type_info* type) const {
        return (reinterpret_cast<std::uintptr_t>(type) >> 4) & (m_Slots.size() - 1);
    }
    void Place(const std::type_info* type, unsigned kind) {
        std::size_t i = Home(type);
        while (m_Slots[i].type) i = (i + 1) & (m_Slots.size() - 1);
        m_Slots[i] = {type, kind};
        ++m_Used;
    }
    void Grow() {
        std::vector<Slot> old(m_Slots.empty() ? 64 : m_Slots.size() * 2);
        old.swap(m_Slots);
        m_Used = 0;
        for (const Slot& s : old)
            if (s.type) Place(s.type, s.kind);
    }
    std::vector<Slot> m_Slots;
    std::size_t m_Used = 0;
};

// Bit i set when the component's type derives from the i-th of `T...`. The answer depends on the
// type alone, so it is cast once per type and then looked up: a dynamic_cast of every component in
// every frame used to cost more than the layout itself.
template <class... T>
unsigned KindBits(const Component& component) {
    static KindTable kinds;
    const std::type_info* type = &typeid(component);
    if (int known = kinds.Find(type); known >= 0) return static_cast<unsigned>(known);
    unsigned bits = 0, bit = 1;
    ((bits |= dynamic_cast<const T*>(&component) ? bit : 0u, bit <<= 1), ...);
    kinds.Add(type, bits);
    return bits;
}

template <class... T>
bool IsAnyKind(const Component& component) {
    return KindBits<T...>(component) != 0;
}

// Canvases, layout groups and fitters add themselves when made and leave when destroyed, so the
// passes at the end of the frame visit them alone instead of every object.
void AddInterfaceComponent(Component* component);
void RemoveInterfaceComponent(Component* component);
// Enabled root canvases reached from the loaded scenes through active objects, fitted to the screen
// in hierarchy order.
void FitCanvases();
// The end of the frame: root canvases fitted, then the layouts rebuilt.
void RefreshCanvasesAndLayouts();

// The object's first live component of kind T: GetComponent<T> without a cast of every component.
template <class T>
T* FirstOfKind(const GameObject& object) {
    for (const auto& c : object.Components())
        if (!c->IsPendingDestroy() && IsAnyKind<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine::detail
