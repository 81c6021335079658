/*
 * Edits a line or block of text one character at a time, keeping it both as UTF-8 for callers and
 * as code points for caret work. Typed characters pass through Append, which validates them,
 * checks the limit and replaces the selection; Commit then brings the UTF-8 copy, keyboard, label
 * and listeners up to date. Focus starts in ActivateInputField and ends in EndEdit, whichever of
 * the keyboard, deselection or disabling caused it. Caret and anchor are code point indices
 * inside, and are turned into UTF-16 units for callers.
 */
#include "engine/ui/InputField.hpp"

#include <algorithm>

#include "engine/text/Utf.hpp"

namespace engine {

namespace {
int Units(const std::u32string& s, int upTo) {
    int n = 0;
    for (int i = 0; i < upTo && i < static_cast<int>(s.size()); ++i)
        n += ::engine::text::Utf16Units(s[static_cast<std::size_t>(i)]);
    return n;
}
// Rounds down to a whole character. With characters of 1, 2 and 1 units, 3 units give index 2, but
// 2 units give index 1, as the second character would not fit.
int IndexOfUnits(const std::u32string& s, int units) {
    int i = 0, n = 0;
    while (i < static_cast<int>(s.size()) && n + ::engine::text::Utf16Units(s[static_cast<std::size_t>(i)]) <= units)
        n += ::engine::text::Utf16Units(s[static_cast<std::size_t>(i++)]);
    return i;
}
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
}  // namespace

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = std::max(0, limit);
    // Sets the text to itself so that the new limit trims it; listeners hear of it only if
    // something was cut.
    SetText(m_Text, true);
}

void InputField::SetValidator(Validator v) {
    m_Validators.clear();
    if (v) m_Validators.push_back(std::move(v));
}

void InputField::SetText(const std::string& text, bool notify) {
    std::u32string chars = ::engine::text::DecodeUtf8(text);
    if (m_LineType == LineType::SingleLine) std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (m_CharacterLimit > 0) chars.resize(static_cast<std::size_t>(IndexOfUnits(chars, m_CharacterLimit)));
    std::string utf8 = ::engine::text::EncodeUtf8(chars);
    // Compared after newlines and excess characters are gone, so a text that comes out the same
    // moves no caret and notifies no one.
    if (utf8 == m_Text) return;
    m_Chars = std::move(chars);
    int size = static_cast<int>(m_Chars.size());
    // Both ends are pulled back into the shorter text, since ReplaceSelection uses them as indices
    // without a check.
    m_Caret = std::min(m_Caret, size);
    m_Anchor = std::min(m_Anchor, size);
    Commit(notify);
}

