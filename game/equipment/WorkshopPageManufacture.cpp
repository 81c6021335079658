/*
 * Drives the manufacture page: the selected type and level pick one recipe row, which decides the
 * slots shown and whether the one and ten buttons work. A click passes a capacity check and sends
 * a request; after a successful reply the materials leave the local warehouse, the page is
 * redrawn, the pieces are stored or decomposed, and the results are shown and reported. Continuous
 * manufacture ends the same way but takes the consumed materials from the reply. The
 * auto-decompose toggle has its own request and is put back if that fails. OnInit has to run
 * first, since it finds the parts and wires the listeners.
 */
#include "game/equipment/WorkshopPageManufacture.hpp"

#include <algorithm>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/equipment/WarehousePanel.hpp"
#include "game/equipment/WorkshopManufactureItem.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr int PRIMARY_CRYSTAL_ID = 408001;
constexpr int ADVANCED_CRYSTAL_ID = 408002;
constexpr WorkshopItemType ALL_TYPES[] = {WorkshopItemType::武器, WorkshopItemType::防具, WorkshopItemType::配饰};

// Relies on ItemType holding the same three kinds in the same order, one higher: 武器 is 0 here and
// becomes ItemType 1.
ItemType ItemTypeOf(WorkshopItemType type) { return static_cast<ItemType>(static_cast<int>(type) + 1); }

struct ManufactureParams {
    std::string command = "manufacture";
    int level = 1;
    // Carries the zero-based WorkshopItemType value, not the shifted one that ItemTypeOf returns.
    int type = 0;
    int count = 1;
};
// Code that walks the description sees only the members listed here, so a new field has to be
// added to this list as well.
BOOST_DESCRIBE_STRUCT(ManufactureParams, (), (command, level, type, count))

struct ContinuousManufactureParams {
    std::string command = "coutinuousManufacture";
};
BOOST_DESCRIBE_STRUCT(ContinuousManufactureParams, (), (command))

struct AutoDecomposeParams {
    std::string command = "autoDecomposeEquip";
    bool autoDecomposeEquip = false;
};
BOOST_DESCRIBE_STRUCT(AutoDecomposeParams, (), (command, autoDecomposeEquip))

template <class C>
void FindPart(engine::GameObject* root, const char* path, engine::Ref<C>& field) {
    // A child that is not found leaves the reference untouched, hence the null tests wherever a
    // part is used.
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<C>();
}

// True when the warehouse covers `times` runs of the row: a need of 3 for 10 runs asks for 30. A
// material without a matching count needs 0, and a row without materials is satisfied.
bool RowSatisfied(const WorkshopManufactureConfig& row, int times) {
    for (std::size_t i = 0; i < row.materials.size(); ++i) {
        const int need = i < row.materialsCount.size() ? row.materialsCount[i] : 0;
        if (DataBridge::GetWarehouseItemCountById(row.materials[i]) < times * need) return false;
    }
    return true;
}

}  // namespace

// ---- rules ----

int WorkshopPageManufacture::manufactureLevel() {
    const std::shared_ptr<GameData>& data = GameData::current;
    if (!data) return 1;
    return CalculateManufactureLevel(data->topChapterWithTimeline(), data->topLevel);
}

int WorkshopPageManufacture::CalculateManufactureLevel(int topChapter, int topLevel) {
    int level = 1;
    const ConfigList<ManufactureLevelConfig>& rows = ConfigLoader::manufactureLevelConfigs();
    // The first row is never tested, because level 1 is the floor. The loop stops at the first row
    // not reached, so the rows must be sorted by rising unlock progress.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ManufactureLevelConfig& row = *rows[i];
        // The level counts only within the same chapter: for an unlock at chapter 5, level 3,
        // progress 5/2 stops here, while 5/3 and 6/1 both pass.
        if (topChapter < row.unlockChapter || (topChapter == row.unlockChapter && topLevel < row.unlockLevel)) break;
        level = row.level;
    }
    return level;
}

bool WorkshopPageManufacture::CheckMaterialCountEnough() {
    const ConfigList<WorkshopManufactureConfig>& rows = ConfigLoader::workshopManufactureConfig();
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && RowSatisfied(*row, 1); });
}

std::shared_ptr<WorkshopManufactureConfig> WorkshopPageManufacture::GetCurrentManufactureConfig() const {
    return ConfigLoader::GetWorkshopManufactureConfig(m_CurrentManufactureLevel.Value(), m_CurrentType);
}

// Takes the count of the first matching record in the material list; a material with no record
// counts as 0.
int WorkshopPageManufacture::OwnedCount(int materialId) const {
    for (const auto& record : DataBridge::GetOrCreateWarehouseItems(ItemType::材料))
        if (record && record->id == materialId) return record->count;
    return 0;
}

