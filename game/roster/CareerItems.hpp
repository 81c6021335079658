// The items of a member's career strip: the career passive, the skill and the personality. Each shows
// an icon and, but for the personality, a level; a tap opens the skill information pop-up for it.
#pragma once

#include <memory>

#include "game/roster/CareerItemBase.hpp"

namespace game {

class BattleBehaviourBase;
class SkillBase;
struct CareerConfig;
struct PersonalityConfig;
enum class SkillType : int;

class CareerPassiveItem : public CareerItemBase {
public:
    // The career's icon and the level of its battle behaviour at that rarity.
    void Init(std::shared_ptr<CareerConfig> careerConfig, int rarity);
    void Init(std::shared_ptr<CharacterData> characterData) override;
    void OnClick() override;
    // The career's shared behaviour as Init set it; null before, or for a career without one.
    BattleBehaviourBase* battleBehaviour() const { return m_BattleBehaviour; }

private:
    std::shared_ptr<CareerConfig> m_CareerConfig;
    BattleBehaviourBase* m_BattleBehaviour = nullptr;
};

class SkillItem : public CareerItemBase {
public:
    // The shared skill of the type, its level set from the rarity.
    void Init(SkillType skillType, int rarity);
    void Init(std::shared_ptr<CharacterData> characterData) override;
    void OnClick() override;
    SkillBase* skill() const { return m_Skill; }

private:
    SkillBase* m_Skill = nullptr;
};

class PersonalityItem : public CareerItemBase {
public:
    static constexpr int UNLOCK_RARITY = 5;  // below it the personality is locked

    void OnAwake() override;
    void Init(std::shared_ptr<CharacterData> characterData) override;
    void OnClick() override;
    const std::shared_ptr<PersonalityConfig>& personalityConfig() const { return m_PersonalityConfig; }
    bool isLocked() const { return m_IsLocked; }
    // Shows the lock mark exactly while locked.
    void SetIsLocked(bool locked);

    engine::Ref<engine::GameObject> m_LockedObject;

private:
    std::shared_ptr<PersonalityConfig> m_PersonalityConfig;
    bool m_IsLocked = false;
};

}  // namespace game
