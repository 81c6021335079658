// The mid-autumn festival panel: the five moon cakes held, the exchange list of full sets for
// rewards, the day's dropped cakes and the share sub-panels' entry with its dot.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/events/festival/MAFExchangeConfig.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class RedDot;
class RewardItem;
class RarityItem;

// A moon-cake cell: icon, name, rarity and the warehouse count (red below 1).
class MAFMoonCakeItem : public engine::Component {
public:
    int moonCakeId() const { return m_MoonCakeId; }
    // Looks the item up; without a row the cell stays empty.
    void SetMoonCakeId(int id);
    int count() const { return m_Count; }
    void SetCount(int count);
    bool hasConfig() const { return m_HasConfig; }
    // The count from the warehouse (nothing for a cell without a row).
    void Refresh();
    // Opens the item's information panel in show-only mode.
    engine::Task<void> OnClickAsync();
    engine::TextBase* countLabel() const { return m_CountLabel.Get(); }
    engine::TextBase* nameLabel() const { return m_NameLabel.Get(); }

    // The cell's tree under `parent`, named `name`; T is added last.
    template <class T>
    static T* CreateCell(const char* name, engine::GameObject* parent);

protected:
    void Awake() override { FindElements(); }
    void FindElements();
    static void BuildTree(engine::GameObject* go);

private:
    int m_MoonCakeId = 0;
    int m_Count = 0;
    bool m_HasConfig = false;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::TextBase> m_NameLabel;
    engine::Ref<engine::TextBase> m_CountLabel;
    engine::Ref<RarityItem> m_RarityItem;
};

// An exchange cell: the reward (its received mark is the sold-out mark), the exchanges left, a toggle.
class MAFExchangeItem : public engine::Component {
public:
    static MAFExchangeItem* Create(engine::GameObject* parent);
    engine::Toggle* toggle();
    const std::shared_ptr<MAFExchangeConfig>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<MAFExchangeConfig> config);
    bool isSoldOut() const;
    void SetIsSoldOut(bool soldOut);
    // The limit label and the sold-out mark from the exchanges made.
    void Refresh();
    engine::TextBase* limitLabel() const { return m_LimitLabel.Get(); }

protected:
    void Awake() override { FindElements(); }

private:
    void FindElements();
    std::shared_ptr<MAFExchangeConfig> m_Config;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::TextBase> m_LimitLabel;
    engine::Ref<engine::Toggle> m_Toggle;
};

class MAFPanel : public UIPanelBaseWithExtra {
public:
    static constexpr std::array<int, 5> MOON_CAKE_IDS{409031, 409032, 409033, 409034, 409035};
    static constexpr int DAILY_DROP_SHOWN = 35;
    static bool IsMoonCake(int itemId) {
        return std::find(MOON_CAKE_IDS.begin(), MOON_CAKE_IDS.end(), itemId) != MOON_CAKE_IDS.end();
    }
    // The exchange table, loaded on first use and kept (empty when missing).
    static const std::vector<std::shared_ptr<MAFExchangeConfig>>& exchangeConfigs();
    static void ResetExchangeConfigs();
    // The festival runs and a shared moon cake waits.
    static bool CheckRedDot();

    // "限兑换", the exchanges left as a colour tag (red below 1, else white), "次".
    static std::string LimitText(int limitCount, int made);
    // "今日掉落月饼数：{0}/35".
    static std::string DropText(int moonCakeCount);
    // "{0}月{1}日-{2}月{3}日" of the start and the end.
    static std::string DurationText(const DateTimeDuration& duration);
    static constexpr engine::Color COUNT_RED{1, 0, 0, 1};

    // The share control's dot: a shared moon cake waits.
    void RefreshRedDot();
    // Selects the first exchange cell not sold out; nothing changes when all are.
    void RefreshSelect();
    // Redraws every moon-cake cell from the warehouse.
    void RefreshMoonCakeCount();
    void OnExchangeButtonClick();
    engine::Task<void> ExchangeAsync();

    const std::vector<MAFExchangeItem*>& exchangeItems() const { return m_ExchangeItems; }
    const std::vector<MAFMoonCakeItem*>& moonCakeItems() const { return m_MoonCakeItems; }
    engine::TextBase* dropCountLabel() const { return m_DropCountLabel.Get(); }
    engine::TextBase* durationLabel() const { return m_DurationLabel.Get(); }
    RedDot* shareRedDot() const { return m_ShareRedDot.Get(); }

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Ref<engine::TextBase> m_DurationLabel;
    engine::Ref<engine::TextBase> m_DropCountLabel;
    engine::Ref<engine::GameObject> m_ExchangeItemSpawner;
    std::vector<MAFExchangeItem*> m_ExchangeItems;
    engine::Ref<engine::ToggleGroup> m_ExchangeItemToggleGroup;
    engine::Ref<engine::GameObject> m_MoonCakeItemSpawner;
    std::vector<MAFMoonCakeItem*> m_MoonCakeItems;
    engine::Ref<engine::Button> m_ExchangeButton;
    engine::Ref<RedDot> m_ShareRedDot;
    std::vector<engine::Subscription> m_Listeners;
    engine::Task<void> m_Exchange;
};

// The festival panel's tree and its three sub-panels. Engine::Reset drops registrations.
void RegisterFestivalContent();

// ---- templates ----

template <class T>
T* MAFMoonCakeItem::CreateCell(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    BuildTree(go);
    return go->AddComponent<T>();
}

}  // namespace game
