// A rarity shown as marks: 1 to 5 small stars, 6 to 10 big stars, 11 to 15 diamonds, with its graphics
// tinted in the rarity's colour.
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class RarityItem : public engine::Component {
public:
    static constexpr int MARKS_PER_ROOT = 5;
    static constexpr int MARK_COUNT = 15;

    int rarity() const { return m_Rarity; }
    void SetRarity(int rarity);
    // Marks 0-4 are the first five children of the star root, 5-9 of the big-star root, 10-14 of the
    // diamond root; a missing child leaves its place empty.
    const std::array<engine::Ref<engine::GameObject>, MARK_COUNT>& starItems();
    void ChangeColorByRarity(int rarity);
    // The rarity clamped to [1, 15].
    static engine::Color GetRarityColor(int rarity);

    // Content.
    std::vector<engine::Ref<engine::Graphic>> m_RarityGraphics;
    engine::Ref<engine::GameObject> m_StarRoot;
    engine::Ref<engine::GameObject> m_BigStarRoot;
    engine::Ref<engine::GameObject> m_DiamondRoot;

private:
    std::array<engine::Ref<engine::GameObject>, MARK_COUNT> m_StarItems;
    bool m_StarItemsBuilt = false;
    int m_Rarity = 0;
};

}  // namespace game
