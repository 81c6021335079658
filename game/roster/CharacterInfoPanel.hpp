// The detail of one member: name, level and the level-up with gold and training books (one level a
// press, repeated every 100 ms while held). Levels are gained on the device at once and sent to the
// backend later with the equipment, when the panel hides or steps to another member.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class EquipmentItem;
class LongPressedEventTrigger;

class CharacterInfoPanel : public UIPanelBase {
public:
    static constexpr float LEVEL_UP_REPEAT_SECONDS = 0.1f;

    UILayer Layer() const override { return UILayer::Popup; }

    // Shows the member; the view mode shows no control that changes it.
    CharacterInfoPanel* SetData(std::shared_ptr<CharacterData> data, bool isViewMode = false);
    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    bool isViewMode() const { return m_IsViewMode; }

    void RefreshLevelUpInfo();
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
    // An upload has been sent and not yet answered.
    bool isUploading() const { return m_Uploads > 0; }
    // Uploads, then opens the next (or previous) member of the roster list, wrapping around.
    engine::Task<void> SwitchCharacter(bool isNext);
    // Each available slot takes the selector's first candidate (or is emptied); then one upload.
    void AutoConfigEquipment();
    void OnAutoUnequipBtnClick();
    // A slot changed: its red dot, the mirrored secondary weapon of a one-weapon career.
    void OnEquipmentChanged(EquipmentItem* equipmentItem);
    // The short info boxes and the portrait and story views.
    void OnCareerBtnClick();
    void OnDamageTypeBtnClick();
    void OnRaceTypeBtnClick();
    void OnPortraitButtonClick();
    void OnStoryButtonClick();
    // The slots in position order.
    const std::vector<engine::Ref<EquipmentItem>>& equipmentItems() const { return m_EquipmentItems; }
    // The slots, the automatic buttons and the info buttons under the detail's window (content).
    static void BuildEquipmentContent(engine::GameObject* window);

    // No promotion is left: rarity 5 of a character whose base rarity is 3 or less.
    static bool IsFullyPromoted(const CharacterData& member);
    // A cost label is red exactly when the cost exceeds the holding.
    static bool CostExceeds(const BigInteger& cost, const BigInteger& held) { return cost > held; }
    static bool IsSynchronised(const CharacterData& member);

    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_LevelUpBtnLabel;
    engine::Ref<engine::Text> m_GoldLevelUpNeedLabel;
    engine::Ref<engine::Text> m_ExpBookLevelUpNeedLabel;
    engine::Ref<engine::Button> m_LevelUpButton;
    engine::Ref<engine::Button> m_LeftArrow;
    engine::Ref<engine::Button> m_RightArrow;

protected:
    void OnAwake() override;
    void OnHide() override;

private:
    engine::Task<void> HideUploadAsync();
    // The equipment side of OnAwake and SetData.
    void AwakeEquipment();
    void SetEquipmentSlots();
    engine::Task<void> ConfigAllSlotsAsync(bool equip);
    engine::Task<void> ShowSimpleInfoAsync(const engine::Image* icon, std::string description);

    std::shared_ptr<CharacterData> m_Data;
    bool m_IsViewMode = false;
    // The equipment and level last known to the backend.
    std::array<std::shared_ptr<EquipmentDataBase>, CharacterData::EQUIPMENT_SLOT_COUNT> m_PreEquipments;
    int m_PreLevel = 0;
    int m_ReportedLevel = 0;  // the level up to which gained levels were reported
    std::vector<engine::Ref<EquipmentItem>> m_EquipmentItems;
    engine::Ref<engine::Button> m_AutoEquipButton, m_AutoUnequipButton;
    engine::Ref<engine::Image> m_CareerIcon, m_DamageTypeIcon, m_RaceTypeIcon;
    int m_Uploads = 0;  // uploads running
    engine::Ref<LongPressedEventTrigger> m_LevelUpButtonLongPressedTrigger;
    engine::Disposable m_LevelUpAction;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
