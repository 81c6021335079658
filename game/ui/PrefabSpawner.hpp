// Shows as many instances of one template as a list needs, adopting and reusing, never destroying.
#pragma once

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class PrefabSpawner : public engine::Component {
public:
    explicit PrefabSpawner(engine::AssetPtr prefab = nullptr) : m_Prefab(std::move(prefab)) {}
    void SetPrefab(engine::AssetPtr prefab) { m_Prefab = std::move(prefab); }
    bool HasPrefab() const { return m_Prefab != nullptr; }

    // Exactly `count` instances visible, the first ones in order; the same list object every call.
    const std::vector<engine::GameObject*>& Spawn(int count);
    // Clears `results` (Spawn) or appends (SpawnAdd) the component T of each shown instance.
    template <class T>
    void Spawn(int count, std::vector<T*>* results) {
        if (!results) throw std::invalid_argument("results");
        results->clear();
        SpawnAdd(count, results);
    }
    template <class T>
    void SpawnAdd(int count, std::vector<T*>* results);
    void DespawnAll();
    // Adopts the children whose names contain the template's name, once, when none are owned yet.
    void CheckOriginInstances();
    int InstanceCount() const { return static_cast<int>(m_Instances.size()); }

private:
    std::string PrefabName() const;

    engine::AssetPtr m_Prefab;
    std::vector<engine::Ref<engine::GameObject>> m_Instances;
    std::vector<engine::GameObject*> m_ResultObjects;
};

template <class T>
void PrefabSpawner::SpawnAdd(int count, std::vector<T*>* results) {
    if (!results) throw std::invalid_argument("results");
    for (engine::GameObject* go : Spawn(count)) {
        T* t = go->GetComponent<T>();
        if (!t) throw std::bad_cast();
        results->push_back(t);
    }
}

}  // namespace game