WorkshopPanel* WorkshopPageManufacture::workshopPanel() {
    // The panel's component is added after its tree, so after this page woke.
    if (!m_WorkshopPanel) m_WorkshopPanel = GetGameObject()->GetComponentInParent<WorkshopPanel>();
    return m_WorkshopPanel.Get();
}

bool WorkshopPageManufacture::IsTypeFull(WorkshopItemType type) const {
    // Compares the number of records, so 2999 pieces still pass and 3000 are full.
    return static_cast<int>(DataBridge::GetOrCreateWarehouseItems(ItemTypeOf(type)).size()) >= maxEquipmentCapacity;
}

// ---- set-up ----

void WorkshopPageManufacture::OnInit() {
    UIPageBase::OnInit();
    // Set before the first refresh below, because the recipe lookup reads this level. The page
    // therefore opens on the highest level the player has unlocked.
    m_CurrentManufactureLevel.SetValue(manufactureLevel());
    engine::GameObject* root = GetGameObject();
    FindPart(root, "BreakDownToggle", m_BreakDownToggle);
    FindPart(root, "ManufactureLevel", m_ManufactureLevel);
    FindPart(root, "UnlockConditionText", m_UnlockConditionText);
    m_TogglesTrans = root->Find("TypeToggles");
    FindPart(root, "ItemTypeLabel", m_ItemTypeLabel);
    FindPart(root, "ItemLevelLabel", m_ItemLevelLabel);
    FindPart(root, "LeftButton", m_LeftBtn);
    FindPart(root, "RightButton", m_RightBtn);
    m_ItemsTrans = root->Find("Items");
    FindPart(root, "ManufactureButton", m_ManufactureBtn);
    FindPart(root, "TenButton", m_TenBtn);
    FindPart(root, "ContinuousButton", m_ContinuousBtn);
    FindPart(root, "RightButton/RedDot", m_UnlockNewLevelHintRedDot);
    FindPart(root, "StarButton", m_StarRelativeHintButton);

    if (m_ItemsTrans) m_Items = m_ItemsTrans->GetComponentsInChildren<WorkshopManufactureItem>(true);
    if (m_TogglesTrans) m_Toggles = m_TogglesTrans->GetComponentsInChildren<engine::Toggle>(true);
    // The toggle's index becomes the type, so the toggles must stand in enum order: index 0 is 武器,
    // 1 is 防具, 2 is 配饰.
    for (std::size_t i = 0; i < m_Toggles.size(); ++i)
        m_Listeners.push_back(m_Toggles[i]->onValueChanged.AddListener([this, i](bool) {
            m_CurrentType = static_cast<WorkshopItemType>(i);
            RefreshManufactureType();
        }));
    // A toggle that is already on would report no change, so the first drawing is done directly;
    // otherwise switching it on reaches the listener above, which draws.
    if (!m_Toggles.empty()) {
        if (m_Toggles.front()->IsOn()) RefreshManufactureType();
        else m_Toggles.front()->SetIsOn(true);
    }

    if (m_BreakDownToggle) {
        // Shows the stored flag without raising a change; without game data the toggle starts off.
        m_BreakDownToggle->SetIsOnWithoutNotify(GameData::current && GameData::current->flags.autoDecomposeEquip);
        m_Listeners.push_back(
            m_BreakDownToggle->onValueChanged.AddListener([this](bool on) { OnAutoDecomposeChanged(on); }));
    }
    // Neither arrow handler checks the range. The limits come from RefreshArrowBtn, which disables
    // the left arrow at level 1 and the right one at the player's manufacture level.
    if (m_LeftBtn)
        m_Listeners.push_back(m_LeftBtn->onClick.AddListener(
            [this] { m_CurrentManufactureLevel.SetValue(m_CurrentManufactureLevel.Value() - 1); }));
    if (m_RightBtn)
        m_Listeners.push_back(m_RightBtn->onClick.AddListener([this] {
            m_CurrentManufactureLevel.SetValue(m_CurrentManufactureLevel.Value() + 1);
            // The first step to the right uses up the new-level hint. Clearing the shared flag,
            // and not just hiding the dot, keeps RefreshOthers from showing it again.
            if (GameData::current && GameData::current->unlockNewManufactureLevel) {
                GameData::current->unlockNewManufactureLevel = false;
                if (m_UnlockNewLevelHintRedDot) m_UnlockNewLevelHintRedDot->SetIsShow(false);
            }
        }));
    if (m_ManufactureBtn) m_Listeners.push_back(m_ManufactureBtn->onClick.AddListener([this] { OnOneBtnClick(); }));
    if (m_TenBtn) m_Listeners.push_back(m_TenBtn->onClick.AddListener([this] { OnTenBtnClick(); }));
    if (m_ContinuousBtn)
        m_Listeners.push_back(m_ContinuousBtn->onClick.AddListener([this] { OnContinuousBtnClick(); }));
    // Level changes made by the arrows or by SetCurrentManufactureLevel redraw the page through
    // this subscription, so the setters need no refresh of their own.
    m_LevelSubscription = m_CurrentManufactureLevel.Subscribe([this](const int& level) { OnManufactureLevelChanged(level); });
    // The rarity-probability sub-panel reads the page's type when it shows.
    if (m_StarRelativeHintButton)
        m_Listeners.push_back(m_StarRelativeHintButton->onClick.AddListener([this] {
            if (WorkshopPanel* panel = workshopPanel())
                if (UISubPanelBase* sub = panel->FindSubPanel("EquipmentStarProbabilityPanel")) sub->Show();
        }));
}

