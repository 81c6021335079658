/*
 * Lets the player pick a suit piece, fill two material slots and ask the backend to raise the
 * piece's rank. UpdateCareerFilter rebuilds the cell list and picks its first piece, and
 * RefreshPanel then draws that list, so callers run the two in this order. The picked piece is
 * held in m_SelectedEquipmentData, which the detail view, SetUpgradeData and the material choice
 * read. OnConfirm leads through a message box to Upgrade, which sends the request, patches the
 * local piece, removes the materials, rebuilds the list and decides which window the player ends
 * on.
 */
#include "game/equipment/EquipmentSuitUpgradeDisplay.hpp"

#include <algorithm>
#include <optional>

#include <boost/describe/class.hpp>

#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/EquipmentSmeltMaterialItem.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "game/equipment/EquipmentSuitTargetItem.hpp"
#include "game/equipment/EquipmentSuitUpgradeGridView.hpp"
#include "game/equipment/EquipmentTexts.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct SuitUpgradeTarget {
    int id = 0;
    std::string uuid;
    // Filled with the wearer's uuid for a worn piece and left empty when the piece has no living
    // owner.
    std::optional<std::string> owner;
};
// Boost.Describe exposes just the members named here to generic code, so a new field must be added
// to this list as well as to the struct.
BOOST_DESCRIBE_STRUCT(SuitUpgradeTarget, (), (id, uuid, owner))

struct SuitUpgradeParams {
    std::string command = "upgrade";
    SuitUpgradeTarget target;
    std::vector<std::string> materials;
};
BOOST_DESCRIBE_STRUCT(SuitUpgradeParams, (), (command, target, materials))

bool EquipmentSuitUpgradeDisplayIsSub(const EquipmentDataBase& piece, EntryType type) {
    // A piece keeps main and sub entries together in entryDict; membership in subEntries is what
    // tells the two kinds apart.
    return std::find(piece.subEntries.begin(), piece.subEntries.end(), type) != piece.subEntries.end();
}

}  // namespace

// The paths are relative to the display's own object and have to match the names in its hierarchy.
// Windows, slots and the grid are tested for null before later use, so a missing one disables its
// part of the display.
void EquipmentSuitUpgradeDisplay::FindContent() {
    engine::GameObject* root = GetGameObject();
    const auto button = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Button>(root, path); };
    const auto text = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Text>(root, path); };
    if (engine::GameObject* select = root->Find("SelectWindow")) m_SelectWindow = select->GetRectTransform();
    if (engine::GameObject* upgrade = root->Find("UpgradeWindow")) m_UpgradeWindow = upgrade->GetRectTransform();
    m_CareerFilter = SceneObjectExtensions::FindComponent<CareerFilter>(root, "SelectWindow/CareerFilter");
    m_SelectWindowInfoButton = button("SelectWindow/InfoButton");
    m_ScrollView = SceneObjectExtensions::FindComponent<EquipmentSuitUpgradeGridView>(root, "SelectWindow/GridView");
    m_DetailWindow = root->Find("SelectWindow/DetailWindow");
    m_EmptyDetailWindow = root->Find("SelectWindow/EmptyDetailWindow");
    // The array follows the order of EquipmentTexts::ATTRIBUTE_ROWS, so these indexes must change
    // together with that table.
    const auto labels = EquipmentTexts::FindAttributeLabels(root, "SelectWindow/DetailWindow/Attrs");
    m_HpLabel = labels[0], m_PdmgLabel = labels[1], m_PdefLabel = labels[2], m_EdmgLabel = labels[3],
    m_EdefLabel = labels[4];
    m_EntrySpawner = root->Find("SelectWindow/DetailWindow/Entries");
    m_SubEntryTitle = root->Find("SelectWindow/DetailWindow/SubEntryTitle");
    m_SubEntrySpawner = root->Find("SelectWindow/DetailWindow/SubEntries");
    m_SelectDescLabel = text("SelectWindow/DetailWindow/SelectDesc");
    m_SelectButton = button("SelectWindow/SelectButton");
    m_GoSmeltButton = button("SelectWindow/GoSmeltButton");
    m_UpgradeWindowInfoButton = button("UpgradeWindow/InfoButton");
    m_TargetItem = SceneObjectExtensions::FindComponent<EquipmentSuitTargetItem>(root, "UpgradeWindow/TargetItem");
    m_MaterialItem1 = SceneObjectExtensions::FindComponent<EquipmentSmeltMaterialItem>(root, "UpgradeWindow/MaterialItem1");
    m_MaterialItem2 = SceneObjectExtensions::FindComponent<EquipmentSmeltMaterialItem>(root, "UpgradeWindow/MaterialItem2");
    m_UpgradeDescLabel = text("UpgradeWindow/UpgradeDesc");
    m_ConfirmButton = button("UpgradeWindow/ConfirmButton");
    m_BackButton = button("UpgradeWindow/BackButton");
}

