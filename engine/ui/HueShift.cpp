/*
 * Keeps the hue angle and redraws the caption from either setter, cutting toward zero, so 119.9
 * shows as 119° and -0.5 as 0°.
 */
#include "engine/ui/HueShift.hpp"

#include <cmath>
#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

void HueShift::SetHue(float degrees) {
    m_Hue = degrees;
    ShowInCaption();
}

void HueShift::SetCaption(TextBase* caption) {
    m_Caption = Ref<TextBase>(caption);
    ShowInCaption();
}

void HueShift::ShowInCaption() {
    if (TextBase* caption = m_Caption.Get()) caption->SetText(std::to_string(static_cast<int>(std::trunc(m_Hue))) + "°");
}

}  // namespace engine
