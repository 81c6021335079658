// One place of the battle screen's avatar queue: a copy of a unit's current figure.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
class SkeletonGraphic;
}

namespace game {

class BattleUnit;
class MeshGraphic;

class UnitAvatar : public engine::Component {
public:
    // The renderer's mesh, fitted into the parent at 95 % and standing on its bottom edge.
    void Init(engine::SkeletonGraphic* renderer);
    // The unit's figure; the player's own units at a fixed size.
    void Init(BattleUnit* unit);
    void Clear();
    BattleUnit* unit() const { return m_Unit.Get(); }

    // Content.
    engine::Ref<MeshGraphic> m_MeshGraphic;
    engine::Ref<engine::Text> nameLabel;  // headless screen: who stands in this place

private:
    engine::Ref<BattleUnit> m_Unit;
};

}  // namespace game
