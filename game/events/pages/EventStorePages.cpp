/*
 * Builds the event store pages and fills their lists with cells. Each OnInit creates its spawner
 * lists at once, then starts FillStoreCells for each list without waiting. That coroutine loads
 * the cell template, spawns a cell per table row and binds them in order, so a page can exist
 * before its cells do. The row type picks the table from ConfigLoader, and the page's cell vector
 * picks the cell class.
 */
#include "game/events/pages/EventStorePages.hpp"

#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Layout.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// A list of cells under `page`, filled by its spawner: the goods in a row, the packages in a column.
PrefabSpawner* StoreCellList(GameObject* page, const char* name) {
    // The name decides the layout too: exactly "StoreItems" gives the upper row, and any other
    // name gives the lower column.
    GameObject* list = GameObject::CreateUI(name, page);
    // Compared as a std::string because `==` on two char pointers would compare addresses, not
    // text.
    const bool goods = std::string(name) == "StoreItems";
    list->GetRectTransform()->SetSizeDelta({1400, 300});
    list->GetRectTransform()->SetAnchoredPosition(goods ? engine::Vector2{0, 90} : engine::Vector2{0, -220});
    if (goods) list->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(20);
    else list->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    return list->AddComponent<PrefabSpawner>();
}

// Loads the template of cell class Cell (registered under `address` on first use) into `spawner`,
// then shows one cell per row, cell i bound to row i.
// Bound to `page`, which owns `cells`.
template <class Cell, class Config>
engine::Task<void> FillStoreCells(UIPageBase* page, engine::Ref<PrefabSpawner> spawner, const char* address,
                                  EventStoreTable<Config> rows, std::vector<Cell*>* cells) {
    // Registered once per address, so a page opened again reuses the entry. Each cell class needs
    // an address of its own: with a shared one, the second class would get the first one's
    // template.
    if (!engine::Content::Has(address))
        engine::Content::Register(address, [](GameObject* parent) { return Cell::Create(parent)->GetGameObject(); });
    auto load = engine::Content::LoadAssetAsync(address);
    auto loaded = co_await load;
    // A failed load is logged and leaves the list empty; the rest of the page is not affected.
    if (!loaded.Succeeded()) {
        engine::Log::Error(std::string("EventStorePage: the cell template ") + address + " is missing");
        co_return;
    }
    if (!page || !spawner) co_return;
    spawner->SetPrefab(loaded.value);
    // `rows` was taken by value, so the coroutine still has its own list of rows here, after the
    // wait.
    spawner->Spawn<Cell>(static_cast<int>(rows.size()), cells);
    // Bounded by both sizes, so a difference between the number of cells and rows cannot index
    // past either.
    for (std::size_t i = 0; i < cells->size() && i < rows.size(); ++i) (*cells)[i]->SetConfig(rows[i]);
}

std::string StoreDates(const DateTimeDuration& duration) { return EventStoreRules::DateLabel(duration); }

// The TA pages' tree: dates, goods, packages; returns the dates label.
engine::TextBase* BuildStorePage(GameObject* page) {
    // Only the label is made here. Each OnInit adds the lists afterwards through StoreCellList.
    engine::TextBase* time = MakeLabel("TimeLabel", page, "");
    time->GetRectTransform()->SetAnchoredPosition({0, 260});
    return time;
}

// TA03 and TA04: two toggles, the goods list's and the packages', each showing its own list.
engine::Toggle* BuildGoodsToggle(GameObject* page, GameObject* goods, GameObject* packages,
                                 std::vector<engine::Subscription>& listeners) {
    GameObject* bar = GameObject::CreateUI("StoreTabs", page);
    bar->GetRectTransform()->SetAnchoredPosition({400, 260});
    // Each listener below switches just its own list. Hiding the other one relies on the group
    // turning the other toggle off.
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    engine::Toggle* store = MakeToggle("StoreToggle", bar, StringExtensions::Translate("商品"), true);
    engine::Toggle* pack = MakeToggle("PackageToggle", bar, StringExtensions::Translate("礼包"), false);
    pack->GetRectTransform()->SetAnchoredPosition({220, 0});
    store->SetGroup(group);
    pack->SetGroup(group);
    // The listeners capture these references by value and test them on each change, as a list may
    // be gone by then.
    engine::Ref<GameObject> goodsRef(goods), packagesRef(packages);
    listeners.push_back(store->onValueChanged.AddListener([goodsRef](bool on) {
        if (goodsRef) goodsRef->SetActive(on);
    }));
    listeners.push_back(pack->onValueChanged.AddListener([packagesRef](bool on) {
        if (packagesRef) packagesRef->SetActive(on);
    }));
    // Matches the package toggle, which starts off: no change event has reached its listener yet,
    // so the list is hidden by hand. Its cells are filled all the same.
    packages->SetActive(false);
    return store;
}

}  // namespace

// Defines both table accessors of a page. Shared is chosen by row type alone, so the types must
// stay distinct even where one adds no field to its base.
#define EVENT_STORE_TABLES(Page, Store, Package)                                                                  \
    const EventStoreTable<Store>& Page::storeConfigs() { return ConfigLoader::Shared<Store>(); }               \
    const EventStoreTable<Package>& Page::packageConfigs() { return ConfigLoader::Shared<Package>(); }

