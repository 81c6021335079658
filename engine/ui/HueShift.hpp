// A hue shift on an image, in degrees; headless it keeps the value and shows it in an optional caption.
#pragma once

#include "engine/core/GameObject.hpp"

namespace engine {

class TextBase;

class HueShift : public Component {
public:
    float Hue() const { return m_Hue; }
    void SetHue(float degrees);
    // The caption shows the whole degrees, e.g. "120°".
    void SetCaption(TextBase* caption);

private:
    void ShowInCaption();

    float m_Hue = 0;
    Ref<TextBase> m_Caption;
};

}  // namespace engine
