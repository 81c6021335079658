// A level point of the TA04 travel map: unlocked (passed), current (glowing, on top, bobbing) or locked (grey).
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class TA04TravelLevelPoint : public engine::Component {
public:
    enum class State { Unlocked = 0, Current = 1, Locked = 2 };

    static constexpr float BOB_HEIGHT = 8;
    static constexpr float BOB_SECONDS = 1;
    static constexpr const char* PORTAL = "Portal";
    static constexpr const char* LOCK = "Lock";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* GLOW_MATERIAL = "UIGlow";

    State state() const { return m_State; }
    // Stores the state and redraws the point.
    void SetState(State state);
    engine::Image* BGImage();

    engine::Ref<engine::GameObject> m_ProtalObject;  // optional
    engine::Ref<engine::GameObject> m_LockObject;    // optional
    engine::Ref<engine::GameObject> m_LevelLabelObject;
    std::vector<engine::Ref<engine::TextBase>> m_Labels;
    std::string m_GlowMaterial = GLOW_MATERIAL;

protected:
    void Awake() override;

private:
    void SetLabelsColor(engine::Color color);
    void StopTweens();
    engine::RectTransform* rectTransform();

    engine::Ref<engine::Image> m_BGImage;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Vector2 m_InitAnchoredPosition{};  // read again while it is (0, 0)
    State m_State = State::Locked;
};

}  // namespace game
