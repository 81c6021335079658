/*
 * Turns the roster into the list a member grid shows: filter by career, sort, pad with nulls up to
 * the capacity, then hand the result to the grid, whose cells draw themselves from it. MemberPanel
 * keeps the sorted list apart from the padded one, so a capacity change only pads again, while a
 * roster or career change runs the whole path. Both panels follow the character notifier from show
 * to hide. Buying slots asks the server first and changes local state only when it agrees.
 */
#include "game/roster/MemberPanel.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int INIT_CAPACITY = 60;
constexpr int EXPAND_PRICE_STEP = 50;
constexpr int EXPAND_PRICE_TOP = 300;
constexpr int SLOTS_PER_PRICE = 8;
constexpr int BT_EXPAND_PRICE_FACTOR = 50;
const engine::Color MAGENTA{1, 0, 1, 1};
const engine::Color YELLOW{1, 235.0f / 255, 4.0f / 255, 1};
}  // namespace

const std::string MemberPanel::NO_AUDIO;

// ---- cells ----

void MemberCell::Initialize() {
    // Fields already set are kept. A child that is not found leaves its field unset, which is why
    // SetData tests each one before use.
    engine::GameObject* root = GetGameObject();
    if (!m_SelfButton) m_SelfButton = GetComponent<engine::Button>();
    if (!m_BattleIcon) m_BattleIcon = root->Find("BattleIcon");
    if (!m_FreeIcon) m_FreeIcon = root->Find("FreeIcon");
    if (!m_RedDot)
        if (engine::GameObject* go = root->Find("RedDot")) m_RedDot = go->GetComponent<RedDot>();
    if (m_SelfButton) m_ClickListener = m_SelfButton->onClick.AddListener([this] { OnClick(); });
}

void MemberCell::SetData(std::shared_ptr<CharacterData> member) {
    // Set ahead of the base call, so that the base handles the member under the right battlefield
    // type. It is chosen again at each bind, since a reused cell may have been bound last before a
    // special event began or ended.
    SetBattleFieldType(DrivingGameManager::IsSpecialEventDriving() ? BattleFieldType::雪狐行动 : BattleFieldType::主战场);
    MemberCellBase::SetData(std::move(member));
    // The state icons go by the main battlefield even when the cell's own type is the special
    // event. A null member gives false here, which also keeps the red dot line below from
    // dereferencing it.
    const bool inTeam = m_Data && DataBridge::TeamIndexOf(m_Data, BattleFieldType::主战场) != -1;
    if (m_SelfButton) m_SelfButton->SetInteractable(m_Data != nullptr);
    if (m_BattleIcon) m_BattleIcon->SetActive(inTeam);
    // The two icons exclude each other, and an empty slot shows neither.
    if (m_FreeIcon) m_FreeIcon->SetActive(m_Data && !inTeam);
    // Any slot: the warehouse may hold a better piece for one of them.
    if (m_RedDot) m_RedDot->SetIsShow(inTeam && m_Data->HaveBetterEquipment(static_cast<EquipmentPosition>(-1)));
    UpdateMaxMemberCE();
}

void MemberCell::OnClick() {
    if (!m_Data) return;
    // The cell is a parameter and not a capture: parameters are kept in the coroutine's frame,
    // while captures belong to the temporary lambda and would be gone once the coroutine resumes
    // after the wait.
    [](MemberCell* self) -> engine::Task<void> {
        CharacterInfoPanel* panel = co_await UIManager::ShowAsync<CharacterInfoPanel>(true);
        // The grid may have rebound or emptied this cell while the panel was being shown, so the
        // member is read again after the wait. The detail opens on what the cell holds now.
        if (!panel || !self->m_Data) co_return;
        MemberGridView* grid = self->gridView();
        panel->SetData(self->m_Data, self->m_DetailItem ? self->m_DetailItem->animator() : nullptr, false,
                       grid ? grid->attributeOverrideData() : nullptr, self->battleFieldType());
        // The callback can run long after the tap, so it holds a Ref and tests it first. It
        // redraws the member the cell has at that moment, which after scrolling need not be the
        // one tapped.
        engine::Ref<MemberCell> cell(self);
        UIPanelExtension::OnHideStarted(panel, [cell] {
            if (cell) cell->UpdateContent(cell->m_Data);
        });
    }(this)
        .Forget();
}