void InputField::Commit(bool notify) {
    m_Text = ::engine::text::EncodeUtf8(m_Chars);
    if (m_Keyboard && m_Keyboard->Active()) m_Keyboard->SetText(m_Text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(m_Text);
}

void InputField::UpdateLabel() {
    if (TextBase* label = m_TextComponent.Get()) {
        bool masked = m_ContentType == ContentType::Password;
        // One star for each code point, so a character of two UTF-16 units still shows as one.
        label->SetText(masked ? std::string(m_Chars.size(), '*') : m_Text);
    }
    if (Graphic* placeholder = m_Placeholder.Get()) placeholder->SetEnabled(m_Chars.empty());
}

// ---- focus ----

void InputField::ActivateInputField() {
    if (m_Focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Set before Select, because OnSelect calls back into this method and must find the field
    // already focused.
    m_Focused = true;
    m_OriginalText = m_Text;
    m_Keyboard = TouchScreenKeyboard::Open(m_Text);
    if (m_FocusSelectAll) SelectAll();
    else MoveTextEnd(false);
    if (EventSystem::CurrentSelectedGameObject() != GetGameObject()) Select();
    OnFocusChanged(true);
}

void InputField::DeactivateInputField() { EndEdit(TouchScreenKeyboard::Status::LostFocus); }

void InputField::EndEdit(TouchScreenKeyboard::Status status) {
    if (!m_Focused) return;
    if (m_Keyboard) m_Keyboard->Close(status);
    // Cleared before any listener runs, so a handler that deactivates the field again returns at
    // the first check.
    m_Focused = false;
    // The keyboard's status decides, not the argument. Close keeps the first outcome, so a
    // keyboard already canceled restores the text even when focus loss ends the edit.
    if (m_Keyboard && m_Keyboard->GetStatus() == TouchScreenKeyboard::Status::Canceled) SetText(m_OriginalText, true);
    m_Anchor = m_Caret;
    // A handler may destroy this field (close its panel); nothing of it may be touched then.
    auto life = Life();
    // Passes a copy, since the argument must outlive a field destroyed by its own handler.
    onEndEdit.Invoke(std::string(m_Text));
    if (life.IsAlive()) OnFocusChanged(false);
}

int InputField::CaretPosition() const { return Units(m_Chars, m_Caret); }
void InputField::SetCaretPosition(int pos) { m_Caret = m_Anchor = IndexOfUnits(m_Chars, std::max(0, pos)); }
int InputField::SelectionAnchorPosition() const { return Units(m_Chars, m_Anchor); }
int InputField::SelectionFocusPosition() const { return Units(m_Chars, m_Caret); }

void InputField::SelectAll() {
    m_Anchor = 0;
    m_Caret = static_cast<int>(m_Chars.size());
}

void InputField::MoveTextEnd(bool shift) {
    m_Caret = static_cast<int>(m_Chars.size());
    if (!shift) m_Anchor = m_Caret;
}

// ---- typing ----

char32_t InputField::ValidateContent(char32_t c) const {
    // The character will land at the start of the selection, whichever end the caret is on.
    int pos = std::min(m_Caret, m_Anchor);
    bool atStart = pos == 0;
    auto has = [&](char32_t x) { return m_Chars.find(x) != std::u32string::npos; };
    switch (m_ContentType) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
        case ContentType::Custom:
            return c;
        case ContentType::IntegerNumber:
            if (IsDigit(c)) return c;
            return c == '-' && atStart && !has('-') ? c : 0;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return c;
            if (c == '-' && atStart && !has('-')) return c;
            // A comma is stored as a point, so typing 1,5 gives 1.5; a second separator of either
            // kind is rejected.
            return (c == '.' || c == ',') && !has('.') ? U'.' : 0;
        case ContentType::Pin:
            return IsDigit(c) ? c : 0;
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case ContentType::Name:
            if (c == ' ' || c == '\'') return atStart ? 0 : c;
            return IsAsciiLetter(c) || c >= 0x80 ? c : 0;
        case ContentType::EmailAddress:
            if (IsAsciiLetter(c) || IsDigit(c)) return c;
            if (c == '@') return has('@') ? 0 : c;
            // No point at the start or right after another point.
            if (c == '.') return atStart || (pos > 0 && m_Chars[static_cast<std::size_t>(pos - 1)] == '.') ? 0 : c;
            return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos ? c : 0;
    }
    return c;
}

void InputField::ReplaceSelection(const std::u32string& with) {
    int from = std::min(m_Caret, m_Anchor), to = std::max(m_Caret, m_Anchor);
    m_Chars.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
    m_Caret = m_Anchor = from + static_cast<int>(with.size());
}

bool InputField::Append(char32_t c) {
    if (!m_Focused || m_ReadOnly || c == 0) return false;
    if (m_LineType == LineType::SingleLine && (c == U'\n' || c == U'\r')) return false;
    // Validators are given the text with the selection still in it, and the index where the
    // replacement will begin.
    int index = Units(m_Chars, std::min(m_Caret, m_Anchor));
    if (m_Validators.empty()) {
        c = ValidateContent(c);
    } else {
        // With validators present the content type is not consulted; the first 0 ends the chain
        // and rejects the character.
        for (auto& v : m_Validators) {
            c = v(m_Text, index, c);
            if (c == 0) break;
        }
    }
    // Only code points can be stored as UTF-8: no lone surrogates, nothing past U+10FFFF.
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    // The limit counts what stays after the selection is replaced; a character is taken whole or
    // not at all, so a surrogate pair is never split at the limit.
    if (m_CharacterLimit > 0) {
        int from = std::min(m_Caret, m_Anchor), to = std::max(m_Caret, m_Anchor);
        // With a limit of 5 and five one-unit characters, selecting two leaves 3, so a two-unit
        // character fits; selecting one leaves 4, and it is refused.
        int remaining = Units(m_Chars, static_cast<int>(m_Chars.size())) - (Units(m_Chars, to) - Units(m_Chars, from));
        if (remaining + ::engine::text::Utf16Units(c) > m_CharacterLimit) return false;
    }
    ReplaceSelection(std::u32string(1, c));
    Commit(true);
    return true;
}

void InputField::AppendText(const std::string& utf8) {
    // Each accepted character commits and notifies by itself, and a rejected one does not stop the
    // rest: 1a2 in an integer field leaves 12 after two notifications.
    for (char32_t c : ::engine::text::DecodeUtf8(utf8)) Append(c);
}

void InputField::Backspace() {
    if (!m_Focused || m_ReadOnly) return;
    if (m_Caret == m_Anchor) {
        if (m_Caret == 0) return;
        // Selects the character before the caret, so both cases end in the same replacement by
        // nothing.
        --m_Anchor;
    }
    ReplaceSelection({});
    Commit(true);
}

void InputField::KeyboardDone() {
    if (!m_Focused) return;
    // Handlers of onEndEdit may destroy the field, in which case there is nothing left to submit.
    auto life = Life();
    EndEdit(TouchScreenKeyboard::Status::Done);
    if (life.IsAlive()) onSubmit.Invoke(m_Text);
}

void InputField::KeyboardCancel() { EndEdit(TouchScreenKeyboard::Status::Canceled); }

// ---- events ----

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    // Ends the edit before the base class reacts, so listeners get the final text first.
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
