/*
 * Turns pointer events, toggle changes and changes of interactability into colours, an offset, a
 * scale and sounds. The work rests on selectable(), which on first use finds the control and its
 * graphic, captures their resting position, scale and colours, and hooks the toggle. Handlers pick
 * a state, ChangeState passes it to both colour modifiers, and each computes its colour from the
 * captured source, so repeated changes do not pile up. Restore brings back the resting look, and
 * Update calls it when the control's flag no longer matches the remembered one.
 */
#include "game/ui/SelectableModifier.hpp"

#include "engine/core/Transform.hpp"
#include "engine/media/Audio.hpp"

namespace game {

using engine::Color;

// ---- colour modifier ----

void SelectableModifier::ColorModifier::SetTargetGraphic(engine::Graphic* graphic) {
    m_TargetGraphic = graphic;
    m_TargetEffect.Reset();
    RefreshSourceColor();
}

void SelectableModifier::ColorModifier::SetTargetEffect(engine::Shadow* effect) {
    m_TargetEffect = effect;
    m_TargetGraphic.Reset();
    RefreshSourceColor();
}

// Takes the colour the target has at this moment as the base of later states, so it must run while
// the target shows its plain colour and not a tinted one. Without a target the old source stays.
void SelectableModifier::ColorModifier::RefreshSourceColor() {
    if (m_TargetGraphic) m_SrcColor = m_TargetGraphic->GetColor();
    else if (m_TargetEffect) m_SrcColor = m_TargetEffect->EffectColor();
}

Color SelectableModifier::ColorModifier::GetActualColor(Color modifyColor) const {
    const Color& c = modifyColor;
    // With a source red of 0.5 and a modifier red of 0.8, Addtive gives 1.3, not clamped here,
    // Override gives 0.8 and Multiply gives 0.4. Alpha is combined the same way.
    switch (modifyMode) {
        case ColorModifyMode::Addtive:
            return {m_SrcColor.r + c.r, m_SrcColor.g + c.g, m_SrcColor.b + c.b, m_SrcColor.a + c.a};
        case ColorModifyMode::Override:
            return c;
        case ColorModifyMode::Multiply:
            break;
    }
    return {m_SrcColor.r * c.r, m_SrcColor.g * c.g, m_SrcColor.b * c.b, m_SrcColor.a * c.a};
}

void SelectableModifier::ColorModifier::ChangeState(SelectableState state) {
    if (!active) return;
    // Normal keeps this value, so it shows the plain source colour in whichever mode is set.
    Color color = m_SrcColor;
    switch (state) {
        case SelectableState::Normal:
            break;
        case SelectableState::Highlighted:
            color = GetActualColor(highlightedColor);
            break;
        case SelectableState::Pressed:
            color = GetActualColor(pressedColor);
            break;
        case SelectableState::Disabled:
            color = GetActualColor(disabledColor);
            break;
        case SelectableState::Selected:
            color = GetActualColor(selectedColor);
            break;
        case SelectableState::Deselected:
            color = GetActualColor(deselectedColor);
            break;
    }
    if (m_TargetGraphic) m_TargetGraphic->SetColor(color);
    else if (m_TargetEffect) m_TargetEffect->SetEffectColor(color);
}

// ---- modifier ----

engine::Selectable* SelectableModifier::selectable() {
    // A found control ends the search for good; while there is none, each call looks again.
    if (m_Selectable) return m_Selectable.Get();
    m_Selectable = GetComponent<engine::Selectable>();
    if (!m_Selectable) return nullptr;
    if (auto* toggle = dynamic_cast<engine::Toggle*>(m_Selectable.Get())) {
        m_IsToggle = true;
        m_Toggle = toggle;
    }
    engine::GameObject* go = GetGameObject();
    if (!m_ExtraGraphic) m_ExtraGraphic = go->GetComponentInChildren<engine::Text>(true);
    if (!m_ExtraGraphic) m_ExtraGraphic = go->GetComponentInChildren<engine::RichText>(true);
    if (!m_ExtraGraphic && go->ChildCount() > 0) m_ExtraGraphic = go->GetChild(0)->GetComponent<engine::Graphic>();
    if (engine::Graphic* graphic = m_ExtraGraphic.Get()) {
        // The resting pose, read before a press can move the graphic; Restore and OnPointerUp
        // write it back.
        if (auto* rect = graphic->GetRectTransform()) m_SrcAnchoredPos = rect->AnchoredPosition();
        m_SrcScale = graphic->GetTransform()->LocalScale();
        baseColorModifier.SetTargetGraphic(graphic);
        m_Outline = graphic->GetComponent<engine::Outline>();
    } else {
        // With no graphic there is nothing to tint, move or scale, so these features are switched
        // off once for the component.
        baseColorModifier.active = false;
        modifyOffset = false;
        modifyScale = false;
    }
    if (m_Outline) outlineColorModifier.SetTargetEffect(m_Outline.Get());
    else outlineColorModifier.active = false;
    if (m_Toggle)
        m_ToggleListener = m_Toggle->onValueChanged.AddListener([this](bool on) { OnToggleValueChanged(on); });
    return m_Selectable.Get();
}

bool SelectableModifier::CheckModifiable() {
    engine::Selectable* control = selectable();
    return control && control->IsInteractable() && control->IsActiveAndEnabled();
}

void SelectableModifier::ChangeState(SelectableState state) {
    baseColorModifier.ChangeState(state);
    outlineColorModifier.ChangeState(state);
}

// Picks the resting state: a toggle rests in Selected or Deselected by its value, another control
// in Normal, and a blocked or absent control in Disabled. It also records m_CurrentInteractable,
// which Update compares with the control's flag.
void SelectableModifier::Restore() {
    engine::Selectable* control = selectable();
    if (control && control->IsInteractable()) {
        m_CurrentInteractable = true;
        if (m_IsToggle) ChangeState(IsToggleOn() ? SelectableState::Selected : SelectableState::Deselected);
        else ChangeState(SelectableState::Normal);
    } else {
        m_CurrentInteractable = false;
        ChangeState(SelectableState::Disabled);
    }
    SetScale(m_SrcScale);
    SetAnchoredPosition(m_SrcAnchoredPos);
}

void SelectableModifier::SetScale(engine::Vector3 value) {
    // While a toggle is on, the call is ignored, so neither a press nor a restore changes the
    // scale; SetAnchoredPosition follows the same rule.
    if (!modifyScale || IsToggleOn() || !m_ExtraGraphic) return;
    m_ExtraGraphic->GetTransform()->SetLocalScale(value);
}

void SelectableModifier::SetAnchoredPosition(engine::Vector2 pos) {
    if (!modifyOffset || IsToggleOn() || !m_ExtraGraphic) return;
    if (auto* rect = m_ExtraGraphic->GetRectTransform()) rect->SetAnchoredPosition(pos);
}

// The new colour also becomes the source of later states. A colour set directly on the graphic
// would be overwritten from the old source at the next state change.
void SelectableModifier::ChangeGraphicColor(Color color) {
    if (!m_ExtraGraphic) return;
    m_ExtraGraphic->SetColor(color);
    baseColorModifier.RefreshSourceColor();
}

void SelectableModifier::ChangeOutlineColor(Color color) {
    if (!m_Outline) return;
    m_Outline->SetEffectColor(color);
    outlineColorModifier.RefreshSourceColor();
}

void SelectableModifier::ChangeColors(Color baseColor, Color outlineColor) {
    ChangeGraphicColor(baseColor);
    ChangeOutlineColor(outlineColor);
}

void SelectableModifier::PlaySound(const std::string& name) const {
    if (!name.empty()) engine::Audio::PlayOneShot(name, 1);
}

void SelectableModifier::OnPointerEnter(engine::PointerEventData&) {
    if (CheckModifiable()) ChangeState(SelectableState::Highlighted);
}

// Restore also resets scale and position, so dragging off a pressed control ends its pressed look.
void SelectableModifier::OnPointerExit(engine::PointerEventData&) { Restore(); }

void SelectableModifier::OnPointerDown(engine::PointerEventData&) {
    engine::Selectable* control = selectable();
    // Stored before the early return, so that a press on a blocked control still reaches the error
    // sound in OnPointerClick. The click is judged by this value even if the control is blocked
    // between press and click.
    m_IsInteractableWhenPointerDown = control && control->IsInteractable();
    if (!CheckModifiable()) return;
    ChangeState(SelectableState::Pressed);
    SetScale({scale, scale, scale});
    SetAnchoredPosition(m_SrcAnchoredPos + offset);
}

void SelectableModifier::OnPointerUp(engine::PointerEventData&) {
    if (!CheckModifiable()) return;
    if (m_IsToggle) ChangeState(IsToggleOn() ? SelectableState::Selected : SelectableState::Deselected);
    else ChangeState(SelectableState::Highlighted);
    SetScale(m_SrcScale);
    SetAnchoredPosition(m_SrcAnchoredPos);
}

void SelectableModifier::OnPointerClick(engine::PointerEventData&) {
    if (!playAudio) return;
    engine::Selectable* control = selectable();
    if (m_IsInteractableWhenPointerDown) {
        if (control && control->IsActiveAndEnabled()) PlaySound(click);
    } else {
        PlaySound(error);
    }
}

void SelectableModifier::OnToggleValueChanged(bool isOn) {
    // A value changed while the toggle is blocked brings no sound or colour here; a later Restore
    // picks the colour from the toggle's value.
    if (!CheckModifiable()) return;
    if (playAudio) PlaySound(isOn ? switchOn : switchOff);
    ChangeState(isOn ? SelectableState::Selected : SelectableState::Deselected);
}

void SelectableModifier::Update() {
    engine::Selectable* control = selectable();
    if (!control || m_CurrentInteractable == control->Interactable()) return;
    // Measured by the control's own flag, while Restore also asks the canvas groups: a blocked
    // control with its flag on restores every frame.
    Restore();
    // Restore has just rewritten the flag, so listeners receive a result that takes the canvas
    // groups into account.
    m_OnInteractableChanged.Invoke(m_CurrentInteractable);
}

}  // namespace game
