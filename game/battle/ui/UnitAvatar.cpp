/*
 * Fills one place of the queue with a still picture of a figure. The unit overload stores the unit
 * and its name, then passes the animator's skeleton graphic to the renderer overload, which bakes
 * the pose of that moment into a mesh. A later pose shows only after another Init.
 */
#include "game/battle/ui/UnitAvatar.hpp"

#include <algorithm>

#include "engine/anim/Skeleton.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/view/GhostTrailEffect.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/MeshGraphic.hpp"

namespace game {

void UnitAvatar::Init(engine::SkeletonGraphic* renderer) {
    if (!m_MeshGraphic || !renderer) return;
    MeshGraphic* graphic = m_MeshGraphic.Get();
    graphic->Render(GhostTrailEffectSkeleton::PoseMesh(*renderer), renderer->GetGameObject()->Name(), true);
    graphic->SetMaterialName(renderer->MaterialName());
    engine::RectTransform* rect = graphic->GetGameObject()->GetRectTransform();
    engine::GameObject* parent = graphic->GetGameObject()->Parent();
    float scale = 1;
    if (parent && rect->Size().x > 0 && rect->Size().y > 0) {
        const engine::Vector2 parentSize = parent->GetRectTransform()->Size();
        // The 1 keeps small figures from being enlarged. A 200 x 400 figure in a 100 x 100 parent
        // gets min(0.5, 0.25, 1) = 0.25, and 0.2375 after the margin.
        scale = std::min({parentSize.x / rect->Size().x, parentSize.y / rect->Size().y, 1.0f});
    }
    scale *= 0.95f;
    rect->SetLocalScale({scale, scale, scale});
    rect->SetAnchoredPosition({0, -0.5f * rect->GetRect().y});
}

void UnitAvatar::Init(BattleUnit* unit) {
    m_Unit = unit;
    if (nameLabel) nameLabel->SetText(unit ? unit->unitName() : std::string{});
    if (!unit) return;
    if (unit->animator) Init(unit->animator->skeletonGraphic());
    // Has to follow the renderer overload, whose fitted scale and position it replaces.
    if (unit->unitForce() == UnitForce::Blue && m_MeshGraphic) {
        engine::RectTransform* rect = m_MeshGraphic->GetGameObject()->GetRectTransform();
        rect->SetLocalScale({0.37f, 0.37f, 0.37f});
        rect->SetPivot({0.5f, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}

void UnitAvatar::Clear() {
    m_Unit = nullptr;
    if (m_MeshGraphic) m_MeshGraphic->Clear();
    if (nameLabel) nameLabel->SetText({});
}

}  // namespace game
