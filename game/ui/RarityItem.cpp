/*
 * Turns a rarity number into active marks, one visible root and a tint. The marks of the three
 * roots sit in one flat array, so a mark's index compares directly with the rarity.
 */
#include "game/ui/RarityItem.hpp"

#include <algorithm>

#include "game/data/GameDefine.hpp"

namespace game {

const std::array<engine::Ref<engine::GameObject>, RarityItem::MARK_COUNT>& RarityItem::starItems() {
    if (m_StarItemsBuilt) return m_StarItems;
    // The lookup runs once; roots or children set after the first call are not picked up.
    m_StarItemsBuilt = true;
    const engine::Ref<engine::GameObject>* roots[] = {&m_StarRoot, &m_BigStarRoot, &m_DiamondRoot};
    for (int r = 0; r < 3; ++r) {
        engine::GameObject* root = roots[r]->Get();
        // The third big star has r = 1 and i = 2, so it takes place 7.
        for (int i = 0; root && i < MARKS_PER_ROOT && i < root->ChildCount(); ++i)
            m_StarItems[static_cast<std::size_t>(r) * MARKS_PER_ROOT + static_cast<std::size_t>(i)] = root->GetChild(i);
    }
    return m_StarItems;
}

void RarityItem::SetRarity(int rarity) {
    m_Rarity = rarity;
    const auto& marks = starItems();
    // Rarity 8 activates marks 0 to 7, but the small stars' root is hidden below, leaving three
    // big stars visible.
    for (int i = 0; i < MARK_COUNT; ++i)
        if (engine::GameObject* mark = marks[static_cast<std::size_t>(i)].Get()) mark->SetActive(i < rarity);
    if (m_StarRoot) m_StarRoot->SetActive(rarity < 6);
    if (m_BigStarRoot) m_BigStarRoot->SetActive(rarity >= 6 && rarity <= 10);
    if (m_DiamondRoot) m_DiamondRoot->SetActive(rarity >= 11);
    ChangeColorByRarity(rarity);
}

void RarityItem::ChangeColorByRarity(int rarity) {
    engine::Color color = GetRarityColor(rarity);
    for (auto& graphic : m_RarityGraphics)
        if (graphic) graphic->SetColor(color);
}

engine::Color RarityItem::GetRarityColor(int rarity) {
    const auto& c = GameDefine::RARITY_COLORS[static_cast<std::size_t>(std::clamp(rarity, 1, 15) - 1)];
    auto unit = [](std::uint8_t v) { return static_cast<float>(v) / 255.0f; };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

}  // namespace game