// ---- rules ----

bool MemberPanel::MemberSortComparison(const std::shared_ptr<CharacterData>& x,
                                       const std::shared_ptr<CharacterData>& y) {
    // Neither argument may be null. Being in the team counts, not the place in it, so two team
    // members are ordered by rarity and then combat power. The final comparison is strict, so
    // members equal in all keys give false both ways, as a sort predicate must.
    const bool xInTeam = DataBridge::TeamIndexOf(x, BattleFieldType::主战场) != -1;
    const bool yInTeam = DataBridge::TeamIndexOf(y, BattleFieldType::主战场) != -1;
    if (xInTeam != yInTeam) return xInTeam;
    if (x->rarity != y->rarity) return x->rarity > y->rarity;
    return x->CalculateCE() > y->CalculateCE();
}

MemberPanel::List MemberPanel::SortedMembers(List members) {
    // The order of MemberSortComparison, with each member's keys computed once.
    struct Keyed {
        bool inTeam;
        int rarity;
        BigInteger ce;
        std::shared_ptr<CharacterData> member;
    };
    // Null entries are left out here, so the comparator can do without a test and the result may
    // be shorter than the input.
    std::vector<Keyed> keyed;
    keyed.reserve(members.size());
    for (auto& m : members)
        if (m) keyed.push_back({DataBridge::TeamIndexOf(m, BattleFieldType::主战场) != -1, m->rarity, m->CalculateCE(), m});
    // A team member of rarity 3 comes before a free one of rarity 5; between two free ones of
    // rarity 5 the combat power decides. std::sort is not stable, so members equal in all three
    // keys may come out in either order. Keep these rules the same as in MemberSortComparison.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        if (x.inTeam != y.inTeam) return x.inTeam;
        if (x.rarity != y.rarity) return x.rarity > y.rarity;
        return x.ce > y.ce;
    });
    List sorted;
    sorted.reserve(keyed.size());
    for (Keyed& k : keyed) sorted.push_back(std::move(k.member));
    return sorted;
}

MemberPanel::List MemberPanel::FilteredSortedMembers(const List& members, const CareerFilter* filter) {
    // Filtering comes before sorting, so combat power is not calculated for members that are not
    // shown.
    List passing;
    passing.reserve(members.size());
    for (const auto& m : members)
        if (!filter || filter->CharacterDataFilter(m)) passing.push_back(m);
    return SortedMembers(std::move(passing));
}

MemberPanel::List MemberPanel::PadToCapacity(List sorted, int capacity) {
    // The new entries are null pointers, which the cells show as empty slots: 58 members at
    // capacity 60 gain two, while 62 members stay 62. The test also keeps a zero or negative
    // capacity from reaching resize.
    if (static_cast<int>(sorted.size()) < capacity) sorted.resize(static_cast<std::size_t>(capacity));
    return sorted;
}

int MemberPanel::ExpandCost(int capacity, bool btServer) {
    // A bought capacity below the initial one prices as the initial one.
    const int bought = std::max(0, capacity - INIT_CAPACITY);
    // The integer division raises the price one step per 8 full bought slots. Capacities 60 and 64
    // cost 0 * 50 + 50 = 50, 68 costs 1 * 50 + 50 = 100, and 100 reaches 5 * 50 + 50 = 300, where
    // the price stays.
    const int price = std::min(EXPAND_PRICE_TOP, bought / SLOTS_PER_PRICE * EXPAND_PRICE_STEP + EXPAND_PRICE_STEP);
    // The factor applies after the cap, so the highest price here is 300 * 50 = 15000.
    return btServer ? price * BT_EXPAND_PRICE_FACTOR : price;
}

