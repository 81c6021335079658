// The base of the clickable items of a member's career strip: an icon, a level label and a button
// that runs the item's OnClick. The strip's owner calls Init with the member shown.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

struct CharacterData;

class CareerItemBase : public engine::Component {
public:
    // Wires the button to OnClick, then runs OnAwake.
    void Awake() override;
    virtual void OnAwake() {}
    virtual void Init(std::shared_ptr<CharacterData> characterData) = 0;
    virtual void OnClick() = 0;
    // The set button, else the one on the item's own object.
    engine::Button* button();

    // Content.
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Button> m_Button;

private:
    engine::Subscription m_ClickListener;
};

}  // namespace game
