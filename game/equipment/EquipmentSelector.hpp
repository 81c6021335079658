// The equipment selector: the pop-up from which one piece is picked out of the warehouse, for a
// member's slot (equipped at once on the device; the member detail uploads the set), for a trade
// order's slot or as a material matching a template piece (handed back through a callback). It lists
// the candidates in a grid, shows the selected piece's details and never calls the backend itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/equipment/EquipmentItem.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

struct EquipmentDataBase;
struct EquipmentSuitConfig;
struct ItemDataBase;
class DiamondItem;
class EquipmentEntryItem;
class EquipmentSelectorGridView;
class LockableUIItem;
class RarityItem;

// One cell of the selector's grid.
struct EquipmentSelectorCellData {
    std::shared_ptr<EquipmentDataBase> equipment;
    bool isEquipped = false;  // the slot's (or the trade slot's) own piece
    bool isSelected = false;
};

class EquipmentSelector : public UIPanelBase {
public:
    using Callback = std::function<void(std::shared_ptr<EquipmentDataBase>)>;
    using CellList = std::vector<std::shared_ptr<EquipmentSelectorCellData>>;

    UILayer Layer() const override { return UILayer::Popup; }

    // Slot mode for a member's slot (name spelled so): "装备" and "卸下".
    void SetEqiupmentItem(EquipmentItem* equipmentItem);
    // Trade mode for an order's slot: "选择" and "移除", no level-up or reform.
    void SetEquipmentTradeGrid(EquipmentTradeGrid* equipmentTradeGrid);
    // Template mode: pieces of the template's kind, rarity and rank, none of `selectedEquipments`.
    void SetFilterTemplate(std::shared_ptr<EquipmentDataBase> filterTemplate, Callback callback,
                           std::vector<std::shared_ptr<EquipmentDataBase>> selectedEquipments);
    // Applies the choice (the first candidate when `selectFirst`), then hides.
    void Select(bool upload, bool selectFirst);
    // Takes the slot's piece off (clears the trade slot, calls back with none), then hides.
    void Unselect(bool upload);
    // Rebuilds the candidates; the selected piece stays selected while it is offered.
    void RefreshEquipmentDatas();
    void SelectCell(const std::shared_ptr<EquipmentSelectorCellData>& cellData, bool jumpToIndex);
    // Starts the member detail's equipment upload, unless the slot is in view mode.
    void UploadEquipments();
    void RefreshSelectedItem();
    // The row of `attrLabel` shows only for a value other than 0.
    void SetAttr(engine::Text* attrLabel, std::uint64_t val);
    void ShowSuitTips();
    void OnShareButtonClick();
    void OnLevelUpBtnClick();
    void OnReformButtonClick();
    void OnSortChanged(int index);
    // Negative when x goes first. Slot mode: by priority (or the chosen entry), higher first.
    int CompareFunc(const EquipmentDataBase& x, const EquipmentDataBase& y) const;
    // Trade and template modes: lower priority first, then lower combat power.
    static int CompareLowerFunc(const EquipmentDataBase& x, const EquipmentDataBase& y);

    EquipmentItem* equipmentItem() const { return m_EquipmentItem.Get(); }
    EquipmentTradeGrid* equipmentTradeGrid() const { return m_EquipmentTradeGrid.Get(); }
    bool isSlotMode() const { return static_cast<bool>(m_EquipmentItem); }
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    // Fills the info window; none hides it and shows the no-selection hint.
    void SetData(std::shared_ptr<EquipmentDataBase> data);
    const CellList& cellDatas() const { return m_EquipmentSelectorCellDatas; }
    const std::shared_ptr<EquipmentSelectorCellData>& currentSelectedCellData() const {
        return m_CurrentSelectedCellData;
    }
    int sortType() const { return m_SortType; }

    // Content, found by name when the panel wakes.
    engine::Ref<EquipmentSelectorGridView> m_GridView;
    engine::Ref<engine::GameObject> m_InfoWindow, m_NoSelectHint, m_NoEquipmentHint;
    engine::Ref<engine::Button> m_SelectButton, m_UnselectButton, m_LevelUpButton, m_ReformButton, m_SuitTipsButton,
        m_ShareButton;
    engine::Ref<engine::Dropdown> m_EquipSortDropdown;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<DiamondItem> m_DiamondItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_NameLabel, m_LevelLabel, m_TypeLabel, m_ApplicableBaseCareersLabel, m_RankLabel;
    engine::Ref<engine::Text> m_HpLabel, m_PdmgLabel, m_PdefLabel, m_EdmgLabel, m_EdefLabel;
    engine::Ref<engine::Text> m_SuitDescLabel, m_ExclusiveAttributeLabel;
    engine::Ref<engine::GameObject> m_EntrySpawner, m_SubEntrySpawner, m_ExclusiveEntrySpawner;  // line roots
    engine::Ref<engine::GameObject> m_SubEntryTitle, m_NormalDetail, m_ExclusiveDetail;
    engine::Ref<engine::Text> m_SelectButtonLabel, m_UnselectButtonLabel;
    engine::Ref<LockableUIItem> m_ShareButtonLockableItem;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    // The candidates of each mode, before sorting.
    void CollectSlotCandidates(CellList& cells) const;
    void CollectTradeCandidates(CellList& cells) const;
    void CollectTemplateCandidates(CellList& cells) const;
    // Sorts, marks, shows and selects: the selected piece again, else the cell at `fallback`.
    void ShowCandidates(bool lowerFirst, int fallback);
    void ShowEmpty();
    void RefreshTypeLabel();
    void RefreshExclusiveDetail();
    void RefreshNormalDetail();
    void RefreshApplicableLabel();
    void SetMode(const char* selectKey, const char* unselectKey, bool levelUp, bool reform);
    std::shared_ptr<EquipmentDataBase> ModePiece() const;  // the slot's or the trade slot's piece
    void Forget();

    engine::Ref<EquipmentItem> m_EquipmentItem;
    engine::Ref<EquipmentTradeGrid> m_EquipmentTradeGrid;
    std::shared_ptr<EquipmentDataBase> m_FilterTemplate;
    Callback m_Callback;
    std::vector<std::shared_ptr<EquipmentDataBase>> m_SelectedEquipments;
    CellList m_EquipmentSelectorCellDatas;
    std::shared_ptr<EquipmentSelectorCellData> m_CurrentSelectedCellData;
    std::shared_ptr<EquipmentDataBase> m_Data;
    std::shared_ptr<EquipmentSuitConfig> m_EquipmentSuitConfig;
    int m_SortType = 0;  // 0: default order, k: by entry type k - 1
    std::vector<std::shared_ptr<CareerConfig>> m_BaseCareerConfigs;
    std::vector<EquipmentEntryItem*> m_EntryItems, m_SubEntryItems, m_ExclusiveEntryItems;
    std::vector<engine::Subscription> m_Listeners;
};

void RegisterEquipmentSelectorContent();

}  // namespace game
