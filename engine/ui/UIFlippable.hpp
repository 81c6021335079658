// The flip effect of the UI extensions: mirrors its graphic horizontally or vertically when drawn.
// Headless, the flags are the picture; a redraw is counted so a caller's refresh can be seen.
#pragma once

#include "engine/core/GameObject.hpp"

namespace engine {

class UIFlippable : public Component {
public:
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    // Marks the graphic to be drawn again with the current flags.
    void SetVerticesDirty() { ++m_RedrawCount; }
    int redrawCount() const { return m_RedrawCount; }

private:
    bool m_Horizontal = false;
    bool m_Vertical = false;
    int m_RedrawCount = 0;
};

}  // namespace engine
