// The suit upgrade of the workshop's smelting page: a select window with the upgradable suit pieces of
// the chosen career (rank 9 or less, in the warehouse or worn) and the chosen one's details, and an
// upgrade window with the target, two material slots and the confirm button; the two slide over each
// other. The backend raises the rank and rolls the entries; the display updates the local piece.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/equipment/EquipmentSuitUpgradeCellData.hpp"

namespace game {

struct CareerConfig;
struct EquipmentDataBase;
class CareerFilter;
class EquipmentEntryItem;
class EquipmentSmeltMaterialItem;
class EquipmentSuitTargetItem;
class EquipmentSuitUpgradeGridView;

class EquipmentSuitUpgradeDisplay : public engine::Component {
public:
    using CellList = std::vector<std::shared_ptr<EquipmentSuitUpgradeCellData>>;
    static constexpr int MAX_UPGRADE_RANK = 9;  // a piece of this rank or less can still be upgraded
    static constexpr float SLIDE_DISTANCE = 720;

    // The candidates of the filter's career, sorted; the first is selected and shown.
    void UpdateCareerFilter();
    // The grid, the detail or empty window and the select or go-smelt button.
    void RefreshPanel();
    void OnCareerFilterSelected(const std::shared_ptr<CareerConfig>& careerConfig);
    // Details of the entry's piece; it becomes the upgrade target and the selected cell.
    void ShowEquipmentInfo(const std::shared_ptr<EquipmentSuitUpgradeCellData>& cellData);
    // Negative when x goes first: worn pieces, then higher rank, more experience, higher id.
    static int CellSortRule(const EquipmentDataBase& x, const EquipmentDataBase& y);
    static void SetAttr(engine::Text* attrLabel, std::uint64_t val);
    // The suit's name and both buff levels with the pieces each needs, for this piece.
    static std::string GetSuitDescription(const EquipmentDataBase& equipment);
    void ShowTips();
    void SelectTarget();
    // The target shown, no materials chosen.
    void SetUpgradeData();
    void ShowUpgradeWindow();
    void ShowSelectWindow();
    void OpenSmeltPanel();
    void BackToSelect();
    void OnMaterialItemClick(EquipmentSmeltMaterialItem* item);
    engine::Task<void> OnMaterialItemClickAsync(EquipmentSmeltMaterialItem* item);
    void ShowTargetInfo();
    engine::Task<void> ShowTargetInfoAsync();
    void OnConfirm();
    engine::Task<void> Upgrade();

    // The target and the chosen materials, which the selector must not offer.
    const std::vector<std::shared_ptr<EquipmentDataBase>>& selectorSelectedEquipments() const {
        return m_SelectorSelectedEquipments;
    }
    const CellList& cellDatas() const { return m_CellDatas; }
    const std::vector<int>& equipmentFilterIds() const { return m_EquipmentFilterIds; }
    const std::shared_ptr<EquipmentDataBase>& selectedEquipmentData() const { return m_SelectedEquipmentData; }
    const std::map<EntryType, float>& currentEquipmentEntrys() const { return m_CurrentEquipmentEntrys; }
    const std::map<EntryType, float>& currentEquipmentSubEntrys() const { return m_CurrentEquipmentSubEntrys; }

    // Builds the display's content into `go` and adds the display.
    static EquipmentSuitUpgradeDisplay* Build(engine::GameObject* go);

    // Content, found by name when the display wakes (the names Build gives).
    engine::Ref<engine::RectTransform> m_SelectWindow, m_UpgradeWindow;
    engine::Ref<CareerFilter> m_CareerFilter;
    engine::Ref<engine::Button> m_SelectWindowInfoButton, m_UpgradeWindowInfoButton;
    engine::Ref<EquipmentSuitUpgradeGridView> m_ScrollView;
    engine::Ref<engine::GameObject> m_DetailWindow, m_EmptyDetailWindow, m_SubEntryTitle;
    engine::Ref<engine::Text> m_HpLabel, m_PdmgLabel, m_PdefLabel, m_EdmgLabel, m_EdefLabel;
    engine::Ref<engine::GameObject> m_EntrySpawner, m_SubEntrySpawner;  // line roots
    engine::Ref<engine::Text> m_SelectDescLabel, m_UpgradeDescLabel;
    engine::Ref<engine::Button> m_SelectButton, m_GoSmeltButton, m_ConfirmButton, m_BackButton;
    engine::Ref<EquipmentSuitTargetItem> m_TargetItem;
    engine::Ref<EquipmentSmeltMaterialItem> m_MaterialItem1, m_MaterialItem2;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void FindContent();
    void Slide(engine::RectTransform* window, float fromX, float toX);
    // The piece's entry and sub-entry rows.
    void ShowEntries(const EquipmentDataBase& piece);
    void ClearMaterials();

    CellList m_CellDatas;
    std::map<EntryType, float> m_CurrentEquipmentEntrys, m_CurrentEquipmentSubEntrys;
    std::vector<int> m_EquipmentFilterIds;
    std::vector<EquipmentEntryItem*> m_EntryItems, m_SubEntryItems;
    float m_InitAnchoredPosY = 0;
    std::shared_ptr<EquipmentDataBase> m_SelectedEquipmentData;
    std::vector<std::shared_ptr<EquipmentDataBase>> m_SelectorSelectedEquipments;
    std::vector<std::string> m_MaterialUids;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