void EquipmentSuitUpgradeDisplay::Awake() {
    FindContent();
    // Read before any slide has moved the window; Slide uses this height for both windows, so they
    // stay on one line.
    if (m_SelectWindow) m_InitAnchoredPosY = m_SelectWindow->AnchoredPosition().y;
    const auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (button) m_Listeners.push_back(button->onClick.AddListener(std::move(action)));
    };
    if (m_CareerFilter)
        m_Listeners.push_back(m_CareerFilter->onCareerSelected.AddListener(
            [this](std::shared_ptr<CareerConfig> career) { OnCareerFilterSelected(career); }));
    wire(m_SelectWindowInfoButton.Get(), [this] { ShowTips(); });
    wire(m_UpgradeWindowInfoButton.Get(), [this] { ShowTips(); });
    wire(m_SelectButton.Get(), [this] { SelectTarget(); });
    wire(m_GoSmeltButton.Get(), [this] { OpenSmeltPanel(); });
    wire(m_ConfirmButton.Get(), [this] { OnConfirm(); });
    wire(m_BackButton.Get(), [this] { BackToSelect(); });
    if (m_TargetItem) m_Listeners.push_back(m_TargetItem->onClick().AddListener([this] { ShowTargetInfo(); }));
    // Both slots share one handler, which learns from the argument which slot was clicked.
    for (EquipmentSmeltMaterialItem* item : {m_MaterialItem1.Get(), m_MaterialItem2.Get()})
        if (item)
            m_Listeners.push_back(item->callback.AddListener([this](EquipmentSmeltMaterialItem* i) { OnMaterialItemClick(i); }));
    if (m_SelectWindow) m_SelectWindow->GetGameObject()->SetActive(true);
    if (m_UpgradeWindow) m_UpgradeWindow->GetGameObject()->SetActive(false);
}

// The list is rebuilt on every enable, because the warehouse and the worn pieces can change while
// the display is off.
void EquipmentSuitUpgradeDisplay::OnEnable() {
    UpdateCareerFilter();
    RefreshPanel();
}

// The argument is ignored: UpdateCareerFilter asks the filter itself for the selected career, so
// this path and OnEnable give the same result.
void EquipmentSuitUpgradeDisplay::OnCareerFilterSelected(const std::shared_ptr<CareerConfig>&) {
    UpdateCareerFilter();
    RefreshPanel();
}

