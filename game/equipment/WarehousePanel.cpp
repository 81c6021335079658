/*
 * Shows one item type at a time from a list that is rebuilt whole: filtered records are copied,
 * sorted, padded with nulls and handed to the grid. Tab, sort and stock changes all end in
 * OnRefresh, and the jump and decompose code read the list it leaves behind. The stock
 * subscription lives from OnShow to OnHide. Decomposing picks from the shown list, asks the server
 * and, on success, applies the same picks to the local data.
 */
#include "game/equipment/WarehousePanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"

#include <algorithm>
#include <array>

#include <boost/describe/class.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/ui/SwipeRecognizer.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/ItemGridView.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The describe list below names the fields to code that walks described members, so a new field
// has to be added in both places.
struct DecomposeParams {
    std::string command = "decompose";
    // The numeric value of the ItemType, so the enum's numbering is part of the request.
    int type = 0;
    // An upper bound, not an exact match: the client picks everything at or below it.
    int rarity = 0;
};
BOOST_DESCRIBE_STRUCT(DecomposeParams, (), (command, type, rarity))

// The type of each tab and whether it shows the decompose and sort bars.
struct Tab {
    // Also the key of TabIndexOf, which returns the first match, so a type should appear once.
    ItemType type;
    bool decompose;
    bool sort;
};
// The position here is the tab index: BuildWarehousePanel creates the toggles in this order and
// OnTabChanged indexes with the reported number. TAB_COUNT fixes the size; raising it without
// adding a row still compiles and leaves a zero-initialised tab.
constexpr std::array<Tab, WarehousePanel::TAB_COUNT> TABS{{{ItemType::武器, true, true},
                                                           {ItemType::防具, true, true},
                                                           {ItemType::配饰, true, true},
                                                           {ItemType::专属, false, true},
                                                           {ItemType::材料, false, false},
                                                           {ItemType::道具, false, false}}};

// A descending comparison: Larger(5, 3) is -1, so 5 goes first. Equal values give 0 and leave the
// decision to the caller's tie-break.
template <class A>
int Larger(A x, A y) {
    return x > y ? -1 : (y > x ? 1 : 0);
}

// An item that isn't equipment and equipment without the entry both count as 0, so they sort
// behind positive values and tie with each other.
float EntryValue(const ItemDataBase& item, EntryType entryType) {
    const auto* equipment = dynamic_cast<const EquipmentDataBase*>(&item);
    if (!equipment) return 0;
    auto it = equipment->entryDict.find(entryType);
    return it == equipment->entryDict.end() ? 0.0f : it->second;
}

// The stored values are copied into the caller's buffer, which keeps its capacity between calls,
// and the configuration turns them into one comparable number. The buffer's earlier content is
// replaced, so nothing has to be cleared first.
float ExclusiveEntryValue(const ItemDataBase& item, EntryType entryType, std::vector<float>& scratch) {
    const auto* exclusive = dynamic_cast<const ExclusiveData*>(&item);
    if (!exclusive) return 0;
    auto it = exclusive->exclusiveEntryDict.find(entryType);
    if (it == exclusive->exclusiveEntryDict.end()) return 0;
    scratch.assign(it->second.begin(), it->second.end());
    return ConfigLoader::GetExclusiveEntryValue(entryType, scratch);
}

}  // namespace

// Scratch space for the exclusive entries, with no meaning between calls. Being static, it serves
// the static comparator too, but is shared by all panels, so sorting has to stay on one thread.
std::vector<float> WarehousePanel::s_xList;
std::vector<float> WarehousePanel::s_yList;

// Rounds up to whole rows by integer division: 26 records give 30 / 5 * 5 = 30 slots, and 30
// records give 34 / 5 * 5 = 30 again. Anything from 0 to 25 gives 25.
int WarehousePanel::PaddedCount(int recordCount) {
    if (recordCount <= MIN_SLOTS) return MIN_SLOTS;
    return (recordCount + CELLS_PER_ROW - 1) / CELLS_PER_ROW * CELLS_PER_ROW;
}