// Warehouse counts and chapter progress can change while the page is hidden, so both parts are
// drawn again on each show. The selected type and level are kept.
void WorkshopPageManufacture::OnShow() {
    UIPageBase::OnShow();
    RefreshManufacturePart();
    RefreshOthers();
}

// ---- drawing ----

void WorkshopPageManufacture::OnManufactureLevelChanged(int curLevel) {
    if (m_ItemLevelLabel) m_ItemLevelLabel->SetText(std::to_string(curLevel));
    RefreshArrowBtn(curLevel);
    RefreshManufacturePart();
}

void WorkshopPageManufacture::RefreshArrowBtn(int curLevel) {
    if (m_LeftBtn) m_LeftBtn->SetInteractable(curLevel > 1);
    if (m_RightBtn) m_RightBtn->SetInteractable(curLevel < manufactureLevel());
}

void WorkshopPageManufacture::RefreshManufactureType() {
    if (m_ItemTypeLabel) m_ItemTypeLabel->SetText(Tr(EnumName(m_CurrentType).c_str()));
    RefreshManufacturePart();
}

// Redraws the slots and derives the button states in the same pass. Both flags start false when
// there is no recipe, which hides the slots and disables the one and ten buttons. Only materials
// that have a slot are tested, so a recipe must not list more materials than the page has slots.
void WorkshopPageManufacture::RefreshManufacturePart() {
    const std::shared_ptr<WorkshopManufactureConfig> row = GetCurrentManufactureConfig();
    bool one = row != nullptr, ten = row != nullptr;
    const std::size_t shown = row ? row->materials.size() : 0;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        m_Items[i]->GetGameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        const int id = row->materials[i];
        const int need = i < row->materialsCount.size() ? row->materialsCount[i] : 0;
        const int owned = OwnedCount(id);
        m_Items[i]->SetData(ConfigLoader::FindItemConfig(id), need, owned);
        // One short material is enough to clear a flag for good. With a need of 3 and 12 owned,
        // `one` holds but `ten` does not, as it asks for 30.
        one = one && owned >= need;
        ten = ten && owned >= TEN * need;
    }
    if (m_ManufactureBtn) m_ManufactureBtn->SetInteractable(one);
    if (m_TenBtn) m_TenBtn->SetInteractable(ten);
    // Stays enabled whatever the current recipe says, because continuous manufacture looks at the
    // rows of all types and levels; OnContinuousBtnClick does the checks when clicked.
    if (m_ContinuousBtn) m_ContinuousBtn->SetInteractable(true);
}

void WorkshopPageManufacture::RefreshOthers() {
    const int level = manufactureLevel();
    if (m_UnlockConditionText) {
        // No row for the next level means that the player is at the top, and the text then says so
        // instead of naming a condition.
        const std::shared_ptr<ManufactureLevelConfig> next = ConfigLoader::GetManufactureLevelConfig(level + 1);
        m_UnlockConditionText->SetText(next ? StringExtensions::TranslateFormat("制造等级解锁条件", next->unlockChapter,
                                                                               next->unlockLevel)
                                            : Tr("已满级"));
    }
    if (m_UnlockNewLevelHintRedDot)
        m_UnlockNewLevelHintRedDot->SetIsShow(GameData::current && GameData::current->unlockNewManufactureLevel);
    if (m_ManufactureLevel) m_ManufactureLevel->SetText(std::to_string(level));
}

// ---- manufacture ----

