/*
 * Builds a dropped battle reward and plays its hop onto the ground. Build creates the object and
 * wires the shadow, icon and energy ball that the other methods use, SetReward chooses which of
 * the two visuals is shown, and Drop places the piece and starts a rise followed by a bouncing
 * fall. A piece can be dropped again: Drop stops the earlier flight and resets the picked state,
 * scale and shadow before it starts a new one.
 */
#include "game/battle/BattleRewardEntity.hpp"

#include <memory>
#include <random>
#include <utility>

#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"

namespace game {

namespace {
constexpr float BOUNCE_HEIGHT = 0.6f;
// Slightly less than the bounce height, so the shadow comes to rest 0.02 below where it started.
constexpr float SHADOW_RISE = 0.58f;
}  // namespace

engine::GameObject* BattleRewardEntity::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(BattleExecuter::BATTLE_REWARD_PREFAB_NAME, parent);
    go->GetRectTransform()->SetSizeDelta({60, 60});
    auto* entity = go->AddComponent<BattleRewardEntity>();
    engine::GameObject* shadow = engine::GameObject::CreateUI("Shadow", go);
    shadow->GetRectTransform()->SetSizeDelta({50, 16});
    // Lets touches pass through the shadow.
    shadow->AddComponent<engine::Image>()->SetRaycastTarget(false);
    entity->m_Shadow = shadow->GetRectTransform();
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon", go);
    icon->GetRectTransform()->SetSizeDelta({60, 60});
    // The icon takes the touches: entering or pressing it picks the piece.
    entity->m_IconImage = icon->AddComponent<engine::Image>();
    engine::GameObject* energyBall = engine::GameObject::CreateUI("EnergyBallFX", go);
    energyBall->GetRectTransform()->SetSizeDelta({60, 60});
    energyBall->AddComponent<engine::Image>();
    // Hidden until SetReward is given an energy reward.
    energyBall->SetActive(false);
    entity->m_EnergyBallFX = energyBall;
    return go;
}

engine::RectTransform* BattleRewardEntity::rectTransform() {
    // Looked up on first use and kept afterwards.
    if (!m_RectTransform) m_RectTransform = GetGameObject()->GetRectTransform();
    return m_RectTransform.Get();
}

void BattleRewardEntity::SetReward(std::optional<BattleReward> reward) {
    m_Reward = std::move(reward);
    // Clearing the reward leaves the visuals as they were.
    if (!m_Reward) return;
    m_IsEnergyBall = m_Reward->rewardType == BattleRewardType::指挥官能量;
    // An energy reward keeps the old sprite, since its icon is hidden on the next line.
    if (!m_IsEnergyBall && m_IconImage) m_IconImage->SetSprite(m_Reward->iconPath());
    if (m_IconImage) m_IconImage->GetGameObject()->SetActive(!m_IsEnergyBall);
    if (m_EnergyBallFX) m_EnergyBallFX->SetActive(m_IsEnergyBall);
}

// The generator is drawn from in a fixed order, duration, sideways drift, then height, so equal
// seeds give equal flights.
void BattleRewardEntity::Drop(engine::Vector3 position, PickCallback onPick, std::mt19937_64& rng,
                              std::optional<float> timeScale) {
    m_OnPickCallback = std::move(onPick);
    hasPicked = false;
    // A reused piece may still run its last flight.
    engine::Tweens::Kill(this);
    engine::Transform* self = GetTransform();
    self->SetLocalScale(engine::Vector3::One());
    self->SetPosition(position);
    // Must precede the reading of shadowStart below, or the shadow would start from where its last
    // flight left it.
    if (m_Shadow) m_Shadow->SetAnchoredPosition({0, 0});

    // The rise takes d and the fall 2d, so a flight lasts 0.9 to 1.5 seconds at normal speed.
    const float d = std::uniform_real_distribution<float>(0.3f, 0.5f)(rng);
    const float h = std::uniform_real_distribution<float>(-1.2f, 0.0f)(rng);
    const float v = std::uniform_real_distribution<float>(-0.4f, 0.3f)(rng);
    const engine::Vector3 shadowStart = m_Shadow ? m_Shadow->Position() : engine::Vector3{};

    // Relative moves in world units: the piece jumps while drifting, the shadow stays on the ground.
    auto place = [this, self, position, shadowStart](float dx, float dy, float shadowDy) {
        // The piece moves first because the shadow is its child and is carried along. The shadow's
        // own position is then set absolutely.
        self->SetPosition({position.x + dx, position.y + dy, position.z});
        if (m_Shadow) m_Shadow->SetPosition({shadowStart.x + dx, shadowStart.y + shadowDy, shadowStart.z});
    };
    // Shared ownership keeps the progress values alive for the tween callbacks after Drop has
    // returned.
    auto up = std::make_shared<float>(0.0f);
    auto down = std::make_shared<float>(0.0f);
    engine::Tween rise = engine::Tweens::To([up] { return *up; },
                                            [up, place, h, v](float t) {
                                                *up = t;
                                                // The tween itself is linear, so the sideways drift
                                                // stays even while only the height is eased.
                                                const float e = engine::EaseValue(engine::Ease::OutQuad, t);
                                                place(h / 2 * t, (v + BOUNCE_HEIGHT) * e, -BOUNCE_HEIGHT * e);
                                            },
                                            1.0f, d);
    rise.SetEase(engine::Ease::Linear);
    engine::Tween fall = engine::Tweens::To([down] { return *down; },
                                            [down, place, h, v](float t) {
                                                *down = t;
                                                const float e = engine::EaseValue(engine::Ease::OutBounce, t);
                                                // Continues exactly where the rise ended. With h =
                                                // -1 and v = 0.2 the rise ends at (-0.5, 0.8) and
                                                // the fall at (-1, 0.2).
                                                place(h / 2 + h / 2 * t, v + BOUNCE_HEIGHT - BOUNCE_HEIGHT * e,
                                                      -BOUNCE_HEIGHT + SHADOW_RISE * e);
                                            },
                                            1.0f, 2 * d);
    fall.SetEase(engine::Ease::Linear);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(rise).Append(fall);
    // Makes the flight findable for the Kill at the start of the next Drop.
    sequence.SetTarget(this);
    if (timeScale) sequence.SetTimeScale(*timeScale);
}

}  // namespace game
