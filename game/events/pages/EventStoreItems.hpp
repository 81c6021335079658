// The goods cells of the event stores. Every store is one design: a row of the store's table, its
// bought count in the event's record, a purchase paid in the event's currency after the backend
// accepted it. The per-event facts are an EventStoreMember; the rules a test reads without a scene
// are the static functions of EventStoreRules.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/events/pages/EventStoreConfigs.hpp"

namespace game {

struct ItemDataBase;
class RewardItem;

struct EventStoreRules {
    // No limit below 1, else fewer bought than the limit.
    static bool CanBuy(int limitCount, int boughtCount);
    // "限购", the remaining count in gold, "次"; empty without a limit.
    static std::string LimitText(int limitCount, int boughtCount);
    // "{0}月{1}日-{2}月{3}日": the start's day and the day after the end, in the times' own offsets.
    static std::string DateLabel(const DateTimeDuration& duration);
    // The centre row's goods on offer, goods[storeIndexs[index - 1]]; none when either position is
    // missing.
    static std::optional<Reward> CenterGoods(const ActivityCenterStoreConfig& row, const std::vector<int>& storeIndexs);
    // "{0} {1} ×{2}": "获得", the item's name in its rarity colour, its count.
    static std::string PurchaseToast(const ItemDataBase& item);
    // The bought count of `index`, 0 for a missing key.
    static int BoughtCount(const std::map<int, int>* counts, int index);
};

// What differs between the stores.
struct EventStoreMember {
    const char* command;          // of the cloud function "activity"
    int currencyId;               // the warehouse item that pays
    const char* shortageMessage;  // source key
    // The record's storeBoughtCountDict in GameData::current; null without a current state.
    std::map<int, int>* (*boughtCounts)();
    bool rewardResponse;  // the centre: the reply is a reward response shown in the reward panel
};

class EventStoreItemBase : public engine::Component {
public:
    // storeBoughtCountDict[index] of the member's record; 0 without a key or a bound row.
    int boughtCount() const;
    // A bound row on offer whose limit is not reached.
    bool canBuy() const;
    bool isSoldOut() const { return m_IsSoldOut; }
    void SetIsSoldOut(bool soldOut);
    // The limit label, the button and the sold-out mark from the current bought count.
    void Refresh();
    // The buy button's handler: the shortage check, the call, and after acceptance the local changes.
    engine::Task<void> Buy();
    const EventStoreMember& member() const { return m_Member; }

protected:
    explicit EventStoreItemBase(const EventStoreMember& member) : m_Member(member) {}
    void Awake() override { FindElements(); }
    // Binds a row: its goods (none: nothing on offer), price label, then Refresh.
    void Bind(int index, int price, int limitCount, std::optional<Reward> goods);
    // The object tree of a cell named `name` under `parent`; T is added last.
    template <class T>
    static T* CreateCell(const char* name, engine::GameObject* parent);

private:
    static void BuildTree(engine::GameObject* go);
    void FindElements();  // once; also before the cell first woke
    engine::Task<void> CompleteItemPurchaseAsync(int index, int price);
    engine::Task<void> CompleteRewardPurchaseAsync(int index, int price);

    const EventStoreMember& m_Member;
    engine::Ref<engine::GameObject> m_SoldOutFlag;
    bool m_IsSoldOut = false;
    engine::Ref<RewardItem> m_ReawrdItem;
    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::TextBase> m_PointLabel;
    engine::Ref<engine::TextBase> m_LimitCountLabel;
    engine::Subscription m_ClickListener;
    bool m_Bound = false;
    bool m_Offered = false;  // the centre row's goods were found
    int m_Index = 0;
    int m_Price = 0;
    int m_LimitCount = 0;
};

// One cell class per store, bound to a row of its table.
template <class Config>
class EventStoreItemOf : public EventStoreItemBase {
public:
    const std::shared_ptr<Config>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<Config> row);

protected:
    explicit EventStoreItemOf(const EventStoreMember& member) : EventStoreItemBase(member) {}

private:
    std::shared_ptr<Config> m_Config;
};

// The centre's choices of the period (ActivityCenterPanel::storeIndexs).
const std::vector<int>& ActivityCenterStoreRowChoices();

extern const EventStoreMember TA01_STORE, TA02_STORE, TA03_STORE, TA04_STORE, CENTER_STORE;

class TA01StoreItem : public EventStoreItemOf<TA01StoreConfig> {
public:
    TA01StoreItem() : EventStoreItemOf(TA01_STORE) {}
    static TA01StoreItem* Create(engine::GameObject* parent) { return CreateCell<TA01StoreItem>("TA01StoreItem", parent); }
};
class TA02StoreItem : public EventStoreItemOf<TA02StoreConfig> {
public:
    TA02StoreItem() : EventStoreItemOf(TA02_STORE) {}
    static TA02StoreItem* Create(engine::GameObject* parent) { return CreateCell<TA02StoreItem>("TA02StoreItem", parent); }
};
class TA03StoreItem : public EventStoreItemOf<TA03StoreConfig> {
public:
    TA03StoreItem() : EventStoreItemOf(TA03_STORE) {}
    static TA03StoreItem* Create(engine::GameObject* parent) { return CreateCell<TA03StoreItem>("TA03StoreItem", parent); }
};
class TA04StoreItem : public EventStoreItemOf<TA04StoreConfig> {
public:
    TA04StoreItem() : EventStoreItemOf(TA04_STORE) {}
    static TA04StoreItem* Create(engine::GameObject* parent) { return CreateCell<TA04StoreItem>("TA04StoreItem", parent); }
};
class ActivityCenterStoreItem : public EventStoreItemOf<ActivityCenterStoreConfig> {
public:
    ActivityCenterStoreItem() : EventStoreItemOf(CENTER_STORE) {}
    static ActivityCenterStoreItem* Create(engine::GameObject* parent) {
        return CreateCell<ActivityCenterStoreItem>("ActivityCenterStoreItem", parent);
    }
};

// ---- templates ----

template <class T>
T* EventStoreItemBase::CreateCell(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    BuildTree(go);
    return go->AddComponent<T>();
}

template <class Config>
void EventStoreItemOf<Config>::SetConfig(std::shared_ptr<Config> row) {
    m_Config = std::move(row);
    if (!m_Config) return;
    if constexpr (std::is_same_v<Config, ActivityCenterStoreConfig>) {
        Bind(m_Config->index, m_Config->price, m_Config->limitCount,
             EventStoreRules::CenterGoods(*m_Config, ActivityCenterStoreRowChoices()));
    } else {
        Bind(m_Config->index, m_Config->price, m_Config->limitCount, m_Config->goods);
    }
}

}  // namespace game
