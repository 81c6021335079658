/*
 * Lists the warehouse pieces that fit one target, details the chosen one and hands it over on
 * confirm. The target is a character's slot, a trade grid, or a filter template with a callback.
 * Setting it runs RefreshEquipmentDatas, which collects that target's candidates, sorts them and,
 * if there are any, ends in SelectCell; SetData and then RefreshSelectedItem fill the detail view.
 * Select and Unselect test the targets in the same order to find the receiver, then close the
 * panel. The list is refreshed when the level-up or reform panel starts to hide.
 */
#include "game/equipment/EquipmentSelector.hpp"

#include <algorithm>

#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/equipment/EquipmentReformPanel.hpp"
#include "game/equipment/EquipmentSelectorGridView.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentTexts.hpp"
#include "game/equipment/EquipmentTradePanel.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr int HELMET_FIRST = 3;  // armour types 3 to 5 are helmets
constexpr int HELMET_LAST = 5;
// The loop in OnAwake casts 0 to 18 to EntryType to build the sort options, so this count has to
// follow the enum.
constexpr int ENTRY_TYPE_COUNT = 19;


std::shared_ptr<EquipmentDataBase> AsEquipment(const std::shared_ptr<ItemDataBase>& item) {
    return std::dynamic_pointer_cast<EquipmentDataBase>(item);
}

// Compares by address: two pieces with the same id and stats still count as different pieces.
bool Contains(const std::vector<std::shared_ptr<EquipmentDataBase>>& list, const EquipmentDataBase* piece) {
    return std::any_of(list.begin(), list.end(), [piece](const auto& p) { return p.get() == piece; });
}

// Type 4, for example, lies within 3 to 5 and is a helmet, while type 6 counts as body armour. A
// helmet type outside the range could be offered for the armour slot.
bool IsHelmet(ArmorType type) {
    const int t = static_cast<int>(type);
    return t >= HELMET_FIRST && t <= HELMET_LAST;
}

}  // namespace

// Finds the panel's children by path, so a rename has to be made here and in
// RegisterEquipmentSelectorContent together.
void EquipmentSelector::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_GridView = SceneObjectExtensions::FindComponent<EquipmentSelectorGridView>(root, "Window/GridView");
    m_InfoWindow = root->Find("Window/InfoWindow");
    m_NoSelectHint = root->Find("Window/NoSelectHint");
    m_NoEquipmentHint = root->Find("Window/NoEquipmentHint");
    m_SelectButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/SelectButton");
    m_UnselectButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/UnselectButton");
    m_SelectButtonLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/SelectButton/Label");
    m_UnselectButtonLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/UnselectButton/Label");
    m_EquipSortDropdown = SceneObjectExtensions::FindComponent<engine::Dropdown>(root, "Window/SortDropdown");
    m_LevelUpButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/InfoWindow/LevelUpButton");
    m_ReformButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/InfoWindow/ReformButton");
    m_SuitTipsButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/InfoWindow/SuitTipsButton");
    m_ShareButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/InfoWindow/ShareButton");
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "Window/InfoWindow/Rarity");
    m_DiamondItem = SceneObjectExtensions::FindComponent<DiamondItem>(root, "Window/InfoWindow/Diamond");
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "Window/InfoWindow/Icon");
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/InfoWindow/Name");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/InfoWindow/Level");
    m_TypeLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/InfoWindow/Type");
    m_ApplicableBaseCareersLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/InfoWindow/ApplicableBaseCareers");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/InfoWindow/Rank");
    m_SuitDescLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/InfoWindow/SuitDesc");
    m_NormalDetail = root->Find("Window/InfoWindow/NormalDetail");
    m_ExclusiveDetail = root->Find("Window/InfoWindow/ExclusiveDetail");
    const auto labels = EquipmentTexts::FindAttributeLabels(root, "Window/InfoWindow/NormalDetail");
    // RefreshNormalDetail fills these in the same order, so a swap here would show a number under
    // the wrong heading.
    m_HpLabel = labels[0], m_PdmgLabel = labels[1], m_PdefLabel = labels[2], m_EdmgLabel = labels[3],
    m_EdefLabel = labels[4];
    m_EntrySpawner = root->Find("Window/InfoWindow/NormalDetail/Entries");
    m_SubEntryTitle = root->Find("Window/InfoWindow/NormalDetail/SubEntryTitle");
    m_SubEntrySpawner = root->Find("Window/InfoWindow/NormalDetail/SubEntries");
    m_ExclusiveAttributeLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/InfoWindow/ExclusiveDetail/ExclusiveAttribute");
    m_ExclusiveEntrySpawner = root->Find("Window/InfoWindow/ExclusiveDetail/Entries");

    // The subscriptions go into m_Listeners so that the panel holds them instead of dropping them
    // at the end of the statement. A missing button is skipped.
    const auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (button) m_Listeners.push_back(button->onClick.AddListener(std::move(action)));
    };
    wire(m_SelectButton.Get(), [this] { Select(true, false); });
    wire(m_UnselectButton.Get(), [this] { Unselect(true); });
    wire(m_LevelUpButton.Get(), [this] { OnLevelUpBtnClick(); });
    wire(m_ReformButton.Get(), [this] { OnReformButtonClick(); });
    wire(m_SuitTipsButton.Get(), [this] { ShowSuitTips(); });
    wire(m_ShareButton.Get(), [this] { OnShareButtonClick(); });
    m_BaseCareerConfigs = EquipmentTexts::BaseCareerConfigs();
    // The lock component sits on the share button itself. Its explanation is set once here, while
    // OnShow checks the lock again on each visit.
    if (m_ShareButton) m_ShareButtonLockableItem = m_ShareButton->GetComponent<LockableUIItem>();
    if (m_ShareButtonLockableItem)
        m_ShareButtonLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::聊天));
    if (m_EquipSortDropdown) {
        m_EquipSortDropdown->ClearOptions();
        // Option 0 is the default order and option n stands for entry type n - 1, an offset that
        // CompareFunc takes off again: option 5 sorts by type 4. Another option put in front would
        // shift them all.
        std::vector<std::string> options{Tr("默认")};
        for (int type = 0; type < ENTRY_TYPE_COUNT; ++type) options.push_back(Tr(EnumName(static_cast<EntryType>(type))));
        m_EquipSortDropdown->AddOptions(options);
        // Added after the options, so filling the list cannot set off OnSortChanged.
        m_Listeners.push_back(m_EquipSortDropdown->onValueChanged.AddListener([this](int index) { OnSortChanged(index); }));
    }
}

