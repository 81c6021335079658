// Text input fields: the plain kind and the rich-text kind, with content types, a character limit
// counted in UTF-16 units, per-character validation, focus, selection and the on-screen keyboard.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    // Gets the text so far, the insertion index (UTF-16 units) and the typed character; returns
    // the character to insert, or 0 to reject it.
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { SetText(text, true); }
    void SetTextWithoutNotify(const std::string& text) { SetText(text, false); }
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType t) { m_ContentType = t; }
    LineType GetLineType() const { return m_LineType; }
    void SetLineType(LineType t) { m_LineType = t; }
    // 0 is no limit. Counted in UTF-16 units, so a character outside the basic plane takes two.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool on) { m_ReadOnly = on; }
    bool OnFocusSelectAll() const { return m_FocusSelectAll; }
    void SetOnFocusSelectAll(bool on) { m_FocusSelectAll = on; }
    TextBase* TextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(TextBase* t) {
        m_TextComponent = t;
        UpdateLabel();
    }
    Graphic* Placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* g) {
        m_Placeholder = g;
        UpdateLabel();
    }
    // Validators run in the order added, each on the previous one's result; with none, the
    // content type decides.
    void AddValidator(Validator v) { m_Validators.push_back(std::move(v)); }
    void SetValidator(Validator v);
    bool HasValidators() const { return !m_Validators.empty(); }

    // Focus and selection; positions are in UTF-16 units.
    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();
    int CaretPosition() const;
    void SetCaretPosition(int pos);
    int SelectionAnchorPosition() const;
    int SelectionFocusPosition() const;
    void SelectAll();
    void MoveTextEnd(bool shift);
    // The keyboard opened for the last activation (its status says how editing ended).
    const std::shared_ptr<TouchScreenKeyboard>& GetTouchScreenKeyboard() const { return m_Keyboard; }

    // Typing while focused: each character passes validation and the limit; false when rejected.
    bool Append(char32_t c);
    void AppendText(const std::string& utf8);
    void Backspace();
    // The keyboard's Done key: editing ends (onEndEdit) and is submitted (onSubmit).
    void KeyboardDone();
    // The keyboard's cancel (back key): the text goes back to what it was at activation.
    void KeyboardCancel();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override { UpdateLabel(); }
    void OnDisable() override;
    // Hooks for the rich-text kind.
    virtual void OnFocusChanged(bool focused) {}

private:
    void SetText(const std::string& text, bool notify);
    char32_t ValidateContent(char32_t c) const;
    void ReplaceSelection(const std::u32string& with);
    void Commit(bool notify);
    void UpdateLabel();
    void EndEdit(TouchScreenKeyboard::Status status);

    std::string m_Text;
    std::u32string m_Chars;  // m_Text decoded; positions index it
    std::string m_OriginalText;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    int m_CharacterLimit = 0;
    bool m_ReadOnly = false;
    bool m_FocusSelectAll = true;
    bool m_Focused = false;
    int m_Anchor = 0;  // code points
    int m_Caret = 0;   // code points
    std::vector<Validator> m_Validators;
    Ref<TextBase> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    std::shared_ptr<TouchScreenKeyboard> m_Keyboard;
};

// The rich-text kind: also reports gaining and losing focus with the text.
class RichTextInputField : public InputField {
public:
    Event<const std::string&> onSelect;
    Event<const std::string&> onDeselect;
    bool RichText() const { return m_RichText; }
    void SetRichText(bool on) { m_RichText = on; }

protected:
    void OnFocusChanged(bool focused) override { (focused ? onSelect : onDeselect).Invoke(GetText()); }

private:
    bool m_RichText = true;
};

}  // namespace engine