// ---- panel ----

void MemberPanel::OnAwake() {
    if (engine::GameObject* go = GetGameObject()->Find("Window/CapacityLabel")) capacityLabel = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = GetGameObject()->Find("Window/TopUnlockButton"))
        topUnlockButton = go->GetComponent<engine::Button>();
    m_GridView = GetGameObject()->GetComponentInChildren<MemberGridView>(true);
    m_CareerFilter = GetGameObject()->GetComponentInChildren<CareerFilter>(true);
    if (topUnlockButton) m_UnlockListener = topUnlockButton->onClick.AddListener([this] { OnUnlockButtonClick(); });
    if (m_CareerFilter)
        m_CareerListener = m_CareerFilter->onCareerSelected.AddListener([this](std::shared_ptr<CareerConfig> career) {
            OnCareerSelected(career);
        });
}

void MemberPanel::OnCareerSelected(const std::shared_ptr<CareerConfig>&) {
    // The career passed in is not used: RefreshMembers asks the filter itself, so the filter must
    // already hold the new choice when it raises the event. The jump comes second, to act on the
    // new list.
    RefreshMembers();
    if (m_GridView) m_GridView->JumpToTop();
}

void MemberPanel::OnShow() {
    UIPanelBase::OnShow();
    // Held only while the panel is shown, so a hidden page does not sort the roster again at every
    // change.
    m_RefreshAction = DataBridge::characterDataNotifier.Subscribe([this](const auto&) { RefreshMembers(); });
}

void MemberPanel::OnHide() {
    m_RefreshAction.Dispose();
    UIPanelBase::OnHide();
}

void MemberPanel::RefreshMembers() {
    m_SortedCharacterDatas =
        GameData::current ? FilteredSortedMembers(GameData::current->characterDatas, m_CareerFilter.Get()) : List{};
    // Pads the new list and hands it to the grid; the grid is not touched before that.
    RefreshMemberCapacity();
}

void MemberPanel::RefreshMemberCapacity() {
    // Two capacities are in play: the actual one sets the number of slots shown, while the price
    // below goes by memberCapacity, the one an expansion raises.
    const int capacity = DataBridge::GetMemberActualCapacity();
    m_DisplayDatas = PadToCapacity(m_SortedCharacterDatas, capacity);
    m_CurrentExpandCost =
        ExpandCost(GameData::current ? GameData::current->memberCapacity : INIT_CAPACITY, GlobalDefine::isBTServer);
    // Counts the whole roster and not the filtered list, so choosing a career leaves the number on
    // the label alone.
    const std::size_t members = GameData::current ? GameData::current->characterDatas.size() : 0;
    if (capacityLabel)
        capacityLabel->SetText(StringExtensions::Translate("容量") +
                               engine::text::Format("：{0}/{1}", static_cast<int>(members), capacity));
    if (m_GridView) m_GridView->UpdateContents(m_DisplayDatas);
}

void MemberPanel::OnUnlockButtonClick() {
    AnalyticsAgent::OnEvent("ExpandMembers_Intent", "");
    // Copied for the callback, so the amount checked and charged is the one the message showed,
    // even if a refresh recalculates the price while the box is open.
    const int cost = m_CurrentExpandCost;
    MessageBox::Show(StringExtensions::Translate("扩容队伍"),
                     StringExtensions::TranslateFormat(
                         "扩容队伍提示", StringExtensions::Colorful(BigIntegerExtensions::ToUnitString(cost, 6), MAGENTA),
                         StringExtensions::Colorful(std::to_string(EXPAND_COUNT), YELLOW)),
                     [this, cost] {
                         if (!DataBridge::CheckSnowFoxBadge(cost)) return;
                         ExpandAsync(cost).Forget();
                     });
}

