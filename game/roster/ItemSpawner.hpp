// Shows as many items of one kind as a list needs under its object, built by a factory the content
// gives (the promotion panel's slots, rows and result cards), reusing them, never destroying.
#pragma once

#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace game {

class ItemSpawner : public engine::Component {
public:
    using Factory = std::function<engine::GameObject*(engine::GameObject* parent)>;
    explicit ItemSpawner(Factory factory = {}) : m_Factory(std::move(factory)) {}

    // Exactly `count` items visible, the first ones in order; `results` receives their component T.
    template <class T>
    void Spawn(int count, std::vector<T*>* results) {
        if (!results) throw std::invalid_argument("results");
        results->clear();
        std::erase_if(m_Instances, [](const engine::Ref<engine::GameObject>& r) { return !r; });
        while (static_cast<int>(m_Instances.size()) < count && m_Factory)
            m_Instances.emplace_back(m_Factory(GetGameObject()));
        for (std::size_t i = 0; i < m_Instances.size(); ++i) {
            const bool shown = static_cast<int>(i) < count;
            m_Instances[i]->SetActive(shown);
            if (!shown) continue;
            T* t = m_Instances[i]->GetComponent<T>();
            if (!t) throw std::bad_cast();
            results->push_back(t);
        }
    }
    int InstanceCount() const { return static_cast<int>(m_Instances.size()); }

private:
    Factory m_Factory;
    std::vector<engine::Ref<engine::GameObject>> m_Instances;
};

}  // namespace game