int WarehousePanel::TabIndexOf(ItemType type) {
    for (std::size_t i = 0; i < TABS.size(); ++i)
        if (TABS[i].type == type) return static_cast<int>(i);
    return -1;
}

// Any lookup may come back empty, and then that control is simply not wired. The listeners capture
// this panel, so their subscriptions are kept in it.
void WarehousePanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_TabSwitcher = SceneObjectExtensions::FindComponent<TabSwitcher>(root, TABS_PATH);
    m_GridView = SceneObjectExtensions::FindComponent<ItemGridView>(root, "Window/Grid");
    m_BottomGO = root->Find("Window/BottomBar");
    m_SortGO = root->Find("Window/SortBar");
    m_DecomposeBtn = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/BottomBar/DecomposeButton");
    m_DecomposeDropdown =
        SceneObjectExtensions::FindComponent<engine::Dropdown>(root, "Window/BottomBar/DecomposeDropdown");
    m_EquipSortDropdown = SceneObjectExtensions::FindComponent<engine::Dropdown>(root, "Window/SortBar/SortDropdown");
    m_SwipeRecognizer = SceneObjectExtensions::FindComponent<engine::SwipeRecognizer>(root, "Window");
    if (m_TabSwitcher)
        m_Listeners.push_back(m_TabSwitcher->onTabChanged().AddListener([this](int index) { OnTabChanged(index); }));
    if (auto close = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/CloseButton"))
        m_Listeners.push_back(close->onClick.AddListener([this] { HideSelf(); }));
    if (m_DecomposeBtn) m_Listeners.push_back(m_DecomposeBtn->onClick.AddListener([this] { OnDecomposeBtnClick(); }));
    // Position i of the options stands for rarity i + 1, as OnDecomposeValueChange adds one: the
    // first choice sets 1, the fourth sets 4. The texts must stay in that order.
    if (m_DecomposeDropdown) {
        std::vector<std::string> options;
        for (const std::string& option : m_DecomposeOptions) options.push_back(Tr(option));
        m_DecomposeDropdown->ClearOptions();
        m_DecomposeDropdown->AddOptions(options);
        m_Listeners.push_back(
            m_DecomposeDropdown->onValueChanged.AddListener([this](int value) { OnDecomposeValueChange(value); }));
    }
    if (m_EquipSortDropdown) {
        // The default takes position 0 and the entries follow in declaration order. Sorting casts
        // the position minus one back to EntryType, so this holds only while the enumerators are
        // numbered from 0 without gaps.
        std::vector<std::string> options{Tr("默认")};
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<EntryType>>(
            [&](auto d) { options.push_back(Tr(d.name)); });
        // The choices are replaced before the listener is attached, so filling them can't trigger
        // a sort through it.
        m_EquipSortDropdown->ClearOptions();
        m_EquipSortDropdown->AddOptions(options);
        m_Listeners.push_back(
            m_EquipSortDropdown->onValueChanged.AddListener([this](int index) { OnSortChanged(index); }));
    }
    if (m_SwipeRecognizer)
        m_Listeners.push_back(m_SwipeRecognizer->onStateUpdated.AddListener(
            [this](engine::SwipeRecognizer& recognizer) { OnSwipeStateUpdated(recognizer); }));
}

void WarehousePanel::OnShow() {
    UIPanelBase::OnShow();
    // The first report comes at once and builds the view.
    m_RefreshAction = DataBridge::itemDataNotifier.Subscribe([this](const auto&) { OnItemDataChanged(); });
    // Comes after the subscription because its first report has filled the grid by then.
    if (m_GridView) m_GridView->JumpToTop();
}

// Ends the stock reports, so changes made while hidden don't rebuild the view; the next OnShow
// subscribes anew and catches up.
void WarehousePanel::OnHide() {
    UIPanelBase::OnHide();
    m_RefreshAction.Dispose();
}

