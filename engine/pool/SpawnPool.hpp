// Named spawn pools: each holds templates by name, spawns instances of them under a parent (telling
// the instance it was spawned) and despawns instances, at once or after a delay, for reuse.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/reactive/Reactive.hpp"

namespace engine {

// Components of a spawned instance that want to hear of each spawn.
class SpawnListener {
public:
    virtual ~SpawnListener() = default;
    virtual void OnSpawned() = 0;
};

// Builds one instance of a template under `parent`.
using SpawnFactory = std::function<GameObject*(GameObject* parent)>;

class SpawnPool : public Component {
public:
    // The live pool registered under `name`, or null.
    static SpawnPool* Find(const std::string& name);
    // A pool object `name` at the scene root, registered under its name.
    static SpawnPool* Create(const std::string& name);

    // A template is built once, inactive, under the pool: its placement is the template's.
    void AddTemplate(const std::string& name, SpawnFactory factory);
    Transform* Template(const std::string& name) const;
    bool HasTemplate(const std::string& name) const { return Template(name) != nullptr; }
    // An idle instance of `name` or a new one, under `parent`, activated; null for an unknown name.
    Transform* Spawn(const std::string& name, Transform* parent);
    // Deactivates the instance and keeps it for reuse, now or after `delay` seconds of game time;
    // its use ends then (GameObject::EndUse).
    void Despawn(Transform* instance, float delay = 0);
    bool IsSpawned(const Transform* instance) const;
    int SpawnedCount() const;
    int IdleCount(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        SpawnFactory factory;
        Ref<GameObject> templ;
        std::vector<Ref<Transform>> idle;
    };
    void DespawnNow(Transform* instance);

    std::map<std::string, Entry> m_Entries;
    std::map<const Transform*, std::string> m_Spawned;  // live instance -> template name
    std::map<const Transform*, Disposable> m_DespawnTimers;
};

}  // namespace engine
