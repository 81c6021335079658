// A row of the hire project (one mission: its title, count, the shown threshold's reward and the
// button that claims it or leads to where the count grows) and its threshold cells.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/soa/SOAHireMissionConfig.hpp"
#include "game/events/soa/SOAMissionRules.hpp"

namespace game {

class RewardItem;
class RedDot;

// One threshold: a bar from the previous threshold to this one, clickable to show it in the row.
class SOAHireMissionSliderItem : public engine::Component {
public:
    using ItemState = SOAMissionItemState;
    static constexpr const char* SLIDER = "Slider";
    static constexpr const char* BUTTON = "Btn";
    static constexpr const char* CANT_GET = "CantGetImg";
    static constexpr const char* CAN_GET = "CanGetImg";
    static constexpr const char* GOT = "GotImg";
    static constexpr const char* RED_DOT = "RedDot";

    // The bar runs from `minProgress` to `maxProgress`; the label shows `maxProgress`.
    void InitProgress(int minProgress, int maxProgress);
    void UpdateSlider(int progress);
    void UpdateGot(bool got);
    void SetCallback(std::function<void()> callback) { m_Callback = std::move(callback); }
    ItemState itemState() const { return m_ItemState; }
    // Shows that state's image alone; the dot only for CanGet.
    void SetItemState(ItemState state);
    engine::Slider* slider() const { return m_Slider.Get(); }
    RedDot* redDot() const { return m_RedDot.Get(); }
    void Click();

    static SOAHireMissionSliderItem* Create(engine::GameObject* parent, const std::string& name);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Slider> m_Slider;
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

class SOAHireMissionItem : public engine::Component {
public:
    using Status = SOAMissionStatus;
    using ConfigRows = std::vector<std::shared_ptr<SOAHireMissionConfig>>;
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* DESCRIPTION_LABEL = "DescriptionLabel";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* SLIDERS = "Sliders";
    static constexpr const char* REWARD_ITEM = "RewardItem";
    static constexpr const char* GET_BUTTON = "GetButton";
    static constexpr const char* RED_DOT = "RedDot";

    void SetData(ConfigRows missionConfigs);
    // The count on the label and the cells, then the default threshold.
    void RefreshItem();
    void SetDefaultShowingProgress();
    // Claims a reached threshold (in the background), or leads to where the count grows.
    void OnGetButton();

    Status status() const { return m_Status; }
    void SetStatus(Status status);
    int showingProgress() const { return m_ShowingProgress; }
    void SetShowingProgress(int progress);
    SOAHireMissionType missionType() const { return m_MissionType; }
    const std::vector<SOAHireMissionSliderItem*>& sliderItems() const { return m_SliderItems; }
    engine::Button* getButton() const { return m_GetButton.Get(); }
    engine::TextBase* getButtonLabel() const { return m_GetButtonLabel.Get(); }
    RedDot* redDot() const { return m_RedDot.Get(); }

    // A row of `cellCount` threshold cells, named "SOAHireMissionItem<index>".
    static SOAHireMissionItem* Create(engine::GameObject* parent, int index, int cellCount);

protected:
    void Awake() override;

private:
    // Unbound: the id and rewards are applied even when the row is gone by the popup's end.
    static engine::Task<void> ClaimAsync(SOAHireMissionType missionType, int progress);
    static void GoToMission(SOAHireMissionType missionType);

    engine::Ref<engine::TextBase> m_TitleLabel;
    engine::Ref<engine::TextBase> m_DescriptionLabel;
    engine::Ref<engine::TextBase> m_ProgressLabel;
    engine::Ref<engine::GameObject> m_SlidersRoot;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::Button> m_GetButton;
    engine::Ref<engine::TextBase> m_GetButtonLabel;
    engine::Ref<RedDot> m_RedDot;
    SOAHireMissionType m_MissionType = SOAHireMissionType::初见规模;
    ConfigRows m_MissionConfigs;
    std::vector<SOAHireMissionSliderItem*> m_SliderItems;  // threshold order: the layout reversed
    Status m_Status = Status::Unreached;
    int m_ShowingProgress = 0;
    engine::Subscription m_Click;
};

}  // namespace game
