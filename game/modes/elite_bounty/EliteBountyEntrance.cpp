/*
 * Shows the tracked bounty's boss on a chapter point and forwards clicks to the battle entrance
 * panel. SetEntrance stores the point and loads the figure, while LateUpdate moves the figure's
 * root and the button to the point each frame.
 */
#include "game/modes/elite_bounty/EliteBountyEntrance.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/hub/ChapterPoint.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void EliteBountyEntrance::Awake() {
    if (m_EntranceButton)
        m_Click = m_EntranceButton->onClick.AddListener([] {
            if (auto* entrance = UIManager::FindPanel<BattleEntrancePanel>()) entrance->SetEliteBountyTeam().Forget();
        });
}

void EliteBountyEntrance::OnDestroy() {
    MonsterFactory::Despawn(m_Figure);
    m_Figure = nullptr;
}

engine::Task<void> EliteBountyEntrance::SetEntrance(ChapterPoint* point) {
    m_ChapterPointRect = point ? point->rectTransform() : nullptr;
    const EliteBountyData* data = GameData::current ? &GameData::current->eliteBountyData : nullptr;
    // Covers both -1, nothing tracked, and a position past the end of bossIds. The point is
    // already stored by now, so the button still follows it.
    if (!data || data->trackedIndex < 0 || static_cast<std::size_t>(data->trackedIndex) >= data->bossIds.size())
        co_return;
    engine::Ref<EliteBountyEntrance> self(this);
    auto config = MonsterFactory::FindMonsterConfig(data->bossIds[static_cast<std::size_t>(data->trackedIndex)]);
    MonsterFactory::Despawn(m_Figure);
    m_Figure = nullptr;
    auto spawn = MonsterFactory::Spawn(config, m_AnimatorRoot ? m_AnimatorRoot : GetGameObject()->GetTransform());
    SimpleSkeletonAnimator* figure = co_await spawn;
    // The component may be destroyed during the load. Its OnDestroy could not have seen this
    // figure, so the figure is despawned here instead of being left without an owner.
    if (!self) {
        MonsterFactory::Despawn(figure);
        co_return;
    }
    m_Figure = figure;
    if (m_Figure) m_Figure->Play(AnimationType::Idle, 1);
}

void EliteBountyEntrance::LateUpdate() {
    engine::RectTransform* point = m_ChapterPointRect.Get();
    if (!point) return;
    const engine::Vector3 at = point->Position();
    if (m_AnimatorRoot) m_AnimatorRoot->SetPosition(at);
    if (m_EntranceButton) m_EntranceButton->GetGameObject()->GetTransform()->SetPosition(at);
}

}  // namespace game
