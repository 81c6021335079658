// The warehouse: the player's stock by item type, one tab per type, in a grid of item cells that
// opens each item's pop-up in the warehouse context. Equipment tabs sort by one entry and decompose
// in bulk; the view rebuilds at every change of the warehouse while the panel is shown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class SwipeRecognizer;
}

namespace game {

struct EquipmentDataBase;
class ItemGridView;
class TabSwitcher;

class WarehousePanel : public UIPanelBase {
public:
    using List = std::vector<std::shared_ptr<ItemDataBase>>;
    static constexpr const char* TABS_PATH = "Window/ToggleGroup";
    static constexpr int MIN_SLOTS = 25;
    static constexpr int CELLS_PER_ROW = 5;
    static constexpr int TAB_COUNT = 6;

    ItemType itemFilter() const { return m_ItemFilter; }
    // A new type rebuilds the view and jumps to the top; the current one does nothing.
    void SetItemFilter(ItemType type);
    ItemGridView* gridView() const { return m_GridView.Get(); }
    TabSwitcher* tabSwitcher() const { return m_TabSwitcher.Get(); }

    void OnItemDataChanged() { OnRefresh(); }
    void OnTabChanged(int index);
    void OnSwipeStateUpdated(engine::SwipeRecognizer& recognizer);
    void OnSortChanged(int index);
    void OnDecomposeValueChange(int value) { m_DecomposeRarity.SetValue(value + 1); }
    void OnDecomposeBtnClick();
    // Fire-and-forget: the server decomposes the tab's type up to the rarity, then the client the picks.
    void ExecuteDecomposeEquipments();
    // Jumps to the first shown record of `itemId` (and `uuid`), or to the top when none is shown.
    void JumpToItem(int itemId, const std::optional<std::string>& uuid = std::nullopt);

    // Negative when x goes first, by the current sort choice.
    int CompareFunc(const ItemDataBase& x, const ItemDataBase& y) const;
    // The larger value of the entry first (0 without it), ties by the record's own order.
    static int SortByEntryType(const ItemDataBase& x, const ItemDataBase& y, EntryType entryType);
    static int SortByExclusiveEntryType(const ItemDataBase& x, const ItemDataBase& y, EntryType entryType);
    // 25 slots at least, else the next multiple of five.
    static int PaddedCount(int recordCount);
    // The tab of a type, or -1 for a type without one.
    static int TabIndexOf(ItemType type);

    const List& currentDisplayItemDatas() const { return m_CurrentDisplayItemDatas; }
    const std::vector<std::shared_ptr<EquipmentDataBase>>& decomposingEquipments() const {
        return m_DecomposingEquipments;
    }
    int sortType() const { return m_SortType; }
    int decomposeRarity() const { return m_DecomposeRarity.Value(); }

    // Content, found by name when the panel wakes.
    engine::Ref<TabSwitcher> m_TabSwitcher;
    engine::Ref<ItemGridView> m_GridView;
    engine::Ref<engine::GameObject> m_BottomGO;  // the decompose bar
    engine::Ref<engine::GameObject> m_SortGO;    // the sort bar
    engine::Ref<engine::Button> m_DecomposeBtn;
    engine::Ref<engine::Dropdown> m_DecomposeDropdown;
    engine::Ref<engine::Dropdown> m_EquipSortDropdown;
    engine::Ref<engine::SwipeRecognizer> m_SwipeRecognizer;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;

private:
    // Sorts the shown records as CompareFunc does.
    void SortDisplayed();
    engine::Task<void> DecomposeAsync();

    List m_CurrentDisplayItemDatas;  // the type's records, sorted, padded with nulls
    ItemType m_ItemFilter = ItemType::武器;
    engine::ReactiveProperty<int> m_DecomposeRarity{1};
    std::vector<std::string> m_DecomposeOptions{"1星", "2星及以下", "3星及以下", "4星及以下"};
    int m_SortType = 0;  // 0 the default order, i the entry i - 1
    engine::Disposable m_RefreshAction;
    std::vector<std::shared_ptr<EquipmentDataBase>> m_DecomposingEquipments;
    std::vector<engine::Subscription> m_Listeners;
    static std::vector<float> s_xList;
    static std::vector<float> s_yList;
};

// Registers the warehouse's object tree under its class name.
void RegisterWarehousePanelContent();

}  // namespace game