// Works in three steps: collect the equipment ids of the matching suits, gather the warehouse and
// worn pieces with those ids, then sort them and select the first. It changes the data and the
// details but does not hand the new list to the grid; RefreshPanel does that.
void EquipmentSuitUpgradeDisplay::UpdateCareerFilter() {
    m_CellDatas.clear();
    m_EquipmentFilterIds.clear();
    const std::shared_ptr<CareerConfig> selected = m_CareerFilter ? m_CareerFilter->selectedCareer() : nullptr;
    // With no career selected the wanted value is ALL_CAREER, which matches the suits marked with
    // that value and not the suits of every career.
    const int wanted = selected ? static_cast<int>(selected->career) : GameDefine::ALL_CAREER;
    for (const auto& suit : ConfigLoader::equipmentSuitConfigs())
        if (static_cast<int>(suit->career) == wanted)
            m_EquipmentFilterIds.insert(m_EquipmentFilterIds.end(), suit->equipments.begin(), suit->equipments.end());
    // Null pieces are rejected here too, which lets the callers pass the result of a failed cast.
    // A piece of rank 9 passes the rank test and one of rank 10 does not.
    const auto admitted = [this](const std::shared_ptr<EquipmentDataBase>& piece) {
        return piece && piece->rank <= MAX_UPGRADE_RANK &&
               std::find(m_EquipmentFilterIds.begin(), m_EquipmentFilterIds.end(), piece->id) != m_EquipmentFilterIds.end();
    };
    // The callback given to the cell leads back to ShowEquipmentInfo, so choosing a cell and the
    // automatic choice below take the same path.
    const auto add = [this](std::shared_ptr<EquipmentDataBase> piece) {
        m_CellDatas.push_back(std::make_shared<EquipmentSuitUpgradeCellData>(
            std::move(piece), [this](const std::shared_ptr<EquipmentSuitUpgradeCellData>& c) { ShowEquipmentInfo(c); }));
    };
    for (ItemType type : {ItemType::武器, ItemType::防具, ItemType::配饰})
        for (const auto& item : DataBridge::GetOrCreateWarehouseItems(type))
            if (auto piece = std::dynamic_pointer_cast<EquipmentDataBase>(item); admitted(piece)) add(piece);
    if (GameData::current)
        for (const auto& member : GameData::current->characterDatas) {
            if (!member) continue;
            // Worn pieces are also narrowed by their wearer: the member's base career must equal
            // the selected one. Without a selection the pieces of all members are considered.
            if (selected) {
                const auto career = member->careerConfig();
                if (!career || career->baseCareer != selected->career) continue;
            }
            for (const auto& piece : member->equipments)
                if (admitted(piece)) add(piece);
        }
    // The comparison must be strict, hence the test for below zero. Cells that compare equal keep
    // the order in which they were gathered.
    std::stable_sort(m_CellDatas.begin(), m_CellDatas.end(), [](const auto& x, const auto& y) {
        return CellSortRule(*x->equipmentData, *y->equipmentData) < 0;
    });
    // Without a candidate the old selection has to go, or SelectTarget and the material choice
    // would still work on a piece that is no longer listed.
    if (m_CellDatas.empty()) {
        m_SelectedEquipmentData.reset();
        return;
    }
    m_CellDatas.front()->selected = true;
    ShowEquipmentInfo(m_CellDatas.front());
}

// The first differing key decides. A worn piece of rank 3 goes before an unworn one of rank 9; of
// two unworn pieces, rank 9 with no experience goes before rank 8 with 500. Zero means that all
// four keys are equal.
int EquipmentSuitUpgradeDisplay::CellSortRule(const EquipmentDataBase& x, const EquipmentDataBase& y) {
    const bool wornX = !x.owner.expired(), wornY = !y.owner.expired();
    if (wornX != wornY) return wornX ? -1 : 1;
    if (x.rank != y.rank) return x.rank > y.rank ? -1 : 1;
    if (x.exp != y.exp) return x.exp > y.exp ? -1 : 1;
    if (x.id != y.id) return x.id > y.id ? -1 : 1;
    return 0;
}

