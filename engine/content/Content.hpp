// The content system: addresses mapped to factories, asynchronous loads, instances and reference counts.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Operation.hpp"

namespace engine {

namespace detail {
struct ContentInternals;
}

// A value or the error that replaced it; content operations complete with one and never throw.
template <class T>
struct ContentResult {
    T value{};
    std::string error;
    bool Succeeded() const { return error.empty(); }
};

// Builds the object tree of an address under `parent` (null: the root of the active scene) and returns its root.
using ContentFactory = std::function<GameObject*(GameObject* parent)>;
// Builds a non-object asset (a text, a table, a material description).
using ContentDataFactory = std::function<std::any()>;

// A loaded asset. Object assets build their template lazily: an inactive copy kept out of every scene's
// play, so its components never wake; instances are built afresh by the factory, not copied from it.
class ContentAsset {
public:
    const std::string& Address() const { return m_Address; }
    bool IsObject() const { return static_cast<bool>(m_Factory); }
    // True once the asset was handed back for good (its last reference released, or a reset).
    bool IsUnloaded() const { return m_Unloaded; }
    // The template's root (object assets only; null otherwise or after the asset was unloaded).
    GameObject* Template();
    template <class T>
    T* GetComponent();
    // The data of a non-object asset, or null when it holds another type.
    template <class T>
    const T* Data() const {
        return std::any_cast<T>(&m_Data);
    }

private:
    friend class Content;
    friend struct detail::ContentInternals;
    std::string m_Address;
    ContentFactory m_Factory;
    std::any m_Data;
    Ref<GameObject> m_Template;
    bool m_Unloaded = false;
};

using AssetPtr = std::shared_ptr<ContentAsset>;

class Content {
public:
    // Registration; a second registration of an address replaces the first. Labels group addresses.
    static void Register(const std::string& address, ContentFactory factory, std::vector<std::string> labels = {});
    static void RegisterData(const std::string& address, ContentDataFactory factory,
                             std::vector<std::string> labels = {});
    static void RegisterText(const std::string& address, std::string text, std::vector<std::string> labels = {});
    static bool Has(const std::string& address);

    // Completes on a later frame; idempotent.
    static Operation<ContentResult<bool>>::Ptr InitializeAsync();
    // The addresses that are `key` itself or carry the label `key`, in registration order; empty when none.
    static Operation<ContentResult<std::vector<std::string>>>::Ptr LoadResourceLocationsAsync(const std::string& key);

    // Each completed load holds one reference until Release. An unknown address fails the operation.
    static Operation<ContentResult<AssetPtr>>::Ptr LoadAssetAsync(const std::string& address);
    // Loads every address carrying `label`; one reference each. No address with the label fails.
    static Operation<ContentResult<std::vector<AssetPtr>>>::Ptr LoadAssetsAsync(const std::string& label);
    static void Release(const AssetPtr& asset);

    // Builds an instance on a later frame; each live instance holds one reference. With
    // `instantiateInWorldSpace` the factory's placement is kept as the world placement.
    static Operation<ContentResult<Ref<GameObject>>>::Ptr InstantiateAsync(const std::string& address,
                                                                           GameObject* parent = nullptr,
                                                                           bool instantiateInWorldSpace = false);
    // Builds an instance of a loaded object asset now.
    static GameObject* Instantiate(const AssetPtr& asset, GameObject* parent = nullptr,
                                   bool instantiateInWorldSpace = false);
    // Destroys an instance made here and drops its reference; false for objects not made here.
    static bool ReleaseInstance(GameObject* instance);

    // Counts for tests and the debug console. An address is loaded while it holds a reference.
    static int ReferenceCount(const std::string& address);
    static int InstanceCount(const std::string& address);
    static bool IsLoaded(const std::string& address);
    static int LoadedCount();

    // Drops registrations, loaded assets and instances' bookkeeping (Engine::Reset calls it).
    static void Reset();
};

template <class T>
T* ContentAsset::GetComponent() {
    GameObject* t = Template();
    return t ? t->GetComponent<T>() : nullptr;
}

}  // namespace engine
