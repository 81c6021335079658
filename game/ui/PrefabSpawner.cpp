/*
 * Keeps a list of instances under its own object and shows as many as asked by switching their
 * active state. Spawn and DespawnAll both adopt matching children first, so those already laid out
 * are reused. Surplus instances stay hidden for a later, larger request.
 */
#include "game/ui/PrefabSpawner.hpp"

#include "engine/core/Log.hpp"

namespace game {

std::string PrefabSpawner::PrefabName() const {
    engine::GameObject* t = m_Prefab ? m_Prefab->Template() : nullptr;
    return t ? t->Name() : std::string();
}

void PrefabSpawner::CheckOriginInstances() {
    if (!m_Instances.empty() || GetGameObject()->ChildCount() == 0) return;
    const std::string name = PrefabName();
    // An empty name would be found in every child's name, so without a template nothing is
    // adopted.
    if (name.empty()) return;
    for (engine::GameObject* child : GetGameObject()->Children())
        if (child->Name().find(name) != std::string::npos) m_Instances.emplace_back(child);
}

const std::vector<engine::GameObject*>& PrefabSpawner::Spawn(int count) {
    CheckOriginInstances();
    // Instances destroyed by someone else are dropped instead of being handed out.
    std::erase_if(m_Instances, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // With five owned, Spawn(3) hides all five and then shows the first three.
    for (auto& r : m_Instances) r->SetActive(false);
    while (static_cast<int>(m_Instances.size()) < count) {
        engine::GameObject* copy = m_Prefab ? engine::Content::Instantiate(m_Prefab, GetGameObject()) : nullptr;
        if (!copy) {
            engine::Log::Error("PrefabSpawner: cannot make an instance of " +
                               (m_Prefab ? m_Prefab->Address() : std::string("no template")));
            // Retrying would loop forever, so the result is shorter than `count`.
            break;
        }
        copy->SetActive(false);
        m_Instances.emplace_back(copy);
    }
    m_ResultObjects.clear();
    for (int i = 0; i < count && i < static_cast<int>(m_Instances.size()); ++i) {
        m_Instances[static_cast<std::size_t>(i)]->SetActive(true);
        m_ResultObjects.push_back(m_Instances[static_cast<std::size_t>(i)].Get());
    }
    // The next Spawn or DespawnAll rewrites this list.
    return m_ResultObjects;
}

void PrefabSpawner::DespawnAll() {
    CheckOriginInstances();
    for (auto& r : m_Instances)
        if (r) r->SetActive(false);
    m_ResultObjects.clear();
}

}  // namespace game
