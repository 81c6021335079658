// The cut-in over the battle while a commander skill runs: a banner with the skill's name, its
// animation and sound.
#pragma once

#include "engine/core/Object.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class BattleExecuter;
class CommanderSkillBase;

class UseCommanderSkillPanel : public UISubPanelBase {
public:
    static constexpr const char* ANIMATION_SHOW = "Show";
    static constexpr const char* SOUND = "CommanderSkill";
    static constexpr float SOUND_PITCH = 1.2f;

    // The banner names the skill; for chaining.
    UseCommanderSkillPanel* SetSkill(CommanderSkillBase* commanderSkill);

    engine::Ref<engine::Text> m_SkillNameLabel;  // content

protected:
    void OnInit() override;
    // Plays "Show" from its start and the cut-in sound of the battle.
    void OnShow() override;

private:
    BattleExecuter* battleExecuter();

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<BattleExecuter> m_BattleExecuter;
};

}  // namespace game
