// The on-screen joystick that steers the car: the platform's touch joystick bound to a drag area,
// brighter while dragged, with direction lights that glow near the deflection.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TouchJoystick.hpp"

namespace game {

class JoystickDirectionIndicator : public engine::Component {
public:
    // Opacity 1 - 1.42 × the distance between `input` and `direction`: lit at its direction, dark
    // from about 0.7 away (a unit direction is dark at rest).
    void Refresh(engine::Vector2 input);

    engine::Vector2 direction{};  // content: the deflection this light stands for

private:
    engine::Ref<engine::Graphic> m_Image;  // its graphic, found on first use
    engine::Color m_TempColor = engine::Color::White();
};

class Joystick : public engine::Component {
public:
    engine::Vector2 GetInput() const;
    bool isExecuting() const;
    void RefreshIndicators(engine::Vector2 input);
    // The collider takes the area's size and the stick's drags are bound to the area.
    void RefreshJoystickArea();

    // Content.
    engine::Ref<engine::TouchJoystick> m_JoystickScript;
    engine::Ref<engine::RectTransform> m_JoystickArea;
    engine::Ref<engine::RectTransform> m_IndicatorRoot;  // optional parent of the lights
    engine::Vector2 m_AlphaRange{0.3f, 0.7f};            // x idle, y dragged

    const std::vector<engine::Ref<JoystickDirectionIndicator>>& Indicators() const { return m_Indicators; }
    engine::BoxCollider2D* AreaCollider() const { return m_JoystickAreaCollider.Get(); }

protected:
    // Set up once the content is wired, before the first frame.
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::BoxCollider2D> m_JoystickAreaCollider;
    std::vector<engine::Ref<JoystickDirectionIndicator>> m_Indicators;
    engine::Subscription m_AreaListener;
    engine::Subscription m_InputListener;
};

}  // namespace game
