/*
 * Fills one reusable pop-up from a piece of equipment and runs its button actions. The registered
 * builder creates objects under fixed names, OnAwake looks those names up and attaches the
 * handlers, SetData stores the piece with its suit configuration, and RefreshStatus redraws from
 * that stored state. Redrawing splits into an exclusive and an ordinary branch, which share labels
 * and lists, so each branch also resets what the other may have left. The operate mode decides
 * which buttons show and whether a next-rank preview is worked out. Asynchronous actions keep
 * their own reference to the piece, because the panel may hold another one when they resume.
 */
#include "game/equipment/EquipmentInfoPanel.hpp"

#include <boost/describe/class.hpp>

#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/equipment/EquipmentReformPanel.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentTexts.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Arguments of the lock call. OnLockButtonClickAsync fills them by position, so reordering the
// members means changing that initializer as well.
struct LockEquipmentParams {
    std::string command = "lockEquipment";
    bool isLocked = false;
    std::string uuid;
    int type = 0;
};
// Reflection sees only the members listed here; a new member has to be added to this list too.
BOOST_DESCRIBE_STRUCT(LockEquipmentParams, (), (command, isLocked, uuid, type))

namespace {

// Compared with the piece's present rank, not the previewed one: a piece at rank 6 is previewed at
// rank 7 with one more line.
constexpr int PREVIEW_EXTRA_SUB_ENTRY_RANKS[] = {6, 8};  // the next rank carries one more sub-entry


// A copy of the piece for a preview; none for a kind without a copy.
std::shared_ptr<EquipmentDataBase> CloneEquipment(const EquipmentDataBase& piece) {
    // Tries each concrete kind in turn, as Clone is called on the concrete type; a new kind needs
    // its own line here to get a rank preview.
    if (const auto* weapon = dynamic_cast<const WeaponData*>(&piece)) return weapon->Clone();
    if (const auto* armor = dynamic_cast<const ArmorData*>(&piece)) return armor->Clone();
    if (const auto* ornament = dynamic_cast<const OrnamentData*>(&piece)) return ornament->Clone();
    return nullptr;
}

// The last argument also turns the "new" mark on, so a placeholder line stands out from the filled
// ones.
void SetPlaceholder(EquipmentEntryItem* line) {
    line->SetData(EquipmentEntryItem::UNKNOWN_ENTRY, EquipmentEntryItem::UNKNOWN_VALUE, true);
}

// entryDict holds the values of main entries and sub-entries together; membership in subEntries is
// what tells them apart.
bool IsSubEntry(const EquipmentDataBase& piece, EntryType type) {
    return std::find(piece.subEntries.begin(), piece.subEntries.end(), type) != piece.subEntries.end();
}

}  // namespace

