// The travel animation of the time portal, playing while the travel is asked; its end control
// closes the portal and tells the player how the travel ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Particles.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/TimePortalPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class CharacterAnimator;
class BlackHoleEffect;

class TimePortalAnimationPanel : public UISubPanelLimitedBase<TimePortalPanel> {
public:
    static constexpr const char* GUIDE_BLACKBOARD = "Global";
    static constexpr const char* TRAVEL_COMPLETED = "travelCompleted";

    // The travel's answer, once it came: success, or the backend's message.
    struct Outcome {
        bool succeeded = false;
        std::string message;
    };
    // A travel has been asked; the end control waits for its answer.
    void BeginTravel() { m_Outcome.reset(); }
    void EndTravel(Outcome outcome) { m_Outcome = std::move(outcome); }
    const std::optional<Outcome>& outcome() const { return m_Outcome; }

    static engine::Vector2 GetRandomVec2();
    // Hides this panel and the portal, then tells how the travel ended.
    void EndBtnClick();

    int m_BatchCharacterCount = 6;
    float m_TravelDuration = 1.2f;
    engine::Image* m_Portal = nullptr;
    BlackHoleEffect* m_PortalEffect = nullptr;
    engine::GameObject* m_AnimsRoot = nullptr;
    engine::ParticleSystem* m_ParticleSystem = nullptr;
    engine::Image* m_Bg = nullptr;
    engine::Image* m_EndImg = nullptr;
    engine::Button* m_EndBtn = nullptr;
    std::vector<CharacterAnimator*> m_CharacterAnimators;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> Travelling();
    engine::Task<void> EndAsync();

    std::optional<Outcome> m_Outcome{Outcome{true, {}}};
    engine::Subscription m_EndClick;
};

}  // namespace game
