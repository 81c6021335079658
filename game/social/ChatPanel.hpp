// The chat strip; here only the offsets a battle gives it so that it clears the battle screen.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class ChatPanel : public UIPanelBase {
public:
    // Insets of the strip from the top and the bottom of its parent.
    void AdjustOffset(float top, float bottom) {
        m_Top = top;
        m_Bottom = bottom;
        if (engine::RectTransform* rect = GetRectTransform()) {
            rect->SetOffsetMax({rect->OffsetMax().x, -top});
            rect->SetOffsetMin({rect->OffsetMin().x, bottom});
        }
    }
    float topOffset() const { return m_Top; }
    float bottomOffset() const { return m_Bottom; }

private:
    float m_Top = 0;
    float m_Bottom = 0;
};

}  // namespace game
