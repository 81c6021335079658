#include "game/battle/skills/UseCommanderSkillPanel.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/skills/CommanderSkillBase.hpp"

namespace game {

UseCommanderSkillPanel* UseCommanderSkillPanel::SetSkill(CommanderSkillBase* commanderSkill) {
    if (m_SkillNameLabel && commanderSkill) m_SkillNameLabel->SetText(commanderSkill->GetName());
    return this;
}

void UseCommanderSkillPanel::OnInit() {
    m_Animator = GetComponent<engine::Animator>();
    m_BattleExecuter = GetComponentInParent<BattleExecuter>();
}

// The screen is built before the executer's component joins its root, so it may be found only later.
BattleExecuter* UseCommanderSkillPanel::battleExecuter() {
    if (!m_BattleExecuter) m_BattleExecuter = GetComponentInParent<BattleExecuter>();
    return m_BattleExecuter.Get();
}

void UseCommanderSkillPanel::OnShow() {
    if (m_Animator) m_Animator->Play(ANIMATION_SHOW, 0, 0);
    if (BattleExecuter* battle = battleExecuter()) battle->PlaySound(SOUND, 1, SOUND_PITCH);
}

}  // namespace game
