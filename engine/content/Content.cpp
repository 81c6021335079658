/*
 * Keeps a table of factories by address and counts the users of what they made. An asset stays
 * loaded while its reference count is above zero; a load takes one reference and so does an
 * instance, which is counted separately as well. The async calls queue their work with
 * Engine::Post and look up the registration when that work runs, not at the time of the call.
 * Instances are tracked through Ref, so OnUpdate can give back the references of those destroyed
 * elsewhere.
 */
#include "engine/content/Content.hpp"

#include <algorithm>
#include <map>

#include "engine/content/ContentIndex.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {

// Either factory or data is set: Register fills the first, RegisterData the second, and
// registering an address again replaces both.
struct Registration {
    ContentFactory factory;
    ContentDataFactory data;
    std::vector<std::string> labels;
};

// references includes instances, so references minus instances is the number of loads still to be
// released. One load and two instances give 3 and 2.
struct Loaded {
    AssetPtr asset;
    int references = 0;  // completed loads not yet released, plus live instances
    int instances = 0;
};

struct Instance {
    Ref<GameObject> object;
    std::string address;
};

// Created by the first call of S(), and adds itself to the engine's systems and the reset registry
// at that moment.
class ContentSystem final : public FrameSystem {
public:
    ContentSystem() {
        Engine::AddSystem(this);
        ResetRegistry::Add("Content", [] { Content::Reset(); });
    }
    void OnUpdate() override;
    // Asks for frames while a tracked instance is dead, so that OnUpdate runs and returns its
    // reference.
    void BoundDue(DueBounds& bounds) const override {
        bounds.everyFrame |= std::any_of(instances.begin(), instances.end(), [](const Instance& i) { return !i.object; });
    }

    std::vector<std::pair<std::string, Registration>> registrations;  // registration order, for labels
    std::map<std::string, Loaded> loaded;
    std::vector<Instance> instances;
    Operation<ContentResult<bool>>::Ptr initialization;
    Ref<GameObject> templateHolder;

    const Registration* Find(const std::string& address) const {
        for (auto& [a, r] : registrations)
            if (a == address) return &r;
        return nullptr;
    }
};

ContentSystem& S() {
    static ContentSystem s;
    return s;
}

}  // namespace

struct detail::ContentInternals {
    // Gives back one reference and unloads the asset at zero. Callers that also track an instance
    // must lower its instance count first, because the entry may be gone afterwards.
    static void DropReference(const std::string& address) {
        auto it = S().loaded.find(address);
        if (it == S().loaded.end()) return;
        if (--it->second.references > 0) return;
        // A reference into the map entry, so it must not be used after the erase below.
        auto& asset = *it->second.asset;
        // Handles that callers still hold outlive the entry. The mark makes Template and
        // Instantiate return null for them and Release ignore them, even if the address has since
        // been loaded again as a new asset.
        asset.m_Unloaded = true;
        if (GameObject* t = asset.m_Template.Get()) Object::Destroy(t);
        S().loaded.erase(it);
    }

    // Takes one reference on the address's asset, creating the asset on its first load.
    static AssetPtr Acquire(const std::string& address, const Registration& reg) {
        // An asset already loaded is returned as it is; registering its address again takes effect
        // after it has been unloaded and loaded anew.
        auto it = S().loaded.find(address);
        if (it == S().loaded.end()) {
            // Built before it is recorded: a throwing data factory must leave nothing loaded.
            auto asset = std::make_shared<ContentAsset>();
            asset->m_Address = address;
            asset->m_Factory = reg.factory;
            if (reg.data) asset->m_Data = reg.data();
            it = S().loaded.emplace(address, Loaded{std::move(asset)}).first;
        }
        ++it->second.references;
        return it->second.asset;
    }

    static std::string UnknownAddress(const std::string& address) { return "Unknown content address: " + address; }

    // Builds under `parent`; the factory's placement is local to the parent unless kept as world placement.
    static GameObject* Build(const ContentFactory& factory, GameObject* parent, bool worldSpace) {
        GameObject* root = factory(parent);
        if (!root) return nullptr;
        // The factory's values were applied relative to the parent and are now set again as world
        // values. Without a parent the two are the same.
        if (worldSpace && parent) {
            Transform* t = root->GetTransform();
            // Read all three before setting any, since the setters change the local values.
            Vector3 pos = t->LocalPosition();
            Quaternion rot = t->LocalRotation();
            Vector3 scale = t->LocalScale();
            Vector3 ps = parent->GetTransform()->LossyScale();
            // Dividing by the parent's world scale cancels it: scale 2 under a parent of scale 4
            // becomes local 0.5, which is 2 in the world. A parent scale of zero cannot be
            // cancelled, so the value is kept.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            t->SetPosition(pos);
            t->SetRotation(rot);
            t->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
        }
        return root;
    }
};

using Internals = detail::ContentInternals;

