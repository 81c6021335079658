// The package cells of the timed activities' stores and of the server-opening package page: the
// package's name, goods, price text and remaining purchases or sold-out mark. The button's action
// belongs to the shop. The rules a test reads without a scene are the static functions of
// EventPackageRules.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/pages/EventStoreConfigs.hpp"

namespace game {

class RewardItem;
struct SOAData;
struct GameData;

struct EventPackageRules {
    static bool CanBuy(int limitCount, int boughtCount) { return limitCount < 1 || boughtCount < limitCount; }
    // TA01 to TA04: "每日" (daily only), "限购", the coloured remaining count, "次"; empty without a limit.
    static std::string LimitText(int limitCount, int boughtCount, bool isDaily);
    // SOA: the translated "限购", ":" and the coloured remaining count; empty without a limit.
    static std::string SOALimitText(int limitCount, int boughtCount);
    // The goods as shown: with `vehicleRarity`, a vehicle's rarity is its car's (0 without one).
    static std::vector<Reward> ShownGoods(std::vector<Reward> goods, bool vehicleRarity);
};

class EventPackageItemBase : public engine::Component {
public:
    // The record's packageBoughtCountDict[index]; 0 without a key or a shown package.
    int boughtCount() const;
    bool canBuy() const { return m_Bound && EventPackageRules::CanBuy(m_LimitCount, boughtCount()); }
    // The limit label, the button and the sold-out mark from the current bought count.
    void Refresh();
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

protected:
    void Awake() override { FindElements(); }
    // Shows a package: its goods, title, price text, then Refresh.
    void Show(int index, const std::string& name, const std::string& purchaseId, const std::vector<Reward>& goods,
              int limitCount, bool isDaily);
    // The package counts of the event's record; null without one.
    virtual const std::map<int, int>* Counts() const = 0;
    virtual bool VehicleRarity() const { return false; }
    virtual std::string LimitText(int limitCount, int boughtCount, bool isDaily) const {
        return EventPackageRules::LimitText(limitCount, boughtCount, isDaily);
    }
    // The object tree of a cell named `name` under `parent`; T is added last.
    template <class T>
    static T* CreateCell(const char* name, engine::GameObject* parent);

private:
    static void BuildTree(engine::GameObject* go);
    void FindElements();

    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::TextBase> m_TitleLabel;
    engine::Ref<engine::TextBase> m_LimitCountLabel;
    engine::Ref<engine::TextBase> m_PriceLabel;
    engine::Ref<engine::GameObject> m_RewardItemRoot;  // the reward cells' parent
    std::vector<engine::Ref<RewardItem>> m_RewardItemPool;  // every reward cell made
    std::vector<RewardItem*> m_RewardItems;                 // the shown ones, in goods order
    engine::Ref<engine::GameObject> m_SoldOutFlag;
    bool m_Bound = false;
    int m_Index = 0;
    int m_LimitCount = 0;
    bool m_IsDaily = false;
};

template <class Config>
class EventPackageItemOf : public EventPackageItemBase {
public:
    const std::shared_ptr<Config>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<Config> row) {
        m_Config = std::move(row);
        if (!m_Config) return;
        bool daily = false;
        if constexpr (requires { m_Config->isDaily; }) daily = m_Config->isDaily;
        Show(m_Config->index, m_Config->name, m_Config->purchaseId, m_Config->goods, m_Config->limitCount, daily);
    }

private:
    std::shared_ptr<Config> m_Config;
};

class TA01PackageItem : public EventPackageItemOf<TA01PackageConfig> {
public:
    static TA01PackageItem* Create(engine::GameObject* parent) { return CreateCell<TA01PackageItem>("TA01PackageItem", parent); }

protected:
    const std::map<int, int>* Counts() const override;
};
class TA02PackageItem : public EventPackageItemOf<TA02PackageConfig> {
public:
    static TA02PackageItem* Create(engine::GameObject* parent) { return CreateCell<TA02PackageItem>("TA02PackageItem", parent); }

protected:
    const std::map<int, int>* Counts() const override;
};
class TA03PackageItem : public EventPackageItemOf<TA03PackageConfig> {
public:
    static TA03PackageItem* Create(engine::GameObject* parent) { return CreateCell<TA03PackageItem>("TA03PackageItem", parent); }

protected:
    const std::map<int, int>* Counts() const override;
    bool VehicleRarity() const override { return true; }
};
class TA04PackageItem : public EventPackageItemOf<TA04PackageConfig> {
public:
    static TA04PackageItem* Create(engine::GameObject* parent) { return CreateCell<TA04PackageItem>("TA04PackageItem", parent); }

protected:
    const std::map<int, int>* Counts() const override;
    bool VehicleRarity() const override { return true; }
};
class SOAPackageItem : public EventPackageItemOf<SOAPackageConfig> {
public:
    SOAPackageItem();  // keeps the player's SOAData from here on
    static SOAPackageItem* Create(engine::GameObject* parent) { return CreateCell<SOAPackageItem>("SOAPackageItem", parent); }

protected:
    const std::map<int, int>* Counts() const override;
    std::string LimitText(int limitCount, int boughtCount, bool) const override {
        return EventPackageRules::SOALimitText(limitCount, boughtCount);
    }

private:
    std::shared_ptr<GameData> m_GameData;  // the state m_SOAData belongs to
    const SOAData* m_SOAData = nullptr;
};

// ---- templates ----

template <class T>
T* EventPackageItemBase::CreateCell(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    BuildTree(go);
    return go->AddComponent<T>();
}

}  // namespace game
