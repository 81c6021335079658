// The recharge rebates: the cumulative tiers of the total recharged, claimed once each; today's item
// tiers, shown with their reached state; and today's badge tiers with the current one highlighted.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/shop/recharge/RechargeRebateConfig.hpp"
#include "game/ui/UIPageBase.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class RewardItem;

// The three lists are separate page classes below; the panel itself adds only the red dot query.
class RechargeRebatePanel : public UIPanelBaseWithExtra {
public:
    // Static, so the dot can be asked for without a panel instance.
    static bool CheckRedDot();
};

// A cumulative tier's row.
class RechargeRebateItem : public engine::Component {
public:
    const std::shared_ptr<RechargeRebateConfig>& config() const { return m_Config; }
    // Meant to be called once per row, as the reward cells are appended and not replaced.
    void SetConfig(std::shared_ptr<RechargeRebateConfig> config);
    // The answer of the last RefreshStatus, not a live check.
    bool canReceive() const { return m_CanReceive; }
    void RefreshStatus();
    void OnGetButtonClick();
    // Returns the task so a caller can wait for the claim to end; OnGetButtonClick starts it and
    // lets it run on.
    engine::Task<void> OnGetButtonClickAsync();

    // The row's position follows from how many children `parent` already has, so rows must be
    // created in display order.
    static RechargeRebateItem* Create(engine::GameObject* parent, const std::string& name);

    // Filled by Awake from children looked up by name; a child that is not found leaves its
    // reference null, and each use checks for that.
    engine::Ref<engine::Text> m_TitleLabel, m_ProgressLabel, m_GetButtonLabel;
    engine::Ref<engine::Slider> m_Progressbar;
    engine::Ref<engine::GameObject> m_RewardItemSpawner, m_RedDot;
    engine::Ref<engine::Button> m_GetButton;
    // Plain pointers to cells spawned under m_RewardItemSpawner; their count also sets where the
    // next cell goes.
    std::vector<RewardItem*> m_RewardItems;
    // Objects shown only while the tier can be claimed.
    std::vector<engine::Ref<engine::GameObject>> m_ReceiveableItems;

protected:
    void Awake() override;

private:
    void SetClaimable(bool on);

    std::shared_ptr<RechargeRebateConfig> m_Config;
    bool m_CanReceive = false;
    engine::Subscription m_GetListener;
};

// Today's item tier: it compares the daily amount with its threshold and shows the result, with no
// claim of its own.
class RechargeItemRebateItem : public engine::Component {
public:
    const std::shared_ptr<RechargeItemRebateConfig>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<RechargeItemRebateConfig> config);
    void RefreshStatus();

    static RechargeItemRebateItem* Create(engine::GameObject* parent, const std::string& name);

    engine::Ref<engine::Text> m_TitleLabel, m_ProgressLabel, m_StatusLabel;
    engine::Ref<engine::Slider> m_Progressbar;
    engine::Ref<engine::GameObject> m_RewardItemSpawner;
    std::vector<RewardItem*> m_RewardItems;

protected:
    void Awake() override;

private:
    std::shared_ptr<RechargeItemRebateConfig> m_Config;
};

// A badge tier's row. It needs its neighbours' thresholds as well as its own, to set the bar's
// start and to tell whether it is the current tier.
class RechargeBadgeRebateItem : public engine::Component {
public:
    // These two colour the threshold and the rate in the current row's text; the grey below is for
    // the rows that are not current.
    static constexpr engine::Color CURRENT_THRESHOLD_COLOR{0, 1, 1, 1};
    static constexpr engine::Color CURRENT_RATE_COLOR{1, 0.92f, 0.016f, 1};
    static constexpr engine::Color OTHER_TEXT_COLOR{0.5f, 0.5f, 0.5f, 1};

    const std::shared_ptr<RechargeBadgeRebateConfig>& config() const { return m_Config; }
    // `lastRecharge` is the previous tier's threshold, 0 for the first row; `nextRecharge` is the
    // following one's, -1 when there is none. It also refreshes the row.
    void SetConfig(std::shared_ptr<RechargeBadgeRebateConfig> config, int lastRecharge, int nextRecharge);
    void RefreshStatus();
    bool isCurrent() const { return m_IsCurrent; }
    // The page uses this to move the icon out of the row and onto the list's track.
    engine::Image* pointIcon() const { return m_PointIcon.Get(); }

    static RechargeBadgeRebateItem* Create(engine::GameObject* parent, const std::string& name);

    engine::Ref<engine::Slider> m_Progressbar;
    engine::Ref<engine::Image> m_PointIcon;
    engine::Ref<engine::Text> m_DescriptionLabel;
    // The threshold at which this tier stops being current; -1 for no next tier.
    int m_NextRecharge = -1;

protected:
    void Awake() override;

private:
    std::shared_ptr<RechargeBadgeRebateConfig> m_Config;
    bool m_IsCurrent = false;
};

class RechargeCumulativePage : public UIPageBase {
public:
    using Configs = std::vector<std::shared_ptr<RechargeRebateConfig>>;
    // Loads the table on the first call. The reference holds until SetConfigs or the reset hook
    // replaces the table.
    static const Configs& rechargeRebateConfigs();
    static void SetConfigs(Configs configs);
    // Some tier reached and not claimed.
    static bool CheckRedDot();

    // One per config in table order, null configs included, so an index here is also a table
    // index.
    const std::vector<RechargeRebateItem*>& rebateItems() const { return m_RebateItems; }
    // The row the list was last centred on; -1 for none.
    int scrollTarget() const { return m_ScrollTarget; }

    engine::Ref<engine::GameObject> m_RebateItemSpawner;
    engine::Ref<engine::ScrollRect> m_ScrollView;
    engine::Ref<engine::Text> m_CurrentRechargeLabel;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<RechargeRebateItem*> m_RebateItems;
    int m_ScrollTarget = -1;
};

// Unlike the cumulative page, it scrolls by the daily amount and not by what can be claimed.
class RechargeItemRebatePage : public UIPageBase {
public:
    using Configs = std::vector<std::shared_ptr<RechargeItemRebateConfig>>;
    static const Configs& rebateConfigs();
    static void SetConfigs(Configs configs);
    // The last row whose amount is below `daily` (strictly); -1 for none.
    static int ScrollTargetOf(const Configs& rows, int daily);

    const std::vector<RechargeItemRebateItem*>& rebateItems() const { return m_RebateItems; }
    // Worked out again on each OnShow; -1 when no tier lies below the daily amount.
    int scrollTarget() const { return m_ScrollTarget; }

    engine::Ref<engine::GameObject> m_RebateItemSpawner;
    engine::Ref<engine::ScrollRect> m_ScrollView;
    engine::Ref<engine::Text> m_DailyRechargeLabel;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<RechargeItemRebateItem*> m_RebateItems;
    int m_ScrollTarget = -1;
};

// OnInit hands each row its neighbours' thresholds, so the table must be in ascending order for
// the ranges to join up.
class RechargeBadgeRebatePage : public UIPageBase {
public:
    using Configs = std::vector<std::shared_ptr<RechargeBadgeRebateConfig>>;
    static const Configs& rebateConfigs();
    static void SetConfigs(Configs configs);

    const std::vector<RechargeBadgeRebateItem*>& rebateItems() const { return m_RebateItems; }

    engine::Ref<engine::GameObject> m_RebateItemSpawner;
    engine::Ref<engine::ScrollRect> m_ScrollView;
    engine::Ref<engine::Text> m_DailyRechargeLabel;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<RechargeBadgeRebateItem*> m_RebateItems;
};

}  // namespace game
