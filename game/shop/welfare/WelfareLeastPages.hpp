// The welfare pages of the login gifts, the clear-stage rebate and the video ads.
// - Seven-day gifts and the sign-in cycle share one counter, welfare7DaysIndex (I, gifts received),
//   against the login days (D): one gift per login day, one claim per press, missed days caught up.
// - The clear-stage rebate pays badges for cleared levels, one stage of rows at a time.
// - The video-ad page counts videos per row behind the backend's cool-down; its tab stays hidden.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class WelfareItem;
class WelfareLevelItem;
class WelfareAdItem;
struct WelfareSignConfig;
struct WelfareLevelConfig;
struct WelfareAdConfig;
enum class WelfareSignType : int;

// The base of the seven-day and sign-in pages: the claim button, the day cells, the table.
class UIPageWelfareBase : public UIPageBase {
public:
    static constexpr const char* GET_BUTTON = "GetBtn";
    static constexpr const char* ITEMS = "Items";
    static constexpr const char* DAY_COUNT_LABEL = "DayCountLabel";
    static constexpr int DAYS = 7;

    const std::vector<engine::Ref<WelfareItem>>& items() const { return m_Items; }

    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Text> getBtnLabel;
    engine::Ref<engine::GameObject> itemsTrans;
    engine::Ref<engine::Text> dayCountLabel;  // seven-day page only
    engine::Ref<engine::GameObject> m_RedDot;
    // An ordinary day, and the day whose gift is next.
    std::array<std::string, 2> bgSps{"Img_福利日底", "Img_福利日底_高亮"};

protected:
    // Fills the cells and the table, then runs the base hook.
    void OnInit() override;
    // The table's rows of one type, in table order.
    std::vector<std::shared_ptr<WelfareSignConfig>> RowsOf(WelfareSignType type) const;
    // Binds the button to `click` and gives cell i row i.
    void InitCells(const std::vector<std::shared_ptr<WelfareSignConfig>>& rows, std::function<void()> click);
    // The claim both pages make: "getSignReward" with `type`, row `row` applied on success.
    engine::Task<bool> ClaimAsync(WelfareSignType type, std::shared_ptr<WelfareSignConfig> row);

    std::vector<engine::Ref<WelfareItem>> m_Items;
    std::vector<std::shared_ptr<WelfareSignConfig>> m_SignConfigs;
    engine::Subscription m_GetListener;
};

// The seven-day gifts: one per login day for the first seven login days.
class WelfarePage7Days : public UIPageWelfareBase {
public:
    void OnGetBtnClick();
    engine::Task<void> OnGetBtnClickAsync();

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    std::vector<std::shared_ptr<WelfareSignConfig>> m_7DaysDatas;
};

// The continuous sign-in: from the eighth gift on, a cycle of seven that repeats.
class WelfarePageSignIn : public UIPageWelfareBase {
public:
    void OnGetBtnClick();
    engine::Task<void> OnGetBtnClickAsync();

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    std::vector<std::shared_ptr<WelfareSignConfig>> m_SignInDatas;
};

// The clear-stage rebate: the rows of the current stage; badges for each cleared level.
class WelfarePageLevel : public UIPageBase {
public:
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* STAGE_INFO_LABEL = "StageInfoLabel";
    static constexpr const char* FREE_REWARD_TITLE = "FreeRewardTitle";
    static constexpr const char* STAGE_ITEMS = "StageItems";

    // The first stage whose rows are not all received (by the counts of the received lists), else
    // the last stage.
    static int currentStage();
    // A cleared row of the current stage with a reward still to receive.
    static bool CheckRedDot();
    // Ascending chapter, then level.
    static bool SortRule(const WelfareLevelConfig& x, const WelfareLevelConfig& y);
    // The rows of `stage`, sorted.
    static std::vector<std::shared_ptr<WelfareLevelConfig>> StageRows(int stage);

    const std::vector<WelfareLevelItem*>& stageItems() const { return m_StageItems; }

    engine::Ref<engine::Text> m_TitleLabel, m_StageInfoLabel;
    engine::Ref<engine::GameObject> m_FreeRewardTitle;
    engine::Ref<engine::GameObject> m_StageSpawner;  // the rows' parent: rows are made there and reused

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    std::vector<WelfareLevelItem*> m_StageItems;
};

// The video-ad rewards: rows of videos to watch, then a bonus of two ad tickets.
class WelfarePageAd : public UIPageBase {
public:
    static constexpr const char* HINT_LABEL = "HintLabel";
    static constexpr const char* AD_ITEMS = "AdItems";
    static constexpr const char* TICKET_BUTTON = "GetAdTicketButton";
    static constexpr int AD_TICKET_ID = 409002;
    static constexpr int BONUS_INDEX = -1;

    static const std::vector<std::shared_ptr<WelfareAdConfig>>& adConfigs();
    // The page bonus is still to be received.
    static bool hasReward();
    // The cool-down is over.
    static bool canWatchAd();
    static bool CheckRedDot() { return false; }
    // True from the start of the process until the page is shown; set again when it is destroyed.
    static inline bool needShowRedDot = true;
    // The time left as "{0:00}{1}{2:00}{3}" (minutes, "分", seconds, "秒") inside the cool-down text.
    static std::string CoolDownDescription(std::chrono::system_clock::duration left);
    // The cached table dropped and the dot flag put back (Engine::Reset).
    static void ResetStatics();

    void RefreshCoolDownDescription();
    void GetAdTicket();
    engine::Task<void> GetAdTicketAsync();
    bool countdownRunning() const { return m_Timer.has_value(); }
    const std::vector<WelfareAdItem*>& adItems() const { return m_AdItems; }

    engine::Ref<engine::GameObject> m_ItemSpawner;  // the rows' parent
    engine::Ref<engine::Text> m_HintLabel;
    engine::Ref<engine::Button> m_GetAdTicketButton;
    engine::Ref<engine::Text> m_GetAdTicketButtonLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnRefresh() override;
    void OnDestroy() override;

private:
    static inline std::optional<std::vector<std::shared_ptr<WelfareAdConfig>>> s_AdConfigs;
    std::vector<WelfareAdItem*> m_AdItems;
    std::optional<engine::Disposable> m_Timer;  // the countdown, while the cool-down runs
    std::vector<Reward> m_Rewards;
    engine::Subscription m_TicketListener;
};

// The pages' trees under `parent` (the welfare panel's window), each with its page component.
WelfarePage7Days* BuildWelfarePage7Days(engine::GameObject* parent);
WelfarePageSignIn* BuildWelfarePageSignIn(engine::GameObject* parent);
WelfarePageLevel* BuildWelfarePageLevel(engine::GameObject* parent);
WelfarePageAd* BuildWelfarePageAd(engine::GameObject* parent);

}  // namespace game
