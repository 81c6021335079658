/*
 * Keeps the tree of game objects and delivers the hooks of their components. An object is owned by
 * its parent's child list or, as a root, by its scene's root list; DetachFromOwner and AttachTo
 * move that ownership and carry the frame-work count with it. Changes of activity run through
 * ActivateTree and DeactivateTree, and per-component flags decide which hooks are still owed.
 * Hooks may change the tree while it is being walked, so the activation walks go over snapshots
 * and check parent and activity again after calls.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/detail/SceneState.hpp"

namespace engine {

namespace {
// Incremented before use, so the first id is 1. Atomic, so objects made on different threads
// cannot share an id.
std::atomic<std::uint64_t> s_NextInstanceId{0};

// The components or children an activation walk visits, taken before it calls any of them (a hook
// may add, remove or move them). Every walk keeps its snapshot on one stack of the main thread:
// nested walks push above it and pop before they return, so the stack's storage is reused and a
// toggle allocates nothing once it has grown. Never freed: walks may run during static clean-up.
template <class T>
std::vector<Ref<T>>& GameObjectWalkStack() {
    static auto* s_Stack = new std::vector<Ref<T>>();
    return *s_Stack;
}

// Covers the range from m_Begin up to m_End of the shared stack. An outer walk over 3 components
// holds entries 0 to 2; a nested one over 2 gets 3 and 4 and erases them when it ends. Snapshots
// must therefore end in the reverse order of their creation, which block scope ensures.
template <class T>
class GameObjectWalkSnapshot {
public:
    template <class Owners>
    explicit GameObjectWalkSnapshot(const Owners& owners) : m_Stack(GameObjectWalkStack<T>()), m_Begin(m_Stack.size()) {
        for (const auto& owner : owners) m_Stack.emplace_back(owner.get());
        m_End = m_Stack.size();
    }
    ~GameObjectWalkSnapshot() { m_Stack.erase(m_Stack.begin() + static_cast<std::ptrdiff_t>(m_Begin), m_Stack.end()); }
    GameObjectWalkSnapshot(const GameObjectWalkSnapshot&) = delete;
    GameObjectWalkSnapshot& operator=(const GameObjectWalkSnapshot&) = delete;

    // Fixed at construction: an entry whose object has died since still counts, and Get returns
    // null for it.
    std::size_t Size() const { return m_End - m_Begin; }
    // The i-th one if still alive; read by index because a nested walk may move the stack's storage.
    T* Get(std::size_t i) const { return m_Stack[m_Begin + i].Get(); }

private:
    std::vector<Ref<T>>& m_Stack;
    std::size_t m_Begin;
    std::size_t m_End = 0;
};

// Logs whatever a hook throws, with a place such as "OnEnable of Canvas/Panel", and returns
// normally, so one failing hook does not stop the walk. The callers set their flags before the
// hook runs, so a hook that threw counts as delivered and is not repeated.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        std::string where = std::string(hook) + " of ";
        auto* go = c->GetGameObject();
        where += go ? go->Path() : std::string("<detached>");
        LogCurrentException(where);
    }
}
}  // namespace

// ---- Object ----

Object::Object(std::string name) : m_Name(std::move(name)), m_InstanceId(++s_NextInstanceId) {}

// A copy is an object of its own: it shares the name but gets a new id.
Object::Object(const Object& other) : m_Name(other.m_Name), m_InstanceId(++s_NextInstanceId) {}

Object::~Object() { MarkDead(); }

// ---- Component ----

Transform* Component::GetTransform() const { return m_GameObject ? m_GameObject->GetTransform() : nullptr; }

RectTransform* Component::GetRectTransform() const { return m_GameObject ? m_GameObject->GetRectTransform() : nullptr; }

// Walks up through the parents at each call; nothing is cached here.
bool Component::IsActiveAndEnabled() const {
    return m_Enabled && !IsPendingDestroy() && m_GameObject && m_GameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Before Awake, or under an inactive object, only the flag changes; a later ActivateTree reads
    // it and delivers OnEnable if it is still set.
    if (!m_GameObject || !m_Awoken || !m_GameObject->ActiveInHierarchy()) return;
    if (enabled) CallEnable();
    else CallDisable();
}

void Component::CallAwake() {
    if (m_Awoken) return;
    // Set before the hook, so an activation started from inside Awake does not run it a second
    // time.
    m_Awoken = true;
    Guarded(this, "Awake", [&] { Awake(); });
}

// m_EnableDelivered records what the component was last told, apart from m_Enabled, which is what
// was asked for. It keeps OnEnable and OnDisable strictly alternating, however many walks reach
// the component.
void Component::CallEnable() {
    if (m_EnableDelivered || !m_Enabled || IsPendingDestroy()) return;
    m_EnableDelivered = true;
    Guarded(this, "OnEnable", [&] { OnEnable(); });
}

// Does not look at m_Enabled: SetEnabled(false) has cleared it by now, and a test here would
// swallow the OnDisable that is owed.
void Component::CallDisable() {
    if (!m_EnableDelivered) return;
    m_EnableDelivered = false;
    Guarded(this, "OnDisable", [&] { OnDisable(); });
}

void Component::CallStart() {
    if (m_Started) return;
    m_Started = true;
    // Recounted after m_Started has changed and before the hook, so Start already sees counts that
    // match the new state.
    SyncFrameWork();
    Guarded(this, "Start", [&] { Start(); });
}

void Component::CallUpdate() {
    Guarded(this, "Update", [&] { Update(); });
}
void Component::CallLateUpdate() {
    Guarded(this, "LateUpdate", [&] { LateUpdate(); });
}

void Component::NoFrameHook(bool& flag) {
    flag = true;
    SyncFrameWork();
}

// Each component adds 0 or 1 to its object's count. m_CountsAsFrameWork remembers which, so
// repeated calls change nothing and RemoveComponent knows whether there is a 1 to take back.
void Component::SyncFrameWork() {
    bool counts = m_GameObject && HasFrameWork();
    if (counts == m_CountsAsFrameWork) return;
    m_CountsAsFrameWork = counts;
    m_GameObject->AddFrameWork(counts ? 1 : -1);
}

// A component that was never awake, because its object was never active, goes without OnDestroy.
// OnDisable is not delivered here.
void Component::CallDestroy() {
    if (m_Awoken) Guarded(this, "OnDestroy", [&] { OnDestroy(); });
    MarkDead();
}

// ---- GameObject ----

GameObject::GameObject(std::string name, bool ui) : Object(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (ui) t = std::make_unique<RectTransform>();
    else t = std::make_unique<Transform>();
    // Wired by hand rather than through AttachComponent, which could run activation steps on an
    // object that has no place in the tree yet.
    t->m_GameObject = this;
    // A transform has no hooks, so the frame loop never needs it.
    t->m_Started = t->m_NoUpdate = t->m_NoLateUpdate = true;
    m_Transform = t.get();
    m_Components.push_back(std::move(t));
}

// All components are marked before the first is destroyed, so none still counts as alive while its
// siblings go.
GameObject::~GameObject() {
    detail::TreeChanged();
    for (auto& c : m_Components) c->MarkDead();
    MarkDead();
}

// The tree takes ownership, so the returned pointer is only a view. With a parent the object joins
// the parent's scene, otherwise it becomes a root of the active one.
GameObject* GameObject::Make(std::string name, GameObject* parent, bool ui) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), ui));
    GameObject* raw = go.get();
    if (parent) {
        raw->AttachTo(parent, parent->m_Scene, std::move(go));
    } else {
        raw->AttachTo(nullptr, SceneManager::ActiveScene(), std::move(go));
    }
    // The transform is awake from the start; it has no hooks of its own.
    raw->m_Transform->m_Awoken = true;
    return raw;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) { return Make(std::move(name), parent, false); }
GameObject* GameObject::CreateUI(std::string name, GameObject* parent) { return Make(std::move(name), parent, true); }

namespace {
void CopyPlacement(const Transform& from, Transform& to) {
    auto* fromRect = dynamic_cast<const RectTransform*>(&from);
    auto* toRect = dynamic_cast<RectTransform*>(&to);
    if (fromRect && toRect) {
        toRect->SetAnchorMin(fromRect->AnchorMin());
        toRect->SetAnchorMax(fromRect->AnchorMax());
        toRect->SetPivot(fromRect->Pivot());
        toRect->SetSizeDelta(fromRect->SizeDelta());
        toRect->SetAnchoredPosition(fromRect->AnchoredPosition());
        // The anchored position has already settled x and y. Only z is missing, so the copy's own
        // x and y are written back with it.
        Vector3 local = toRect->LocalPosition();
        toRect->SetLocalPosition({local.x, local.y, fromRect->LocalPosition().z});
    } else {
        to.SetLocalPosition(from.LocalPosition());
    }
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
}

// World placement under `parent`; the scale is divided per axis by the parent's (kept where that is 0).
void PlaceInWorld(Transform& t, Vector3 position, Quaternion rotation, Vector3 lossyScale, const GameObject* parent) {
    t.SetPosition(position);
    t.SetRotation(rotation);
    Vector3 ps = parent ? parent->GetTransform()->LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scaled by 2 becomes a local 3; under a parent scaled by 0
    // it stays 6.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    t.SetLocalScale({div(lossyScale.x, ps.x), div(lossyScale.y, ps.y), div(lossyScale.z, ps.z)});
}
}  // namespace

GameObject* GameObject::CopyTree(const GameObject& original, GameObject* parent, bool active) {
    GameObject* copy = Make(original.Name(), parent, original.GetRectTransform() != nullptr);
    // Set directly and before any component goes in: under an inactive root, AttachComponent finds
    // the whole copy inactive and calls no hook.
    copy->m_ActiveSelf = active;
    detail::TreeChanged();
    copy->m_Layer = original.m_Layer;
    copy->m_Tag = original.m_Tag;
    CopyPlacement(*original.m_Transform, *copy->m_Transform);
    for (auto& c : original.m_Components) {
        // Make has already given the copy its transform, and a second one must not be attached.
        if (c.get() == original.m_Transform || c->IsPendingDestroy()) continue;
        std::unique_ptr<Component> clone = c->Clone();
        // A subclass that does not copy itself would come back as its base: leave it out.
        if (!clone) continue;
        const Component& made = *clone;
        const Component& from = *c;
        if (typeid(made) == typeid(from)) copy->AttachComponent(std::move(clone));
    }
    for (auto& child : original.m_Children)
        if (!child->IsPendingDestroy()) CopyTree(*child, copy, child->m_ActiveSelf);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent, bool instantiateInWorldSpace) {
    // Built inactive and apart, so that no hook sees a half-made tree and a parent inside the
    // original is not copied into itself.
    GameObject* copy = CopyTree(original, nullptr, false);
    // Without a parent this returns at once and the copy stays a root of the active scene. Passing
    // false keeps the local placement that was copied.
    copy->SetParent(parent, false);
    if (instantiateInWorldSpace) {
        Transform* from = original.m_Transform;
        PlaceInWorld(*copy->m_Transform, from->Position(), from->Rotation(), from->LossyScale(), parent);
    }
    // Comes last because this is where Awake and OnEnable run, with parent and placement final.
    // The copy of an inactive original stays inactive, and its hooks wait for a later activation.
    copy->SetActive(original.m_ActiveSelf);
    return copy;
}

// RectTransform is final: a type test is enough, and cheaper than a cast on this hot path.
RectTransform* GameObject::GetRectTransform() const {
    return m_Transform && typeid(*m_Transform) == typeid(RectTransform) ? static_cast<RectTransform*>(m_Transform)
                                                                        : nullptr;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[static_cast<std::size_t>(index)].get();
}

// A separate list of non-owning pointers, so a caller can reorder or move children while going
// through it.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(m_Children.size());
    for (auto& c : m_Children) out.push_back(c.get());
    return out;
}

// Returns -1 when the owner's list does not hold the object, as between DetachFromOwner and
// AttachTo.
int GameObject::SiblingIndex() const {
    auto& list = m_Parent ? m_Parent->m_Children : detail::SceneRoots(m_Scene);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = m_Parent ? m_Parent->m_Children : detail::SceneRoots(m_Scene);
    int cur = SiblingIndex();
    if (cur < 0) return;
    // The index is the final position, counted after removal. In A, B, C, D, moving A to 2 first
    // leaves B, C, D and then gives B, C, A, D. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    detail::TreeChanged();
    auto self = std::move(list[static_cast<std::size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    auto& list = m_Parent ? m_Parent->m_Children : detail::SceneRoots(m_Scene);
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : m_Children)
        if (c->Name() == name && !c->IsPendingDestroy()) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "a//b" and "a/b/" both lead to b under a, and an empty path gives
// this object. Inactive objects are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (!part.empty()) cur = cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p = Name();
    for (auto* g = m_Parent; g; g = g->m_Parent) p = g->Name() + "/" + p;
    return p;
}

// An object counts as a child of itself, and SetParent relies on that to refuse an object as its
// own parent.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (auto* g = this; g; g = g->m_Parent)
        if (g == ancestor) return true;
    return false;
}

bool GameObject::ActiveInHierarchy() const {
    for (auto* g = this; g; g = g->m_Parent)
        if (!g->m_ActiveSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    bool parentActive = !m_Parent || m_Parent->ActiveInHierarchy();
    m_ActiveSelf = active;
    detail::TreeChanged();
    // Under an inactive parent the effective state has not changed, so no hook is due. While a
    // scene is being built only the flag is stored.
    if (!parentActive || detail::IsBuildingScene()) return;
    if (active) {
        ActivateTree();
    } else {
        DeactivateTree();
        // An OnDisable that reactivated the object left the components after it disabled.
        if (ActiveInHierarchy()) ActivateTree();
    }
}

// Goes through an object's components before its children, and gives each component Awake and then
// OnEnable before the next one's Awake. A repeated walk delivers nothing twice, since CallAwake
// and CallEnable check their own flags.
void GameObject::ActivateTree() {
    if (!ActiveInHierarchy() || IsPendingDestroy()) return;
    {
        GameObjectWalkSnapshot<Component> comps(m_Components);
        for (std::size_t i = 0; i < comps.Size(); ++i) {
            Component* r = comps.Get(i);
            // An earlier hook may have destroyed this component or switched the object off; the
            // rest are then passed over.
            if (!r || !ActiveInHierarchy()) continue;
            r->CallAwake();
            // Read again because Awake may have destroyed the component.
            r = comps.Get(i);
            if (r && ActiveInHierarchy()) r->CallEnable();
        }
    }
    GameObjectWalkSnapshot<GameObject> kids(m_Children);
    for (std::size_t i = 0; i < kids.Size(); ++i)
        if (GameObject* k = kids.Get(i); k && k->m_Parent == this) k->ActivateTree();
}

// Needs no activity test: where OnEnable was not delivered, as in a subtree that was already
// inactive, CallDisable does nothing.
void GameObject::DeactivateTree() {
    {
        GameObjectWalkSnapshot<Component> comps(m_Components);
        for (std::size_t i = 0; i < comps.Size(); ++i)
            if (Component* r = comps.Get(i)) r->CallDisable();
    }
    GameObjectWalkSnapshot<GameObject> kids(m_Children);
    // A child that a hook moved elsewhere is left alone, since SetParent has already brought it in
    // line with its new parent.
    for (std::size_t i = 0; i < kids.Size(); ++i)
        if (GameObject* k = kids.Get(i); k && k->m_Parent == this) k->DeactivateTree();
}

void GameObject::DestroyTree() {
    m_PendingDestroy = true;
    detail::TreeChanged();
    std::vector<Component*> comps;
    for (auto& c : m_Components) comps.push_back(c.get());
    // All components are flagged before the first OnDestroy runs, so a hook that enables a sibling
    // cannot trigger its OnEnable.
    for (auto* c : comps) c->m_PendingDestroy = true;
    for (auto* c : comps) c->CallDestroy();
    // OnDestroy of a child may create or move its siblings.
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : m_Children) kids.emplace_back(ch.get());
    // A child that an OnDestroy moved to another parent is no longer part of this tree and
    // survives.
    for (auto& k : kids)
        if (k && k->m_Parent == this) k->DestroyTree();
    MarkDead();
}

void GameObject::EndUse() {
    m_Use.Renew();
    for (auto& c : m_Components) c->m_Use.Renew();
    for (auto& ch : m_Children) ch->EndUse();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Must come before SyncFrameWork, which counts nothing for a component without an object.
    raw->m_GameObject = this;
    m_Components.push_back(std::move(c));
    detail::TreeChanged();
    raw->SyncFrameWork();
    if (!detail::IsBuildingScene() && ActiveInHierarchy() && !IsPendingDestroy()) {
        // Awake may destroy the component, so OnEnable follows only if the reference still holds.
        Ref<Component> r(raw);
        raw->CallAwake();
        if (r && ActiveInHierarchy()) raw->CallEnable();
    }
    return raw;
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(), [&](auto& p) { return p.get() == c; });
    if (it == m_Components.end()) return;
    // Erasing destroys the component, so its share of the count is taken back first. No hooks are
    // called here.
    if (c->m_CountsAsFrameWork) AddFrameWork(-1);
    m_Components.erase(it);
    detail::TreeChanged();
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = m_Parent ? m_Parent->m_Children : detail::SceneRoots(m_Scene);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out before the erase, which would otherwise delete this very
            // object.
            auto self = std::move(*it);
            list.erase(it);
            detail::TreeChanged();
            // Takes the whole subtree's count off every ancestor, so it must run while m_Parent is
            // still set. If this subtree counts 3 and the parent 5, the parent is left with 2.
            if (m_Parent) m_Parent->AddFrameWork(-m_FrameWork);
            m_Parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

// Any index outside the list appends: with 3 entries, both -1 and 4 put the object last.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index) {
    m_Parent = parent;
    auto& list = parent ? parent->m_Children : detail::SceneRoots(scene);
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(std::move(self));
    else list.insert(list.begin() + index, std::move(self));
    detail::TreeChanged();
    if (parent) parent->AddFrameWork(m_FrameWork);
    SetSceneRecursive(scene);
}

// m_FrameWork covers the object's own components and those of all its descendants, so a change
// goes up to the root. Zero means that nothing in the subtree counts as frame work.
void GameObject::AddFrameWork(int n) {
    detail::TreeChanged();
    for (GameObject* g = this; g; g = g->m_Parent) g->m_FrameWork += n;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (auto& c : m_Children) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: " + Path() + " cannot become a child of its own descendant");
        return;
    }
    // World placement and activity are read before detaching, because both depend on the old
    // parent.
    Vector3 pos = m_Transform->Position();
    Quaternion rot = m_Transform->Rotation();
    Vector3 scale = m_Transform->LossyScale();
    bool wasActive = ActiveInHierarchy();
    // Without a parent the object becomes a root of the scene it is already in.
    Scene* scene = parent ? parent->m_Scene : m_Scene;
    auto self = DetachFromOwner();
    if (!self) return;
    AttachTo(parent, scene, std::move(self));
    if (worldPositionStays) {
        PlaceInWorld(*m_Transform, pos, rot, scale, parent);
    }
    if (detail::IsBuildingScene()) return;
    bool nowActive = ActiveInHierarchy();
    // Hooks run only when the effective activity changed; a move between two active parents calls
    // none.
    if (wasActive && !nowActive) DeactivateTree();
    else if (!wasActive && nowActive) ActivateTree();
}

// Several roots may share the name: when the rest of the path leads nowhere or to an inactive
// object under one, the search goes on with the next.
GameObject* GameObject::FindGlobal(std::string_view path) {
    auto slash = path.find('/');
    auto root = path.substr(0, slash);
    for (Scene* s : SceneManager::LoadedScenes()) {
        for (GameObject* g : s->GetRootGameObjects()) {
            if (g->Name() != root || !g->ActiveInHierarchy() || g->IsPendingDestroy()) continue;
            if (slash == std::string_view::npos) return g;
            GameObject* found = g->Find(path.substr(slash + 1));
            if (found && found->ActiveInHierarchy()) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