// The paths below must match the names given in RegisterEquipmentInfoPanelContent. Most lookups
// are checked before use, so a renamed object tends to show up as a control that does nothing
// rather than as an error.
void EquipmentInfoPanel::OnAwake() {
    InfoPanelBase::OnAwake();
    engine::GameObject* root = GetGameObject();
    m_ApplicableBaseCareersLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/ApplicableBaseCareers");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Rank");
    m_PrevireRankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/PreviewRank");
    // Both lookups return the labels in the order hp, physical damage, physical defence, energy
    // damage, energy defence. The second call reads the "Next/Value" label of the same rows, so
    // the two index lists have to stay in step.
    const auto now = EquipmentTexts::FindAttributeLabels(root, "Window/Attributes");
    m_HpLabel = now[0], m_PdmgLabel = now[1], m_PdefLabel = now[2], m_EdmgLabel = now[3], m_EdefLabel = now[4];
    const auto next = EquipmentTexts::FindAttributeLabels(root, "Window/Attributes", "Next/Value");
    m_NewHpLabel = next[0], m_NewPdmgLabel = next[1], m_NewPdefLabel = next[2], m_NewEdmgLabel = next[3],
    m_NewEdefLabel = next[4];
    m_ExclusiveAttributeLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/ExclusiveAttribute");
    m_EntrySpawner = root->Find("Window/Entries");
    m_SubEntrySpawner = root->Find("Window/SubEntries");
    m_EntryTitle = root->Find("Window/EntryTitle");
    m_SubEntryTitle = root->Find("Window/SubEntryTitle");
    m_UpLevelButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/UpLevelButton");
    m_ReManufactureButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/ReManufactureButton");
    m_ReformButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/ReformButton");
    m_ShareButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/ShareButton");
    m_LockToggle = SceneObjectExtensions::FindComponent<engine::Toggle>(root, "Window/LockToggle");
    // The handlers capture the raw panel pointer, so their subscriptions are stored in the panel
    // itself.
    if (m_UpLevelButton) m_Listeners.push_back(m_UpLevelButton->onClick.AddListener([this] { UpLevel(); }));
    if (m_ReManufactureButton)
        m_Listeners.push_back(m_ReManufactureButton->onClick.AddListener([this] { OnReManufacureBtnClick(); }));
    if (m_ReformButton) m_Listeners.push_back(m_ReformButton->onClick.AddListener([this] { OnReformButtonClick(); }));
    if (m_ShareButton) {
        m_Listeners.push_back(m_ShareButton->onClick.AddListener([this] { OnShareButtonClick(); }));
        m_ShareButtonLockableItem = m_ShareButton->GetComponent<LockableUIItem>();
    }
    if (m_LockToggle)
        m_Listeners.push_back(
            m_LockToggle->onValueChanged.AddListener([this](bool isOn) { OnLockButtonClickAsync(isOn).Forget(); }));
    if (engine::GameObject* confirm = root->Find("Window/ConfirmButton"))
        if (auto* button = confirm->GetComponent<engine::Button>())
            m_Listeners.push_back(button->onClick.AddListener([this] { HideSelf(); }));
    m_BaseCareerConfigs = EquipmentTexts::BaseCareerConfigs();
    // The unlock hint is set once here, while the locked state itself is read again at each
    // showing in OnShow.
    if (m_ShareButtonLockableItem)
        m_ShareButtonLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::聊天));
}

void EquipmentInfoPanel::OnShow() {
    InfoPanelBase::OnShow();
    // Undoes an earlier SetButtonsActive(false): the panel object is reused, so an opener that
    // wants no share button has to hide it again for each showing.
    EquipmentTexts::SetShown(m_ShareButton.Get(), true);
    if (m_ShareButtonLockableItem) m_ShareButtonLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::聊天));
}

void EquipmentInfoPanel::OnHide() {
    InfoPanelBase::OnHide();
    // The override belongs to one opening. Dropping it keeps the next opener, who may set none,
    // from getting attributes computed under the previous context.
    m_AttributeOverrideData.reset();
}

void EquipmentInfoPanel::SetData(std::shared_ptr<ItemDataBase> itemData) {
    InfoPanelBase::SetData(std::move(itemData));
    // Null when the item is not equipment; the code below and RefreshStatus then skip the piece.
    // This has to come before the toggle is set, since the toggle's handler compares against
    // m_EquipmentData.
    m_EquipmentData = std::dynamic_pointer_cast<EquipmentDataBase>(m_Data);
    const EquipmentDataBase* piece = m_EquipmentData.get();
    // Ownership is decided by finding the same id and uuid in the player's data, so a piece seen
    // through someone else's profile or chat gets no lock toggle.
    const bool own = piece && DataBridge::gameData() && DataBridge::FindEquipment(piece->id, piece->uuid) != nullptr;
    if (m_LockToggle) {
        m_LockToggle->GetGameObject()->SetActive(own);
        // If setting the toggle raises its change event, OnLockButtonClickAsync sees a value equal
        // to isLocked and returns without a backend call.
        if (piece) m_LockToggle->SetIsOn(piece->isLocked);
    }
    m_EquipmentSuitConfig = piece ? DataBridge::FindEquipmentSuitConfig(piece->id) : nullptr;
}

