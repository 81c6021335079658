// Game objects and their components: hierarchy, activation and the component hooks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class Transform;
class RectTransform;
class Scene;

// Hooks run in the engine's order: Awake once when the object is first active in the hierarchy,
// OnEnable / OnDisable with activation, Start before the first Update, OnDestroy last.
// The frame loop calls only components with per-frame work: one not started yet, or one whose
// Update or LateUpdate is its own (the engine's empty ones tell it so the first time they run).
class Component : public Object {
public:
    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() : Object("") {}
    // Copies the settings only: the copy belongs to no object and has run no hook.
    Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}
    // A detached copy for GameObject::Instantiate; null for components that are not copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { NoFrameHook(m_NoUpdate); }
    virtual void LateUpdate() { NoFrameHook(m_NoLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class FrameLoop;
    friend class Object;
    void CallAwake();
    void CallEnable();
    void CallDisable();
    void CallStart();
    void CallUpdate();
    void CallLateUpdate();
    void CallDestroy();
    void NoFrameHook(bool& flag);
    bool HasFrameWork() const { return !m_Started || !m_NoUpdate || !m_NoLateUpdate; }
    // Keeps the counts of the object and its ancestors in step with HasFrameWork.
    void SyncFrameWork();

    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableDelivered = false;  // OnEnable ran and OnDisable has not since
    bool m_NoUpdate = false;         // Update is the engine's empty one
    bool m_NoLateUpdate = false;
    bool m_CountsAsFrameWork = false;
};

class GameObject final : public Object {
public:
    // A new object with a Transform, under `parent` or at the root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A new object with a RectTransform (user-interface element).
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
    // A copy of `original` and its children under `parent` (null: the root of the active scene):
    // names, activation, layers, placement and every component that can copy itself (Clone).
    // Local placement is kept, or with `instantiateInWorldSpace` the original's world placement.
    // Hooks of the copy run once the whole tree is built.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                   bool instantiateInWorldSpace = false);
    ~GameObject() override;

    Transform* GetTransform() const { return m_Transform; }
    RectTransform* GetRectTransform() const;
    Scene* GetScene() const { return m_Scene; }

    // Hierarchy
    GameObject* Parent() const { return m_Parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    GameObject* GetChild(int index) const;
    std::vector<GameObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    GameObject* FindChild(std::string_view name) const;
    // Path of names separated by '/', relative to this object; inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    // Names from the scene root down to this object, separated by '/'.
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Activation
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Rendering layer, a plain number the engine only stores.
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    // A label that physics callbacks test ("Player"); copied with the object.
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    // Components
    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetOrAddComponent();
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Ends the current use of this object, its components and its descendants (what is bound to
    // their Life() stops) and starts the next; handles to them stay. For a pool taking back or
    // handing out again an instance.
    void EndUse();

    // Finds a root object of any loaded scene by name or path ("Root/Child").
    static GameObject* FindGlobal(std::string_view path);

private:
    friend class Object;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class FrameLoop;
    GameObject(std::string name, bool ui);
    static GameObject* Make(std::string name, GameObject* parent, bool ui);
    // The copy of one object and its children, hooks not run yet.
    static GameObject* CopyTree(const GameObject& original, GameObject* parent, bool active);
    Component* AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponent(Component* c);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index = -1);
    void SetSceneRecursive(Scene* scene);
    void ActivateTree();    // Awake/OnEnable for what just became active
    void DeactivateTree();  // OnDisable for what just became inactive
    void DestroyTree();     // OnDestroy for this object and its children, then mark dead
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    void AddFrameWork(int n);

    Transform* m_Transform = nullptr;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    int m_Layer = 0;
    std::string m_Tag;
    int m_FrameWork = 0;  // components with per-frame work in this object and below
};

// ---- templates ----

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : m_Components)
        if (!c->IsPendingDestroy())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_Components)
        if (!c->IsPendingDestroy())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (auto* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : m_Components)
        if (!c->IsPendingDestroy())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (firstOnly) return;
            }
    for (auto& ch : m_Children) {
        ch->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->m_Parent)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return m_GameObject->GetComponentInChildren<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return m_GameObject->GetComponentsInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_GameObject->GetComponentInParent<T>();
}

}  // namespace engine
