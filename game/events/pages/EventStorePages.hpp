// The store pages of the timed activities (goods paid in the event's currency, the event's packages
// below them, the store's dates) and of the activity centre (goods only), and the server-opening
// package page. Each builds its cells once, when it wakes; a cell then redraws itself after its own
// purchase. The tables are loaded on first use and kept for the process.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/pages/EventPackageItems.hpp"
#include "game/events/pages/EventStoreItems.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

template <class T>
using EventStoreTable = std::vector<std::shared_ptr<T>>;

// What the store pages share: the cells of their goods and of their packages (Package void: none).
template <class Item, class Package>
class EventStorePageOf : public UIPageBase {
public:
    const std::vector<Item*>& storeItems() const { return m_StoreItems; }
    const std::vector<Package*>& packageItems() const { return m_PackageItems; }

protected:
    engine::Ref<engine::TextBase> m_TimeLabel;  // the store's dates; none at the centre
    engine::Ref<PrefabSpawner> m_StoreItemSpawner;
    std::vector<Item*> m_StoreItems;
    engine::Ref<PrefabSpawner> m_PackageItemSpawner;
    std::vector<Package*> m_PackageItems;
    std::vector<engine::Subscription> m_Listeners;
};

class TA01StorePage : public EventStorePageOf<TA01StoreItem, TA01PackageItem> {
public:
    static const EventStoreTable<TA01StoreConfig>& storeConfigs();
    static const EventStoreTable<TA01PackageConfig>& packageConfigs();

protected:
    void OnInit() override;
};

class TA02StorePage : public EventStorePageOf<TA02StoreItem, TA02PackageItem> {
public:
    static const EventStoreTable<TA02StoreConfig>& storeConfigs();
    static const EventStoreTable<TA02PackageConfig>& packageConfigs();

protected:
    void OnInit() override;
};

class TA03StorePage : public EventStorePageOf<TA03StoreItem, TA03PackageItem> {
public:
    static const EventStoreTable<TA03StoreConfig>& storeConfigs();
    static const EventStoreTable<TA03PackageConfig>& packageConfigs();
    // The tab toggle of the goods list; the mission pages' leads switch it on. Null until the page
    // woke.
    engine::Toggle* storeToggle() const { return m_StoreToggle; }

protected:
    void OnInit() override;
    engine::Toggle* m_StoreToggle = nullptr;
};

class TA04StorePage : public EventStorePageOf<TA04StoreItem, TA04PackageItem> {
public:
    static const EventStoreTable<TA04StoreConfig>& storeConfigs();
    static const EventStoreTable<TA04PackageConfig>& packageConfigs();
    // The tab toggle of the goods list; the mission pages' leads switch it on. Null until the page
    // woke.
    engine::Toggle* storeToggle() const { return m_StoreToggle; }

protected:
    void OnInit() override;
    engine::Toggle* m_StoreToggle = nullptr;
};

class ActivityCenterStorePage : public EventStorePageOf<ActivityCenterStoreItem, void> {
public:
    static constexpr int ACTIVITY_TICKET = 409042;  // the centre's currency
    static const EventStoreTable<ActivityCenterStoreConfig>& storeConfigs();

protected:
    void OnInit() override;
};

class SOAPackageStorePage : public UIPageBase {
public:
    static const EventStoreTable<SOAPackageConfig>& storeConfigs();
    const std::vector<SOAPackageItem*>& storeItems() const { return m_StoreItems; }

protected:
    void OnInit() override;

private:
    engine::Ref<PrefabSpawner> m_PrefabSpawner;
    std::vector<SOAPackageItem*> m_StoreItems;
};

}  // namespace game
