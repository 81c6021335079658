/*
 * Shows one roster member in a popup and lets the player raise the member's level on the device.
 * OnAwake looks up the controls and hooks their events; SetData then stores the member, the view
 * mode and the attribute override, and fills the panel from them. RefreshLevelUpInfo is shared by
 * OnRefresh and LevelUp, so captions, costs and attribute values agree after a level is gained. A
 * short press runs LevelUp once, while a held press runs it from a timer until it returns false.
 * SetData also records the starting level that the upload later compares with the member's level.
 */
#include "game/roster/CharacterInfoPanel.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CareerPage.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/CharacterAttributeDetailPanel.hpp"
#include "game/roster/MemberTypeMarks.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/StoryPanel.hpp"
#include "game/roster/SynchroPage.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int CHARACTER_INFO_PANEL_UNIT_DIGITS = 6;
constexpr int NO_PROMOTION_RARITY = 5;
constexpr int NO_PROMOTION_BASE_RARITY = 3;
const engine::Color CHARACTER_INFO_PANEL_RED{1, 0, 0, 1};

// Gives null when either the object or its component is absent, so a layout may leave out an
// element; callers test the result before use. ButtonAt and At follow the same rule.
engine::Text* TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

engine::Button* ButtonAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

template <class T>
T* At(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Switches the object that owns the component, not the component alone, so the whole control
// disappears. A null is skipped, which lets SetData pass controls the layout does not have.
void CharacterInfoPanelSetActive(engine::Component* c, bool active) {
    if (c) c->GetGameObject()->SetActive(active);
}

void CharacterInfoPanelSetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Gold and books from `level` to the next.
std::pair<BigInteger, BigInteger> LevelCostOf(int level) {
    // Both costs start at 0 and keep that value when the config has no row for the level.
    std::pair<BigInteger, BigInteger> cost{0, 0};
    if (const auto row = ConfigLoader::GetLevelUpConsumeConfig(level)) {
        cost.first = row->GetGoldCost();
        cost.second = row->GetExpBookCost();
    }
    return cost;
}

// Writes "cost/held" in the shortened unit form, but picks the colour from the full values, so
// rounding in the text cannot change it. With 500 held, a cost of 500 stays white and 501 turns
// red.
void SetCostLabel(engine::Text* label, const BigInteger& cost, const BigInteger& held) {
    if (!label) return;
    label->SetText(BigIntegerExtensions::ToUnitString(cost, CHARACTER_INFO_PANEL_UNIT_DIGITS) + "/" +
                   BigIntegerExtensions::ToUnitString(held, CHARACTER_INFO_PANEL_UNIT_DIGITS));
    label->SetColor(CharacterInfoPanel::CostExceeds(cost, held) ? CHARACTER_INFO_PANEL_RED : engine::Color::White());
}
}  // namespace

// The rarity must equal 5 exactly, and a member without a config counts as not fully promoted. A
// base of 3 raised to rarity 5 gives true; a base of 4 at rarity 5 gives false, so the level
// button still points to promotion.
bool CharacterInfoPanel::IsFullyPromoted(const CharacterData& member) {
    return member.rarity == NO_PROMOTION_RARITY && member.config() &&
           member.config()->rarity <= NO_PROMOTION_BASE_RARITY;
}

bool CharacterInfoPanel::IsSynchronised(const CharacterData& member) {
    return SynchroPage::CheckMemberSynchro(member.uuid);
}

