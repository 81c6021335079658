/*
 * Steps an animator through numbered states, one per tap, with a cool-down between taps. Update
 * drives it, and when no state has the next number, OnEnded closes the comic and changes scene.
 */
#include "game/app/IntroComic.hpp"

#include <string>

#include "engine/core/Time.hpp"
#include "engine/ui/Input.hpp"
#include "game/app/SceneLoader.hpp"

namespace game {

void IntroComic::Awake() {
    m_Animator = GetComponent<engine::Animator>();
    // The cool-down also precedes the first step, so a tap during the opening second is dropped,
    // not queued.
    m_CoolDownTimer = m_NextStepCoolDown;
}

bool IntroComic::PointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

void IntroComic::Update() {
    if (m_IsEnded) return;
    if (m_CoolDownTimer > 0) {
        m_CoolDownTimer -= engine::Time::UnscaledDeltaTime();
        return;
    }
    if (!PointerWentDown()) return;
    ++m_CurrentIndex;
    m_CoolDownTimer = m_NextStepCoolDown;
    std::string state = std::to_string(m_CurrentIndex);
    if (m_Animator && m_Animator->HasState(0, state)) m_Animator->Play(state, 0, 0);
    else OnEnded();
}

void IntroComic::OnEnded() {
    // The method is public, so this guard keeps a second call from loading the scene again.
    if (m_IsEnded) return;
    m_IsEnded = true;
    if (m_Animator) m_Animator->Play("End");
    SceneLoader::LoadScene(SceneLoader::MAIN, nullptr, true);
}

}  // namespace game