void WarehousePanel::SetItemFilter(ItemType type) {
    // Choosing the current type again keeps the scroll position and saves a rebuild.
    if (type == m_ItemFilter) return;
    m_ItemFilter = type;
    OnRefresh();
    if (m_GridView) m_GridView->JumpToTop();
}

// An index outside the table keeps the current filter and hides both bars. The bars are set even
// when the filter doesn't change, which covers a first report for the default type.
void WarehousePanel::OnTabChanged(int index) {
    const bool known = index >= 0 && index < TAB_COUNT;
    if (known) SetItemFilter(TABS[static_cast<std::size_t>(index)].type);
    if (m_BottomGO) m_BottomGO->SetActive(known && TABS[static_cast<std::size_t>(index)].decompose);
    if (m_SortGO) m_SortGO->SetActive(known && TABS[static_cast<std::size_t>(index)].sort);
}

// Acts once per gesture, at its end. A swipe to the right goes back and one to the left goes on,
// and the change goes through the switcher so that the toggles and the filter move together.
void WarehousePanel::OnSwipeStateUpdated(engine::SwipeRecognizer& recognizer) {
    if (recognizer.state() != engine::SwipeRecognizer::State::Ended || !m_TabSwitcher) return;
    if (recognizer.endDirection() == engine::SwipeRecognizer::Direction::Right) m_TabSwitcher->PreviousTab();
    else if (recognizer.endDirection() == engine::SwipeRecognizer::Direction::Left) m_TabSwitcher->NextTab();
}

// Rebuilds without jumping to the top. The choice outlives a tab change, so it applies again on
// the next tab that can be sorted.
void WarehousePanel::OnSortChanged(int index) {
    m_SortType = index;
    OnRefresh();
}

// The order matters: null records are dropped first, because sorting dereferences every element,
// and the null padding comes only after it. Seven records become 25 elements, the last 18 null.
// Without game data the list is all padding.
void WarehousePanel::OnRefresh() {
    m_CurrentDisplayItemDatas.clear();
    if (DataBridge::gameData()) {
        const List& records = DataBridge::GetOrCreateWarehouseItems(m_ItemFilter);
        for (const auto& record : records)
            if (record) m_CurrentDisplayItemDatas.push_back(record);
    }
    SortDisplayed();
    m_CurrentDisplayItemDatas.resize(
        static_cast<std::size_t>(PaddedCount(static_cast<int>(m_CurrentDisplayItemDatas.size()))));
    if (m_GridView) m_GridView->UpdateContents(m_CurrentDisplayItemDatas);
}

void WarehousePanel::SortDisplayed() {
    List& shown = m_CurrentDisplayItemDatas;
    // The material and prop tabs have no sort bar, yet a choice made on an equipment tab is still
    // stored, so the filter has to be tested as well.
    if (m_SortType == 0 || m_ItemFilter == ItemType::材料 || m_ItemFilter == ItemType::道具) {
        std::stable_sort(shown.begin(), shown.end(), [](const auto& x, const auto& y) { return x->CompareTo(*y) < 0; });
        return;
    }
    // CompareFunc's order with each record's entry value computed once instead of at every comparison.
    const auto entry = static_cast<EntryType>(m_SortType - 1);
    const bool exclusive = m_ItemFilter == ItemType::专属;
    std::vector<std::pair<float, std::shared_ptr<ItemDataBase>>> keyed;
    keyed.reserve(shown.size());
    // std::move is only a cast here: the pointer is taken inside the pair's constructor, after
    // both arguments are evaluated, so reading *record beside it is fine in either order. The
    // shown list holds emptied pointers until the last loop refills it.
    for (auto& record : shown)
        keyed.emplace_back(exclusive ? ExclusiveEntryValue(*record, entry, s_xList) : EntryValue(*record, entry),
                           std::move(record));
    // With values 0, 7 and 7 the two sevens come first, ordered between themselves by CompareTo;
    // records equal in that too keep their stock order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        const int order = Larger(x.first, y.first);
        return order != 0 ? order < 0 : x.second->CompareTo(*y.second) < 0;
    });
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = std::move(keyed[i].second);
}

