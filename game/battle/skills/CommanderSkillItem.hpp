// A commander-skill button: on the battle screen it casts its skill (locked by the commander's level
// and on the arena's field, unavailable while the energy is short, cooling down 1.5 s of engine time
// after a cast); on information screens a press shows the skill's information.
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/LockableUIItem.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BattleExecuter;
class CommanderSkillBase;
class LongPressedEventTrigger;

class CommanderSkillItem : public LockableUIItem {
public:
    CommanderSkillItem();
    ~CommanderSkillItem() override;

    // The skill of targetSkillType, made on first read; in a battle it is bound to the battle.
    CommanderSkillBase* targetSkill() const;
    // Locked on field 3 (with its own hint) or while the skill is locked by level.
    void RefreshLockStatus();
    // In a battle and unlocked: interactable exactly while the skill is available, the cost white or red.
    void RefreshAvailableStatus();
    std::string GetLockedInfo() const override;
    void SetIsLocked(bool locked) override;

    void OnShortPressed() { OnShortPressedAsync().Forget(); }
    engine::Task<void> OnShortPressedAsync();
    void OnLongPressed();

    bool isExecuting() const { return m_IsExecuting; }
    bool enterCD() const { return m_EnterCD; }
    float cdTimer() const { return m_CDTimer; }

    // Content, set when the button is laid out.
    std::string availableFrame;
    std::string unavailableFrame;
    engine::Ref<engine::Image> m_FrameImage;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Image> m_CDImage;          // radial overlay, full as a cooldown starts
    engine::Ref<engine::Image> m_ForegroundImage;  // grows back as the cooldown ends
    engine::Ref<engine::Text> m_EnergyCostLabel;
    engine::Ref<engine::GameObject> m_EnergyCost;  // the cost badge, shown while unlocked
    CommanderSkillType targetSkillType = CommanderSkillType::时空射击;
    bool isInBattle = false;

protected:
    void Start() override;
    void Update() override;

private:
    // The battle among the parents, given to the skill once found.
    BattleExecuter* battleExecuter() const;
    engine::Task<void> ShowInfoAsync();

    mutable std::unique_ptr<CommanderSkillBase> m_TargetSkill;
    bool m_EnterCD = false;
    float m_CD = 0;
    float m_CDTimer = 0;
    engine::Ref<LongPressedEventTrigger> m_LongPressedEventTrigger;
    mutable engine::Ref<BattleExecuter> m_BattleExecuter;
    bool m_IsExecuting = false;
    engine::Subscription m_ShortPress, m_LongPress;
};

}  // namespace game