void WorkshopPageManufacture::Manufacture(int count) {
    // Capacity is tested before anything is sent, and auto-decompose does not lift the limit: a
    // full type is refused even if the new pieces would be broken down.
    if (IsTypeFull(m_CurrentType)) {
        ShowCapacityFullTips();
        return;
    }
    ManufactureAsync(count).Forget();
}

engine::Task<void> WorkshopPageManufacture::ManufactureAsync(int count) {
    ManufactureParams params;
    params.level = m_CurrentManufactureLevel.Value();
    params.type = static_cast<int>(m_CurrentType);
    params.count = count;
    // The recipe of the request, whatever the page shows when the answer comes.
    const std::shared_ptr<WorkshopManufactureConfig> row = GetCurrentManufactureConfig();
    auto call = TcbUtil::CallFunctionAsync<ItemList>("warehouse", params, true, true);
    JsonResponse<ItemList> reply = co_await call;
    // A failed call leaves the local warehouse untouched, since materials are removed and pieces
    // added only further down.
    if (!reply.succeed()) {
        HintMessagePanel::Info(Tr("制造失败：") + reply.msg.value_or(""));
        co_return;
    }
    // Each material is charged its need times `count`: a need of 3 made ten times removes 30. The
    // lookup guards against a counts list shorter than the materials list.
    if (row)
        for (std::size_t i = 0; i < row->materials.size(); ++i)
            DataBridge::RemoveItem(row->materials[i],
                                   (i < row->materialsCount.size() ? row->materialsCount[i] : 0) * count, true);
    const ItemList items = reply.data;
    // Has to follow the removal and precede ShowResults, which reads the button state set here.
    RefreshManufacturePart();
    RefreshOthers();
    TryDecompose(items);
    ShowResults(items);
}

void WorkshopPageManufacture::OnContinuousBtnClick() {
    // The type that is full is the one named, and its tab the one "前往" opens.
    for (WorkshopItemType type : ALL_TYPES)
        if (IsTypeFull(type)) {
            ShowCapacityFullTips(type);
            return;
        }
    // One affordable row of any type or level is enough to go on; the confirmation box then starts
    // the request.
    if (!CheckMaterialCountEnough()) {
        MessageBox::Show(Tr("连续制造"), Tr("所需材料不足"), {}, {}, MessageBoxType::Hint);
        return;
    }
    MessageBox::Show(Tr("连续制造"), Tr("连续制造说明"), [this] { ContinuousManufacture(); });
}

void WorkshopPageManufacture::ContinuousManufacture() { ContinuousManufactureAsync().Forget(); }

// The request names no type, level or count, so the page cannot work out the cost from its own
// recipe and relies on the reply's materialDict for what to remove.
engine::Task<void> WorkshopPageManufacture::ContinuousManufactureAsync() {
    auto call = TcbUtil::CallFunctionAsync<ManufactureResultData>("warehouse", ContinuousManufactureParams{}, true, true);
    JsonResponse<ManufactureResultData> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Info(Tr("制造失败：") + reply.msg.value_or(""));
        co_return;
    }
    for (const auto& [id, consumed] : reply.data.materialDict) DataBridge::RemoveItem(id, consumed, true);
    RefreshManufacturePart();
    RefreshOthers();
    TryDecompose(reply.data.items);
    ShowResults(reply.data.items);
}

void WorkshopPageManufacture::ShowResults(const ItemList& items) {
    const int n = static_cast<int>(items.size());
    if (n == 1) {
        // Both callers have refreshed the buttons after removing the materials, so an enabled
        // button means that the current recipe can be made once more, and the pop-up gets the
        // Manufacture mode. Otherwise it only shows the piece.
        const ItemOperateMode mode =
            m_ManufactureBtn && m_ManufactureBtn->IsInteractable() ? ItemOperateMode::Manufacture : ItemOperateMode::ShowOnly;
        // The record and mode are passed as parameters, not captured: the closure dies with this
        // statement, while the coroutine keeps its parameters until the panel is there.
        [](std::shared_ptr<ItemDataBase> record, ItemOperateMode operateMode) -> engine::Task<void> {
            auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
            if (EquipmentInfoPanel* panel = co_await show) panel->SetData(std::move(record), operateMode);
        }(items.front(), mode)
                                                                   .Forget();
    } else if (n > 1) {
        [](ItemList list) -> engine::Task<void> {
            auto show = UIManager::ShowAsync<MultiItemInfoPanel>(true);
            if (MultiItemInfoPanel* panel = co_await show) panel->SetData(list);
        }(items)
                                 .Forget();
    }
    // Runs for any n, so an empty result opens no panel but still reports 0. Decomposed pieces
    // count too, since n is the size of the whole list.
    MissionManager::ModifyMission(MissionType::制造几个装备, {n});
    AchievementManager::ModifyStat(StatType::累计制造装备数量, BigInteger(n));
    WelfarePageMission::ModifyMission(CommanderMissionType::打造装备, n, {});
}