// Runs before SetData can fill anything, since it provides the references the other methods write
// to. The callbacks capture this, so their subscriptions are kept in m_Listeners, a member of the
// panel, and go when the panel goes.
void CharacterInfoPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_LevelLabel = TextAt(root, "Window/LevelLabel");
    m_NameLabel = TextAt(root, "Window/NameLabel");
    m_GoldLevelUpNeedLabel = TextAt(root, "Window/GoldLevelUpNeedLabel");
    m_ExpBookLevelUpNeedLabel = TextAt(root, "Window/ExpBookLevelUpNeedLabel");
    m_LevelUpButton = ButtonAt(root, "Window/LevelUpButton");
    m_LevelUpBtnLabel = TextAt(root, "Window/LevelUpButton/Label");
    m_LeftArrow = ButtonAt(root, "Window/LeftArrow");
    m_RightArrow = ButtonAt(root, "Window/RightArrow");
    m_CharacterRoot = root->Find("Window/CharacterRoot");
    m_RarityItem = At<RarityItem>(root, "Window/RarityItem");
    m_TitleLabel = TextAt(root, "Window/TitleLabel");
    m_CELabel = TextAt(root, "Window/CELabel");
    m_HpLabel = TextAt(root, "Window/Attributes/HpLabel");
    m_PhysicalDamageLabel = TextAt(root, "Window/Attributes/PhysicalDamageLabel");
    m_EnergyDamageLabel = TextAt(root, "Window/Attributes/EnergyDamageLabel");
    m_PhysicalDefLabel = TextAt(root, "Window/Attributes/PhysicalDefLabel");
    m_EnergyDefLabel = TextAt(root, "Window/Attributes/EnergyDefLabel");
    m_SpeedLabel = TextAt(root, "Window/Attributes/SpeedLabel");
    m_CareerBtn = ButtonAt(root, "Window/CareerBtn");
    m_DamageTypeBtn = ButtonAt(root, "Window/DamageTypeBtn");
    m_RaceTypeBtn = ButtonAt(root, "Window/RaceTypeBtn");
    m_CareerIcon = At<engine::Image>(root, "Window/CareerBtn/Icon");
    m_DamageTypeIcon = At<engine::Image>(root, "Window/DamageTypeBtn/Icon");
    m_RaceTypeIcon = At<engine::Image>(root, "Window/RaceTypeBtn/Icon");
    if (m_CareerBtn) m_Listeners.push_back(m_CareerBtn->onClick.AddListener([this] { OnCareerBtnClick(); }));
    if (m_DamageTypeBtn) m_Listeners.push_back(m_DamageTypeBtn->onClick.AddListener([this] { OnDamageTypeBtnClick(); }));
    if (m_RaceTypeBtn) m_Listeners.push_back(m_RaceTypeBtn->onClick.AddListener([this] { OnRaceTypeBtnClick(); }));
    m_MaleIcon = root->Find("Window/MaleIcon");
    m_FemaleIcon = root->Find("Window/FemaleIcon");
    m_ShareButton = ButtonAt(root, "Window/ShareButton");
    m_StoryButton = ButtonAt(root, "Window/StoryButton");
    m_PortraitButton = ButtonAt(root, "Window/PortraitButton");
    m_AttrDetailBtn = ButtonAt(root, "Window/AttrDetailBtn");
    m_AutoEquipButton = ButtonAt(root, "Window/AutoEquipButton");
    m_AutoUnequipButton = ButtonAt(root, "Window/AutoUnequipButton");
    m_StatusIcon = root->Find("Window/StatusIcon");
    m_BattleIcon = root->Find("Window/StatusIcon/BattleIcon");
    m_FreeIcon = root->Find("Window/StatusIcon/FreeIcon");
    m_StatusLabel = TextAt(root, "Window/StatusIcon/StatusLabel");
    m_CareerToggleLockableItem = At<LockableUIItem>(root, "Window/CareerToggle");
    // The explanation of the lock is set once here; whether the item is locked is asked again in
    // OnRefresh, because an unlock can happen between two showings.
    if (m_CareerToggleLockableItem)
        m_CareerToggleLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::队员进阶));
    if (m_ShareButton) {
        m_ShareButtonLockableItem = m_ShareButton->GetComponent<LockableUIItem>();
        if (m_ShareButtonLockableItem)
            m_ShareButtonLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::聊天));
        m_Listeners.push_back(m_ShareButton->onClick.AddListener([this] { OnShareButtonClick(); }));
    }
    if (m_StoryButton) m_Listeners.push_back(m_StoryButton->onClick.AddListener([this] { OnStoryButtonClick(); }));
    if (m_PortraitButton) m_Listeners.push_back(m_PortraitButton->onClick.AddListener([this] { OnPortraitButtonClick(); }));
    if (m_AttrDetailBtn) m_Listeners.push_back(m_AttrDetailBtn->onClick.AddListener([this] { OnDetailAttrBtnClick(); }));
    if (m_LevelUpButton) {
        // Level-up input comes from the trigger's three events and not from the button's onClick,
        // so one press has one path to LevelUp. Hooking onClick as well would open a second one.
        m_LevelUpButtonLongPressedTrigger = m_LevelUpButton->GetComponent<LongPressedEventTrigger>();
        if (m_LevelUpButtonLongPressedTrigger) {
            m_Listeners.push_back(
                m_LevelUpButtonLongPressedTrigger->onShortPressed().AddListener([this] { OnLevelUpBtnClick(); }));
            m_Listeners.push_back(
                m_LevelUpButtonLongPressedTrigger->onLongPressed().AddListener([this] { OnLevelUpButtonLongPressed(); }));
            m_Listeners.push_back(m_LevelUpButtonLongPressedTrigger->onLongPressCanceled().AddListener(
                [this] { OnLevelUpButtonLongPressCanceled(); }));
        }
    }
    if (m_LeftArrow) m_Listeners.push_back(m_LeftArrow->onClick.AddListener([this] { SwitchCharacter(false).Forget(); }));
    if (m_RightArrow) m_Listeners.push_back(m_RightArrow->onClick.AddListener([this] { SwitchCharacter(true).Forget(); }));
    // Must follow the lookups above: it hooks m_AutoEquipButton and m_AutoUnequipButton, and would
    // skip them if they were still null.
    AwakeEquipment();
}

