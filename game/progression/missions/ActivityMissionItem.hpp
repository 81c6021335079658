// One daily or weekly mission row: its points, description and progress, and a button that leads to
// the mission's feature, claims the finished mission or does nothing once it is claimed.
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct ActivityMissionConfigBase;
class ActivityMissionPageBase;
class RedDot;

class ActivityMissionItem : public engine::Component {
public:
    static constexpr const char* POINT_LABEL = "ActivityPointLabel";
    static constexpr const char* DESCRIPTION_LABEL = "DescriptionLabel";
    static constexpr const char* SLIDER = "Slider";
    static constexpr const char* SLIDER_LABEL = "SliderLabel";
    static constexpr const char* BUTTON = "Btn";
    static constexpr const char* GREY = "GreyImg";
    static constexpr const char* RECEIVE_IMG = "ReceiveImg";
    static constexpr const char* RECEIVE_BACKGROUND = "ReceiveBackgroundImg";
    static constexpr const char* RED_DOT = "RedDot";
    static constexpr const char* LOCKED = "LockedObject";
    static constexpr const char* UNLOCK_INFO = "UnlockInfoLabel";

    // The race follows the row's table: daily for a daily row, weekly otherwise.
    void SetConfig(std::shared_ptr<ActivityMissionConfigBase> config, int index, ActivityMissionPageBase* page);
    void Refresh();
    // The stored progress of the row's index, 0 when absent; the index is in the completed list.
    int progress() const;
    bool claimed() const;
    bool finished() const;
    MissionRaceType raceType() const { return m_RaceType; }
    int index() const { return m_Index; }
    const std::shared_ptr<ActivityMissionConfigBase>& config() const { return m_Config; }
    engine::Task<void> OnClickAsync();

    // The row's tree under `parent`.
    static engine::GameObject* Create(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> m_ActivityPointLabel;
    engine::Ref<engine::Text> m_DescriptionLabel;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_SliderLabel;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::Text> m_BtnLabel;
    engine::Ref<engine::GameObject> m_GreyImgGO;
    engine::Ref<engine::GameObject> m_ReceiveImg;
    engine::Ref<engine::GameObject> m_ReceiveBackgroundImg;
    engine::Ref<RedDot> m_RedDot;
    engine::Ref<engine::GameObject> m_LockedObject;
    engine::Ref<engine::Text> m_UnlockInfoLabel;
    std::shared_ptr<ActivityMissionConfigBase> m_Config;
    MissionRaceType m_RaceType = MissionRaceType::日常;
    int m_Index = 0;
    engine::Ref<ActivityMissionPageBase> m_ParentPage;
    engine::Subscription m_Click;
};

}  // namespace game
