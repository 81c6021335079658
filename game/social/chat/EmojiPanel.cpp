/*
 * Builds the emoji picker's objects, fills its grid with a button per glyph and turns a click into
 * a tag in the chat input. BuildEmojiSubPanel makes the window, grid and close button before it
 * adds the EmojiPanel component, since OnInit finds the grid by its path. A click runs from the
 * button through EmojiItem to the panel, which appends the tag and then hides itself.
 */
#include "game/social/chat/EmojiPanel.hpp"

#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EmojiItem::Load(const engine::text::SpriteGlyph& glyph, EmojiPanel* panel) {
    m_EmojiPanel = panel;
    // The index, not the sprite's name, is what a click later puts into the tag.
    m_EmojiIndex = glyph.index;
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) image->SetSprite(glyph.spriteName);
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        m_Click = button->onClick.AddListener([this] { OnPointerClick(); });
}

void EmojiItem::OnPointerClick() {
    if (m_EmojiPanel) m_EmojiPanel->OnEmojiClicked(m_EmojiIndex);
}

const engine::text::SpriteGlyphAsset& EmojiPanel::EmojiAsset() {
    static const engine::text::SpriteGlyphAsset asset = [] {
        engine::text::SpriteGlyphAsset a{"ChatEmoji", {}};
        // Names are padded to two digits: index 7 gives "Emoji_07", index 12 gives "Emoji_12".
        for (std::uint32_t i = 0; i < 16; ++i)
            a.glyphTable.push_back({i, std::string("Emoji_") + (i < 10 ? "0" : "") + std::to_string(i)});
        return a;
    }();
    return asset;
}

void EmojiPanel::OnInit() {
    engine::GameObject* grid = GetGameObject()->Find(GRID);
    // Without the grid the picker opens with no items.
    if (!grid) return;
    const auto& glyphs = EmojiAsset().glyphTable;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        engine::Button* cell = MakeButton("EmojiItem", grid, "<sprite=" + std::to_string(glyphs[k].index) + ">");
        // Eight columns, 100 units apart: k = 10 is column 2 of row 1, placed at (-100, 0).
        cell->GetRectTransform()->SetAnchoredPosition(
            {-300.0f + 100.0f * static_cast<float>(k % 8), 100.0f - 100.0f * static_cast<float>(k / 8)});
        // The image has to exist before Load, which sets the sprite only on an image it finds.
        cell->GetGameObject()->GetOrAddComponent<engine::Image>();
        EmojiItem* item = cell->GetGameObject()->AddComponent<EmojiItem>();
        item->Load(glyphs[k], this);
        m_EmojiItems.push_back(item);
    }
}

void EmojiPanel::OnEmojiClicked(std::uint32_t glyphIndex) {
    ChatPanel::AppendInputText("<sprite=" + std::to_string(glyphIndex) + ">");
    Hide();
}

void BuildEmojiSubPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<EmojiPanel>(subPanels);
    engine::GameObject* window = MakeWindow(go, {900, 300});
    engine::GameObject::CreateUI("Grid", window);
    engine::GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    close->GetRectTransform()->SetAnchoredPosition({420, 130});
    close->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<EmojiPanel>();
}

}  // namespace game
