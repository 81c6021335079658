// The chat's emoji picker: one item per glyph of the emoji sprite asset; a click appends the glyph's
// "<sprite=N>" to the chat input and closes the picker.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/text/RichTextLinks.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class EmojiPanel;

class EmojiItem : public engine::Component {
public:
    void Load(const engine::text::SpriteGlyph& glyph, EmojiPanel* panel);
    void OnPointerClick();
    std::uint32_t emojiIndex() const { return m_EmojiIndex; }

private:
    EmojiPanel* m_EmojiPanel = nullptr;
    std::uint32_t m_EmojiIndex = 0;
    engine::Subscription m_Click;
};

class EmojiPanel : public UISubPanelBase {
public:
    // The glyph table of the emoji (placeholder pictures "Emoji_00" to "Emoji_15").
    static const engine::text::SpriteGlyphAsset& EmojiAsset();
    // Appends the glyph's tag to the chat input and hides the picker.
    void OnEmojiClicked(std::uint32_t glyphIndex);
    const std::vector<EmojiItem*>& items() const { return m_EmojiItems; }

    static constexpr const char* GRID = "Window/Grid";

protected:
    void OnInit() override;

private:
    std::vector<EmojiItem*> m_EmojiItems;
};

void BuildEmojiSubPanel(engine::GameObject* subPanels);

}  // namespace game