void EquipmentSuitUpgradeDisplay::RefreshPanel() {
    const bool any = !m_CellDatas.empty();
    if (m_ScrollView) m_ScrollView->UpdateContents(m_CellDatas);
    if (m_DetailWindow) m_DetailWindow->SetActive(any);
    if (m_EmptyDetailWindow) m_EmptyDetailWindow->SetActive(!any);
    m_CurrentEquipmentEntrys.clear();
    m_CurrentEquipmentSubEntrys.clear();
    // Asking for zero rows hides the existing ones, so no entries of an earlier piece remain when
    // the list is empty. ShowEntries brings back as many as it needs.
    m_EntryItems = EquipmentTexts::SpawnEntries(m_EntrySpawner.Get(), 0, false);
    m_SubEntryItems = EquipmentTexts::SpawnEntries(m_SubEntrySpawner.Get(), 0, false);
    if (any) {
        // The two maps hold the raw values of the first cell's piece; the rate that ShowEntries
        // applies to sub entries is not included.
        const EquipmentDataBase& first = *m_CellDatas.front()->equipmentData;
        for (const auto& [type, value] : first.entryDict)
            (EquipmentSuitUpgradeDisplayIsSub(first, type) ? m_CurrentEquipmentSubEntrys : m_CurrentEquipmentEntrys)[type] = value;
        ShowEntries(m_SelectedEquipmentData ? *m_SelectedEquipmentData : first);
    } else if (m_SubEntryTitle) {
        m_SubEntryTitle->SetActive(false);
    }
    // The two buttons exclude each other: with candidates the player can select one, without them
    // the way to the smelting page is offered.
    EquipmentTexts::SetShown(m_SelectButton.Get(), any);
    EquipmentTexts::SetShown(m_GoSmeltButton.Get(), !any);
}

// Splits entryDict into main and sub entries, then fits the number of rows to each list by reusing
// rows through SpawnEntries.
void EquipmentSuitUpgradeDisplay::ShowEntries(const EquipmentDataBase& piece) {
    std::vector<std::pair<EntryType, float>> entries, subEntries;
    for (const auto& [type, value] : piece.entryDict)
        if (!EquipmentSuitUpgradeDisplayIsSub(piece, type)) entries.emplace_back(type, value);
    // Sub rows follow the order of subEntries, and a type without a value in entryDict is skipped.
    // The shown number is the stored value times EQUIPMENT_SUBENTRY_RATE, so at a rate of 0.5 a
    // stored 20 would show as 10.
    for (EntryType type : piece.subEntries)
        if (auto it = piece.entryDict.find(type); it != piece.entryDict.end())
            subEntries.emplace_back(type, it->second * GameDefine::EQUIPMENT_SUBENTRY_RATE);
    m_EntryItems = EquipmentTexts::SpawnEntries(m_EntrySpawner.Get(), static_cast<int>(entries.size()), false);
    // The loop runs over the returned rows, not over the entries, because SpawnEntries returns
    // none when its root is missing.
    for (std::size_t i = 0; i < m_EntryItems.size(); ++i) m_EntryItems[i]->SetData(entries[i].first, entries[i].second);
    m_SubEntryItems = EquipmentTexts::SpawnEntries(m_SubEntrySpawner.Get(), static_cast<int>(subEntries.size()), false);
    for (std::size_t i = 0; i < m_SubEntryItems.size(); ++i)
        m_SubEntryItems[i]->SetData(subEntries[i].first, subEntries[i].second);
    const bool anySub = !subEntries.empty();
    if (m_SubEntryTitle) m_SubEntryTitle->SetActive(anySub);
    if (m_SubEntrySpawner) m_SubEntrySpawner->SetActive(anySub);
}

