/*
 * Turns pointer, selection and submit events into control state and change events. Selectable
 * keeps the pressed, hovered and selected flags; Button and Toggle send clicks through OnSubmit,
 * so both routes meet the same checks. Toggle and ToggleGroup call each other while switching,
 * which works because a toggle stores its new state before it tells the group. Slider sends its
 * value changes through Set, which clamps, updates the anchors and then notifies.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

// ---- Selectable ----

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

// The order of the tests is the priority: a disabled control reports Disabled even while held, and
// a selected one reports Selected even under the pointer.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    // Skipped while a selection change is already under way, so that a selection handler does not
    // start another one inside it.
    if (!EventSystem::AlreadySelecting()) EventSystem::SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) { m_PointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { m_PointerInside = false; }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable, so CurrentSelectionState reports Pressed
    // if it becomes interactable while still held.
    m_PointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) m_PointerDown = false;
}

void Selectable::OnSelect() { m_HasSelection = true; }
void Selectable::OnDeselect() { m_HasSelection = false; }

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

// Clears the flags so that a control enabled again does not show a hover, press or selection from
// before.
void Selectable::OnDisable() { m_PointerInside = m_PointerDown = m_HasSelection = false; }

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    OnSubmit();
}

void Button::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_Group == group) return;
    if (m_Group) m_Group->UnregisterToggle(this);
    m_Group = group;
    if (group) {
        group->RegisterToggle(this);
        if (m_IsOn && IsActiveAndEnabled()) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    // Stored before the group is asked, since AnyTogglesOn must see the new state. When B is
    // switched on while A is on, A is told to go off, finds B on and stays off; A reports false,
    // then B reports true.
    m_IsOn = on;
    ToggleGroup* group = m_Group.Get();
    // The group's rule applies while both the group and this toggle are active; otherwise the
    // toggle changes freely.
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching off the last toggle of a group that must keep one on turns it back on, and
        // it reports on again, as the engine's toggles do.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            m_IsOn = true;
            group->NotifyToggleOn(this, notify);
        }
    }
    if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnDestroy() {
    if (m_Group) m_Group->UnregisterToggle(this);
}

// ---- ToggleGroup ----

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

// The result follows the order of registration, which decides what GetFirstActiveToggle returns
// and which toggle EnsureValidState keeps.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : m_Toggles)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = m_AllowSwitchOff;
    // Without this the last toggle to go off would turn itself back on in Toggle::Set.
    m_AllowSwitchOff = true;
    // Works on a copy because listeners may register or unregister toggles during the loop.
    for (auto& t : std::vector<Ref<Toggle>>(m_Toggles))
        if (t) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    m_AllowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (auto& t : std::vector<Ref<Toggle>>(m_Toggles)) {
        if (!t || t == toggle) continue;
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first so that front() below is a live toggle.
    std::erase_if(m_Toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) {
        m_Toggles.front()->SetIsOn(true);
        NotifyToggleOn(m_Toggles.front().Get());
    }
    auto on = ActiveToggles();
    // Starts at 1 to keep the first: if B and C are on among A, B and C, B stays on and C is
    // switched off.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

// A second registration is ignored. Registering alone changes no toggle's state.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& t : m_Toggles)
        if (t == toggle) return;
    m_Toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(m_Toggles, [&](const Ref<Toggle>& t) { return !t || t == toggle; });
}

// ---- Slider ----

void Slider::SetMinValue(float v) {
    m_Min = v;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_Max = v;
    Set(m_Value, true);
    // Needed although Set also updates the visuals: Set returns early when the value stays the
    // same, yet its place in the range moves. Value 5 goes from 0.5 to 0.25 when the maximum grows
    // from 10 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    if (v < m_Min) v = m_Min;
    else if (v > m_Max) v = m_Max;
    // Whole numbers round half to even.
    return m_WholeNumbers ? std::nearbyint(v) : v;
}

void Slider::Set(float v, bool notify) {
    float num = ClampValue(v);
    // NaN passes through both comparisons in ClampValue, so it is turned away here and the old
    // value stays.
    if (m_Value == num || std::isnan(num)) return;
    m_Value = num;
    // The visuals are updated before the event, so listeners see anchors that match the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(num);
}

float Slider::NormalizedValue() const {
    // A range without width has no meaningful ratio and counts as 0.
    if (Mathf::Approximately(m_Min, m_Max)) return 0;
    return Mathf::InverseLerp(m_Min, m_Max, m_Value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(m_Min, m_Max, t)); }

// The value is shown through anchors alone. At 0.25, left to right, the fill spans 0 to 0.25 and
// both handle anchors sit at 0.25; right to left, the fill spans 0.75 to 1 and the handle sits at
// 0.75.
void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    bool reverse = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [&](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = m_Fill.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        if (reverse) set(mn, 1 - n);
        else set(mx, n);
        fill->SetAnchorMin(mn);
        fill->SetAnchorMax(mx);
    }
    if (RectTransform* handle = m_Handle.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        set(mn, reverse ? 1 - n : n);
        set(mx, reverse ? 1 - n : n);
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(Vector2 p) {
    Rect r = ScreenRectOf(GetRectTransform());
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    bool reverse = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    float size = vertical ? r.height : r.width;
    // Guards the division below against a rectangle with no length.
    if (!(size > 0)) return;
    // With the rectangle starting at 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 once
    // reversed. Pointers beyond the ends clamp to 0 or 1.
    float t = Mathf::Clamp01(vertical ? (p.y - r.y) / size : (p.x - r.x) / size);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call records the press and selects the control before the value jumps to the
    // pointer.
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e.position);
}

}  // namespace engine