EquipmentInfoPanel* EquipmentInfoPanel::SetButtonsActive(bool active) {
    EquipmentTexts::SetShown(m_ShareButton.Get(), active);
    EquipmentTexts::SetShown(m_LockToggle.Get(), active);
    return this;
}

EquipmentInfoPanel* EquipmentInfoPanel::SetAttributeOverrideData(
    std::shared_ptr<const AttributeOverrideData> overrideData, BattleFieldType battleFieldType) {
    m_AttributeOverrideData = std::move(overrideData);
    m_BattleFieldType = battleFieldType;
    return this;
}

void EquipmentInfoPanel::RefreshStatus() {
    InfoPanelBase::RefreshStatus();
    if (!m_EquipmentData) return;
    // Stays in force until the method returns, so it must be created before any attribute is read
    // below. The pointer is null when the opener gave no override.
    const CharacterData::AttributeOverrideScope scope(m_AttributeOverrideData.get(), m_BattleFieldType);
    const EquipmentDataBase& piece = *m_EquipmentData;
    const bool upgrade = m_OperateMode == ItemOperateMode::Upgrade;
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(piece.diamondRank);
    if (m_RarityItem) m_RarityItem->SetRarity(piece.rarity);
    if (m_RankLabel) {
        m_RankLabel->SetText(piece.GetRankString());
        // In the upgrade context the preview rank stands to the right of this label, so the text
        // is pushed towards it; otherwise it is centred.
        m_RankLabel->SetAlignment(upgrade ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleCenter);
    }
    RefreshTypeLabel();
    // The two branches write to the same careers label, attribute rows and entry lists, so exactly
    // one of them runs per refresh.
    const bool exclusive = piece.type() == ItemType::专属;
    if (exclusive) {
        RefreshApplicableCharacterLabel();
        RefreshExclusiveAttribute();
        RefreshExclusiveEntries();
    } else {
        RefreshApplicableBaseCareersLabel();
        RefreshAttributes();
        RefreshEntries();
    }
    // Sets all three buttons together, so no mode that calls it can leave one over from an earlier
    // showing.
    const auto setButtons = [this](bool upLevel, bool reManufacture, bool reform) {
        EquipmentTexts::SetShown(m_UpLevelButton.Get(), upLevel);
        EquipmentTexts::SetShown(m_ReManufactureButton.Get(), reManufacture);
        EquipmentTexts::SetShown(m_ReformButton.Get(), reform);
    };
    switch (m_OperateMode) {
        case ItemOperateMode::Warehouse: setButtons(true, false, true); break;
        case ItemOperateMode::Manufacture: setButtons(false, true, false); break;
        case ItemOperateMode::Select: break;  // keeps the previous showing's
        default: setButtons(false, false, false); break;
    }
    // Done after the base class refresh, so the upgrade text is the one that remains on the shared
    // description label.
    if (upgrade && m_EquipmentSuitConfig && m_DescLabel) m_DescLabel->SetText(piece.GetSuitUpgradeDescription());
    // Has to follow the switch, because the Warehouse case shows the reform button for every kind
    // of piece.
    if (exclusive) EquipmentTexts::SetShown(m_ReformButton.Get(), false);
}

void EquipmentInfoPanel::RefreshTypeLabel() {
    if (!m_TypeLabel || !m_EquipmentData) return;
    // Stays empty for a piece that is none of the three kinds below; a suit piece gets the
    // translated "套装" and a space in front of whatever was found.
    std::string name;
    if (const auto* weapon = dynamic_cast<const WeaponData*>(m_EquipmentData.get())) name = Tr(EnumName(weapon->weaponType));
    else if (const auto* armor = dynamic_cast<const ArmorData*>(m_EquipmentData.get())) name = Tr(EnumName(armor->armorType));
    else if (const auto* ornament = dynamic_cast<const OrnamentData*>(m_EquipmentData.get()))
        name = Tr(EnumName(ornament->ornamentType));
    if (m_EquipmentSuitConfig) name = Tr("套装") + " " + name;
    m_TypeLabel->SetText(name);
}