// Besides drawing the details this sets the piece that SetUpgradeData will later use as the
// target. A null cell or a cell without a piece leaves the current selection untouched.
void EquipmentSuitUpgradeDisplay::ShowEquipmentInfo(const std::shared_ptr<EquipmentSuitUpgradeCellData>& cellData) {
    if (!cellData || !cellData->equipmentData) return;
    m_SelectedEquipmentData = cellData->equipmentData;
    const EquipmentDataBase& piece = *m_SelectedEquipmentData;
    const UnitAttribute& a = piece.attribute();
    SetAttr(m_HpLabel.Get(), a.hp);
    SetAttr(m_PdmgLabel.Get(), a.physicalDamage);
    SetAttr(m_PdefLabel.Get(), a.physicalDef);
    SetAttr(m_EdmgLabel.Get(), a.energyDamage);
    SetAttr(m_EdefLabel.Get(), a.energyDef);
    ShowEntries(piece);
    if (m_SelectDescLabel) m_SelectDescLabel->SetText(GetSuitDescription(piece));
    // All flags are cleared before one is set, which keeps a single cell selected; the grid then
    // has to redraw its items to show the change.
    for (const auto& c : m_CellDatas) c->selected = false;
    cellData->selected = true;
    if (m_ScrollView) m_ScrollView->RefreshItems();
}

void EquipmentSuitUpgradeDisplay::SetAttr(engine::Text* attrLabel, std::uint64_t val) {
    EquipmentTexts::SetAttr(attrLabel, val);
}

// Gives an empty text for a piece that belongs to no suit. Otherwise the coloured name is followed
// by one line per buff level, led by the needed count: a level that needs 2 pieces starts with
// "(2)".
std::string EquipmentSuitUpgradeDisplay::GetSuitDescription(const EquipmentDataBase& equipment) {
    const std::shared_ptr<EquipmentSuitConfig> suit = DataBridge::FindEquipmentSuitConfig(equipment.id);
    if (!suit) return {};
    using Level = EquipmentSuitBuffLevel;
    return "<color=yellow>" + Tr("套装") + ": " + Tr(EnumName(suit->suitName)) + "</color>\n" +
           engine::text::Format("({0})", suit->GetRequiredEquipmentCount(Level::Level1)) +
           suit->GetBuffDescription(Level::Level1, equipment) + "\n" +
           engine::text::Format("({0})", suit->GetRequiredEquipmentCount(Level::Level2)) +
           suit->GetBuffDescription(Level::Level2, equipment);
}

void EquipmentSuitUpgradeDisplay::ShowTips() { MessageBox::Show(Tr("套装进阶"), Tr("套装进阶说明"), {}); }

void EquipmentSuitUpgradeDisplay::SelectTarget() {
    SetUpgradeData();
    ShowUpgradeWindow();
}

// Starts a fresh round for the selected piece. Upgrade calls it again after a success, so the
// spent materials leave the slots while the target stays.
void EquipmentSuitUpgradeDisplay::SetUpgradeData() {
    if (m_TargetItem) m_TargetItem->SetData(m_SelectedEquipmentData);
    m_SelectorSelectedEquipments.clear();
    // The target goes into the list first, so that it counts as taken when materials are chosen
    // for it.
    if (m_SelectedEquipmentData) m_SelectorSelectedEquipments.push_back(m_SelectedEquipmentData);
    if (m_MaterialItem1) m_MaterialItem1->SetData(nullptr);
    if (m_MaterialItem2) m_MaterialItem2->SetData(nullptr);
    if (m_UpgradeDescLabel)
        m_UpgradeDescLabel->SetText(m_SelectedEquipmentData ? GetSuitDescription(*m_SelectedEquipmentData) : "");
}

// Unlike SetUpgradeData this also drops the target from the list of taken pieces, for the case
// where no upgrade can follow.
void EquipmentSuitUpgradeDisplay::ClearMaterials() {
    if (m_MaterialItem1) m_MaterialItem1->SetData(nullptr);
    if (m_MaterialItem2) m_MaterialItem2->SetData(nullptr);
    m_SelectorSelectedEquipments.clear();
}

// The window is put at its start position first, so the movement begins at fromX wherever an
// earlier slide left it.
void EquipmentSuitUpgradeDisplay::Slide(engine::RectTransform* window, float fromX, float toX) {
    if (!window) return;
    window->SetAnchoredPosition({fromX, m_InitAnchoredPosY});
    EquipmentSuitSmeltWindow::SlideTo(window, toX, m_InitAnchoredPosY, true);
}

