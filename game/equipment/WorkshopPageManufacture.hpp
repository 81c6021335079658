// The workshop's manufacture page: pick a type and a level up to the player's manufacture level,
// see the recipe's materials against the warehouse, and manufacture one, ten or continuously.
// Fresh 1-star pieces may be decomposed at once into equipment crystals.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class RedDot;
class WorkshopManufactureItem;
class WorkshopPanel;

// The answer of a continuous manufacture: every piece made and the materials it consumed.
struct ManufactureResultData {
    std::vector<std::shared_ptr<ItemDataBase>> items;
    std::map<int, int> materialDict;  // material id -> count consumed
};
BOOST_DESCRIBE_STRUCT(ManufactureResultData, (), (items, materialDict))

class WorkshopPageManufacture : public UIPageBase {
public:
    using ItemList = std::vector<std::shared_ptr<ItemDataBase>>;
    static constexpr int maxEquipmentCapacity = 3000;  // pieces of one type beyond which nothing is made
    static constexpr int TEN = 10;

    // The player's manufacture level, counting every timeline as 100 further chapters.
    static int manufactureLevel();
    // The last level row (from the second on) whose chapter and level the progress reached; 1 at least.
    static int CalculateManufactureLevel(int topChapter, int topLevel);
    // Some recipe row of any level and type whose materials the warehouse holds.
    static bool CheckMaterialCountEnough();

    // Fire and forget.
    void Manufacture(int count);
    void OnOneBtnClick() { Manufacture(1); }
    void OnTenBtnClick() { Manufacture(TEN); }
    void OnContinuousBtnClick();
    void ContinuousManufacture();
    // Names the full type and opens the warehouse on its tab.
    void ShowCapacityFullTips(WorkshopItemType fullType);
    void ShowCapacityFullTips() { ShowCapacityFullTips(m_CurrentType); }
    std::shared_ptr<WorkshopManufactureConfig> GetCurrentManufactureConfig() const;
    // Adds the pieces to the warehouse, except fresh 1-star ones while auto-decompose is on.
    void TryDecompose(const ItemList& items);

    void RefreshManufactureType();
    void RefreshManufacturePart();
    void RefreshOthers();
    void RefreshArrowBtn(int curLevel);
    void OnManufactureLevelChanged(int curLevel);
    void OnAutoDecomposeChanged(bool isOn);

    WorkshopItemType currentType() const { return m_CurrentType; }
    int currentManufactureLevel() const { return m_CurrentManufactureLevel.Value(); }
    void SetCurrentManufactureLevel(int level) { m_CurrentManufactureLevel.SetValue(level); }
    const std::vector<WorkshopManufactureItem*>& items() const { return m_Items; }
    const std::vector<engine::Toggle*>& toggles() const { return m_Toggles; }
    // The owning panel, found on first use.
    WorkshopPanel* workshopPanel();

    // Content, found by name when the page wakes.
    engine::Ref<engine::Toggle> m_BreakDownToggle;
    engine::Ref<engine::Text> m_ManufactureLevel;
    engine::Ref<engine::Text> m_UnlockConditionText;
    engine::Ref<engine::GameObject> m_TogglesTrans;
    engine::Ref<engine::Text> m_ItemTypeLabel;
    engine::Ref<engine::Text> m_ItemLevelLabel;
    engine::Ref<engine::Button> m_LeftBtn;
    engine::Ref<engine::Button> m_RightBtn;
    engine::Ref<engine::GameObject> m_ItemsTrans;
    engine::Ref<engine::Button> m_ManufactureBtn;
    engine::Ref<engine::Button> m_TenBtn;
    engine::Ref<engine::Button> m_ContinuousBtn;
    engine::Ref<RedDot> m_UnlockNewLevelHintRedDot;
    engine::Ref<engine::Button> m_StarRelativeHintButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> ManufactureAsync(int count);
    engine::Task<void> ContinuousManufactureAsync();
    engine::Task<void> SwitchAutoDecomposeAsync(bool isOn);
    void OpenWarehouse(WorkshopItemType type);
    // The equipment pop-up for one piece, the list panel for more; then the progress reports.
    void ShowResults(const ItemList& items);
    int OwnedCount(int materialId) const;
    bool IsTypeFull(WorkshopItemType type) const;

    std::vector<WorkshopManufactureItem*> m_Items;
    std::vector<engine::Toggle*> m_Toggles;
    engine::ReactiveProperty<int> m_CurrentManufactureLevel{1};
    WorkshopItemType m_CurrentType = WorkshopItemType::武器;
    engine::Ref<WorkshopPanel> m_WorkshopPanel;
    std::vector<engine::Subscription> m_Listeners;
    engine::Disposable m_LevelSubscription;
};

}  // namespace game