void EquipmentInfoPanel::RefreshApplicableBaseCareersLabel() {
    if (m_ApplicableBaseCareersLabel && m_EquipmentData)
        m_ApplicableBaseCareersLabel->SetText(
            EquipmentTexts::ApplicableBaseCareers(*m_EquipmentData, m_EquipmentSuitConfig.get(), m_BaseCareerConfigs));
}

// Reuses the careers label, since an exclusive piece names a character where other gear names
// careers.
void EquipmentInfoPanel::RefreshApplicableCharacterLabel() {
    const auto* exclusive = dynamic_cast<const ExclusiveData*>(m_EquipmentData.get());
    if (m_ApplicableBaseCareersLabel && exclusive)
        m_ApplicableBaseCareersLabel->SetText(EquipmentTexts::ApplicableCharacter(*exclusive));
}

// Dereferences the piece without a check, so call it only once one is set, as RefreshStatus does.
void EquipmentInfoPanel::RefreshAttributes() {
    const EquipmentDataBase& piece = *m_EquipmentData;
    const UnitAttribute current = piece.attribute();
    const bool upgrade = m_OperateMode == ItemOperateMode::Upgrade;
    EquipmentTexts::SetShown(m_PrevireRankLabel.Get(), upgrade);
    UnitAttribute next;
    if (upgrade) {
        // The rank is raised on a copy so that a mere preview never changes the player's piece.
        // ChangeRank must come before CalculateAttribute: a piece at rank 3 is set to 4 on the
        // copy, and the numbers for rank 4 at the copy's level are then written into next.
        if (std::shared_ptr<EquipmentDataBase> copy = CloneEquipment(piece)) {
            copy->ChangeRank(copy->rank + 1);
            if (m_PrevireRankLabel) m_PrevireRankLabel->SetText(copy->GetRankString());
            copy->CalculateAttribute(copy->level(), next);
        }
    }
    SetAttr(m_HpLabel.Get(), current.hp, m_NewHpLabel.Get(), next.hp);
    SetAttr(m_PdmgLabel.Get(), current.physicalDamage, m_NewPdmgLabel.Get(), next.physicalDamage);
    SetAttr(m_PdefLabel.Get(), current.physicalDef, m_NewPdefLabel.Get(), next.physicalDef);
    SetAttr(m_EdmgLabel.Get(), current.energyDamage, m_NewEdmgLabel.Get(), next.energyDamage);
    SetAttr(m_EdefLabel.Get(), current.energyDef, m_NewEdefLabel.Get(), next.energyDef);
    // Hides the buff text that RefreshExclusiveAttribute may have shown for an earlier piece.
    EquipmentTexts::SetShown(m_ExclusiveAttributeLabel.Get(), false);
}

void EquipmentInfoPanel::RefreshExclusiveAttribute() {
    EquipmentTexts::SetShown(m_PrevireRankLabel.Get(), false);
    // Zero values hide the five rows, which would otherwise keep the numbers of the last ordinary
    // piece.
    SetAttr(m_HpLabel.Get(), 0, m_NewHpLabel.Get(), 0);
    SetAttr(m_PdmgLabel.Get(), 0, m_NewPdmgLabel.Get(), 0);
    SetAttr(m_PdefLabel.Get(), 0, m_NewPdefLabel.Get(), 0);
    SetAttr(m_EdmgLabel.Get(), 0, m_NewEdmgLabel.Get(), 0);
    SetAttr(m_EdefLabel.Get(), 0, m_NewEdefLabel.Get(), 0);
    const auto* exclusive = dynamic_cast<const ExclusiveData*>(m_EquipmentData.get());
    if (!m_ExclusiveAttributeLabel || !exclusive) return;
    // Needed because RefreshAttributes deactivates this label; setting the text alone would leave
    // it invisible.
    m_ExclusiveAttributeLabel->GetGameObject()->SetActive(true);
    m_ExclusiveAttributeLabel->SetText(exclusive->GetBuffDescription(0));
}

