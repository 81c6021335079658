// A row of the server missions (one mission: the own progress, the shown threshold's reward, the
// claim button and the ranking button) and its two-bar threshold cells.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/soa/SOAMissionRules.hpp"
#include "game/events/soa/SOAServerMissionConfig.hpp"

namespace game {

class RewardItem;
class RedDot;

// One threshold: the server's bar (which decides the state) and the player's own over one range.
class SOAServerMissionSliderItem : public engine::Component {
public:
    using ItemState = SOAMissionItemState;
    static constexpr const char* SLIDER_SERVER = "SliderServer";
    static constexpr const char* SLIDER_SELF = "SliderSelf";
    static constexpr const char* BUTTON = "Btn";
    static constexpr const char* CANT_GET = "CantGetImg";
    static constexpr const char* CAN_GET = "CanGetImg";
    static constexpr const char* GOT = "GotImg";
    static constexpr const char* RED_DOT = "RedDot";

    void InitProgress(int minProgress, int maxProgress);
    void UpdateSliderServer(int progress);
    void UpdateSliderSelf(int progress);
    // From the server's bar; CantGet whatever it says once the activity has completely ended.
    void UpdateGot(bool got);
    void SetCallback(std::function<void()> callback) { m_Callback = std::move(callback); }
    ItemState itemState() const { return m_ItemState; }
    void SetItemState(ItemState state);
    engine::Slider* sliderServer() const { return m_SliderServer.Get(); }
    engine::Slider* sliderSelf() const { return m_SliderSelf.Get(); }
    RedDot* redDot() const { return m_RedDot.Get(); }
    void Click();

    static SOAServerMissionSliderItem* Create(engine::GameObject* parent, const std::string& name);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Slider> m_SliderServer;
    engine::Ref<engine::Slider> m_SliderSelf;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::GameObject> m_CantGetImg;
    engine::Ref<engine::GameObject> m_CanGetImg;
    engine::Ref<engine::GameObject> m_GotImg;
    engine::Ref<engine::TextBase> m_ProgressLabel;
    engine::Ref<RedDot> m_RedDot;
    std::function<void()> m_Callback;
    ItemState m_ItemState = ItemState::CantGet;
    engine::Subscription m_Click;
};

class SOAServerMissionItem : public engine::Component {
public:
    using Status = SOAMissionStatus;
    using ConfigRows = std::vector<std::shared_ptr<SOAServerMissionConfig>>;
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* DESCRIPTION_LABEL = "DescriptionLabel";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* SLIDERS = "Sliders";
    static constexpr const char* REWARD_ITEM = "RewardItem";
    static constexpr const char* RANKING_BUTTON = "RankingButton";
    static constexpr const char* GET_BUTTON = "GetButton";
    static constexpr const char* RED_DOT = "RedDot";

    // False on a legacy server, else the leaderboard's dot of the type.
    static bool CheckLeaderBoardRedDot(SOAServerMissionType missionType);

    void SetData(ConfigRows missionConfigs);
    // The own progress on the label, both bars of every cell, the ranking dot, then the default threshold.
    void RefreshPanel();
    void SetDefaultShowingProgress();
    // Opens the open panel's leaderboard of this row's type.
    void ShowLeaderboardPanel();
    // Claims a reached threshold (in the background), or leads to where the mission is played.
    void OnGetButton();

    Status status() const { return m_Status; }
    void SetStatus(Status status);
    int showingProgress() const { return m_ShowingProgress; }
    void SetShowingProgress(int progress);
    SOAServerMissionType missionType() const { return m_MissionType; }
    const std::vector<SOAServerMissionSliderItem*>& sliderItems() const { return m_SliderItems; }
    engine::Button* getButton() const { return m_GetButton.Get(); }
    engine::TextBase* getButtonLabel() const { return m_GetButtonLabel.Get(); }
    engine::Button* rankingButton() const { return m_RankingButton.Get(); }
    engine::TextBase* progressLabel() const { return m_ProgressLabel.Get(); }
    RedDot* getRedDot() const { return m_GetRedDot.Get(); }
    RedDot* rankingRedDot() const { return m_RankingRedDot.Get(); }

    // A row of `cellCount` threshold cells, named "SOAServerMissionItem<index>".
    static SOAServerMissionItem* Create(engine::GameObject* parent, int index, int cellCount);

protected:
    void Awake() override;

private:
    // Unbound: the id and rewards are applied even when the row is gone by the popup's end.
    static engine::Task<void> ClaimAsync(SOAServerMissionType missionType, int progress, engine::Ref<SOAServerMissionItem> row);
    static engine::Task<void> GoToMissionAsync(SOAServerMissionType missionType);

    engine::Ref<engine::TextBase> m_TitleLabel;
    engine::Ref<engine::TextBase> m_DescriptionLabel;
    engine::Ref<engine::TextBase> m_ProgressLabel;
    engine::Ref<engine::GameObject> m_SlidersRoot;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::Button> m_RankingButton;
    engine::Ref<engine::Button> m_GetButton;
    engine::Ref<engine::TextBase> m_GetButtonLabel;
    engine::Ref<RedDot> m_GetRedDot;
    engine::Ref<RedDot> m_RankingRedDot;
    SOAServerMissionType m_MissionType = SOAServerMissionType::深度探测;
    ConfigRows m_MissionConfigs;
    std::vector<SOAServerMissionSliderItem*> m_SliderItems;  // threshold order: the layout reversed
    Status m_Status = Status::Unreached;
    int m_ShowingProgress = 0;
    engine::Subscription m_Click;
    engine::Subscription m_RankingClick;
};

}  // namespace game
