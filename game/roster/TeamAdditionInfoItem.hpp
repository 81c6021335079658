// One row of the team bonus panel: a bonus type's name, its level as icons, and its description
// lines with each level's value and the row's own level highlighted.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "game/roster/TeamAdditionType.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TeamAdditionInfoItem : public engine::Component {
public:
    static constexpr const char* s_TextHighLightColor = "#F6C620";
    static constexpr engine::Color s_TextActivatedColor = engine::Color::White();
    static constexpr engine::Color s_TextInactivatedColor{0.671875f, 0.671875f, 0.671875f, 1};

    // A row under `parent` with six icons.
    static TeamAdditionInfoItem* Create(engine::GameObject* parent);
    void SetData(TeamAdditionType teamAdditionType, int level);
    // The description text for the type at that level.
    static std::string DescriptionText(TeamAdditionType teamAdditionType, int level);

    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_InactivatedText = nullptr;
    engine::Text* m_DescriptionLabel = nullptr;
    engine::GameObject* m_IconRoot = nullptr;

    const std::vector<engine::Image*>& iconImages();

private:
    std::vector<engine::Image*> m_IconImages;  // collected on first use, hidden then
    bool m_IconsCollected = false;
};

}  // namespace game
