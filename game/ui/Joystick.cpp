/*
 * Connects a touch joystick to its drag area, its direction lights and its opacity. Start collects
 * the lights and subscribes to two events: a resized area updates the collider and drag binding,
 * and a changed deflection updates the lights. Opacity is instead set in every Update from the
 * drag state.
 */
#include "game/ui/Joystick.hpp"

#include "engine/core/Transform.hpp"

namespace game {

void JoystickDirectionIndicator::Refresh(engine::Vector2 input) {
    if (!m_Image) m_Image = GetComponent<engine::Graphic>();
    // For a light at (1, 0), an input of (0.5, 0) is 0.5 away and gives 1 - 0.71 = 0.29.
    m_TempColor.a = 1 - 1.42f * engine::Vector2::Distance(input, direction);
    if (m_Image) m_Image->SetColor(m_TempColor);
}

engine::Vector2 Joystick::GetInput() const {
    return m_JoystickScript ? m_JoystickScript->Deflection() : engine::Vector2{};
}

bool Joystick::isExecuting() const { return m_JoystickScript && m_JoystickScript->IsDragging(); }

void Joystick::RefreshIndicators(engine::Vector2 input) {
    for (auto& light : m_Indicators)
        if (light) light->Refresh(input);
}

void Joystick::RefreshJoystickArea() {
    if (!m_JoystickArea) return;
    if (m_JoystickAreaCollider) m_JoystickAreaCollider->SetSize(m_JoystickArea->Size());
    if (m_JoystickScript) m_JoystickScript->SetGestureView(m_JoystickArea->GetGameObject());
}

void Joystick::Start() {
    if (m_JoystickScript) m_JoystickScript->SetEnabled(true);
    m_CanvasGroup = GetComponent<engine::CanvasGroup>();
    if (m_IndicatorRoot)
        for (auto* light : m_IndicatorRoot->GetComponentsInChildren<JoystickDirectionIndicator>(true))
            m_Indicators.emplace_back(light);
    // Puts the lights in their rest state before the first deflection event arrives.
    RefreshIndicators({});
    if (!m_JoystickArea) return;
    m_JoystickAreaCollider = m_JoystickArea->GetComponent<engine::BoxCollider2D>();
    m_AreaListener = m_JoystickArea->dimensionsChanged.AddListener([this] { RefreshJoystickArea(); });
    // The listener reports later changes, so the current size is applied once by hand.
    RefreshJoystickArea();
    if (m_JoystickScript)
        m_InputListener = m_JoystickScript->deflectionChanged.AddListener(
            [this](engine::Vector2 input) { RefreshIndicators(input); });
}

void Joystick::Update() {
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(isExecuting() ? m_AlphaRange.y : m_AlphaRange.x);
}

}  // namespace game