engine::Task<void> MemberPanel::ExpandAsync(int cost) {
    const JsonTree params{R"({"command":"expandCapacity"})"};
    auto call = TcbUtil::CallFunctionAsync<std::string>("member", params, true, true);
    JsonResponse<std::string> response = co_await call;
    // On failure neither the badges nor the capacity have been touched, so logging is all there is
    // to do.
    if (!response.succeed()) {
        engine::Log::Error(response.msg.value_or(""));
        co_return;
    }
    DataBridge::UseSnowFoxBadge(cost);
    if (GameData::current) GameData::current->memberCapacity += EXPAND_COUNT;
    // The roster has not changed, so padding again is enough. This also sets the next price: going
    // from 64 to 68 slots raises it from 50 to 100.
    RefreshMemberCapacity();
    AnalyticsAgent::OnEvent("ExpandMembers", std::to_string(cost));
}

void MemberPanel::CheckRedDot() {
    if (m_GridView) m_GridView->RefreshItems();
}

bool MemberPanel::JumpByUuid(const std::string& uuid) {
    // Searches the sorted list, so a member hidden by the career filter is not found. The index is
    // valid in the grid too, because padding only appends entries.
    const auto it = std::find_if(m_SortedCharacterDatas.begin(), m_SortedCharacterDatas.end(),
                                 [&](const auto& m) { return m && m->uuid == uuid; });
    if (it == m_SortedCharacterDatas.end()) return false;
    if (m_GridView) m_GridView->JumpToIndex(static_cast<int>(it - m_SortedCharacterDatas.begin()));
    return true;
}

MemberCell* MemberPanel::FindMemberCellByUuid(const std::string& uuid) {
    if (!JumpByUuid(uuid)) return nullptr;
    // The jump places cells at once, so the member's cell is among them.
    if (m_GridView && m_GridView->grid()) m_GridView->grid()->RefreshCells();
    // Cells are reused for different members, so the right one is recognised by the uuid of the
    // member bound to it.
    for (MemberCell* cell : GetGameObject()->GetComponentsInChildren<MemberCell>())
        if (cell->data() && cell->data()->uuid == uuid) return cell;
    return nullptr;
}

void MemberPanel::SetScrollable(bool scrollable) {
    m_Scrollable = scrollable;
    UIExtensions::SetScrollable(GetGameObject(), scrollable);
}

// ---- pop-up list ----

void PopupMemberPanel::OnAwake() {
    m_GridView = GetGameObject()->GetComponentInChildren<MemberGridView>(true);
    m_CareerFilter = GetGameObject()->GetComponentInChildren<CareerFilter>(true);
    if (m_CareerFilter)
        m_CareerListener = m_CareerFilter->onCareerSelected.AddListener([this](std::shared_ptr<CareerConfig> career) {
            OnCareerSelected(career);
        });
}

void PopupMemberPanel::OnShow() {
    UIPanelBase::OnShow();
    // Holds the car still while the list is open; OnHide releases it. Without a running game or a
    // car there is nothing to stop.
    if (DrivingGameManager::isDriving)
        if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(false);
    m_RefreshAction = DataBridge::characterDataNotifier.Subscribe([this](const auto&) { RefreshMembers(); });
}

void PopupMemberPanel::OnHide() {
    if (DrivingGameManager::isDriving)
        if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(true);
    m_RefreshAction.Dispose();
    UIPanelBase::OnHide();
}

void PopupMemberPanel::RefreshMembers() {
    const MemberPanel::List sorted = GameData::current ? MemberPanel::FilteredSortedMembers(
                                                             GameData::current->characterDatas, m_CareerFilter.Get())
                                                       : MemberPanel::List{};
    // Only the padded list is kept here, so a change of capacity shows after a full refresh.
    m_TempCharacterDatas = MemberPanel::PadToCapacity(sorted, DataBridge::GetMemberActualCapacity());
    if (m_GridView) m_GridView->UpdateContents(m_TempCharacterDatas);
}

void PopupMemberPanel::OnCareerSelected(const std::shared_ptr<CareerConfig>&) {
    // As on the member page, the filter supplies the career, and the list is replaced before the
    // jump.
    RefreshMembers();
    if (m_GridView) m_GridView->JumpToTop();
}

}  // namespace game
