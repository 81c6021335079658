// The promotion confirmation, a sub-panel of the promotion panel: the target before and one rarity
// after the step (level cap and attributes), the one gain the new rarity brings and the materials;
// confirming sends "promote" and applies its success.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/PromoteData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CareerPassiveItem;
class CharacterAnimator;
class CharacterNormalItem;
class ItemSpawner;
class PersonalityItem;
class SkillItem;

// The target as it will be after the step.
class PromotionConfirmPrepareItem : public CharacterPromotionItemBase {
public:
    CharacterAnimator* GetAnimator();
    void SetRarity(int rarity) { SetShownRarity(rarity); }
};

class PromotionConfirmPanel : public UISubPanelLimitedBase<CharacterPromotionPanel> {
public:
    // What a step from `rarity` brings.
    enum class Gain { None, Personality, CareerPassive, Skill };
    static Gain GainOf(int rarity);

    void OnConfrimBtnClick();
    engine::Task<void> PromoteAsync();
    const std::shared_ptr<CharacterData>& target() const { return m_Target; }
    const std::vector<std::shared_ptr<CharacterData>>& materials() const { return m_Materials; }
    const PromoteData& promoteData() const { return m_PromoteData; }

    // Content, found by name at init.
    engine::Ref<CharacterNormalItem> m_LeftItem;
    engine::Ref<PromotionConfirmPrepareItem> m_RightItem;
    engine::Ref<ItemSpawner> m_MaterialPrefabSpawner;
    std::vector<CharacterNormalItem*> m_MaterialItems;
    engine::Ref<engine::Button> m_ConfrimBtn;
    engine::Ref<engine::Text> m_BeforeTopLevelLabel, m_BeforeHpLabel, m_BeforePhysicalDmgLabel,
        m_BeforePhysicalDefLabel, m_BeforeEnergyDmgLabel, m_BeforeEnergyDefLabel, m_BeforeSpeedLabel;
    engine::Ref<engine::Text> m_PromotionTopLevelLabel, m_PromotionHpLabel, m_PromotionPhysicalDmgLabel,
        m_PromotionEnergyDmgLabel, m_PromotionPhysicalDefLabel, m_PromotionEnergyDefLabel, m_PromotionSpeedLabel;
    engine::Ref<SkillItem> m_SkillItem;
    engine::Ref<CareerPassiveItem> m_CareerPassiveItem;
    engine::Ref<PersonalityItem> m_PersonalityItem;
    engine::Ref<engine::GameObject> m_AdditionRoot;
    engine::Ref<engine::Text> m_AdditionDescLabel;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    void ShowGain(const std::shared_ptr<CharacterData>& promoted, int rarity);

    std::shared_ptr<CharacterData> m_Target;
    std::vector<std::shared_ptr<CharacterData>> m_Materials;
    PromoteData m_PromoteData;         // rewritten on every confirm
    std::vector<PromoteData> m_Datas;  // the one promotion sent
    std::vector<engine::Subscription> m_Listeners;
};

// The confirmation's tree under the promotion panel's sub-panels.
void BuildPromotionConfirmPanel(engine::GameObject* subPanels);

}  // namespace game
