/*
 * Keeps a colour and an optional text field in step. A colour set in code is written to the field
 * as hex text; text entered in the field is parsed back when editing ends, and unreadable text is
 * replaced by the current colour.
 */
#include "engine/ui/ColorPicker.hpp"

#include <cmath>

#include "engine/ui/InputField.hpp"

namespace engine {

namespace {

int ColorPickerHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamps first, so the result is 0 to 255 and fits two hex digits; 0.5 gives 128.
int ColorPickerByte(float channel) {
    const float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<int>(std::lround(clamped * 255.0f));
}

}  // namespace

// Takes 3, 4, 6 or 8 hex digits after the '#'. Without alpha digits the colour is opaque, and
// `out` is written only on success.
bool ColorPicker::TryParseHtml(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    float channels[4] = {0, 0, 0, 1};
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = ColorPickerHexDigit(text[i]);
            if (d < 0) return false;
            // Doubles the digit: 8 becomes 136, the same as 88 in hex, and F becomes 255.
            value = d * 17;
        } else {
            const int hi = ColorPickerHexDigit(text[2 * i]);
            const int lo = ColorPickerHexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            value = hi * 16 + lo;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string ColorPicker::ToHtmlRGBA(Color color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        const int b = ColorPickerByte(channel);
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

void ColorPicker::Set(Color color, bool notify) {
    const bool changed = !(color == m_Color);
    // Stored before the event runs, so listeners that read the picker see the new colour.
    m_Color = color;
    ShowInField();
    if (notify && changed) onColorChanged.Invoke(m_Color);
}

void ColorPicker::ShowInField() {
    // Written without notifying, so showing a colour does not count as an edit.
    if (InputField* field = m_Field.Get()) field->SetTextWithoutNotify("#" + ToHtmlRGBA(m_Color));
}

void ColorPicker::SetField(InputField* field) {
    // Drops the listener on the previous field first, so that field can no longer change the
    // colour.
    m_FieldEnd.Dispose();
    m_Field = Ref<InputField>(field);
    if (!field) return;
    m_FieldEnd = field->onEndEdit.AddListener([this](const std::string& text) {
        Color typed;
        if (TryParseHtml(text, typed)) SetColor(typed);
        else ShowInField();
    });
    ShowInField();
}

}  // namespace engine