// States the same order as SortDisplayed for a single pair, so a change to the rule has to be made
// in both.
int WarehousePanel::CompareFunc(const ItemDataBase& x, const ItemDataBase& y) const {
    if (m_SortType == 0 || m_ItemFilter == ItemType::材料 || m_ItemFilter == ItemType::道具) return x.CompareTo(y);
    const auto entry = static_cast<EntryType>(m_SortType - 1);
    if (m_ItemFilter == ItemType::专属) return SortByExclusiveEntryType(x, y, entry);
    return SortByEntryType(x, y, entry);
}

int WarehousePanel::SortByEntryType(const ItemDataBase& x, const ItemDataBase& y, EntryType entryType) {
    const int order = Larger(EntryValue(x, entryType), EntryValue(y, entryType));
    return order != 0 ? order : x.CompareTo(y);
}

// Each side has its own buffer, so neither value depends on which argument is evaluated first.
int WarehousePanel::SortByExclusiveEntryType(const ItemDataBase& x, const ItemDataBase& y, EntryType entryType) {
    const int order = Larger(ExclusiveEntryValue(x, entryType, s_xList), ExclusiveEntryValue(y, entryType, s_yList));
    return order != 0 ? order : x.CompareTo(y);
}

// Searches only the list now shown, so the item's tab must already be selected. The position found
// is also the grid index, since the grid gets this very list. With a uuid, a record that isn't
// equipment never matches, even with the right id.
void WarehousePanel::JumpToItem(int itemId, const std::optional<std::string>& uuid) {
    if (!m_GridView) return;
    auto match = std::find_if(m_CurrentDisplayItemDatas.begin(), m_CurrentDisplayItemDatas.end(), [&](const auto& r) {
        if (!r || r->id != itemId) return false;
        if (!uuid) return true;
        const auto* equipment = dynamic_cast<const EquipmentDataBase*>(r.get());
        return equipment && equipment->uuid == *uuid;
    });
    m_GridView->JumpToIndex(
        match == m_CurrentDisplayItemDatas.end() ? 0 : static_cast<int>(match - m_CurrentDisplayItemDatas.begin()));
}

// Picks from the shown tab only. The cast yields null for padding and for items that aren't
// equipment, so both drop out, and locked pieces are kept. With rarity 2, unlocked pieces of
// rarity 1 and 2 are taken.
void WarehousePanel::OnDecomposeBtnClick() {
    m_DecomposingEquipments.clear();
    const int rarity = m_DecomposeRarity.Value();
    for (const auto& record : m_CurrentDisplayItemDatas) {
        auto equipment = std::dynamic_pointer_cast<EquipmentDataBase>(record);
        if (equipment && equipment->rarity <= rarity && !equipment->isLocked)
            m_DecomposingEquipments.push_back(equipment);
    }
    if (m_DecomposingEquipments.empty()) {
        HintMessagePanel::Show(StringExtensions::TranslateFormat("无可分解装备描述", rarity), HintLevel::Info);
        return;
    }
    // Judged by the pieces actually picked, not by the chosen limit: a high limit that catches
    // only low pieces asks for no confirmation.
    const bool valuable =
        std::any_of(m_DecomposingEquipments.begin(), m_DecomposingEquipments.end(),
                    [](const auto& e) { return e->rarity >= GameDefine::VALUABLE_EQUIPMENT_MIN_RARITY; });
    if (valuable) MessageBox::Show(Tr("注意"), Tr("高品质装备分解提示"), [this] { ExecuteDecomposeEquipments(); });
    else ExecuteDecomposeEquipments();
}

