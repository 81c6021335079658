// The day's supply orders: three orders of three trophy slots each. A member fills open slots from
// their warehouse (20 pieces a slot, several slots of one trophy drawing on one count) and submits
// them for 50 regiment coins a slot; a slot submitted by anyone shows who filled it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/RegimentSupplyConfig.hpp"
#include "game/regiment/supply/RegimentSupplyInfo.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RarityItem;
struct ItemDataBase;
struct RegimentInfo;

// One trophy slot. Its status is a RegimentSupplyTrophyStatus or -1 (information only).
class RegimentSupplyTrophyItem : public engine::Component {
public:
    static constexpr int INFO_ONLY = -1;

    // -1 hides the trophy; else shows it with the count 20 and sets the status to Submitted.
    void SetItem(int itemId);
    void SetIndex(int index) { m_Index = index; }
    void SetButtonCallback(std::function<void(int)> callback) { m_ButtonClickCallback = std::move(callback); }
    int status() const { return m_Status; }
    void SetStatus(int status);
    int itemId() const;
    // LocalSubmitted with a submitter, or else a button that takes no clicks.
    bool added() const;
    void OnClick();

    std::string submitterId;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_ItemNameLabel;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::Text> m_SubmittedLabel;
    engine::Ref<engine::Text> m_MemberIDLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Button> m_ItemButton;
    engine::Ref<engine::GameObject> m_AddIcon;
    engine::Ref<engine::GameObject> m_Blocker;

    static RegimentSupplyTrophyItem* Create(engine::GameObject* parent, const std::string& name);

protected:
    void Awake() override;

private:
    int m_Index = 0;
    std::shared_ptr<ItemDataBase> m_ItemData;
    int m_Status = static_cast<int>(RegimentSupplyTrophyStatus::Empty);
    std::function<void(int)> m_ButtonClickCallback;
    engine::Subscription m_Click;
};

// One order's reward; a tap shows the item.
class RegimentSupplyRewardItem : public engine::Component {
public:
    // -1 hides it.
    void InitItem(int itemId);
    engine::Task<void> OnClickAsync();
    int itemId() const;

    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Button> m_ItemButton;

    static RegimentSupplyRewardItem* Create(engine::GameObject* parent, const std::string& name);

protected:
    void Awake() override;

private:
    std::shared_ptr<ItemDataBase> m_ItemData;
    engine::Subscription m_Click;
};

class RegimentSupplyOrderPage : public UIPageBase {
public:
    static constexpr int TROPHY_SUBMIT_COUNT = 20;
    static constexpr int COINS_PER_SLOT = 50;

    static const ConfigList<RegimentSupplyOrderConfig>& orderConfigs();
    // The first row whose reward is item `orderId`; null when none.
    static std::shared_ptr<RegimentSupplyOrderConfig> FindOrderConfig(int orderId);

    void RefreshOrders();
    void ResetLocalFills();
    void RefreshSlots();
    void FillTrophy(int index);
    void AutoFill();
    engine::Task<void> Submit();
    engine::Task<void> FetchAsync();

    const std::map<int, int>& addedTrophyCounts() const { return m_AddedTrophyCounts; }

    std::vector<RegimentSupplyRewardItem*> m_RewardItems;
    std::vector<RegimentSupplyTrophyItem*> m_TrophyItems;
    engine::Ref<engine::Button> m_AutoFillButton;
    engine::Ref<engine::Button> m_SubmitButton;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    // The reservation for one slot: false, touching nothing, when the warehouse is short of it.
    bool Reserve(int index);
    // The live regiment's supply; the page keeps no copy of it.
    static RegimentSupplyInfo* supply();

    std::map<int, int> m_AddedTrophyCounts;  // trophy id to the pieces the local fills reserve
    std::array<bool, 9> m_LocalAppliedTrophies{};
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
