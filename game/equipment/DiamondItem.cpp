/*
 * Keeps a rank counter's visibility tied to its value: the object starts inactive, which agrees
 * with the initial rank of 0.
 */
#include "game/equipment/DiamondItem.hpp"

#include "engine/text/Format.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

DiamondItem* DiamondItem::Make(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("Diamond", parent);
    auto* diamond = go->AddComponent<DiamondItem>();
    diamond->m_CountLabel = MakeLabel("Count", go, "");
    go->SetActive(false);
    return diamond;
}

void DiamondItem::SetDiamondRank(int rank) {
    m_DiamondRank = rank;
    GetGameObject()->SetActive(rank != 0);
    // At 0 the old text stays, unseen on the inactive object; rank 3 gives "×3".
    if (rank != 0 && m_CountLabel) m_CountLabel->SetText(engine::text::Format("×{0}", rank));
}

}  // namespace game
