#include "game/driving/game/ComponentBase.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"

namespace game {

void ComponentBase::Awake() {
    if (!GameData::current || m_Uuid.empty()) return;
    const auto& hidden = GameData::current->specialEventData.hiddenComponentIds;
    if (std::find(hidden.begin(), hidden.end(), m_Uuid) != hidden.end()) GetGameObject()->SetActive(false);
}

engine::SkeletonGraphic* ComponentBase::skeletonAnimation() {
    if (!m_SkeletonAnimation) m_SkeletonAnimation = GetComponentInChildren<engine::SkeletonGraphic>(true);
    return m_SkeletonAnimation.Get();
}

engine::Collider2D* ComponentBase::mainCollider2D() {
    if (!m_MainCollider2D) m_MainCollider2D = GetComponentInChildren<engine::Collider2D>(true);
    return m_MainCollider2D.Get();
}

engine::TrackEntryPtr ComponentBase::PlayAnimation(const std::string& animationName, bool isLoop) {
    engine::SkeletonGraphic* skeleton = skeletonAnimation();
    engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state) return nullptr;
    try {
        engine::TrackEntryPtr entry = state->SetAnimation(0, animationName, isLoop);
        if (!isLoop) state->AddAnimation(0, IDLE_STATE, true, 0);
        return entry;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    try {
        return state->SetAnimation(0, IDLE_STATE, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

void ComponentBase::HideComponent() {
    if (GameData::current && !m_Uuid.empty()) {
        auto& hidden = GameData::current->specialEventData.hiddenComponentIds;
        if (std::find(hidden.begin(), hidden.end(), m_Uuid) == hidden.end()) hidden.push_back(m_Uuid);
    }
    GetGameObject()->SetActive(false);
    DrivingGameManager::UploadSpecialEventData(true);
}

}  // namespace game