void EquipmentSelector::OnShow() {
    UIPanelBase::OnShow();
    if (m_ShareButtonLockableItem) m_ShareButtonLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::聊天));
    // Puts the dropdown back on the default option, so a sort picked on the last visit does not
    // stay selected.
    if (m_EquipSortDropdown) m_EquipSortDropdown->SetValue(0);
}

void EquipmentSelector::OnHide() {
    UIPanelBase::OnHide();
    Forget();
}

// Clears the flag before letting go of the cell, because the list may still hold that cell. With
// no choice remembered, the next ShowCandidates falls back to the equipped or first cell instead
// of looking for the piece of the last visit.
void EquipmentSelector::Forget() {
    if (m_CurrentSelectedCellData) m_CurrentSelectedCellData->isSelected = false;
    m_CurrentSelectedCellData.reset();
}

// Takes untranslated keys. Which of the select and unselect buttons shows is not settled here but
// in SelectCell, cell by cell.
void EquipmentSelector::SetMode(const char* selectKey, const char* unselectKey, bool levelUp, bool reform) {
    if (m_SelectButtonLabel) m_SelectButtonLabel->SetText(Tr(selectKey));
    if (m_UnselectButtonLabel) m_UnselectButtonLabel->SetText(Tr(unselectKey));
    EquipmentTexts::SetShown(m_LevelUpButton.Get(), levelUp);
    EquipmentTexts::SetShown(m_ReformButton.Get(), reform);
}

// The grid is cleared and the slot set before the refresh, which reads both to pick its collector.
// An exclusive slot gets no reform button.
void EquipmentSelector::SetEqiupmentItem(EquipmentItem* equipmentItem) {
    m_EquipmentTradeGrid = nullptr;
    m_EquipmentItem = equipmentItem;
    const bool exclusive = equipmentItem && equipmentItem->equipmentPosition == EquipmentPosition::专属;
    SetMode("装备", "卸下", true, !exclusive);
    RefreshEquipmentDatas();
}

// The slot has to be cleared: RefreshEquipmentDatas, ModePiece, Select and Unselect all test it
// before the grid and would go on serving the old slot.
void EquipmentSelector::SetEquipmentTradeGrid(EquipmentTradeGrid* equipmentTradeGrid) {
    m_EquipmentItem = nullptr;
    m_EquipmentTradeGrid = equipmentTradeGrid;
    SetMode("选择", "移除", false, false);
    RefreshEquipmentDatas();
}

// Template mode is the state with neither slot nor grid, so both are cleared. Pieces in
// `selectedEquipments` are left out of the list. The callback later gets the chosen piece, or null
// from Unselect.
void EquipmentSelector::SetFilterTemplate(std::shared_ptr<EquipmentDataBase> filterTemplate, Callback callback,
                                          std::vector<std::shared_ptr<EquipmentDataBase>> selectedEquipments) {
    m_FilterTemplate = std::move(filterTemplate);
    m_Callback = std::move(callback);
    m_SelectedEquipments = std::move(selectedEquipments);
    m_EquipmentItem = nullptr;
    m_EquipmentTradeGrid = nullptr;
    SetMode("选择", "移除", false, false);
    RefreshEquipmentDatas();
}

// The piece the target holds now. ShowCandidates compares it with the cells to mark the equipped
// one.
std::shared_ptr<EquipmentDataBase> EquipmentSelector::ModePiece() const {
    if (EquipmentItem* slot = m_EquipmentItem.Get()) return slot->data();
    if (EquipmentTradeGrid* grid = m_EquipmentTradeGrid.Get()) return grid->data();
    return nullptr;
}