CharacterInfoPanel* CharacterInfoPanel::SetData(std::shared_ptr<CharacterData> data, CharacterAnimator* refAnimator,
                                                bool isViewMode,
                                                std::shared_ptr<const AttributeOverrideData> attributeOverrideData,
                                                BattleFieldType battleFieldType) {
    // The member must not be null: it is dereferenced right below, and the assert is gone in
    // builds that define NDEBUG.
    assert(data);
    m_Data = std::move(data);
    m_IsViewMode = isViewMode;
    CharacterInfoPanelSetActive(m_StoryButton.Get(), m_Data->isRare());
    CharacterInfoPanelSetActive(m_PortraitButton.Get(), m_Data->isUnique());
    m_AttributeOverrideData = std::move(attributeOverrideData);
    m_BattleFieldType = battleFieldType;
    // Lives until SetData returns, so the slot setup, the figure's Init and Refresh below run
    // inside the member's attribute context. Moving those calls out of this function would take
    // them out of the scope.
    const CharacterData::AttributeOverrideScope scope(m_AttributeOverrideData.get(), battleFieldType);
    for (engine::Component* control : {static_cast<engine::Component*>(m_ShareButton.Get()),
                                       static_cast<engine::Component*>(m_AutoEquipButton.Get()),
                                       static_cast<engine::Component*>(m_AutoUnequipButton.Get()),
                                       static_cast<engine::Component*>(m_LevelUpButton.Get())})
        CharacterInfoPanelSetActive(control, !isViewMode);
    CharacterInfoPanelSetActive(m_StatusIcon.Get(), !isViewMode);
    // The arrows step through the list held by MemberPanel, so they are hidden when no such panel
    // exists, as they are in view mode.
    const bool arrows = !isViewMode && UIManager::FindPanel<MemberPanel>() != nullptr;
    CharacterInfoPanelSetActive(m_LeftArrow.Get(), arrows);
    CharacterInfoPanelSetActive(m_RightArrow.Get(), arrows);
    m_ReferenceAnimator = refAnimator;
    // The figure is spawned for the first member and then reused; Init gives it the new member on
    // each call.
    if (!m_CharacterAnimator && m_CharacterRoot) m_CharacterAnimator = CharacterFactory::Spawn(m_CharacterRoot->GetTransform());
    if (m_CharacterAnimator) m_CharacterAnimator->Init(m_Data);
    // Reads m_Data, m_IsViewMode and the override fields, so those have to be assigned first.
    SetEquipmentSlots();
    if (!isViewMode) {
        // The state refers to the main battlefield's teams, whichever battleFieldType was passed
        // in. An index of -1 means the member is free.
        const bool inTeam = DataBridge::TeamIndexOf(m_Data, BattleFieldType::主战场) != -1;
        CharacterInfoPanelSetActive(m_BattleIcon.Get(), inTeam);
        CharacterInfoPanelSetActive(m_FreeIcon.Get(), !inTeam);
        if (m_StatusLabel) m_StatusLabel->SetText(StringExtensions::Translate(inTeam ? "出战中" : "空闲中"));
    }
    Refresh();
    // Both levels start at the member's present level, so CheckNeedUploadAsync finds nothing to
    // send until LevelUp adds to it. They belong to the member now shown: replacing the member
    // drops the old difference, which is why SwitchCharacter uploads first.
    m_PreLevel = m_ReportedLevel = m_Data->level;
    const bool ownLevel = !m_AttributeOverrideData || m_AttributeOverrideData->memberLevel < 0;
    // A negative memberLevel means the override sets no level. With an override level of 0 or more
    // the button is hidden, because the level shown is not the player's to raise.
    CharacterInfoPanelSetActive(m_LevelUpButton.Get(), !isViewMode && ownLevel);
    if (CareerPage* page = GetPage<CareerPage>()) page->SetData(m_Data, isViewMode);
    if (m_LevelUpButton) m_LevelUpButton->SetInteractable(!IsSynchronised(*m_Data));
    return this;
}

