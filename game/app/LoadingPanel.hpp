// The full-screen loading picture with a random tip, shown over scene changes; it survives them.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class LoadingPanel : public engine::Component {
public:
    std::vector<std::string> backgroudSprites;  // pictures to choose from
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Text> tipLabel;

    // The one instance, created from content on first use, shown at full opacity.
    static engine::Task<LoadingPanel*> ShowAsync();
    // The shown instance, or null.
    static LoadingPanel* Instance();
    // Real-time fades of the panel's canvas group; fading out hides the panel.
    engine::Task<void> FadeInAsync();
    engine::Task<void> FadeOutAsync();
    const std::vector<std::string>& TipTerms() const { return m_TipTerms; }

    static constexpr const char* ADDRESS = "LoadingPanel";
    static constexpr int SORTING_ORDER = 3000;  // above every panel layer
    static constexpr float FADE_SECONDS = 0.5f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Tween m_Fade;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<std::string> m_TipTerms;  // localisation keys Tip1, Tip2, ... filled once
};

}  // namespace game