void ContentSystem::OnUpdate() {
    // Instances destroyed without ReleaseInstance (a scene change, Object::Destroy) give their reference back.
    auto dead = std::stable_partition(instances.begin(), instances.end(),
                                      [](const Instance& i) { return static_cast<bool>(i.object); });
    std::vector<Instance> gone(std::make_move_iterator(dead), std::make_move_iterator(instances.end()));
    // The dead entries leave the list before their references are dropped, so they are not given
    // back again on the next update.
    instances.erase(dead, instances.end());
    for (auto& i : gone) {
        auto it = loaded.find(i.address);
        // Must precede DropReference, which may erase the entry that the iterator points to.
        if (it != loaded.end()) --it->second.instances;
        Internals::DropReference(i.address);
    }
}

// Builds the template on first use and returns the same object afterwards; if that object has been
// destroyed, the next call builds another. Null for data content, for an unloaded asset, and when
// the factory throws or builds nothing.
GameObject* ContentAsset::Template() {
    if (!m_Factory || m_Unloaded) return nullptr;
    if (GameObject* t = m_Template.Get()) return t;
    auto& holder = S().templateHolder;
    if (!holder) {
        GameObject* h = GameObject::Create("[ContentTemplates]");
        // Switched off before anything is built under it, and kept across scene changes so
        // templates survive them.
        h->SetActive(false);
        Object::DontDestroyOnLoad(h);
        holder = h;
    }
    try {
        m_Template = m_Factory(holder.Get());
    } catch (...) {
        LogCurrentException("Content template " + m_Address);
    }
    return m_Template.Get();
}

// Registering an address again replaces its entry in place, so its position in label results does
// not change.
void Content::Register(const std::string& address, ContentFactory factory, std::vector<std::string> labels) {
    Registration reg{std::move(factory), nullptr, std::move(labels)};
    for (auto& [a, r] : S().registrations)
        if (a == address) {
            r = std::move(reg);
            return;
        }
    S().registrations.emplace_back(address, std::move(reg));
}

void Content::RegisterData(const std::string& address, ContentDataFactory factory, std::vector<std::string> labels) {
    Registration reg{nullptr, std::move(factory), std::move(labels)};
    for (auto& [a, r] : S().registrations)
        if (a == address) {
            r = std::move(reg);
            return;
        }
    S().registrations.emplace_back(address, std::move(reg));
}

void Content::RegisterText(const std::string& address, std::string text, std::vector<std::string> labels) {
    // The text is copied for each load, not moved out, so the address can be loaded again after an
    // unload.
    RegisterData(
        address, [text = std::move(text)] { return std::any(text); }, std::move(labels));
}

bool Content::Has(const std::string& address) { return S().Find(address) != nullptr; }

// Callers share one operation until Reset. Completion is posted, so the operation is handed out
// before it completes; the posted work has its own pointer, so a Reset in between does not take it
// away.
Operation<ContentResult<bool>>::Ptr Content::InitializeAsync() {
    auto& op = S().initialization;
    if (!op) {
        op = Operation<ContentResult<bool>>::Create();
        Engine::Post([op] { op->Complete({true, {}}); });
    }
    return op;
}

std::vector<std::string> RegisteredObjectAddresses() {
    std::vector<std::string> out;
    for (auto& [a, r] : S().registrations)
        if (r.factory) out.push_back(a);
    return out;
}

// A key matches an address or a label. No match gives an empty list without an error, unlike
// LoadAssetsAsync.
Operation<ContentResult<std::vector<std::string>>>::Ptr Content::LoadResourceLocationsAsync(const std::string& key) {
    auto op = Operation<ContentResult<std::vector<std::string>>>::Create();
    Engine::Post([op, key] {
        ContentResult<std::vector<std::string>> result;
        for (auto& [a, r] : S().registrations)
            if (a == key || std::find(r.labels.begin(), r.labels.end(), key) != r.labels.end())
                result.value.push_back(a);
        op->Complete(std::move(result));
    });
    return op;
}

// A successful load must be matched by one Release. Two loads of an address give the same asset
// with a count of 2.
Operation<ContentResult<AssetPtr>>::Ptr Content::LoadAssetAsync(const std::string& address) {
    auto op = Operation<ContentResult<AssetPtr>>::Create();
    Engine::Post([op, address] {
        const Registration* reg = S().Find(address);
        if (!reg) return op->Complete({nullptr, Internals::UnknownAddress(address)});
        try {
            op->Complete({Internals::Acquire(address, *reg), {}});
        } catch (const std::exception& e) {
            // A data factory may throw; Acquire has then recorded nothing, so there is no
            // reference to give back.
            op->Complete({nullptr, address + ": " + e.what()});
        }
    });
    return op;
}