// The select window moves from 0 to -720 while the upgrade window comes in from 720 to 0. Both are
// activated because Awake leaves the upgrade window off.
void EquipmentSuitUpgradeDisplay::ShowUpgradeWindow() {
    if (m_SelectWindow) m_SelectWindow->GetGameObject()->SetActive(true);
    if (m_UpgradeWindow) m_UpgradeWindow->GetGameObject()->SetActive(true);
    Slide(m_SelectWindow.Get(), 0, -SLIDE_DISTANCE);
    Slide(m_UpgradeWindow.Get(), SLIDE_DISTANCE, 0);
}

// The mirror of ShowUpgradeWindow: the select window returns from -720 to 0 and the upgrade window
// leaves from 0 to 720.
void EquipmentSuitUpgradeDisplay::ShowSelectWindow() {
    if (m_SelectWindow) m_SelectWindow->GetGameObject()->SetActive(true);
    if (m_UpgradeWindow) m_UpgradeWindow->GetGameObject()->SetActive(true);
    Slide(m_SelectWindow.Get(), -SLIDE_DISTANCE, 0);
    Slide(m_UpgradeWindow.Get(), 0, SLIDE_DISTANCE);
}

void EquipmentSuitUpgradeDisplay::BackToSelect() { ShowSelectWindow(); }

// Does nothing when the workshop panel or its smelting page is not found.
void EquipmentSuitUpgradeDisplay::OpenSmeltPanel() {
    auto* workshop = UIManager::FindPanel<WorkshopPanel>();
    if (WorkshopPageSmelt* page = workshop ? workshop->smeltPage() : nullptr) page->GoSmelt();
}

void EquipmentSuitUpgradeDisplay::OnMaterialItemClick(EquipmentSmeltMaterialItem* item) {
    OnMaterialItemClickAsync(item).Forget();
}

engine::Task<void> EquipmentSuitUpgradeDisplay::OnMaterialItemClickAsync(EquipmentSmeltMaterialItem* item) {
    if (!item) co_return;
    auto choose = item->ChooseAsync(m_SelectedEquipmentData, m_SelectorSelectedEquipments,
                                    [self = engine::Ref<EquipmentSuitUpgradeDisplay>(this)](const auto& before, const auto& chosen) {
                                        if (!self) return;
                                        // The slot's former piece is released before the new one
                                        // is recorded. With target T and materials A and B,
                                        // replacing A by C turns T, A, B into T, B, C; a null
                                        // value on either side skips that half.
                                        if (before) std::erase(self->m_SelectorSelectedEquipments, before);
                                        if (chosen) self->m_SelectorSelectedEquipments.push_back(chosen);
                                    });
    co_await choose;
}

void EquipmentSuitUpgradeDisplay::ShowTargetInfo() { ShowTargetInfoAsync().Forget(); }

engine::Task<void> EquipmentSuitUpgradeDisplay::ShowTargetInfoAsync() {
    // The local copy keeps the clicked piece alive and unchanged as the subject, even if another
    // cell is selected while the panel opens.
    const std::shared_ptr<EquipmentDataBase> piece = m_SelectedEquipmentData;
    if (!piece) co_return;
    auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
    EquipmentInfoPanel* panel = co_await show;
    if (panel) panel->SetButtonsActive(false)->SetData(piece, ItemOperateMode::Upgrade);
}

void EquipmentSuitUpgradeDisplay::OnConfirm() {
    if (!m_MaterialItem1 || !m_MaterialItem2 || !m_MaterialItem1->data() || !m_MaterialItem2->data()) {
        HintMessagePanel::Info(Tr("缺少升阶材料"));
        return;
    }
    // The answer may come after the display is gone, so the callback holds a Ref and tests it
    // before starting the upgrade.
    MessageBox::Show(Tr("进阶"), Tr("进阶确认提示"), [self = engine::Ref<EquipmentSuitUpgradeDisplay>(this)] {
        if (self) self->Upgrade().Forget();
    });
}

