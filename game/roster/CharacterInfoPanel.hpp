// The detail of one member: figure, name and title, rarity, sex, career, damage type and race, the six
// attribute values and combat power, its state, the six equipment slots with automatic equipping,
// the career page, and the level-up with gold and
// training books (one level a press, repeated every 100 ms while held). Levels are gained on the
// device at once and sent to the backend later with the equipment, when the panel hides or steps to
// another member. A view mode shows no control that changes the member.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/CharacterData.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CharacterAnimator;
class EquipmentItem;
class LockableUIItem;
class LongPressedEventTrigger;
class RarityItem;

class CharacterInfoPanel : public UIPanelBaseWithExtra {
public:
    static constexpr float LEVEL_UP_REPEAT_SECONDS = 0.1f;

    UILayer Layer() const override { return UILayer::Popup; }

    // Shows the member under the attribute context of `attributeOverrideData` (null: the player's own)
    // and `battleFieldType`; `refAnimator` is the opener's figure of the member, kept in step with it.
    CharacterInfoPanel* SetData(std::shared_ptr<CharacterData> data, CharacterAnimator* refAnimator = nullptr,
                                bool isViewMode = false,
                                std::shared_ptr<const AttributeOverrideData> attributeOverrideData = nullptr,
                                BattleFieldType battleFieldType = BattleFieldType::主战场);
    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    bool isViewMode() const { return m_IsViewMode; }
    CharacterAnimator* characterAnimator() const { return m_CharacterAnimator.Get(); }
    CharacterAnimator* referenceAnimator() const { return m_ReferenceAnimator.Get(); }

    void RefreshLevelUpInfo();
    void RefreshAttributeStatus();
    // One local level; false when synchronised, at the top level or short of gold or books.
    bool LevelUp();
    void OnLevelUpBtnClick() { LevelUp(); }
    void OnLevelUpButtonLongPressed();
    void OnLevelUpButtonLongPressCanceled();
    // Hides this panel and opens promotion, unless promotion is locked.
    void GotoPromotion();
    // Sends the changed slots, then a gained level; the levels gained are reported once, whatever
    // the answer, and the uploaded level becomes the known one.
    engine::Task<void> CheckNeedUploadAsync(bool blockEvents);
    // Sends the six slots when any differs from the set last known to the backend.
    engine::Task<void> UploadEquipmentsAsync(bool blockEvents);
    void OnDetailAttrBtnClick();
    // Hides this panel and puts a link to the member into the chat.
    void OnShareButtonClick();
    void OnStoryButtonClick();
    void OnPortraitButtonClick();
    // The short info box with the icon's sprite and "职业", "伤害类型" or "种族", "：" and the name.
    void OnCareerBtnClick();
    void OnDamageTypeBtnClick();
    void OnRaceTypeBtnClick();
    // An upload has been sent and not yet answered.
    bool isUploading() const { return m_Uploads > 0; }
    // Uploads, then opens the next (or previous) member of the roster list, wrapping around.
    engine::Task<void> SwitchCharacter(bool isNext);
    // Each available slot takes the selector's first candidate (or is emptied); then one upload.
    void AutoConfigEquipment();
    void OnAutoUnequipBtnClick();
    // A slot changed: its red dot, the mirrored secondary weapon of a one-weapon career.
    void OnEquipmentChanged(EquipmentItem* equipmentItem);
    // The slots in position order.
    const std::vector<engine::Ref<EquipmentItem>>& equipmentItems() const { return m_EquipmentItems; }
    // The slots, the automatic buttons and the info buttons under the detail's window (content).
    static void BuildEquipmentContent(engine::GameObject* window);

    // No promotion is left: rarity 5 of a character whose base rarity is 3 or less.
    static bool IsFullyPromoted(const CharacterData& member);
    // A cost label is red exactly when the cost exceeds the holding.
    static bool CostExceeds(const BigInteger& cost, const BigInteger& held) { return cost > held; }
    static bool IsSynchronised(const CharacterData& member);

    engine::Ref<engine::GameObject> m_CharacterRoot;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Button> m_ShareButton;
    engine::Ref<engine::Button> m_StoryButton;
    engine::Ref<engine::Button> m_PortraitButton;
    engine::Ref<LockableUIItem> m_ShareButtonLockableItem;
    engine::Ref<engine::Button> m_DamageTypeBtn;
    engine::Ref<engine::Button> m_RaceTypeBtn;
    engine::Ref<engine::Button> m_CareerBtn;
    engine::Ref<engine::Image> m_DamageTypeIcon;
    engine::Ref<engine::Image> m_RaceTypeIcon;
    engine::Ref<engine::Image> m_CareerIcon;
    engine::Ref<engine::GameObject> m_MaleIcon;
    engine::Ref<engine::GameObject> m_FemaleIcon;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_CELabel;
    engine::Ref<engine::Button> m_AttrDetailBtn;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<engine::Text> m_PhysicalDamageLabel;
    engine::Ref<engine::Text> m_EnergyDamageLabel;
    engine::Ref<engine::Text> m_PhysicalDefLabel;
    engine::Ref<engine::Text> m_EnergyDefLabel;
    engine::Ref<engine::Text> m_SpeedLabel;
    engine::Ref<engine::Button> m_AutoEquipButton;
    engine::Ref<engine::Button> m_AutoUnequipButton;
    engine::Ref<engine::GameObject> m_StatusIcon;
    engine::Ref<engine::GameObject> m_BattleIcon;
    engine::Ref<engine::GameObject> m_FreeIcon;
    engine::Ref<engine::Text> m_StatusLabel;
    engine::Ref<engine::Text> m_LevelUpBtnLabel;
    engine::Ref<engine::Text> m_GoldLevelUpNeedLabel;
    engine::Ref<engine::Text> m_ExpBookLevelUpNeedLabel;
    engine::Ref<engine::Button> m_LevelUpButton;
    engine::Ref<engine::Button> m_LeftArrow;
    engine::Ref<engine::Button> m_RightArrow;
    engine::Ref<LockableUIItem> m_CareerToggleLockableItem;

protected:
    void OnAwake() override;
    // Names, icons, the share lock, the level-up and the attribute values.
    void OnRefresh() override;
    void OnHide() override;

private:
    engine::Task<void> HideUploadAsync();
    // The equipment side of OnAwake and SetData.
    void AwakeEquipment();
    void SetEquipmentSlots();
    engine::Task<void> ConfigAllSlotsAsync(bool equip);

    std::shared_ptr<CharacterData> m_Data;
    bool m_IsViewMode = false;
    engine::Ref<CharacterAnimator> m_CharacterAnimator;  // spawned once
    engine::Ref<CharacterAnimator> m_ReferenceAnimator;  // may be null
    std::shared_ptr<const AttributeOverrideData> m_AttributeOverrideData;  // null for own members
    BattleFieldType m_BattleFieldType = BattleFieldType::主战场;
    // The equipment and level last known to the backend.
    std::array<std::shared_ptr<EquipmentDataBase>, CharacterData::EQUIPMENT_SLOT_COUNT> m_PreEquipments;
    int m_PreLevel = 0;
    int m_ReportedLevel = 0;  // the level up to which gained levels were reported
    std::vector<engine::Ref<EquipmentItem>> m_EquipmentItems;
    int m_Uploads = 0;  // uploads running
    engine::Ref<LongPressedEventTrigger> m_LevelUpButtonLongPressedTrigger;
    engine::Disposable m_LevelUpAction;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