// Rebuilds the list from nothing, so it can run again after a level-up, a reform or a change of
// sort. The cells are new objects each time.
void EquipmentSelector::RefreshEquipmentDatas() {
    m_EquipmentSelectorCellDatas.clear();
    CellList& cells = m_EquipmentSelectorCellDatas;
    if (m_EquipmentItem) {
        CollectSlotCandidates(cells);
    } else if (m_EquipmentTradeGrid) {
        CollectTradeCandidates(cells);
    } else {
        // The collector below dereferences the template, so without one there is nothing to do.
        if (!m_FilterTemplate) return;
        CollectTemplateCandidates(cells);
    }
    if (cells.empty()) return ShowEmpty();
    // A slot lists the highest priority first, trade grids and templates the lowest. The 0 makes
    // the first cell the choice when no cell is equipped.
    ShowCandidates(!m_EquipmentItem, 0);
}

void EquipmentSelector::CollectSlotCandidates(CellList& cells) const {
    EquipmentItem* slot = m_EquipmentItem.Get();
    const std::shared_ptr<CharacterData>& member = slot->characterData();
    const auto add = [&cells](std::shared_ptr<EquipmentDataBase> piece) {
        cells.push_back(std::make_shared<EquipmentSelectorCellData>(EquipmentSelectorCellData{std::move(piece)}));
    };
    // Added before the career check, so the worn piece is listed even when no career config is
    // found.
    if (slot->data()) add(slot->data());
    const std::shared_ptr<CareerConfig> career = member ? member->careerConfig() : nullptr;
    // A missing character ends here too, because its career is null. From here on `member` is set,
    // which the exclusive case needs for its id.
    if (!career) return;
    // A suit fits every career (-1) or its own base career only, whatever the piece's type filter.
    const auto suitFits = [&career](const EquipmentDataBase& piece, bool typeFits) {
        if (const auto suit = DataBridge::FindEquipmentSuitConfig(piece.id))
            return static_cast<int>(suit->career) == GameDefine::ALL_CAREER || suit->career == career->baseCareer;
        // Without a suit config, the type test worked out by the caller decides alone.
        return typeFits;
    };
    const EquipmentPosition position = slot->equipmentPosition;
    const auto scan = [&](ItemType type, auto offered) {
        for (const auto& item : DataBridge::GetOrCreateWarehouseItems(type))
            if (auto piece = AsEquipment(item); piece && offered(*piece)) add(piece);
    };
    switch (position) {
        case EquipmentPosition::主手武器:
        case EquipmentPosition::副手武器: {
            const WeaponType filter = position == EquipmentPosition::主手武器 ? career->primaryWeaponFilter
                                                                              : career->secondaryWeaponFilter;
            // Weapons go by their type alone; suitFits is not asked.
            scan(ItemType::武器, [filter](const EquipmentDataBase& piece) {
                const auto* weapon = dynamic_cast<const WeaponData*>(&piece);
                return weapon && weapon->weaponType == filter;
            });
            break;
        }
        case EquipmentPosition::头盔:
        case EquipmentPosition::护甲: {
            const bool helmet = position == EquipmentPosition::头盔;
            scan(ItemType::防具, [&](const EquipmentDataBase& piece) {
                const auto* armor = dynamic_cast<const ArmorData*>(&piece);
                // This test has to come before suitFits, which ignores the armour type of suit
                // pieces. Without it, body armour of a fitting suit would be offered for the
                // helmet slot, and a helmet for the armour slot.
                if (!armor || IsHelmet(armor->armorType) != helmet) return false;
                return suitFits(piece, armor->armorType == (helmet ? career->helmetFilter : career->armorFilter));
            });
            break;
        }
        case EquipmentPosition::配饰:
            scan(ItemType::配饰, [&](const EquipmentDataBase& piece) {
                const auto* ornament = dynamic_cast<const OrnamentData*>(&piece);
                return ornament && suitFits(piece, ornament->ornamentType == career->ornamentFilter);
            });
            break;
        case EquipmentPosition::专属:
            scan(ItemType::专属, [&](const EquipmentDataBase& piece) {
                const auto* exclusive = dynamic_cast<const ExclusiveData*>(&piece);
                // Exclusive gear is matched by character id, not by career. The slot's own piece
                // was added at the top and is skipped so that it cannot appear twice.
                return exclusive && exclusive->characterId == member->id && &piece != slot->data().get();
            });
            break;
    }
}