// The slots are checked again, since time has passed since OnConfirm looked at them. The pieces
// are then held in local pointers, so the request, the local update and the removal all concern
// the same three pieces.
engine::Task<void> EquipmentSuitUpgradeDisplay::Upgrade() {
    if (!m_MaterialItem1 || !m_MaterialItem2 || !m_TargetItem) co_return;
    const std::shared_ptr<EquipmentDataBase> first = m_MaterialItem1->data(), second = m_MaterialItem2->data();
    const std::shared_ptr<EquipmentDataBase> target = m_TargetItem->data();
    if (!first || !second || !target) co_return;
    m_MaterialUids = {first->uuid, second->uuid};
    SuitUpgradeParams params;
    params.target.id = target->id;
    params.target.uuid = target->uuid;
    // Locked once and kept, so the request and the later search for the local piece use the same
    // wearer.
    const std::shared_ptr<CharacterData> owner = target->owner.lock();
    if (owner) params.target.owner = owner->uuid;
    params.materials = m_MaterialUids;
    auto call = TcbUtil::CallFunctionAsync<std::shared_ptr<EquipmentDataBase>>("warehouse", params, true, true);
    JsonResponse<std::shared_ptr<EquipmentDataBase>> reply = co_await call;
    // On failure nothing local has been changed yet: the target, the slots and the warehouse stay
    // as they were and the player can try again.
    if (!reply.succeed() || !reply.data) {
        HintMessagePanel::Error(Tr(reply.msg.value_or("")));
        co_return;
    }
    const std::shared_ptr<EquipmentDataBase>& upgraded = reply.data;
    std::shared_ptr<EquipmentDataBase> local;
    // A worn piece is searched among its wearer's equipment, any other through DataBridge by id
    // and uuid. If neither search finds it, local stays null and the player is sent back to the
    // list at the end.
    if (owner) {
        for (const auto& piece : owner->equipments)
            if (piece && piece->uuid == target->uuid) local = piece;
    } else {
        local = DataBridge::FindEquipment(target->id, target->uuid);
    }
    if (local) {
        // The existing object is updated in place, so everyone who shares the pointer sees the new
        // rank. The entries are copied after ChangeRank, which makes the backend's values the
        // final ones.
        local->ChangeRank(upgraded->rank);
        local->sourceEntryDict = upgraded->sourceEntryDict;
        local->entryDict = upgraded->entryDict;
        local->subEntries = upgraded->subEntries;
    }
    // The notifier reports once, after both materials left.
    DataBridge::RemoveItem(first, 1, false);
    DataBridge::RemoveItem(second, 1, true);
    {
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        EquipmentInfoPanel* panel = co_await show;
        if (panel) panel->SetData(upgraded, ItemOperateMode::ShowOnly);
    }
    // This has to follow the rank change and the removals, because the rank test and the warehouse
    // scan read that local data.
    UpdateCareerFilter();
    RefreshPanel();
    // The rebuild selected the first cell, so the upgraded piece is looked up again by pointer. At
    // rank 9 it is still listed and remains the target; a null local matches no cell.
    const auto again = std::find_if(m_CellDatas.begin(), m_CellDatas.end(),
                                    [&local](const auto& c) { return local && c->equipmentData == local; });
    if (again != m_CellDatas.end()) {
        ShowEquipmentInfo(*again);
        SetUpgradeData();
        co_return;
    }
    // Rank 10 leaves the list: nothing is left to upgrade here, so back to the list.
    ClearMaterials();
    if (m_TargetItem) m_TargetItem->SetData(nullptr);
    ShowSelectWindow();
}

}  // namespace game
