// One entry of the team bonus widget: the bonus type's icon and its level.
#pragma once

#include "engine/core/GameObject.hpp"
#include "game/roster/TeamAdditionType.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TeamAdditionItem : public engine::Component {
public:
    static TeamAdditionItem* Create(engine::GameObject* parent);
    // The icon "个性_" + the type's name, the label the count.
    void SetData(TeamAdditionType teamAdditionType, int count);
    TeamAdditionType type() const { return m_Type; }

    engine::Image* m_IconImage = nullptr;
    engine::Text* m_CountLabel = nullptr;

private:
    TeamAdditionType m_Type{};
};

}  // namespace game