void CharacterInfoPanel::OnRefresh() {
    // A refresh may come before SetData has supplied a member; there is nothing to show then.
    if (!m_Data) return;
    if (m_TitleLabel) m_TitleLabel->SetText(m_Data->GetTitle());
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    MemberTypeMarks::ShowSex(*m_Data, m_MaleIcon.Get(), m_FemaleIcon.Get());
    // The detail shows the career's own icon, not its class icon.
    if (m_CareerIcon && m_Data->careerConfig())
        AsyncLoadExtensions::LoadSprite(m_CareerIcon.Get(), m_Data->careerConfig()->iconPath());
    MemberTypeMarks::LoadIcons(*m_Data, nullptr, m_DamageTypeIcon.Get(), m_RaceTypeIcon.Get());
    if (m_ShareButtonLockableItem) m_ShareButtonLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::聊天));
    RefreshLevelUpInfo();
    if (m_CareerToggleLockableItem) m_CareerToggleLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::队员进阶));
}

void CharacterInfoPanel::RefreshAttributeStatus() {
    if (!m_Data) return;
    const UnitAttribute& a = m_Data->attribute();
    const auto put = [](engine::Text* label, const BigInteger& value) {
        if (label) label->SetText(BigIntegerExtensions::ToUnitString(value, CHARACTER_INFO_PANEL_UNIT_DIGITS));
    };
    put(m_HpLabel.Get(), BigInteger(a.hp));
    put(m_PhysicalDamageLabel.Get(), BigInteger(a.physicalDamage));
    put(m_EnergyDamageLabel.Get(), BigInteger(a.energyDamage));
    put(m_PhysicalDefLabel.Get(), BigInteger(a.physicalDef));
    put(m_EnergyDefLabel.Get(), BigInteger(a.energyDef));
    put(m_SpeedLabel.Get(), BigInteger(a.speed));
    put(m_CELabel.Get(), m_Data->CalculateCE());
}

// The detail receives a plain pointer to the override data. Ownership stays with
// m_AttributeOverrideData, which holds it until OnHide clears it or SetData replaces it.
void CharacterInfoPanel::OnDetailAttrBtnClick() {
    if (!m_Data) return;
    if (auto* detail = ShowSubPanel<CharacterAttributeDetailPanel>())
        detail->SetData(m_Data, m_AttributeOverrideData.get(), m_BattleFieldType);
}

void CharacterInfoPanel::OnShareButtonClick() {
    // Taken before hiding, so the member that is shared does not depend on what HideSelf sets off
    // in this panel.
    std::shared_ptr<CharacterData> member = m_Data;
    HideSelf();
    ChatPanel::ShareCharacter(member);
}

void CharacterInfoPanel::OnStoryButtonClick() { ShowStoryPanel(m_Data); }

void CharacterInfoPanel::OnCareerBtnClick() {
    if (m_Data) MemberTypeMarks::ShowCareerInfo(*m_Data, m_CareerIcon.Get());
}

void CharacterInfoPanel::OnDamageTypeBtnClick() {
    if (m_Data) MemberTypeMarks::ShowDamageTypeInfo(*m_Data, m_DamageTypeIcon.Get());
}

void CharacterInfoPanel::OnRaceTypeBtnClick() {
    if (m_Data) MemberTypeMarks::ShowRaceTypeInfo(*m_Data, m_RaceTypeIcon.Get());
}

