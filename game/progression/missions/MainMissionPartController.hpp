// The main view's collapsible strip of the current main mission: its text, a flag for done, a
// button that opens the main-mission panel and a collapse button that slides the strip aside.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class MainMissionPartController : public engine::Component {
public:
    static constexpr const char* FLAG_IMAGE = "FlagImage";
    static constexpr const char* BUTTON = "Button";
    static constexpr const char* MISSION_TEXT = "MissonText";
    static constexpr const char* COLLAPSE_BUTTON = "CollapseBtn";
    static constexpr const char* FLAG_SPRITES[2] = {"MainMission_Flag0", "MainMission_Flag1"};
    static constexpr float EXPANDED_X = -50;
    static constexpr float COLLAPSED_X = 240;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float FLIP_SECONDS = 0.1f;

    void Show();
    void Hide();
    MainMissionPartController* SetState(bool done);
    MainMissionPartController* SetMissionContent(const std::string& text);
    void Collapse();
    bool isShown() const;

    // The strip's tree under `place`, which becomes the strip.
    static MainMissionPartController* Build(engine::GameObject* place);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::CanvasGroup* canvasGroup();

    engine::Ref<engine::Image> m_FlagImage;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> m_MissonText;
    engine::Ref<engine::Button> m_CollapseBtn;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::RectTransform* m_RectTrans = nullptr;
    engine::Subscription m_Click;
    engine::Subscription m_CollapseClick;
};

}  // namespace game
