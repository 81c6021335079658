// Press, hover, toggle and disabled feedback for a button or toggle: colours of a graphic and its
// outline, an offset and a scale while pressed, and the click, error and switch sounds.
#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class SelectableModifier : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    enum class ColorModifyMode { Multiply = 0, Addtive = 1, Override = 2 };
    enum class SelectableState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3, Selected = 4, Deselected = 5 };
    using InteractableChangedEvent = engine::Event<bool>;

    // The colours of one target, a graphic or a shadow/outline effect.
    class ColorModifier {
    public:
        engine::Graphic* targetGraphic() const { return m_TargetGraphic.Get(); }
        void SetTargetGraphic(engine::Graphic* graphic);  // clears the effect, takes its colour
        engine::Shadow* targetEffect() const { return m_TargetEffect.Get(); }
        void SetTargetEffect(engine::Shadow* effect);  // clears the graphic, takes its colour
        engine::Color GetActualColor(engine::Color modifyColor) const;
        void ChangeState(SelectableState state);
        void RefreshSourceColor();
        engine::Color SourceColor() const { return m_SrcColor; }

        bool active = true;
        ColorModifyMode modifyMode = ColorModifyMode::Multiply;
        engine::Color highlightedColor = engine::Color::White();
        engine::Color pressedColor{0.8f, 0.8f, 0.8f, 1};
        engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
        engine::Color selectedColor = engine::Color::White();
        engine::Color deselectedColor{0.5f, 0.5f, 0.5f, 1};

    private:
        engine::Color m_SrcColor = engine::Color::White();
        engine::Ref<engine::Graphic> m_TargetGraphic;
        engine::Ref<engine::Shadow> m_TargetEffect;
    };

    // The control of the same object; finds the graphic, outline and toggle on first use.
    engine::Selectable* selectable();
    InteractableChangedEvent& onInteractableChanged() { return m_OnInteractableChanged; }
    // Interactable (its own flag and every enclosing canvas group) and enabled.
    bool CheckModifiable();
    void ChangeState(SelectableState state);
    void Restore();
    void OnToggleValueChanged(bool isOn);
    void SetScale(engine::Vector3 value);
    void SetAnchoredPosition(engine::Vector2 pos);
    void ChangeGraphicColor(engine::Color color);
    void ChangeOutlineColor(engine::Color color);
    void ChangeColors(engine::Color baseColor, engine::Color outlineColor);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // Content.
    engine::Ref<engine::Graphic> m_ExtraGraphic;  // found when unset: first label, rich label, first child's graphic
    ColorModifier baseColorModifier;
    ColorModifier outlineColorModifier;
    bool modifyOffset = true;
    engine::Vector2 offset{0, -1};
    bool modifyScale = true;
    float scale = 0.9f;
    bool playAudio = true;
    std::string click = "Click01";
    std::string error = "Error01";
    std::string hover;  // no operation plays it
    std::string switchOn;
    std::string switchOff;

protected:
    void OnEnable() override { Restore(); }
    void Update() override;

private:
    bool IsToggleOn() const { return m_IsToggle && m_Toggle && m_Toggle->IsOn(); }
    void PlaySound(const std::string& name) const;

    engine::Ref<engine::Selectable> m_Selectable;
    engine::Ref<engine::Outline> m_Outline;
    engine::Vector2 m_SrcAnchoredPos{};
    engine::Vector3 m_SrcScale = engine::Vector3::One();
    bool m_IsToggle = false;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Subscription m_ToggleListener;
    InteractableChangedEvent m_OnInteractableChanged;
    bool m_CurrentInteractable = false;
    bool m_IsInteractableWhenPointerDown = false;
};

}  // namespace game