// Collects free pieces that meet the grid's demand, given either as a sample piece or as a rarity
// with a rank. A grid with neither lists just the piece it holds, if any.
void EquipmentSelector::CollectTradeCandidates(CellList& cells) const {
    EquipmentTradeGrid* grid = m_EquipmentTradeGrid.Get();
    std::vector<std::shared_ptr<EquipmentDataBase>> taken;
    if (const auto* orders = grid->GetGameObject()->GetComponentInParent<EquipmentTradePanel>())
        taken = orders->selectedEquipments();
    // `taken` is a copy, so the grid's own piece can be dropped from it: that piece is taken for
    // the other grids, not for this one.
    std::erase_if(taken, [grid](const auto& piece) { return piece == grid->data(); });
    const auto add = [&cells](std::shared_ptr<EquipmentDataBase> piece) {
        cells.push_back(std::make_shared<EquipmentSelectorCellData>(EquipmentSelectorCellData{std::move(piece)}));
    };
    const auto offer = [&](ItemType type, auto wanted) {
        for (const auto& item : DataBridge::GetOrCreateWarehouseItems(type))
            if (auto piece = AsEquipment(item); piece && !piece->isLocked && !Contains(taken, piece.get()) && wanted(*piece))
                add(piece);
    };
    if (const std::shared_ptr<EquipmentDataBase>& given = grid->demandEquipment()) {
        offer(given->type(), [&given](const EquipmentDataBase& piece) {
            // The demanded piece is just a sample here; level and entries make no difference.
            return piece.id == given->id && piece.rarity == given->rarity;
        });
    } else if (const std::optional<EquipmentTradeDemand>& demand = grid->demand()) {
        for (ItemType type : {ItemType::武器, ItemType::防具, ItemType::配饰})
            offer(type, [&demand](const EquipmentDataBase& piece) {
                return piece.rarity == demand->rarity && (demand->rank == -1 || piece.rank == demand->rank);
            });
    }
    const std::shared_ptr<EquipmentDataBase>& own = grid->data();
    // The scan can miss the held piece, for instance when it is locked, yet the player has to see
    // it to take it back. The front position is temporary, as ShowCandidates sorts the cells
    // afterwards.
    if (own && std::none_of(cells.begin(), cells.end(), [&own](const auto& c) { return c->equipment == own; }))
        cells.insert(cells.begin(), std::make_shared<EquipmentSelectorCellData>(EquipmentSelectorCellData{own}));
}

// Offers pieces that can stand in for the template: same item type, rarity, rank and kind, and not
// selected already. The caller has checked that the template is set.
void EquipmentSelector::CollectTemplateCandidates(CellList& cells) const {
    const EquipmentDataBase& model = *m_FilterTemplate;
    // The piece's class picks the branch, and the template must be of the same class before the
    // types are compared. A class not named here is turned down.
    const auto sameKind = [&model](const EquipmentDataBase& piece) {
        if (const auto* weapon = dynamic_cast<const WeaponData*>(&piece)) {
            const auto* t = dynamic_cast<const WeaponData*>(&model);
            return t && t->weaponType == weapon->weaponType;
        }
        if (const auto* armor = dynamic_cast<const ArmorData*>(&piece)) {
            const auto* t = dynamic_cast<const ArmorData*>(&model);
            return t && t->armorType == armor->armorType;
        }
        if (const auto* ornament = dynamic_cast<const OrnamentData*>(&piece)) {
            const auto* t = dynamic_cast<const OrnamentData*>(&model);
            return t && t->ornamentType == ornament->ornamentType;
        }
        return false;
    };
    for (const auto& item : DataBridge::GetOrCreateWarehouseItems(model.type())) {
        auto piece = AsEquipment(item);
        if (piece && piece->rarity == model.rarity && piece->rank == model.rank &&
            !Contains(m_SelectedEquipments, piece.get()) && sameKind(*piece))
            cells.push_back(std::make_shared<EquipmentSelectorCellData>(EquipmentSelectorCellData{piece}));
    }
}

// Needs at least one cell, which RefreshEquipmentDatas makes sure of. The sort has to come first,
// because the equipped index and the grid's contents both follow the sorted order.
void EquipmentSelector::ShowCandidates(bool lowerFirst, int fallback) {
    CellList& cells = m_EquipmentSelectorCellDatas;
    if (m_NoSelectHint) m_NoSelectHint->SetActive(false);
    if (m_NoEquipmentHint) m_NoEquipmentHint->SetActive(false);
    // Stable: pieces of equal rank keep the warehouse's order, so automatic equipping repeats itself.
    std::stable_sort(cells.begin(), cells.end(), [this, lowerFirst](const auto& x, const auto& y) {
        return (lowerFirst ? CompareLowerFunc(*x->equipment, *y->equipment) : CompareFunc(*x->equipment, *y->equipment)) <
               0;
    });
    const std::shared_ptr<EquipmentDataBase> own = ModePiece();  // none in template mode
    int equippedIndex = fallback;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // `own` is tested first so that nothing is marked while the slot or grid is empty.
        cells[i]->isEquipped = own && cells[i]->equipment == own;
        if (cells[i]->isEquipped) equippedIndex = static_cast<int>(i);
    }
    if (m_GridView) m_GridView->UpdateContents(cells);
    std::shared_ptr<EquipmentSelectorCellData> target;
    if (m_CurrentSelectedCellData) {
        // The remembered cell can belong to an earlier list, so the match is by piece and not by
        // cell. This keeps the player's choice when the sort changes or a level-up or reform panel
        // closes.
        const auto again = std::find_if(cells.begin(), cells.end(), [this](const auto& c) {
            return c->equipment == m_CurrentSelectedCellData->equipment;
        });
        if (again != cells.end()) target = *again;
    }
    // Template mode falls back to the first cell; the other modes to the equipped one.
    if (!target) target = cells[static_cast<std::size_t>(std::clamp(equippedIndex, 0, static_cast<int>(cells.size()) - 1))];
    SelectCell(target, true);
}