Operation<ContentResult<std::vector<AssetPtr>>>::Ptr Content::LoadAssetsAsync(const std::string& label) {
    auto op = Operation<ContentResult<std::vector<AssetPtr>>>::Create();
    Engine::Post([op, label] {
        ContentResult<std::vector<AssetPtr>> result;
        try {
            for (auto& [a, r] : S().registrations)
                if (std::find(r.labels.begin(), r.labels.end(), label) != r.labels.end())
                    result.value.push_back(Internals::Acquire(a, r));
        } catch (const std::exception& e) {
            // All or nothing: the assets acquired before the failure are released, and the failing
            // one took no reference.
            for (auto& asset : result.value) Release(asset);
            return op->Complete({{}, label + ": " + e.what()});
        }
        if (result.value.empty()) result.error = "No content carries the label: " + label;
        op->Complete(std::move(result));
    });
    return op;
}

void Content::Release(const AssetPtr& asset) {
    if (!asset || asset->m_Unloaded) return;
    auto it = S().loaded.find(asset->m_Address);
    // Instances hold their own references; a load may not give back more than the loads took.
    if (it == S().loaded.end() || it->second.references <= it->second.instances) {
        Log::Warning("Content released more often than loaded: " + asset->m_Address);
        return;
    }
    Internals::DropReference(asset->m_Address);
}

Operation<ContentResult<Ref<GameObject>>>::Ptr Content::InstantiateAsync(const std::string& address, GameObject* parent,
                                                                         bool instantiateInWorldSpace) {
    auto op = Operation<ContentResult<Ref<GameObject>>>::Create();
    // The parent is held by Ref because it may be destroyed before the work runs. hadParent tells
    // that case from a call without a parent, which builds at the root.
    Engine::Post(
        [op, address, parentRef = Ref<GameObject>(parent), hadParent = parent != nullptr, instantiateInWorldSpace] {
            const Registration* reg = S().Find(address);
            if (!reg) return op->Complete({nullptr, Internals::UnknownAddress(address)});
            if (!reg->factory) return op->Complete({nullptr, "Content is not an object: " + address});
            if (hadParent && !parentRef)
                return op->Complete({nullptr, "The parent was destroyed before " + address + " was built"});
            // A temporary reference that keeps the asset loaded during the build. On a first use
            // the count goes 1, then 2 with the instance, then back to 1; if the build fails, it
            // falls to 0 and the asset is unloaded.
            AssetPtr asset = Internals::Acquire(address, *reg);
            GameObject* instance = Instantiate(asset, parentRef.Get(), instantiateInWorldSpace);
            Internals::DropReference(address);  // the instance holds the reference now
            if (!instance) return op->Complete({nullptr, "The factory of " + address + " built nothing"});
            op->Complete({Ref<GameObject>(instance), {}});
        });
    return op;
}

// The asset must be non-null and an object. A factory that throws is logged and gives null, like
// one that builds nothing; neither changes the counts.
GameObject* Content::Instantiate(const AssetPtr& asset, GameObject* parent, bool instantiateInWorldSpace) {
    assert(asset && asset->IsObject());
    if (asset->m_Unloaded) return nullptr;
    GameObject* instance = nullptr;
    try {
        instance = Internals::Build(asset->m_Factory, parent, instantiateInWorldSpace);
    } catch (...) {
        LogCurrentException("Content factory " + asset->m_Address);
    }
    if (!instance) return nullptr;
    auto& entry = S().loaded[asset->m_Address];
    // Both counts rise together, so the number of loads left to release stays the same.
    ++entry.references;
    ++entry.instances;
    S().instances.push_back({Ref<GameObject>(instance), asset->m_Address});
    return instance;
}

// Destroys an instance made by Instantiate and returns its reference. An object not tracked here
// is left alone and gives false.
bool Content::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto& list = S().instances;
    auto it = std::find_if(list.begin(), list.end(), [&](const Instance& i) { return i.object.Get() == instance; });
    if (it == list.end()) return false;
    // Copied because the erase destroys the entry that holds it. Erasing before Destroy also keeps
    // OnUpdate from returning the same reference again.
    std::string address = it->address;
    list.erase(it);
    Object::Destroy(instance);
    auto entry = S().loaded.find(address);
    if (entry != S().loaded.end()) --entry->second.instances;
    Internals::DropReference(address);
    return true;
}

// Counts loads and instances together; after one InstantiateAsync and no separate load it is 1.
int Content::ReferenceCount(const std::string& address) {
    auto it = S().loaded.find(address);
    return it == S().loaded.end() ? 0 : it->second.references;
}

int Content::InstanceCount(const std::string& address) {
    auto it = S().loaded.find(address);
    return it == S().loaded.end() ? 0 : it->second.instances;
}

bool Content::IsLoaded(const std::string& address) { return S().loaded.count(address) > 0; }
int Content::LoadedCount() { return static_cast<int>(S().loaded.size()); }

void Content::Reset() {
    auto& s = S();
    // Marked before the map is cleared, so handles kept by callers act as unloaded and a late
    // Release does nothing, without a warning.
    for (auto& [a, l] : s.loaded) l.asset->m_Unloaded = true;
    s.registrations.clear();
    s.loaded.clear();
    s.instances.clear();
    s.initialization.reset();
    s.templateHolder.Reset();
}

}  // namespace engine
