// The rebate page of the server-opening activity: the countdown of the current half and the two
// views of tiers, the total tiers of the half and the daily tiers, each row claimed once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"
#include "game/events/soa/SOARebateConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Slider;
class Text;
class TextBase;
}  // namespace engine

namespace game {

class RedDot;
class RewardItem;

class SOARebatePage : public UIPageBase {
public:
    // Now is before the activity's start plus SOAEntry::BT_RECHARGE_PAGE_DAYS days.
    static bool isInProgress();
    // Now is before the start plus SOAEntry::BT_RECHARGE_STATE_1_DAYS days.
    static bool isBTRechargeStage1();
    // From the start plus 3 days to the start plus 7 days.
    static bool isBTRechargeStage2();
    static const std::vector<std::shared_ptr<SOARebateConfig>>& rebateConfigs();
    // "{d}天{hh}时{mm}分" of a remaining time.
    static std::string FormatCountdown(engine::text::TimeSpan left);

    void UpdateTimer();
    engine::TextBase* timeLabel() const { return m_TimeLabel; }

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::TextBase* m_TimeLabel = nullptr;
    engine::Disposable m_Timer;
};

// One tier row: title, progress and bar, the claim button with its dot and the tier's rewards.
class SOARebateItem : public engine::Component {
public:
    const std::shared_ptr<SOARebateConfig>& config() const { return m_Config; }
    // Builds the row: reward cells, title and the bar's maximum.
    void SetConfig(std::shared_ptr<SOARebateConfig> config);
    void RefreshStatus();
    engine::Task<void> OnGetButtonClick();
    bool canReceive() const { return m_CanReceive; }
    // The amount a row of `type` is measured against.
    static int AmountOf(SOARebateConfig::RebateType type);

    engine::Text* m_TitleLabel = nullptr;
    engine::Text* m_ProgressLabel = nullptr;
    engine::Slider* m_Progressbar = nullptr;
    engine::Button* m_GetButton = nullptr;
    engine::Text* m_GetButtonLabel = nullptr;
    RedDot* m_RedDot = nullptr;
    std::vector<engine::GameObject*> m_ReceiveableItems;
    engine::GameObject* m_RewardItemSpawner = nullptr;
    std::vector<RewardItem*> m_RewardItems;

    // The row's tree under `parent`, with the item on it.
    static SOARebateItem* Create(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    std::shared_ptr<SOARebateConfig> m_Config;
    bool m_CanReceive = false;
    engine::Subscription m_Click;
};

// What the two views share: a label of the amount and the rows of their tiers in a scroll list.
class SOARebateListBase : public engine::Component {
public:
    const std::vector<SOARebateItem*>& rebateItems() const { return m_RebateItems; }
    // The row centred by the last refresh; -1 when the list did not scroll.
    int scrolledIndex() const { return m_ScrolledIndex; }
    // The index of the last row, in list order, whose amount is strictly below `amount`; -1 for none.
    static int LastRowBelow(const std::vector<std::shared_ptr<SOARebateConfig>>& rows, int amount);
    void Refresh();

protected:
    virtual const std::vector<std::shared_ptr<SOARebateConfig>>& Rows() const = 0;
    virtual int Amount() const = 0;
    virtual std::string LabelText(int amount) const = 0;
    void Fill();
    void OnEnable() override { Refresh(); }

    engine::GameObject* m_ScrollView = nullptr;
    engine::GameObject* m_RebateItemSpawner = nullptr;
    engine::Text* m_AmountLabel = nullptr;
    std::vector<SOARebateItem*> m_RebateItems;
    std::vector<std::shared_ptr<SOARebateConfig>> m_Rows;
    int m_ScrolledIndex = -1;
};

// The total tiers of the half current when the view was made.
class SOARebateTotalPage : public SOARebateListBase {
public:
    // The rows of each half, in table order.
    static std::vector<std::shared_ptr<SOARebateConfig>> rebateConfigsState1();
    static std::vector<std::shared_ptr<SOARebateConfig>> rebateConfigsState2();

protected:
    void Awake() override;
    const std::vector<std::shared_ptr<SOARebateConfig>>& Rows() const override { return m_Rows; }
    int Amount() const override;
    std::string LabelText(int amount) const override;
};

class SOARebateDailyPage : public SOARebateListBase {
public:
    static std::vector<std::shared_ptr<SOARebateConfig>> rebateConfigs();

protected:
    void Awake() override;
    const std::vector<std::shared_ptr<SOARebateConfig>>& Rows() const override { return m_Rows; }
    int Amount() const override;
    std::string LabelText(int amount) const override;
};

}  // namespace game