void EquipmentInfoPanel::SetAttr(engine::Text* attrLabel, std::uint64_t val, engine::Text* nextAttrLabel,
                                 std::uint64_t nextVal) {
    EquipmentTexts::SetAttr(attrLabel, val);
    if (!nextAttrLabel) return;
    const bool upgrade = m_OperateMode == ItemOperateMode::Upgrade;
    // The label sits at "Next/Value", so its parent is the "Next" group; switching the parent also
    // hides whatever else stands in that group.
    if (engine::GameObject* holder = nextAttrLabel->GetGameObject()->Parent()) holder->SetActive(upgrade);
    if (upgrade) nextAttrLabel->SetText(std::to_string(nextVal));
}

void EquipmentInfoPanel::RefreshEntries() {
    if (!m_EquipmentData) return;
    const EquipmentDataBase& piece = *m_EquipmentData;
    const auto spawn = ConfigLoader::GetEquipmentEntrySpawnConfig(piece.rarity);
    // The number of main lines comes from the rarity's configuration, not from the piece. A
    // missing configuration or a negative count gives no lines.
    const int count = spawn ? std::max(0, spawn->count) : 0;
    m_EntryItems = EquipmentTexts::SpawnEntries(m_EntrySpawner.Get(), count);
    const bool anyMain = std::any_of(piece.entryDict.begin(), piece.entryDict.end(),
                                     [&](const auto& entry) { return !IsSubEntry(piece, entry.first); });
    if (m_EntryTitle) m_EntryTitle->SetActive(count >= 1 || anyMain);
    // Lines past the piece's main entries show the placeholder, as a piece without entries does.
    std::size_t line = 0;
    for (const auto& [type, value] : piece.entryDict) {
        if (line >= m_EntryItems.size()) break;
        if (IsSubEntry(piece, type)) continue;
        m_EntryItems[line++]->SetData(type, value);
    }
    for (; line < m_EntryItems.size(); ++line) SetPlaceholder(m_EntryItems[line]);

    // A rank 6 piece with one sub-entry gets two lines in the upgrade context: the first shows the
    // real entry and the second, past the end of subEntries, the placeholder. In other contexts it
    // gets one.
    int subCount = static_cast<int>(piece.subEntries.size());
    if (m_OperateMode == ItemOperateMode::Upgrade &&
        std::find(std::begin(PREVIEW_EXTRA_SUB_ENTRY_RANKS), std::end(PREVIEW_EXTRA_SUB_ENTRY_RANKS), piece.rank) !=
            std::end(PREVIEW_EXTRA_SUB_ENTRY_RANKS))
        ++subCount;
    m_SubEntryItems = EquipmentTexts::SpawnEntries(m_SubEntrySpawner.Get(), subCount);
    if (m_SubEntryTitle) m_SubEntryTitle->SetActive(subCount > 0);
    for (std::size_t i = 0; i < m_SubEntryItems.size(); ++i) {
        if (i >= piece.subEntries.size()) {
            SetPlaceholder(m_SubEntryItems[i]);
            continue;
        }
        const EntryType type = piece.subEntries[i];
        const auto value = piece.entryDict.find(type);
        // Sub-entry values are stored unscaled and multiplied by the sub-entry rate only for
        // display. One without a stored value shows as 0 rather than being dropped, so lines and
        // subEntries keep the same indices.
        m_SubEntryItems[i]->SetData(
            type, (value == piece.entryDict.end() ? 0.0f : value->second) * GameDefine::EQUIPMENT_SUBENTRY_RATE);
    }
}

