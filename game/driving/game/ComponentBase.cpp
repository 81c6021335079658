/*
 * Keeps special-event pieces that were used up out of the map, and plays skeleton animations that
 * fall back to idling. Waking adds a component to a list shared by the whole process and hides it
 * if the running data already records its id. Using one up writes that id, hides the woken
 * components that share it and starts an upload. The refs in the list can go empty, and such
 * entries are dropped at the next waking.
 */
#include "game/driving/game/ComponentBase.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"

namespace game {

namespace {

// The woken components, so that one used up hides the others of its uuid.
std::vector<engine::Ref<ComponentBase>> s_Woken;

const engine::ResetHook s_ComponentBaseReset{"ComponentBase", [] { s_Woken.clear(); }};

bool IsHidden(const std::string& uuid) {
    if (!GameData::current) return false;
    const auto& hidden = GameData::current->specialEventData.hiddenComponentIds;
    return std::find(hidden.begin(), hidden.end(), uuid) != hidden.end();
}

}  // namespace

engine::SkeletonGraphic* ComponentBase::skeletonAnimation() {
    // The copy constructor leaves both cached refs out, so a copied component finds its own child
    // and not the original's.
    if (!m_SkeletonAnimation) m_SkeletonAnimation = GetComponentInChildren<engine::SkeletonGraphic>(true);
    return m_SkeletonAnimation.Get();
}

engine::Collider2D* ComponentBase::mainCollider2D() {
    if (!m_MainCollider2D) m_MainCollider2D = GetComponentInChildren<engine::Collider2D>(true);
    return m_MainCollider2D.Get();
}

void ComponentBase::Awake() {
    std::erase_if(s_Woken, [](const engine::Ref<ComponentBase>& c) { return !c; });
    s_Woken.emplace_back(this);
    // The record is compared with the id only at this point, so the id must be set before waking
    // for a used-up component to be hidden.
    if (!m_Uuid.empty() && IsHidden(m_Uuid)) GetGameObject()->SetActive(false);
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
        engine::Log::Error(GetGameObject()->Name() + " PlayAnimation " + animationName + ": " + e.what());
    }
    // Reached only after a throw. If the skeleton lacks "Idle" as well, the result is null
    // although a skeleton exists.
    try {
        return state->SetAnimation(0, IDLE_STATE, true);
    } catch (const std::exception& e) {
        engine::Log::Error(GetGameObject()->Name() + " PlayAnimation " + IDLE_STATE + ": " + e.what());
        return nullptr;
    }
}

void ComponentBase::HideComponent() {
    // A component without an id is not recorded: it would stand for every other one without an id.
    if (GameData::current && !m_Uuid.empty() && !IsHidden(m_Uuid))
        GameData::current->specialEventData.hiddenComponentIds.push_back(m_Uuid);
    GetGameObject()->SetActive(false);
    if (!m_Uuid.empty())
        for (const engine::Ref<ComponentBase>& other : s_Woken)
        if (other && other.Get() != this && other->m_Uuid == m_Uuid) other->GetGameObject()->SetActive(false);
    DrivingGameManager::UploadSpecialEventData(true);
}

}  // namespace game
