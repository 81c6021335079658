/*
 * Keeps a registry of live pools by name and moves instances between two states: spawned, tracked
 * by pointer with their template's name, and idle, queued in that template's entry. Spawn takes
 * the oldest live idle instance or calls the factory, and Despawn leads to DespawnNow, which puts
 * the instance back in the queue. A delayed despawn is a timer stored per instance, so an earlier
 * return also ends the timer.
 */
#include "engine/pool/SpawnPool.hpp"

#include <algorithm>

#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace {
std::map<std::string, Ref<SpawnPool>> s_Pools;
const ResetHook s_SpawnPoolReset{"SpawnPool", [] { s_Pools.clear(); }};
}  // namespace

SpawnPool* SpawnPool::Find(const std::string& name) {
    auto it = s_Pools.find(name);
    if (it == s_Pools.end()) return nullptr;
    SpawnPool* pool = it->second.Get();
    // A pool that is dead or about to be destroyed counts as absent; dropping its entry here
    // leaves the name free for Awake to take.
    if (!pool || pool->IsPendingDestroy()) {
        s_Pools.erase(it);
        return nullptr;
    }
    return pool;
}

SpawnPool* SpawnPool::Create(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* pool = go->AddComponent<SpawnPool>();
    // Overwrites whatever the name held, so the pool created last is the one found. Awake, in
    // contrast, takes only a free name.
    s_Pools[name] = pool;
    return pool;
}

void SpawnPool::Awake() {
    if (!Find(GetGameObject()->Name())) s_Pools[GetGameObject()->Name()] = this;
}

void SpawnPool::OnDestroy() {
    auto it = s_Pools.find(GetGameObject()->Name());
    // Another pool may hold the name by now, and its entry must survive the end of this one.
    if (it != s_Pools.end() && it->second == this) s_Pools.erase(it);
    // The timer callbacks capture this pool, so they have to end with it.
    m_DespawnTimers.clear();
}

void SpawnPool::AddTemplate(const std::string& name, SpawnFactory factory) {
    Entry& e = m_Entries[name];
    if (e.templ) Object::Destroy(e.templ.Get());
    e.factory = std::move(factory);
    GameObject* holder = GameObject::Create(name + "Template", GetGameObject());
    // Done before the factory runs, so the template is built under an inactive parent.
    holder->SetActive(false);
    GameObject* templ = e.factory(holder);
    e.templ = templ;
}

Transform* SpawnPool::Template(const std::string& name) const {
    auto it = m_Entries.find(name);
    if (it == m_Entries.end() || !it->second.templ) return nullptr;
    return it->second.templ->GetTransform();
}

Transform* SpawnPool::Spawn(const std::string& name, Transform* parent) {
    auto it = m_Entries.find(name);
    if (it == m_Entries.end()) return nullptr;
    Entry& e = it->second;
    Transform* instance = nullptr;
    while (!instance && !e.idle.empty()) {
        instance = e.idle.front().Get();
        e.idle.erase(e.idle.begin());
    }
    GameObject* parentObject = parent ? parent->GetGameObject() : GetGameObject();
    if (instance) {
        instance->GetGameObject()->EndUse();  // nothing bound to it while idle runs into this use
        instance->GetGameObject()->SetParent(parentObject, false);
    } else {
        GameObject* made = e.factory(parentObject);
        if (!made) return nullptr;
        instance = made->GetTransform();
    }
    // A reused instance still has the placement its last use left, so it is reset before
    // activation and before OnSpawned.
    if (Transform* templ = Template(name)) {
        instance->SetLocalPosition(templ->LocalPosition());
        instance->SetLocalRotation(templ->LocalRotation());
        instance->SetLocalScale(templ->LocalScale());
    }
    m_Spawned[instance] = name;
    instance->GetGameObject()->SetActive(true);
    for (auto& c : instance->GetGameObject()->Components())
        if (auto* listener = dynamic_cast<SpawnListener*>(c.get())) listener->OnSpawned();
    return instance;
}

void SpawnPool::Despawn(Transform* instance, float delay) {
    if (!instance || !IsSpawned(instance)) return;
    if (delay <= 0) {
        DespawnNow(instance);
        return;
    }
    Ref<Transform> ref(instance);
    // Assigning over an earlier timer disposes it, so a second delayed despawn restarts the wait:
    // asked for 5 s, then one second later for 2 s, the instance goes after 3 s in all.
    m_DespawnTimers[instance] = Timer::Once(TimeKind::Scaled, delay, [this, ref] {
        if (ref) DespawnNow(ref.Get());
    });
}

void SpawnPool::DespawnNow(Transform* instance) {
    auto it = m_Spawned.find(instance);
    if (it == m_Spawned.end()) return;
    // Copied, because erasing the entry destroys the string.
    std::string name = it->second;
    m_Spawned.erase(it);
    // Without this, a timer still pending could despawn the instance in the middle of its next
    // use.
    m_DespawnTimers.erase(instance);
    instance->GetGameObject()->SetActive(false);
    instance->GetGameObject()->SetParent(GetGameObject(), false);
    instance->GetGameObject()->EndUse();
    m_Entries[name].idle.emplace_back(instance);
}

bool SpawnPool::IsSpawned(const Transform* instance) const { return m_Spawned.count(instance) > 0; }

int SpawnPool::SpawnedCount() const { return static_cast<int>(m_Spawned.size()); }

int SpawnPool::IdleCount(const std::string& name) const {
    auto it = m_Entries.find(name);
    if (it == m_Entries.end()) return 0;
    return static_cast<int>(std::count_if(it->second.idle.begin(), it->second.idle.end(), [](auto& r) { return r; }));
}

}  // namespace engine