void EquipmentInfoPanel::RefreshExclusiveEntries() {
    const auto* exclusive = dynamic_cast<const ExclusiveData*>(m_EquipmentData.get());
    if (!exclusive) return;
    const int lines = EquipmentTexts::ShowExclusiveEntries(m_EntrySpawner.Get(), *exclusive, m_EntryItems);
    if (m_EntryTitle) m_EntryTitle->SetActive(lines >= 1);
    // Asks for zero lines to clear sub-entries left by an ordinary piece, and replaces the stored
    // pointers along with them.
    m_SubEntryItems = EquipmentTexts::SpawnEntries(m_SubEntrySpawner.Get(), 0);
    if (m_SubEntryTitle) m_SubEntryTitle->SetActive(false);
}

engine::Task<void> EquipmentInfoPanel::OnLockButtonClickAsync(bool isOn) {
    std::shared_ptr<EquipmentDataBase> piece = m_EquipmentData;
    // Besides a missing piece, this stops the calls caused by code setting the toggle, including
    // the reset after a failed request below.
    if (!piece || isOn == piece->isLocked) co_return;
    const LockEquipmentParams params{"lockEquipment", isOn, piece->uuid, static_cast<int>(piece->type())};
    auto call = TcbUtil::CallFunctionAsync<bool>("warehouse", params, false, true);
    JsonResponse<bool> response = co_await call;
    if (response.succeed()) {
        // Changed only after the backend has accepted, so local data does not run ahead of the
        // server. The warehouse is then refreshed if it can be found.
        piece->isLocked = isOn;
        if (isOn) HintMessagePanel::Show(Tr("装备已锁定"), HintLevel::Info);
        // Looked up after the wait, since the warehouse may have been opened or closed meanwhile.
        if (auto* warehouse = UIManager::FindPanel<WarehousePanel>()) warehouse->Refresh();
    } else if (m_LockToggle && m_EquipmentData == piece) {
        // Puts the toggle back to the unchanged state, but only while the same piece is shown;
        // otherwise the reply for one piece would alter the toggle of another.
        m_LockToggle->SetIsOn(piece->isLocked);
    }
}

void EquipmentInfoPanel::UpLevel() { UpLevelAsync().Forget(); }

engine::Task<void> EquipmentInfoPanel::UpLevelAsync() {
    std::shared_ptr<EquipmentDataBase> piece = m_EquipmentData;
    if (!piece) co_return;
    // A piece at level 20 with a maximum of 20 stops here with a hint, and the level-up panel is
    // not opened.
    if (piece->level() >= piece->maxLevel()) {
        HintMessagePanel::Show(Tr("已达到当前品质的最高等级"), HintLevel::Info);
        co_return;
    }
    auto show = UIManager::ShowAsync<EquipmentLevelUpPanel>(true);
    EquipmentLevelUpPanel* levelUp = co_await show;
    if (levelUp) {
        levelUp->SetData(piece);
        // The warehouse is refreshed when the level-up panel starts to hide, which is when its
        // changes to the piece are done; the lambda captures nothing, so it does not depend on
        // this panel.
        UIPanelExtension::OnHideStarted(levelUp, [] {
            if (auto* warehouse = UIManager::FindPanel<WarehousePanel>()) warehouse->Refresh();
        });
    }
    // Reached whether or not the level-up panel could be shown.
    HideSelf();
}

void EquipmentInfoPanel::OnReformButtonClick() { ReformAsync().Forget(); }

engine::Task<void> EquipmentInfoPanel::ReformAsync() {
    std::shared_ptr<EquipmentDataBase> piece = m_EquipmentData;
    if (!piece) co_return;
    auto show = UIManager::ShowAsync<EquipmentReformPanel>(true);
    EquipmentReformPanel* reform = co_await show;
    if (!reform) co_return;
    // Hands the attribute context on before SetData, so the reform panel has it when the piece
    // arrives. Unlike the level-up path, this panel stays open.
    reform->SetAttributeOverrideData(m_AttributeOverrideData, m_BattleFieldType);
    // Only the entries are redrawn afterwards. The callback holds a Ref and checks it, because
    // this panel may be gone by the time the reform panel hides.
    UIPanelExtension::OnHideStarted(reform, [self = engine::Ref<EquipmentInfoPanel>(this)] {
        if (EquipmentInfoPanel* panel = self.Get()) panel->RefreshEntries();
    });
    reform->SetData(piece);
}