void WorkshopPageManufacture::TryDecompose(const ItemList& items) {
    // The toggle on the page decides, not the stored flag. Without a toggle nothing is decomposed
    // and the pieces are all kept.
    const bool decompose = m_BreakDownToggle && m_BreakDownToggle->IsOn();
    int exp = 0;
    for (const auto& record : items) {
        if (!record) continue;
        const auto* piece = dynamic_cast<const EquipmentDataBase*>(record.get());
        // Only a record that is both rarity 1 and an EquipmentDataBase is turned into experience;
        // any other non-null record goes to the warehouse.
        if (decompose && record->rarity == 1 && piece) exp += ConfigLoader::GetEquipmentBaseExpByRank(piece->rank);
        else DataBridge::AddItem(record, true);
    }
    if (exp < 1) return;
    HintMessagePanel::Info(Tr("自动分解"));
    // The experience of all decomposed pieces is pooled and converted once: three pieces worth 10
    // each are converted as 30, not as three times 10.
    const auto [primary, advanced] = ConfigLoader::GetDebrisCrystalCountByExp(exp);
    if (primary >= 1) {
        HintMessagePanel::Info(engine::text::Format("{0} {1} ×{2}", Tr("获得"), Tr("初级装备结晶"), primary));
        DataBridge::AddItem(PRIMARY_CRYSTAL_ID, primary, true);
    }
    if (advanced >= 1) {
        HintMessagePanel::Info(engine::text::Format("{0} {1} ×{2}", Tr("获得"), Tr("高级装备结晶"), advanced));
        DataBridge::AddItem(ADVANCED_CRYSTAL_ID, advanced, true);
    }
}

// ---- auto-decompose switch ----

void WorkshopPageManufacture::OnAutoDecomposeChanged(bool isOn) {
    // A change that already matches the stored flag sends no request.
    if (!GameData::current || isOn == GameData::current->flags.autoDecomposeEquip) return;
    SwitchAutoDecomposeAsync(isOn).Forget();
}

engine::Task<void> WorkshopPageManufacture::SwitchAutoDecomposeAsync(bool isOn) {
    AutoDecomposeParams params;
    params.autoDecomposeEquip = isOn;
    auto call = TcbUtil::CallFunctionAsync<bool>("data", params, false, true);
    JsonResponse<bool> reply = co_await call;
    // Tested again because the game data may have been cleared or replaced while the call was
    // pending.
    if (!GameData::current) co_return;
    if (reply.succeed()) {
        // The flag moves only after the reply succeeds, so until then it holds the last accepted
        // setting, which the failure branch below can restore.
        GameData::current->flags.autoDecomposeEquip = isOn;
        co_return;
    }
    // Puts the toggle back to the stored flag without notifying, so the correction does not run
    // OnAutoDecomposeChanged.
    if (m_BreakDownToggle) m_BreakDownToggle->SetIsOnWithoutNotify(GameData::current->flags.autoDecomposeEquip);
    engine::Log::Error(reply.msg.value_or(""));
}

// ---- capacity ----

void WorkshopPageManufacture::ShowCapacityFullTips(WorkshopItemType fullType) {
    const std::string name = Tr(EnumName(ItemTypeOf(fullType)).c_str());
    MessageBox* box = MessageBox::Show(
        Tr("装备容量已满"), StringExtensions::TranslateFormat("装备容量已满提示", name, maxEquipmentCapacity),
        [this, fullType] { OpenWarehouse(fullType); });
    if (box) box->SetButtonText(Tr("前往"), Tr("取消"));
}

void WorkshopPageManufacture::OpenWarehouse(WorkshopItemType type) {
    if (WorkshopPanel* panel = workshopPanel()) panel->HideSelf();
    // Not bound to the page: it goes inactive with the workshop.
    [](ItemType itemType) -> engine::Task<void> {
        auto show = UIManager::ShowAsync<WarehousePanel>(true);
        WarehousePanel* warehouse = co_await show;
        // A panel that did not open ends the task here; otherwise the tab is switched on the frame
        // after the panel is shown.
        if (!warehouse) co_return;
        auto frame = engine::NextFrameAsync();
        co_await frame;
        if (TabSwitcher* tabs = warehouse->tabSwitcher()) tabs->SwitchTo(WarehousePanel::TabIndexOf(itemType));
    }(ItemTypeOf(type))
                                            .Forget();
}

}  // namespace game
