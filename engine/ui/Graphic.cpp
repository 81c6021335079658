/*
 * Finds a graphic's canvas, sizes images to their sprites, and strips and measures label text
 * without a real font.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/text/Utf.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

void Image::SetNativeSize() {
    if (auto* rt = GetRectTransform(); rt && m_SpriteSize.x > 0 && m_SpriteSize.y > 0) {
        // With both anchors at one point, the size delta is the size itself.
        rt->SetAnchorMax(rt->AnchorMin());
        rt->SetSizeDelta(m_SpriteSize);
    }
}

std::string TextBase::VisibleText() const {
    if (!m_RichText) return m_Text;
    std::string out;
    out.reserve(m_Text.size());
    for (std::size_t i = 0; i < m_Text.size(); ++i) {
        char c = m_Text[i];
        if (c == '<' && i + 1 < m_Text.size()) {
            char n = m_Text[i + 1];
            // Only a letter, '/' or '#' after '<' opens a tag: "<b>Hi</b>" gives "Hi", while "a <
            // b" and an unclosed "<b" stay as written.
            bool tag = n == '/' || n == '#' || (n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z');
            std::size_t close = m_Text.find('>', i);
            if (tag && close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

Vector2 TextBase::PreferredSize() const {
    float widest = 0, line = 0;
    int lines = 1;
    for (char32_t c : ::engine::text::DecodeUtf8(VisibleText())) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        // Wide (CJK) characters take a full em, others about half.
        line += c >= 0x1100 ? m_FontSize : m_FontSize * 0.5f;
    }
    widest = std::max(widest, line);
    // At size 14, "Hi" above "abc" gives 21 by 33.6; empty text still counts as one line.
    return {widest, lines * m_FontSize * 1.2f};
}

}  // namespace engine
