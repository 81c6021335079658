// The battle entrance's display while no advance runs: the target of the saved team, the speed, and
// the button that opens the team panel.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AutoPropulsionDisplay : public engine::Component {
public:
    void RefreshDisplay();
    // Hints before the first travel; otherwise opens the team panel.
    void OnStartButton();

    engine::Text* m_TitleText = nullptr;
    engine::Text* m_SpeedText = nullptr;
    engine::Button* m_StartButton = nullptr;

protected:
    void Start() override;

private:
    engine::Subscription m_StartClick;
};

}  // namespace game
