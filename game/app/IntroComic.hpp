// The intro comic: each tap after a short cool-down plays the next animator state ("2", "3", ...);
// past the last one the comic ends and "Main" loads.
#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class IntroComic : public engine::Component {
public:
    // Ends the comic once: plays "End" and loads "Main".
    void OnEnded();
    int CurrentIndex() const { return m_CurrentIndex; }
    bool IsEnded() const { return m_IsEnded; }

protected:
    void Awake() override;
    void Update() override;

private:
    static bool PointerWentDown();

    engine::Ref<engine::Animator> m_Animator;
    int m_CurrentIndex = 1;
    float m_NextStepCoolDown = 1;  // seconds, unscaled
    float m_CoolDownTimer = 0;
    bool m_IsEnded = false;
};

}  // namespace game
