// The diamond rank of an equipment: "×N", hidden at rank 0.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class DiamondItem : public engine::Component {
public:
    // A hidden "Diamond" object with its count label under `parent`.
    static DiamondItem* Make(engine::GameObject* parent);
    int diamondRank() const { return m_DiamondRank; }
    // 0 hides the widget's object; any other rank shows it with "×{0}".
    void SetDiamondRank(int rank);

    // Content.
    engine::Ref<engine::Text> m_CountLabel;

private:
    int m_DiamondRank = 0;
};

}  // namespace game
