// One load per content address: concurrent requests share it, failures are not kept.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/async/Task.hpp"
#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"

namespace game {

// How a loaded content asset is seen as TAsset: the template root, a component of it, or data.
template <class TAsset>
struct AssetView {
    using Pointer = std::conditional_t<std::is_base_of_v<engine::Object, TAsset>, TAsset*, const TAsset*>;
    static Pointer From(const engine::AssetPtr& asset) {
        if (!asset || asset->IsUnloaded()) return nullptr;
        if constexpr (std::is_same_v<TAsset, engine::GameObject>) return asset->Template();
        else if constexpr (std::is_base_of_v<engine::Component, TAsset>) return asset->GetComponent<TAsset>();
        else return asset->Data<TAsset>();
    }
};

template <class TKey, class TAsset>
class AssetCache {
public:
    using Pointer = typename AssetView<TAsset>::Pointer;

    // The cached asset, or one load shared by every request for the key; null when the load fails.
    engine::Task<Pointer> LoadAsync(TKey key) { return LoadAsync(m_State, std::move(key)); }
    // The cached asset of `key` or null; never starts a load.
    Pointer Load(const TKey& key) const { return m_State->Cached(key); }
    // Hands every cached asset back (one release each); loads in flight stay marked.
    void Release() {
        auto cache = std::move(m_State->m_Cache);
        m_State->m_Cache.clear();
        for (auto& [key, asset] : cache) engine::Content::Release(asset);
    }
    bool IsLoading(const TKey& key) const { return m_State->m_LoadingKeys.contains(key); }

private:
    struct State {
        Pointer Cached(const TKey& key) {
            auto it = m_Cache.find(key);
            if (it == m_Cache.end()) return nullptr;
            Pointer p = AssetView<TAsset>::From(it->second);
            // An asset unloaded behind the cache's back counts as absent.
            if (!p) m_Cache.erase(it);
            return p;
        }
        std::map<TKey, engine::AssetPtr> m_Cache;
        std::set<TKey> m_LoadingKeys;
    };

    // Marks a key as loading for its lifetime, so an abandoned load never leaves the key marked.
    struct LoadingMark {
        LoadingMark(std::shared_ptr<State> s, TKey k) : state(std::move(s)), key(std::move(k)) {
            state->m_LoadingKeys.insert(key);
        }
        ~LoadingMark() { state->m_LoadingKeys.erase(key); }
        LoadingMark(const LoadingMark&) = delete;
        LoadingMark& operator=(const LoadingMark&) = delete;
        std::shared_ptr<State> state;
        TKey key;
    };

    static std::string Address(const TKey& key) {
        if constexpr (std::is_convertible_v<TKey, std::string>) return std::string(key);
        else return std::to_string(key);
    }

    // Holds the state, not the cache, so a cache destroyed during a load is not touched.
    static engine::Task<Pointer> LoadAsync(std::shared_ptr<State> state, TKey key) {
        if (Pointer cached = state->Cached(key)) co_return cached;
        if (state->m_LoadingKeys.contains(key)) {
            // Kept in a local: GCC 12 mishandles a temporary holding a lambda inside co_await.
            std::function<bool()> loaded = [state, key] { return !state->m_LoadingKeys.contains(key); };
            engine::Wait wait = engine::WaitUntilAsync(loaded);
            co_await wait;
            co_return state->Cached(key);
        }
        const std::string address = Address(key);
        engine::ContentResult<engine::AssetPtr> result;
        {
            LoadingMark mark(state, key);
            auto operation = engine::Content::LoadAssetAsync(address);
            result = co_await operation;
        }
        if (!result.Succeeded() || !result.value) {
            engine::Log::Error("AssetCache: cannot load " + address + ": " + result.error);
            co_return nullptr;
        }
        Pointer loaded = AssetView<TAsset>::From(result.value);
        if (!loaded) {
            engine::Log::Error("AssetCache: " + address + " holds no asset of the requested type");
            engine::Content::Release(result.value);
            co_return nullptr;
        }
        auto it = state->m_Cache.find(key);
        if (it != state->m_Cache.end()) engine::Content::Release(it->second);
        state->m_Cache[key] = result.value;
        co_return loaded;
    }

    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace game
