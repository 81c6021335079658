// A pool of instances of one template component, waiting inactive under a container object.
#pragma once

#include <cassert>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "game/ui/TransformExtensions.hpp"

namespace game {

template <class T>
class PrefabPool : public engine::ObjectPool<T> {
public:
    // `prefab` is a loaded object asset whose template carries T. The container "<template name>Pool"
    // is made under `rootParent`; preloading starts at once.
    PrefabPool(engine::AssetPtr prefab, engine::Transform* rootParent, int preloadCount = 0, int preloadPerFrame = 1)
        : m_Prefab(std::move(prefab)), m_PreloadCount(preloadCount), m_PreloadPerFrame(preloadPerFrame) {
        assert(m_Prefab && m_Prefab->IsObject());
        engine::GameObject* templ = m_Prefab->Template();
        auto* container = engine::GameObject::Create((templ ? templ->Name() : m_Prefab->Address()) + "Pool",
                                                     rootParent ? rootParent->GetGameObject() : nullptr);
        m_Container = container->GetTransform();
        TransformExtensions::Reset(m_Container.Get());
        if (preloadCount > 0) this->StartPreload(preloadCount, preloadPerFrame);
    }

    // Rents an instance, parented under `parent` with its local transform reset.
    T* Rent(engine::Transform* parent) {
        T* instance = engine::ObjectPool<T>::Rent();
        if (!instance) return nullptr;
        instance->GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, false);
        TransformExtensions::Reset(instance->GetTransform());
        return instance;
    }
    engine::Transform* Container() const { return m_Container.Get(); }

protected:
    T* CreateInstance() override {
        if (!m_Container) {
            engine::Log::Error("PrefabPool: the template or the container is gone");
            return nullptr;
        }
        engine::GameObject* copy = engine::Content::Instantiate(m_Prefab, m_Container->GetGameObject());
        if (!copy) return nullptr;
        if (T* t = copy->GetComponent<T>()) return t;
        engine::Log::Error("PrefabPool: " + m_Prefab->Address() + " has no component of the pooled type");
        engine::Content::ReleaseInstance(copy);
        return nullptr;
    }
    void OnBeforeReturn(T* instance) override {
        engine::ObjectPool<T>::OnBeforeReturn(instance);
        if (m_Container) instance->GetGameObject()->SetParent(m_Container->GetGameObject(), false);
    }

private:
    engine::AssetPtr m_Prefab;
    engine::Ref<engine::Transform> m_Container;
    int m_PreloadCount;
    int m_PreloadPerFrame;
};

}  // namespace game