// The grid is given an empty list so that no cells of the previous target stay on screen.
void EquipmentSelector::ShowEmpty() {
    SetData(nullptr);
    if (m_NoSelectHint) m_NoSelectHint->SetActive(true);
    if (m_NoEquipmentHint) m_NoEquipmentHint->SetActive(true);
    if (m_GridView) m_GridView->UpdateContents({});
}

// A negative result puts x first. By default the higher priority leads, so 300 against 200 gives
// -1, and equal priorities give 0, which leaves the order to the stable sort. With an entry type
// chosen, the warehouse panel's comparison decides.
int EquipmentSelector::CompareFunc(const EquipmentDataBase& x, const EquipmentDataBase& y) const {
    if (m_SortType >= 1) return WarehousePanel::SortByEntryType(x, y, static_cast<EntryType>(m_SortType - 1));
    const int px = x.EquipmentPriority(), py = y.EquipmentPriority();
    return px == py ? 0 : (px > py ? -1 : 1);
}

// Lowest priority first, with the lower CalculateCE value breaking ties. With priorities 200 and
// 300, x leads and the second value is never worked out.
int EquipmentSelector::CompareLowerFunc(const EquipmentDataBase& x, const EquipmentDataBase& y) {
    const int px = x.EquipmentPriority(), py = y.EquipmentPriority();
    if (px != py) return px < py ? -1 : 1;
    const BigInteger cx = x.CalculateCE(), cy = y.CalculateCE();
    return cx == cy ? 0 : (cx < cy ? -1 : 1);
}

// The old flag is cleared before the new one is set; the other way round, choosing the same cell
// twice would leave it unselected. RefreshItems comes last so that the grid picks up the new
// flags.
void EquipmentSelector::SelectCell(const std::shared_ptr<EquipmentSelectorCellData>& cellData, bool jumpToIndex) {
    if (!cellData) return;
    if (m_CurrentSelectedCellData) m_CurrentSelectedCellData->isSelected = false;
    m_CurrentSelectedCellData = cellData;
    cellData->isSelected = true;
    // Must run before RefreshSelectedItem, which reads the piece and the suit config stored here.
    SetData(cellData->equipment);
    RefreshSelectedItem();
    // Just one of the two buttons shows: unselect for the piece the target already holds, select
    // for another.
    EquipmentTexts::SetShown(m_SelectButton.Get(), !cellData->isEquipped);
    EquipmentTexts::SetShown(m_UnselectButton.Get(), cellData->isEquipped);
    if (jumpToIndex && m_GridView) {
        const auto& cells = m_EquipmentSelectorCellDatas;
        const auto at = std::find(cells.begin(), cells.end(), cellData);
        if (at != cells.end()) m_GridView->JumpToIndex(static_cast<int>(at - cells.begin()));
    }
    if (m_GridView) m_GridView->RefreshItems();
}

// Stores the piece that Select, level-up, reform and share act on, and fills the part of the view
// common to all equipment. Null hides the details and drops the suit config, so no suit of an
// earlier piece lingers.
void EquipmentSelector::SetData(std::shared_ptr<EquipmentDataBase> data) {
    m_Data = std::move(data);
    if (!m_Data) {
        if (m_InfoWindow) m_InfoWindow->SetActive(false);
        if (m_NoSelectHint) m_NoSelectHint->SetActive(true);
        m_EquipmentSuitConfig.reset();
        return;
    }
    const EquipmentDataBase& piece = *m_Data;
    if (m_InfoWindow) m_InfoWindow->SetActive(true);
    if (m_NoSelectHint) m_NoSelectHint->SetActive(false);
    if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), piece.iconPath());
    if (m_RarityItem) m_RarityItem->SetRarity(piece.rarity);
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(piece.diamondRank);
    if (m_NameLabel) m_NameLabel->SetText(piece.GetName());
    if (m_LevelLabel) m_LevelLabel->SetText(piece.GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(piece.GetRankString());
    if (m_SuitDescLabel) m_SuitDescLabel->SetText(piece.GetDescription());
    // Looked up before the suit hint and the type label, which both read it.
    m_EquipmentSuitConfig = DataBridge::FindEquipmentSuitConfig(piece.id);
    bool suitTips = false;
    // The hint button needs an owner that still exists, that owner's Level2 suit buff, and a suit
    // rank below this piece's rank. Both ranks go through CheckSuitBuffRank before they are
    // compared. A piece without an owner never shows the button.
    if (const auto owner = piece.owner.lock(); owner && m_EquipmentSuitConfig) {
        const EquipmentSuitName suit = m_EquipmentSuitConfig->suitName;
        suitTips = owner->CheckSuitAvailable(suit, EquipmentSuitBuffLevel::Level2) &&
                   EquipmentSuitConfig::CheckSuitBuffRank(owner->GetSuitRank(suit)) <
                       EquipmentSuitConfig::CheckSuitBuffRank(piece.rank);
    }
    EquipmentTexts::SetShown(m_SuitTipsButton.Get(), suitTips);
    RefreshTypeLabel();
}

