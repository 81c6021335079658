// A colour picker control: it holds one colour, tells its listeners when a user changes it, and
// shows it as "#RRGGBBAA" in an optional text field, where a typed colour is taken.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class InputField;

class ColorPicker : public Component {
public:
    Event<Color> onColorChanged;

    Color CurrentColor() const { return m_Color; }
    void SetColor(Color color) { Set(color, true); }
    void SetColorWithoutNotify(Color color) { Set(color, false); }
    // The field shows the colour; a colour typed there (ended edit) becomes the picker's, others are undone.
    void SetField(InputField* field);
    InputField* Field() const { return m_Field.Get(); }

    // HTML-style colour texts: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex, either case).
    static bool TryParseHtml(std::string_view text, Color& out);
    // Eight upper-case hex digits, red, green, blue, alpha, each channel rounded to 8 bits.
    static std::string ToHtmlRGBA(Color color);

private:
    void Set(Color color, bool notify);
    void ShowInField();

    Color m_Color = Color::White();
    Ref<InputField> m_Field;
    Subscription m_FieldEnd;
};

}  // namespace engine
