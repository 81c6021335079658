// One monster slot of the special-event team panel: name, hit points left, level, rarity, combat
// effectiveness and the monster's figure; an empty position hides all but the slot.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

class RarityItem;
class SimpleSkeletonAnimator;
struct MonsterConfig;

class MonsterMemberItem : public engine::Component {
public:
    void InitData(std::shared_ptr<MonsterConfig> monsterConfig, int hpPercent, int level, int rarity, const BigInteger& ce);

    static MonsterMemberItem* Create(engine::GameObject* parent, int slot);

    engine::Ref<engine::Text> m_LevelLabel, m_NameLabel, m_CELabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::GameObject> m_AnimatorRoot, m_InfoRoot;
    engine::Ref<engine::Slider> m_HpPercentSlider;
    engine::Ref<SimpleSkeletonAnimator> m_Animator;

private:
    engine::Task<void> SpawnFigureAsync(std::shared_ptr<MonsterConfig> config);
    int m_Generation = 0;  // a later InitData supersedes a figure still loading
};

}  // namespace game
