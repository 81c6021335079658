// Equipment reform: one entry row of a piece is re-rolled by the backend for an item 409030 or 100
// badges, up to 100 reforms a day; the result waits beside the row until apply replaces the entry or
// restore keeps it. Closing with a result pending asks first and restores when the player gives up.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class DiamondItem;
class EquipmentEntryItem;
class PrefabSpawner;
class RarityItem;
struct CareerConfig;
struct EquipmentSuitConfig;

class EquipmentReformPanel : public UIPanelBase {
public:
    // A rolled entry; also the record of a reform's reply.
    struct EntryInfo {
        EntryType entry{};
        float value = 0;
    };
    using Pending = std::vector<std::optional<EntryInfo>>;  // by row; none where nothing waits

    static constexpr int REFORM_COST = 100;   // badges a reform
    static constexpr int DAILY_REFORMS = 100;
    static constexpr int REFORM_ITEM_ID = 409030;  // pays one reform instead of badges
    static constexpr const char* ROW_ADDRESS = "EquipmentReformEntryRow";

    // Whether applying the pending rows keeps every entry: no result may take the type of a row that
    // stays, nor of another result. Swaps between pending rows are fine.
    static bool CanApply(const std::vector<EntryType>& originKeys, const Pending& results);
    // Replaces each pending row's entry of `piece`, working from a snapshot of `originKeys` taken
    // before anything changes; a result of a sub-entry stays a sub-entry. False (nothing changed)
    // when CanApply fails. `originKeys` takes the new types.
    static bool ApplyPending(EquipmentDataBase& piece, std::vector<EntryType>& originKeys, const Pending& sources,
                             const Pending& results);
    // The main entries first, then the sub-entries; otherwise the dictionary's order.
    static std::vector<EntryType> SortedEntryKeys(const EquipmentDataBase& piece);

    UILayer Layer() const override { return UILayer::Popup; }
    // The attribute context the piece is shown under; null: the player's own.
    EquipmentReformPanel* SetAttributeOverrideData(std::shared_ptr<const AttributeOverrideData> overrideData,
                                                   BattleFieldType battleFieldType);
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    void SetData(std::shared_ptr<EquipmentDataBase> data);

    // The three button actions; each starts its operation and returns.
    void Reform();
    void Apply();
    void Restore();
    engine::Task<void> ReformAsync();
    engine::Task<void> ApplyAsync();
    engine::Task<void> RestoreAsync();

    engine::Task<void> RefreshEntries();
    void RefreshLeftCount();
    void RefreshButtonStatus();
    void RefreshApplicableBaseCareersLabel();
    void OnToggleValueChanged(bool isOn);

    int currentSelectedIndex() const { return m_CurrentSelectedIndex; }
    int reformLeftCount() const { return m_ReformLeftCount; }
    const std::vector<EntryType>& originEntryKeys() const { return m_OriginEntryKeys; }
    const std::vector<EquipmentEntryItem*>& entryItems() const { return m_EntryItems; }
    const std::vector<EquipmentEntryItem*>& resultEntryItems() const { return m_ResultEntryItems; }
    const std::vector<engine::Toggle*>& toggles() const { return m_Toggles; }
    const Pending& resultEntries() const { return m_ResultEntries; }

    // Content, found when the panel wakes.
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_TypeLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<DiamondItem> m_DiamondItem;
    engine::Ref<engine::Text> m_ApplicableBaseCareersLabel;
    engine::Ref<engine::Text> m_RankLabel;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<engine::Text> m_PdmgLabel;
    engine::Ref<engine::Text> m_PdefLabel;
    engine::Ref<engine::Text> m_EdmgLabel;
    engine::Ref<engine::Text> m_EdefLabel;
    engine::Ref<engine::Text> m_LeftCountLabel;
    engine::Ref<PrefabSpawner> m_EntrySpawner;
    engine::Ref<engine::Button> m_ReformButton;
    engine::Ref<engine::Button> m_ApplyButton;
    engine::Ref<engine::Button> m_RestoreButton;
    engine::Ref<engine::GameObject> m_ButtonGroup;
    engine::Ref<engine::GameObject> m_BadgeObject;
    engine::Ref<engine::GameObject> m_ItemObject;
    engine::Ref<engine::Text> m_BadgeCountLabel;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    // The currency bar back, then the base hide step.
    void FinishHide();
    // The main view's currency bar, when there is one, at the end or the front of its siblings.
    static void MoveCurrencyBar(bool toEnd);
    engine::Task<void> MoveCurrencyBarNextFrame();
    void ClearPendingRow(std::size_t row);
    // Row `row` shows `type` with `value`, halved for a sub-entry.
    static void ShowEntry(EquipmentEntryItem* item, EntryType type, float value, bool isSubEntry);

    std::shared_ptr<EquipmentDataBase> m_Data;
    std::shared_ptr<EquipmentSuitConfig> m_EquipmentSuitConfig;
    std::vector<std::shared_ptr<CareerConfig>> m_BaseCareerConfigs;
    std::vector<EquipmentEntryItem*> m_EntryItems;
    std::vector<EquipmentEntryItem*> m_ResultEntryItems;
    std::vector<engine::Toggle*> m_Toggles;
    std::vector<EntryType> m_OriginEntryKeys;
    std::vector<EntryType> m_Entries;
    Pending m_SourceEntries;
    Pending m_ResultEntries;
    std::int32_t m_CurrentSelectedIndex = 0;
    std::int32_t m_ReformLeftCount = 0;
    std::shared_ptr<const AttributeOverrideData> m_AttributeOverrideData;  // null: the player's own
    BattleFieldType m_BattleFieldType{};
    engine::Operation<engine::ContentResult<engine::AssetPtr>>::Ptr m_RowTemplate;
    std::vector<engine::Subscription> m_ToggleListeners;
    engine::Subscription m_ReformClick;
    engine::Subscription m_ApplyClick;
    engine::Subscription m_RestoreClick;
    engine::Subscription m_CloseClick;
};
BOOST_DESCRIBE_STRUCT(EquipmentReformPanel::EntryInfo, (), (entry, value))

// Registers the panel's content and its entry row.
void RegisterEquipmentReformPanelContent();

}  // namespace game
