// The full-screen loading picture with a random tip, a panel of the Top layer shown over scene
// changes; it survives the panel clean-up of each change.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class LoadingPanel : public UIPanelBase {
public:
    std::vector<std::string> backgroudSprites;  // pictures to choose from
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Text> tipLabel;

    UILayer Layer() const override { return UILayer::Top; }
    AnimationType GetAnimationType() const override { return AnimationType::None; }
    bool DontDestroyOnClean() const override { return true; }

    // Real-time fades of the panel's canvas group; fading out hides the panel.
    engine::Task<void> FadeInAsync();
    engine::Task<void> FadeOutAsync();
    const std::vector<std::string>& TipTerms() const { return m_TipTerms; }

    static constexpr float FADE_SECONDS = 0.5f;

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Tween m_Fade;
    std::vector<std::string> m_TipTerms;  // localisation keys Tip1, Tip2, ... filled once
};

}  // namespace game