void EquipmentInfoPanel::OnReManufacureBtnClick() {
    // Repeats one manufacture through the workshop's page; without an open workshop or that page
    // the click does nothing.
    if (auto* workshop = UIManager::FindPanel<WorkshopPanel>())
        if (WorkshopPageManufacture* page = workshop->manufacturePage()) page->Manufacture(1);
}

void EquipmentInfoPanel::OnShareButtonClick() {
    // The piece is passed on before the hiding calls, while the panel still holds it.
    ChatPanel::ShareEquipment(m_EquipmentData);
    UIManager::Hide<WarehousePanel>();
    HideSelf();
}

namespace {
void Place(engine::Component* c, engine::Vector2 position) {
    c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(position);
}
}  // namespace

// The object names are a contract with OnAwake, which finds them again under "Window/".
void RegisterEquipmentInfoPanelContent() {
    RegisterEquipmentSelectorContent();
    RegisterPanelContent<EquipmentInfoPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {800, 900});
        InfoPanelBase::BuildBase(window);
        Place(MakeLabel("ApplicableBaseCareers", window, ""), {0, 250});
        Place(MakeLabel("Rank", window, ""), {250, 400});
        engine::Text* preview = MakeLabel("PreviewRank", window, "");
        Place(preview, {350, 400});
        preview->GetGameObject()->SetActive(false);
        engine::GameObject* attributes = engine::GameObject::CreateUI("Attributes", window);
        attributes->GetRectTransform()->SetAnchoredPosition({0, 150});
        EquipmentTexts::BuildAttributeRows(attributes, true);
        engine::Text* exclusive = MakeLabel("ExclusiveAttribute", window, "");
        Place(exclusive, {0, 100});
        exclusive->GetGameObject()->SetActive(false);
        Place(MakeLabel("EntryTitle", window, StringExtensions::Translate("词条")), {-250, -80});
        engine::GameObject::CreateUI("Entries", window)->GetRectTransform()->SetAnchoredPosition({0, -120});
        Place(MakeLabel("SubEntryTitle", window, StringExtensions::Translate("副词条")), {-250, -200});
        engine::GameObject::CreateUI("SubEntries", window)->GetRectTransform()->SetAnchoredPosition({0, -240});
        const struct {
            const char* name;
            const char* caption;
            // Steps of 200 from -300 place the three at -300, -100 and 100, and the confirm button
            // takes 300 in the same row.
            float x;
        } buttons[] = {{"UpLevelButton", "升级", -300}, {"ReManufactureButton", "再次制造", -100}, {"ReformButton", "改造", 100}};
        for (const auto& b : buttons) {
            engine::Button* button = MakeButton(b.name, window, StringExtensions::Translate(b.caption));
            Place(button, {b.x, -380});
            // Starting hidden matters for the Select mode, which leaves these buttons as they
            // were: a first showing in that mode then has none of them.
            button->GetGameObject()->SetActive(false);
        }
        engine::Button* share = MakeButton("ShareButton", window, StringExtensions::Translate("分享"));
        Place(share, {-300, 400});
        // Must sit on the button's own object, where OnAwake looks for it with GetComponent.
        share->GetGameObject()->AddComponent<LockableUIItem>();
        engine::Toggle* lock = MakeToggle("LockToggle", window, StringExtensions::Translate("锁定"));
        Place(lock, {-150, 400});
        // Hidden until SetData has established that the player owns the piece.
        lock->GetGameObject()->SetActive(false);
        Place(MakeButton("ConfirmButton", window, StringExtensions::Translate("确定")), {300, -380});
    });
}

}  // namespace game
