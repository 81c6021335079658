// An invading monster of timed activity 02 on the main map: idle with its icon while alive, killed
// through the backend by a tap, its reward shown and applied once the reward panel closes.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

class SimpleSkeletonAnimator;

class InteractableMonster : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* ICON = "Icon";

    // Idle, with the object and its icon shown.
    void Alive();
    // Gone from the map.
    void Dead();
    SimpleSkeletonAnimator* animator();
    void OnPointerClick(engine::PointerEventData& e) override;
    // The kill a tap starts; nothing while the guide runs, the monster is hidden or none is owed.
    engine::Task<void> KillAsync();
    // A kill waits for its answer or its reward panel.
    bool isKilling() const { return m_Killing; }

private:
    engine::GameObject* icon() const;

    engine::Ref<SimpleSkeletonAnimator> m_Animator;
    bool m_AnimatorLooked = false;
    bool m_Killing = false;
};

}  // namespace game
