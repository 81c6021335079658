// The travel animation of a timeline's end, a pop-up of its own: the travel timeline over the
// player's roster; its end button closes it, then the parent panel, then runs the callback.
#pragma once

#include <functional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/TravelTimeline.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CharacterAnimator;

class TravelAnimationPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    // Set after the panel has shown: showing clears both.
    TravelAnimationPanel* SetParent(UIPanelBase* parent);
    TravelAnimationPanel* SetCallback(std::function<void()> callback);
    static engine::Vector2 GetRandomVec2() { return TravelTimeline::RandomPosition(); }
    void EndBtnClick();
    engine::Task<void>& travelling() { return m_Travelling; }
    const std::vector<CharacterAnimator*>& characterAnimators() const { return m_CharacterAnimators; }

    int m_BatchCharacterCount = 6;
    float m_TravelDuration = 1.2f;

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Task<void> Travelling();

    TravelTimeline m_Parts;
    std::vector<CharacterAnimator*> m_CharacterAnimators;
    engine::Ref<UIPanelBase> m_ParentPanel;
    std::function<void()> m_Callback;
    engine::Task<void> m_Travelling;
    engine::Subscription m_EndClick;
};

void RegisterTravelAnimationContent();

}  // namespace game
