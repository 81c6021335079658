/*
 * Builds one monster slot and fills it with a monster's data, or empties it. InitData sets the
 * texts and the hit point bar at once and starts SpawnFigureAsync, which adds the figure when it
 * is ready. The two share m_Generation, which tells a finished spawn whether the slot still wants
 * its figure.
 */
#include "game/events/special/MonsterMemberItem.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

MonsterMemberItem* MonsterMemberItem::Create(engine::GameObject* parent, int slot) {
    engine::GameObject* go = engine::GameObject::CreateUI("MonsterMemberItem" + std::to_string(slot), parent);
    go->GetRectTransform()->SetSizeDelta({180, 260});
    // Slots are 180 wide and placed edge to edge: slot 0 is at -450 and slot 5 at 450, so six of
    // them are centred on the parent.
    go->GetRectTransform()->SetAnchoredPosition({-450.0f + 180.0f * static_cast<float>(slot), 0});
    auto* item = go->AddComponent<MonsterMemberItem>();
    item->m_AnimatorRoot = engine::GameObject::CreateUI("AnimatorRoot", go);
    engine::GameObject* info = engine::GameObject::CreateUI("InfoRoot", go);
    item->m_InfoRoot = info;
    item->m_NameLabel = MakeLabel("NameLabel", info, "");
    item->m_LevelLabel = MakeLabel("LevelLabel", info, "");
    item->m_CELabel = MakeLabel("CELabel", info, "");
    item->m_RarityItem = engine::GameObject::CreateUI("RarityItem", info)->AddComponent<RarityItem>();
    // The bar hangs on the slot itself and not under InfoRoot, so InitData has to show and hide it
    // separately.
    engine::GameObject* bar = engine::GameObject::CreateUI("HpPercentSlider", go);
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    // The range matches hpPercent, which is passed on unscaled.
    slider->SetMaxValue(100);
    item->m_HpPercentSlider = slider;
    return item;
}

void MonsterMemberItem::InitData(std::shared_ptr<MonsterConfig> monsterConfig, int hpPercent, int level, int rarity,
                                 const BigInteger& ce) {
    // Counted up before the null check, so that emptying the slot also outdates a figure still on
    // its way.
    ++m_Generation;
    if (m_Animator) {
        MonsterFactory::Despawn(m_Animator.Get());
        m_Animator = nullptr;
    }
    if (!monsterConfig) {
        if (m_InfoRoot) m_InfoRoot->SetActive(false);
        if (m_HpPercentSlider) m_HpPercentSlider->GetGameObject()->SetActive(false);
        return;
    }
    if (m_InfoRoot) m_InfoRoot->SetActive(true);
    if (m_NameLabel) m_NameLabel->SetText(monsterConfig->GetName());
    if (m_HpPercentSlider) {
        m_HpPercentSlider->GetGameObject()->SetActive(true);
        m_HpPercentSlider->SetValue(static_cast<float>(hpPercent));
    }
    if (m_LevelLabel) m_LevelLabel->SetText(std::to_string(level));
    if (m_RarityItem) m_RarityItem->SetRarity(rarity);
    if (m_CELabel) m_CELabel->SetText(BigIntegerExtensions::ToUnitString(ce, 6));
    // Comes last because the config is moved away here; nothing after it may use monsterConfig.
    // The task is not awaited, so the figure may appear later than the texts.
    auto spawn = SpawnFigureAsync(std::move(monsterConfig));
    spawn.Forget();
}

engine::Task<void> MonsterMemberItem::SpawnFigureAsync(std::shared_ptr<MonsterConfig> config) {
    // The slot then stays without a figure until the next InitData.
    if (!m_AnimatorRoot || !MonsterFactory::isLoaded()) co_return;
    // Noted before the wait. If the first InitData starts with 1 and a second raises the count to
    // 2 meanwhile, the first figure finds 1 against 2 and is despawned.
    const int generation = m_Generation;
    auto spawn = MonsterFactory::Spawn(std::move(config), m_AnimatorRoot->GetTransform());
    SimpleSkeletonAnimator* animator = co_await spawn;
    if (!animator) co_return;
    // A later slot content came first: this figure is not shown.
    if (generation != m_Generation) {
        MonsterFactory::Despawn(animator);
        co_return;
    }
    // Kept so that the next InitData can despawn it.
    m_Animator = animator;
}

}  // namespace game