// The arguments are page, goods row and package row, in that order; the types must agree with the
// accessors the page class declares.
EVENT_STORE_TABLES(TA01StorePage, TA01StoreConfig, TA01PackageConfig)
EVENT_STORE_TABLES(TA02StorePage, TA02StoreConfig, TA02PackageConfig)
EVENT_STORE_TABLES(TA03StorePage, TA03StoreConfig, TA03PackageConfig)
EVENT_STORE_TABLES(TA04StorePage, TA04StoreConfig, TA04PackageConfig)
#undef EVENT_STORE_TABLES

const EventStoreTable<ActivityCenterStoreConfig>& ActivityCenterStorePage::storeConfigs() {
    return ConfigLoader::Shared<ActivityCenterStoreConfig>();
}

// This page sells packages only, so its store table is the package table.
const EventStoreTable<SOAPackageConfig>& SOAPackageStorePage::storeConfigs() { return ConfigLoader::Shared<SOAPackageConfig>(); }

// The order matters: the label and both spawners must exist before the lines that use them. The
// dates are written once, so a later change of the event's duration does not reach the label.
void TA01StorePage::OnInit() {
    m_TimeLabel = BuildStorePage(GetGameObject());
    m_StoreItemSpawner = StoreCellList(GetGameObject(), "StoreItems");
    m_PackageItemSpawner = StoreCellList(GetGameObject(), "PackageItems");
    m_TimeLabel->SetText(StoreDates(TimedActivity01Entry::duration()));
    // Not awaited: OnInit can return while the template is still loading, so code that reads
    // m_StoreItems has to cope with an empty vector. The goods and package fills are independent,
    // and neither waits for the other.
    FillStoreCells(this, m_StoreItemSpawner, "TA01StoreItem", storeConfigs(), &m_StoreItems).Forget();
    FillStoreCells(this, m_PackageItemSpawner, "TA01PackageItem", packageConfigs(), &m_PackageItems).Forget();
}

void TA02StorePage::OnInit() {
    m_TimeLabel = BuildStorePage(GetGameObject());
    m_StoreItemSpawner = StoreCellList(GetGameObject(), "StoreItems");
    m_PackageItemSpawner = StoreCellList(GetGameObject(), "PackageItems");
    m_TimeLabel->SetText(StoreDates(TimedActivity02Entry::duration()));
    FillStoreCells(this, m_StoreItemSpawner, "TA02StoreItem", storeConfigs(), &m_StoreItems).Forget();
    FillStoreCells(this, m_PackageItemSpawner, "TA02PackageItem", packageConfigs(), &m_PackageItems).Forget();
}

void TA03StorePage::OnInit() {
    m_TimeLabel = BuildStorePage(GetGameObject());
    m_StoreItemSpawner = StoreCellList(GetGameObject(), "StoreItems");
    m_PackageItemSpawner = StoreCellList(GetGameObject(), "PackageItems");
    // Needs the list objects themselves, so it comes after both StoreCellList calls. The
    // subscriptions go into m_Listeners, which the page keeps.
    m_StoreToggle = BuildGoodsToggle(GetGameObject(), m_StoreItemSpawner->GetGameObject(), m_PackageItemSpawner->GetGameObject(),
                                     m_Listeners);
    m_TimeLabel->SetText(StoreDates(TA03Entry::duration()));
    FillStoreCells(this, m_StoreItemSpawner, "TA03StoreItem", storeConfigs(), &m_StoreItems).Forget();
    FillStoreCells(this, m_PackageItemSpawner, "TA03PackageItem", packageConfigs(), &m_PackageItems).Forget();
}

void TA04StorePage::OnInit() {
    m_TimeLabel = BuildStorePage(GetGameObject());
    m_StoreItemSpawner = StoreCellList(GetGameObject(), "StoreItems");
    m_PackageItemSpawner = StoreCellList(GetGameObject(), "PackageItems");
    // The goods list is passed first, because the toggle that starts on is tied to the first list.
    m_StoreToggle = BuildGoodsToggle(GetGameObject(), m_StoreItemSpawner->GetGameObject(), m_PackageItemSpawner->GetGameObject(),
                                     m_Listeners);
    m_TimeLabel->SetText(StoreDates(TA04Entry::duration()));
    FillStoreCells(this, m_StoreItemSpawner, "TA04StoreItem", storeConfigs(), &m_StoreItems).Forget();
    FillStoreCells(this, m_PackageItemSpawner, "TA04PackageItem", packageConfigs(), &m_PackageItems).Forget();
}

// No dates and no packages here. The goods of each row are resolved from the period's choices when
// its cell is bound, so those choices have to be in place before the template has loaded.
void ActivityCenterStorePage::OnInit() {
    m_StoreItemSpawner = StoreCellList(GetGameObject(), "StoreItems");
    FillStoreCells(this, m_StoreItemSpawner, "ActivityCenterStoreItem", storeConfigs(), &m_StoreItems).Forget();
}

void SOAPackageStorePage::OnInit() {
    // The name "PackageItems" gives the column layout, although the rows come from storeConfigs
    // and the cells go into m_StoreItems.
    m_PrefabSpawner = StoreCellList(GetGameObject(), "PackageItems");
    FillStoreCells(this, m_PrefabSpawner, "SOAPackageItem", storeConfigs(), &m_StoreItems).Forget();
}

}  // namespace game