void WarehousePanel::ExecuteDecomposeEquipments() { DecomposeAsync().Forget(); }

engine::Task<void> WarehousePanel::DecomposeAsync() {
    DecomposeParams params;
    // Type and rarity are copied before the coroutine suspends, so switching tabs while waiting
    // doesn't alter the request.
    params.type = static_cast<int>(m_ItemFilter);
    params.rarity = m_DecomposeRarity.Value();
    // The picks are this call's: a later click replaces the panel's list.
    const std::vector<std::shared_ptr<EquipmentDataBase>> picked = m_DecomposingEquipments;
    auto call = TcbUtil::CallFunctionAsync<std::string>("warehouse", params, true, true);
    JsonResponse<std::string> reply = co_await call;
    // A failed call leaves the local stock as it was and shows the server's message, or just the
    // prefix when there is none.
    if (!reply.succeed()) {
        HintMessagePanel::Show(Tr("分解失败：") + reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // No refresh is requested here; while the panel is shown, the view follows the stock notifier.
    DataBridge::DecomposeEquipments(picked);
}

namespace {

void BuildWarehousePanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1600, 1000});
    window->AddComponent<engine::SwipeRecognizer>();
    engine::GameObject* tabs = engine::GameObject::CreateUI("ToggleGroup", window);
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    // Six tabs run from x = -600 to 400 in steps of 200. The first starts on, which agrees with
    // the panel's default filter.
    for (std::size_t i = 0; i < TABS.size(); ++i) {
        engine::Toggle* tab = MakeToggle("Tab" + std::to_string(i + 1), tabs, EnumName(TABS[i].type), i == 0);
        tab->SetGroup(group);
        tab->GetRectTransform()->SetAnchoredPosition({-600.0f + 200.0f * static_cast<float>(i), 450});
    }
    // Goes on after the toggles exist. The object's name is part of TABS_PATH, by which the panel
    // finds the switcher.
    tabs->AddComponent<TabSwitcher>();

    // A new cell is in the warehouse context already.
    ItemGridView::Make(window, "Grid", {800, 640}, WarehousePanel::CELLS_PER_ROW,
                       [](engine::GameObject* parent) { return ItemCellBase::Make<ItemGrid>(parent); });

    engine::GameObject* bottom = engine::GameObject::CreateUI("BottomBar", window);
    // The choices open downwards: both bars sit high enough for their whole lists to stay on screen.
    bottom->GetRectTransform()->SetAnchoredPosition({500, -250});
    MakeButton("DecomposeButton", bottom, "分解");
    // Only the caption label is made here; the choices are filled in OnAwake.
    engine::GameObject* rarity = engine::GameObject::CreateUI("DecomposeDropdown", bottom);
    rarity->AddComponent<engine::Image>();
    rarity->AddComponent<engine::Dropdown>()->SetCaptionText(MakeLabel("Label", rarity, ""));
    rarity->GetRectTransform()->SetSizeDelta({240, 40});
    rarity->GetRectTransform()->SetAnchoredPosition({250, 0});
    engine::GameObject* sort = engine::GameObject::CreateUI("SortBar", window);
    sort->GetRectTransform()->SetAnchoredPosition({-650, 380});
    engine::GameObject* sortChoice = engine::GameObject::CreateUI("SortDropdown", sort);
    sortChoice->GetRectTransform()->SetSizeDelta({240, 40});
    sortChoice->AddComponent<engine::Image>();
    sortChoice->AddComponent<engine::Dropdown>()->SetCaptionText(MakeLabel("Label", sortChoice, ""));
    // Has no closing behaviour of its own: OnAwake finds it by name and hides the panel on its
    // click.
    MakeButton("CloseButton", window, "关闭")->GetRectTransform()->SetAnchoredPosition({700, 450});
}

}  // namespace

void RegisterWarehousePanelContent() { RegisterPanelContent<WarehousePanel>(BuildWarehousePanel); }

}  // namespace game