// Joins the item type, a colon, a suit mark where there is one, and the kind. Exclusive gear has
// no narrower kind here, so its item type stands on both sides of the colon.
void EquipmentSelector::RefreshTypeLabel() {
    if (!m_TypeLabel || !m_Data) return;
    const EquipmentDataBase& piece = *m_Data;
    std::string text = Tr(EnumName(piece.type())) + "：";
    if (m_EquipmentSuitConfig) text += Tr("套装") + " ";
    if (const auto* weapon = dynamic_cast<const WeaponData*>(&piece)) text += Tr(EnumName(weapon->weaponType));
    else if (const auto* armor = dynamic_cast<const ArmorData*>(&piece)) text += Tr(EnumName(armor->armorType));
    else if (const auto* ornament = dynamic_cast<const OrnamentData*>(&piece)) text += Tr(EnumName(ornament->ornamentType));
    else if (piece.type() == ItemType::专属) text += Tr(EnumName(ItemType::专属));
    m_TypeLabel->SetText(text);
}

// Keeps one of the two detail groups active. The hidden group can hold the values of an earlier
// piece, which is harmless because it is filled again before it shows.
void EquipmentSelector::RefreshSelectedItem() {
    if (!m_Data) return;
    const bool exclusive = m_Data->type() == ItemType::专属;
    if (m_NormalDetail) m_NormalDetail->SetActive(!exclusive);
    if (m_ExclusiveDetail) m_ExclusiveDetail->SetActive(exclusive);
    if (exclusive) RefreshExclusiveDetail();
    else RefreshNormalDetail();
    RefreshApplicableLabel();
}

void EquipmentSelector::RefreshExclusiveDetail() {
    const auto* gear = dynamic_cast<const ExclusiveData*>(m_Data.get());
    if (!gear) return;
    if (m_ExclusiveAttributeLabel) m_ExclusiveAttributeLabel->SetText(gear->GetBuffDescription(0));
    EquipmentTexts::ShowExclusiveEntries(m_ExclusiveEntrySpawner.Get(), *gear, m_ExclusiveEntryItems);
}

// Splits one dictionary into two lists: entryDict holds main and sub-entries together, and
// subEntries tells which are which. Of five entries with two sub-entries, three lines go to the
// first list and two to the second.
void EquipmentSelector::RefreshNormalDetail() {
    const EquipmentDataBase& piece = *m_Data;
    const UnitAttribute attribute = piece.attribute();
    SetAttr(m_HpLabel.Get(), attribute.hp);
    SetAttr(m_PdmgLabel.Get(), attribute.physicalDamage);
    SetAttr(m_PdefLabel.Get(), attribute.physicalDef);
    SetAttr(m_EdmgLabel.Get(), attribute.energyDamage);
    SetAttr(m_EdefLabel.Get(), attribute.energyDef);
    const auto isSub = [&piece](EntryType type) {
        return std::find(piece.subEntries.begin(), piece.subEntries.end(), type) != piece.subEntries.end();
    };
    const auto mainCount = std::count_if(piece.entryDict.begin(), piece.entryDict.end(),
                                         [&](const auto& entry) { return !isSub(entry.first); });
    m_EntryItems = EquipmentTexts::SpawnEntries(m_EntrySpawner.Get(), static_cast<int>(mainCount));
    std::size_t line = 0;
    // `line` moves on for main entries only, so a skipped sub-entry leaves no gap. The size check
    // covers getting fewer lines than were asked for.
    for (const auto& [type, value] : piece.entryDict)
        if (!isSub(type) && line < m_EntryItems.size()) m_EntryItems[line++]->SetData(type, value);
    if (m_SubEntryTitle) m_SubEntryTitle->SetActive(!piece.subEntries.empty());
    m_SubEntryItems = EquipmentTexts::SpawnEntries(m_SubEntrySpawner.Get(), static_cast<int>(piece.subEntries.size()));
    for (std::size_t i = 0; i < m_SubEntryItems.size(); ++i) {
        const auto value = piece.entryDict.find(piece.subEntries[i]);
        // The rate is applied here for display, and the piece keeps its unscaled value. A
        // sub-entry missing from the dictionary shows 0.
        m_SubEntryItems[i]->SetData(piece.subEntries[i], (value == piece.entryDict.end() ? 0.0f : value->second) *
                                                             GameDefine::EQUIPMENT_SUBENTRY_RATE);
    }
}

