// The survey's result: one item per type found, each running its experience gain after a wait; the
// skip button ends the wait, then the runs, then closes.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ItemSpawner;

class SpaceTimeSurveyResultItem : public engine::Component {
public:
    static constexpr float WAIT_SECONDS = 1.0f;
    static constexpr float RUN_SECONDS = 1.0f;

    SpaceTimeSurveyType type() const { return m_Type; }
    int addedExp() const { return m_AddedExp; }
    bool running() const { return m_TweenTimer.has_value(); }
    void SetData(SpaceTimeSurveyType type, int currentExp, int addedExp);
    // Ends a running wait at once and starts the run.
    void SkipTimeout();
    // A run of RUN_SECONDS, frame by frame; nothing without a gain.
    void StartUpdateTween();
    // Ends a running run at its end.
    void SkipTween();
    void UpdateProgress(float progress);

    engine::Image* m_IconImage = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_ProgressLabel = nullptr;
    engine::GameObject* m_NewObject = nullptr;
    engine::GameObject* m_DecompObject = nullptr;
    engine::Slider* m_ProgressBar = nullptr;
    engine::Image* m_NewProgressImage = nullptr;

    // The tree of one item under `parent`, its fields wired.
    static SpaceTimeSurveyResultItem* Create(engine::GameObject* parent);

protected:
    void Update() override;
    void OnDisable() override;

private:
    SpaceTimeSurveyType m_Type{};
    int m_CurrentTotalExp = 0;
    int m_AddedExp = 0;
    SpaceTimePageSurvey::LevelInfo m_CurrentLevelInfo;
    std::optional<float> m_TimeoutTimer;  // seconds waited
    std::optional<float> m_TweenTimer;    // seconds run
};

class SpaceTimeSurveyResultPanel : public UISubPanelLimitedBase<SpaceTimeInstitutePanel> {
public:
    static constexpr float SKIP_TIME_OUT_SECONDS = 1.0f;
    static constexpr float PROGRESS_CHANGING_DURATION_SECONDS = 1.0f;

    // The distinct types in order: new discoveries first, each group by type number.
    void SetData(const std::vector<SpaceTimeSurveyType>& datas);
    void Skip();
    void SkipTimeout();
    void SkipTween();
    bool timeoutCompleted() const { return m_TimeoutCompleted; }
    bool tweenCompleted() const { return m_TweenCompleted; }
    const std::vector<SpaceTimeSurveyType>& needShowTypes() const { return m_NeedShowTypes; }
    const std::vector<SpaceTimeSurveyResultItem*>& items() const { return m_SurveyItems; }

    ItemSpawner* m_PrefabSpawner = nullptr;
    engine::GameObject* m_EmptyObject = nullptr;
    engine::Button* m_SkipButton = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

private:
    std::vector<SpaceTimeSurveyResultItem*> m_SurveyItems;
    bool m_TimeoutCompleted = false;
    bool m_TweenCompleted = false;
    std::optional<float> m_Timer;  // seconds waited
    std::vector<SpaceTimeSurveyType> m_NeedShowTypes;
    engine::Subscription m_SkipClick;
};

}  // namespace game
