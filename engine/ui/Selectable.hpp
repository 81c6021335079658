// Controls a player presses: the selectable base (interactable, transition state), button, toggle
// with toggle group, and slider.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// Base of the pressable controls. Event handlers set private flags, and CurrentSelectionState
// derives the state from them on demand, so there is no stored state to keep in step. A subclass
// that overrides a handler must call the base version to keep its flag right, as Slider does in
// OnPointerDown.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

    bool Interactable() const { return m_Interactable; }
    // Sets this control's own flag; an enclosing canvas group can still block interaction.
    void SetInteractable(bool on) { m_Interactable = on; }
    // Its own flag and every enclosing canvas group allow interaction.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition t) { m_Transition = t; }
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    // If none is set by the time Awake runs, the Graphic on the same object is used.
    void SetTargetGraphic(Graphic* g) { m_TargetGraphic = g; }
    bool IsPointerInside() const { return m_PointerInside; }
    bool IsPointerDown() const { return m_PointerDown; }
    // Asks the event system for the selection; m_HasSelection changes when OnSelect arrives, not
    // here.
    void Select();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Ref<Graphic> m_TargetGraphic;
    Transition m_Transition = Transition::ColorTint;
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
};

// Raises onClick for a left click or a submit, provided the button is active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
};

class ToggleGroup;

// An on/off control that may belong to a group. The group can override a request to switch off, so
// read IsOn afterwards instead of assuming the request held.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // Carries the final state, which is true when the group turned the toggle back on.
    Event<bool> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    // Group rules still apply, and the other toggles it switches off stay silent too.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    bool m_IsOn = false;
    // Change it through SetGroup, which keeps the group's own list in step.
    Ref<ToggleGroup> m_Group;
};

// At most one toggle of the group is on; without allowSwitchOff exactly one is.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    // Changing this does not check the toggles; EnsureValidState does.
    void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Leaves no registered toggle on even when the group normally keeps one, provided listeners
    // switch none back on.
    void SetAllTogglesOff(bool notify = true);
    // Switches every other toggle off (their events fire) before `toggle` reports on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // Drops dead entries, switches the first toggle on if one is required and none is on, then
    // switches off all but the first that is on.
    void EnsureValidState();
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);

protected:
    void Start() override { EnsureValidState(); }

private:
    // Kept in order of registration without duplicates; entries may be dead, so each use tests
    // them.
    std::vector<Ref<Toggle>> m_Toggles;
    bool m_AllowSwitchOff = false;
};

// A value between a minimum and a maximum, set by code or by pointer. The value is kept in its own
// units, and the 0 to 1 form is derived from it when needed.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    Event<float> onValueChanged;

    float MinValue() const { return m_Min; }
    void SetMinValue(float v);
    float MaxValue() const { return m_Max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return m_Value; }
    void SetValue(float v) { Set(v, true); }
    // Clamps, rounds and moves the visuals as SetValue does, without raising the event.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    // Interpolates between the limits, then goes through SetValue: 0.25 of 0 to 10 is 2.5, or 2
    // with whole numbers.
    void SetNormalizedValue(float t);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d; }
    RectTransform* FillRect() const { return m_Fill.Get(); }
    // The rectangle takes its anchors at once, so it shows the current value without waiting for a
    // change.
    void SetFillRect(RectTransform* r) {
        m_Fill = r;
        UpdateVisuals();
    }
    RectTransform* HandleRect() const { return m_Handle.Get(); }
    void SetHandleRect(RectTransform* r) {
        m_Handle = r;
        UpdateVisuals();
    }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Lets dragging begin without the usual minimum distance, so small adjustments are followed.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    float m_Min = 0;
    float m_Max = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
    Ref<RectTransform> m_Fill;
    Ref<RectTransform> m_Handle;
};

}  // namespace engine