// Exclusive gear names its character; other pieces name base careers, worked out from the suit
// config and the configs loaded in OnAwake. The piece must be set, which RefreshSelectedItem
// checks.
void EquipmentSelector::RefreshApplicableLabel() {
    if (!m_ApplicableBaseCareersLabel) return;
    if (const auto* gear = dynamic_cast<const ExclusiveData*>(m_Data.get()))
        m_ApplicableBaseCareersLabel->SetText(EquipmentTexts::ApplicableCharacter(*gear));
    else
        m_ApplicableBaseCareersLabel->SetText(
            EquipmentTexts::ApplicableBaseCareers(*m_Data, m_EquipmentSuitConfig.get(), m_BaseCareerConfigs));
}

void EquipmentSelector::SetAttr(engine::Text* attrLabel, std::uint64_t val) { EquipmentTexts::SetAttr(attrLabel, val); }

// Gives the piece to the target and closes the panel in each case, even when nothing changed or
// the piece was refused. Both parameters matter for a slot only.
void EquipmentSelector::Select(bool upload, bool selectFirst) {
    if (EquipmentItem* slot = m_EquipmentItem.Get()) {
        // Takes the top of the sorted list without going through SelectCell. An empty list leaves
        // the current piece as it is.
        if (selectFirst && !m_EquipmentSelectorCellDatas.empty()) SetData(m_EquipmentSelectorCellDatas.front()->equipment);
        const std::shared_ptr<CharacterData>& member = slot->characterData();
        // Choosing the piece already worn changes nothing and so causes no upload. The upload
        // comes last, when the character and the slot both hold the new piece.
        if (m_Data && m_Data != slot->data() && member) {
            member->Equip(slot->equipmentPosition, m_Data);
            slot->SetData(m_Data);
            if (upload) UploadEquipments();
        }
    } else if (EquipmentTradeGrid* grid = m_EquipmentTradeGrid.Get()) {
        if (m_Data && m_Data != grid->data() && !grid->isBlocked()) {
            bool fits = true;
            if (const auto& given = grid->demandEquipment()) fits = m_Data->id == given->id;
            else if (const auto& demand = grid->demand())
                fits = m_Data->rarity == demand->rarity && (demand->rank <= 0 || m_Data->rank == demand->rank);
            if (fits) grid->SetData(m_Data);
            else HintMessagePanel::Show(Tr("该装备不满足贸易条件"), HintLevel::Error);
        }
    } else if (Callback callback = std::exchange(m_Callback, nullptr)) {
        // The exchange emptied m_Callback before this call, so it runs at most once for each
        // SetFilterTemplate, and a new callback set from inside it is not wiped afterwards.
        callback(m_Data);
    }
    HideSelf();
}

// Empties the slot or grid, or passes null to the callback to report that the choice was removed.
// A slot that is already empty sends no upload.
void EquipmentSelector::Unselect(bool upload) {
    if (EquipmentItem* slot = m_EquipmentItem.Get()) {
        const std::shared_ptr<CharacterData>& member = slot->characterData();
        if (slot->data() && member) {
            member->Unequip(slot->equipmentPosition);
            slot->SetData(nullptr);
            if (upload) UploadEquipments();
        }
    } else if (EquipmentTradeGrid* grid = m_EquipmentTradeGrid.Get()) {
        grid->SetData(nullptr);
    } else if (Callback callback = std::exchange(m_Callback, nullptr)) {
        callback(nullptr);
    }
    HideSelf();
}

// Does nothing outside slot mode or for a slot in view mode. The character panel does the sending,
// so nothing goes out when that panel is not found. The task is started and not awaited.
void EquipmentSelector::UploadEquipments() {
    EquipmentItem* slot = m_EquipmentItem.Get();
    if (!slot || slot->isViewMode()) return;
    if (auto* detail = UIManager::FindPanel<CharacterInfoPanel>()) detail->UploadEquipmentsAsync(false).Forget();
}

void EquipmentSelector::OnLevelUpBtnClick() {
    std::shared_ptr<EquipmentDataBase> piece = m_Data;
    if (!piece) return;
    if (piece->level() >= piece->maxLevel()) {
        HintMessagePanel::Show(Tr("已达到当前品质的最高等级"), HintLevel::Info);
        return;
    }
    // Selector and piece are parameters, not captures: a coroutine copies its parameters into its
    // frame, while captures live in the lambda object, which is gone after this statement. The
    // panel thus gets the piece that was clicked, even if the choice changes while it loads.
    [](engine::Ref<EquipmentSelector> self, std::shared_ptr<EquipmentDataBase> p) -> engine::Task<void> {
        EquipmentLevelUpPanel* panel = co_await UIManager::ShowAsync<EquipmentLevelUpPanel>(true);
        if (!panel) co_return;
        panel->SetData(std::move(p));
        // The selector may be gone when the other panel hides, so the reference is checked first.
        // The refresh selects the same piece again, which brings its new level and attributes into
        // view.
        UIPanelExtension::OnHideStarted(panel, [self] {
            if (EquipmentSelector* selector = self.Get()) selector->RefreshEquipmentDatas();
        });
    }(this, piece)
        .Forget();
}