void CharacterInfoPanel::OnPortraitButtonClick() { ShowPortraitPanel(m_Data); }

// Ends in one of three states: synchronised (button off, no costs), below the top level (costs
// shown), or at the top level (no costs, and a caption that tells "full" from "needs promotion").
void CharacterInfoPanel::RefreshLevelUpInfo() {
    if (!m_Data) return;
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    RefreshAttributeStatus();
    const auto setCaption = [this](const char* key) {
        if (m_LevelUpBtnLabel) m_LevelUpBtnLabel->SetText(StringExtensions::Translate(key));
    };
    const auto noCost = [this] {
        if (m_GoldLevelUpNeedLabel) m_GoldLevelUpNeedLabel->SetText("--");
        if (m_ExpBookLevelUpNeedLabel) m_ExpBookLevelUpNeedLabel->SetText("--");
    };
    if (IsSynchronised(*m_Data)) {
        setCaption("等级同步中");
        if (m_LevelUpButton) m_LevelUpButton->SetInteractable(false);
        noCost();
        return;
    }
    // Undoes the disabled state a synchronised member may have left. The button also stays active
    // at the top level, because there a press leads to promotion through LevelUp.
    if (m_LevelUpButton) m_LevelUpButton->SetInteractable(true);
    if (m_Data->level < m_Data->topLevel()) {
        setCaption("升级");
        // The row is keyed by the level being left: going from 10 to 11 costs what row 10 says.
        // LevelUp uses the same lookup, so the price shown is the price paid.
        const auto [gold, books] = LevelCostOf(m_Data->level);
        SetCostLabel(m_GoldLevelUpNeedLabel.Get(), gold, DataBridge::gold.Value());
        // Without loaded game data the holding counts as 0, so a book cost above 0 shows red.
        SetCostLabel(m_ExpBookLevelUpNeedLabel.Get(), books,
                     GameData::current ? GameData::current->expBook : BigInteger(0));
        return;
    }
    setCaption(IsFullyPromoted(*m_Data) ? "已满级" : "需要进阶");
    noCost();
}

// Makes every check before it changes anything, so a refused level takes neither gold nor books.
// The result also drives the held button: false ends the repeat. Nothing is sent here; the gain
// shows up later as the difference between the member's level and m_PreLevel.
bool CharacterInfoPanel::LevelUp() {
    if (!m_Data || !GameData::current) return false;
    if (IsSynchronised(*m_Data)) {
        HintMessagePanel::Show(StringExtensions::Translate("等级同步中"), HintLevel::Error);
        return false;
    }
    if (m_Data->level >= m_Data->topLevel()) {
        // GotoPromotion hides this panel when promotion is unlocked. A fully promoted member stays
        // where it is, without a hint.
        if (!IsFullyPromoted(*m_Data)) GotoPromotion();
        return false;
    }
    const auto [gold, books] = LevelCostOf(m_Data->level);
    // Holding exactly the cost is enough: 300 books pay for a level that costs 300.
    if (gold > DataBridge::gold.Value() || books > GameData::current->expBook) {
        HintMessagePanel::Show(StringExtensions::Translate("所需材料不足"), HintLevel::Info);
        return false;
    }
    DataBridge::UseGold(gold);
    GameData::current->expBook -= books;
    m_Data->level += 1;
    // Comes after the payment and the new level, so the next cost is compared with what is left.
    RefreshLevelUpInfo();
    return true;
}

void CharacterInfoPanel::OnLevelUpButtonLongPressed() {
    // At 0.1 seconds a tick, holding for one second gives about ten levels. The ticks run on
    // scaled time, so they follow the game's time scale. The callback stops its own timer on the
    // first refusal, which keeps a hint from appearing again on each tick.
    m_LevelUpAction = engine::Timer::Every(engine::TimeKind::Scaled, LEVEL_UP_REPEAT_SECONDS, [this](std::int64_t) {
        if (!LevelUp()) m_LevelUpAction.Dispose();
    });
}

// Releasing the button ends the repeat. OnHide disposes the same timer, so no levels are bought by
// a panel that closed while the button was held.
void CharacterInfoPanel::OnLevelUpButtonLongPressCanceled() { m_LevelUpAction.Dispose(); }

}  // namespace game