void EquipmentSelector::OnReformButtonClick() {
    std::shared_ptr<EquipmentDataBase> piece = m_Data;
    if (!piece) return;
    [](engine::Ref<EquipmentSelector> self, std::shared_ptr<EquipmentDataBase> p) -> engine::Task<void> {
        EquipmentReformPanel* panel = co_await UIManager::ShowAsync<EquipmentReformPanel>(true);
        if (!panel) co_return;
        // New entries can also move the piece within a list sorted by entry type, so the whole
        // list is rebuilt and not just the details.
        UIPanelExtension::OnHideStarted(panel, [self] {
            if (EquipmentSelector* selector = self.Get()) selector->RefreshEquipmentDatas();
        });
        panel->SetData(std::move(p));
    }(this, piece)
        .Forget();
}

// Sharing closes the character panel as well as the selector.
void EquipmentSelector::OnShareButtonClick() {
    ChatPanel::ShareEquipment(m_Data);
    HideSelf();
    UIManager::Hide<CharacterInfoPanel>();
}

void EquipmentSelector::ShowSuitTips() {
    MessageBox::Show(Tr("提示"), Tr("套装未触发提示"), {}, {}, MessageBoxType::Hint);
}

// Keeps the raw dropdown index; CompareFunc turns it into an entry type.
void EquipmentSelector::OnSortChanged(int index) {
    m_SortType = index;
    RefreshEquipmentDatas();
}

}  // namespace game

namespace game {

namespace {
void EquipmentSelectorPlace(engine::GameObject* go, engine::Vector2 position) { go->GetRectTransform()->SetAnchoredPosition(position); }

}  // namespace

// Builds the tree that OnAwake searches, so names and nesting are a contract between the two.
// Texts left empty here are filled later, the select and unselect captions by SetMode, for
// example.
void RegisterEquipmentSelectorContent() {
    RegisterPanelContent<EquipmentSelector>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {1400, 860});
        EquipmentSelectorPlace(EquipmentSelectorGridView::Make(window, "GridView", {700, 640}, 4)->GetGameObject(), {-330, 20});
        engine::Dropdown* sort = engine::GameObject::CreateUI("SortDropdown", window)->AddComponent<engine::Dropdown>();
        sort->SetCaptionText(MakeLabel("Label", sort->GetGameObject(), ""));
        EquipmentSelectorPlace(sort->GetGameObject(), {-100, 400});
        EquipmentSelectorPlace(MakeLabel("NoSelectHint", window, StringExtensions::Translate("未选择装备"))->GetGameObject(), {350, 0});
        EquipmentSelectorPlace(MakeLabel("NoEquipmentHint", window, StringExtensions::Translate("没有可用的装备"))->GetGameObject(),
              {-330, 0});
        EquipmentSelectorPlace(MakeButton("SelectButton", window, "")->GetGameObject(), {250, -380});
        EquipmentSelectorPlace(MakeButton("UnselectButton", window, "")->GetGameObject(), {450, -380});
        engine::GameObject* info = engine::GameObject::CreateUI("InfoWindow", window);
        EquipmentSelectorPlace(info, {350, 40});
        info->GetRectTransform()->SetSizeDelta({620, 700});
        engine::GameObject::CreateUI("Icon", info)->AddComponent<engine::Image>();
        engine::GameObject::CreateUI("Rarity", info)->AddComponent<RarityItem>();
        DiamondItem::Make(info);
        for (const char* label : {"Name", "Level", "Type", "ApplicableBaseCareers", "Rank", "SuitDesc"})
            MakeLabel(label, info, "");
        engine::GameObject* normal = engine::GameObject::CreateUI("NormalDetail", info);
        EquipmentTexts::BuildAttributeRows(normal, false);
        // Each detail group has a child called Entries, and OnAwake tells the two apart by their
        // full paths.
        engine::GameObject::CreateUI("Entries", normal);
        MakeLabel("SubEntryTitle", normal, StringExtensions::Translate("副词条"));
        engine::GameObject::CreateUI("SubEntries", normal);
        engine::GameObject* exclusive = engine::GameObject::CreateUI("ExclusiveDetail", info);
        MakeLabel("ExclusiveAttribute", exclusive, "");
        engine::GameObject::CreateUI("Entries", exclusive);
        exclusive->SetActive(false);
        const struct {
            const char* name;
            const char* caption;
            float x;
        } buttons[] = {{"LevelUpButton", "升级", -200}, {"ReformButton", "改造", -60},
                       {"SuitTipsButton", "?", 80}, {"ShareButton", "分享", 220}};
        for (const auto& b : buttons) EquipmentSelectorPlace(MakeButton(b.name, info, StringExtensions::Translate(b.caption))->GetGameObject(), {b.x, -300});
        // OnAwake fetches the lock from this button; without it, the share button would not be
        // locked along with chat.
        info->Find("ShareButton")->AddComponent<LockableUIItem>();
        info->Find("SuitTipsButton")->SetActive(false);
        // Hidden until SetData receives a piece, so the empty labels are not seen.
        info->SetActive(false);
        EquipmentSelectorPlace(MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject(), {620, 380});
        // Closing is left to this component, which is why OnAwake wires no listener for the close
        // button.
        window->Find("CloseButton")->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
