/*
 * Runs the order page: three orders, each with a reward and three trophy slots that members fill
 * from their own stock. A tap or the auto-fill button marks slots locally and reserves the
 * trophies in m_AddedTrophyCounts; nothing leaves the player's stock until Submit has sent the
 * marks and the backend has accepted them. The backend's state lives in
 * RegimentPanel::regimentInfo and the slots are redrawn from it. A redraw runs in a fixed order:
 * items first, then the local marks are cleared, then the submitted flags are applied.
 */
#include "game/regiment/supply/RegimentSupplyOrderPage.hpp"

#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

GAME_CONFIG_TABLE(RegimentSupplyOrderConfig)

namespace {

struct RegimentSupplyOrderFetchParams {
    std::string command = "regiment";
    std::string operation = "supply";
    std::string action = "fetchInfo";
};
BOOST_DESCRIBE_STRUCT(RegimentSupplyOrderFetchParams, (), (command, operation, action))

struct RegimentSupplyOrderSubmitParams {
    std::string command = "regiment";
    std::string operation = "supply";
    std::string action = "submitOrder";
    std::array<int, 3> orderIds{};
    // Carries this player's new picks, not the slots already submitted.
    std::array<bool, 9> trophySubmitteds{};
};
BOOST_DESCRIBE_STRUCT(RegimentSupplyOrderSubmitParams, (), (command, operation, action, orderIds, trophySubmitteds))

template <class T>
void RegimentSupplyOrderShow(const engine::Ref<T>& ref, bool on) {
    // A GameObject is switched directly, a component through the object that holds it. An unset
    // reference is skipped, so optional widgets need no check at the call.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        if (auto* g = ref.Get()) g->SetActive(on);
    } else if (auto* p = ref.Get()) {
        p->GetGameObject()->SetActive(on);
    }
}

void RegimentSupplyOrderText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

// ---- the trophy slot

void RegimentSupplyTrophyItem::Awake() {
    if (auto* b = m_ItemButton.Get()) m_Click = b->onClick.AddListener([this] { OnClick(); });
}

void RegimentSupplyTrophyItem::OnClick() {
    // The slot reports just its index and leaves the decision to its owner. Without a callback, as
    // in the next-order panel, a tap does nothing.
    if (m_ButtonClickCallback) m_ButtonClickCallback(m_Index);
}

int RegimentSupplyTrophyItem::itemId() const { return m_ItemData ? m_ItemData->id : -1; }

void RegimentSupplyTrophyItem::SetItem(int id) {
    // -1 is the blank slot. The status and its widgets are left alone here, so a caller that needs
    // a definite status must set it.
    if (id == -1) {
        m_ItemData.reset();
        RegimentSupplyOrderShow(m_RarityItem, false);
        RegimentSupplyOrderShow(m_IconImage, false);
        RegimentSupplyOrderShow(m_CountLabel, false);
        RegimentSupplyOrderShow(m_ItemNameLabel, false);
        return;
    }
    m_ItemData = ConfigLoader::FindItemConfig(id);
    // An id without configuration leaves itemId() at -1, which makes Reserve turn the slot down.
    if (!m_ItemData) return;
    RegimentSupplyOrderShow(m_RarityItem, true);
    RegimentSupplyOrderShow(m_IconImage, true);
    RegimentSupplyOrderShow(m_CountLabel, true);
    RegimentSupplyOrderShow(m_ItemNameLabel, true);
    if (auto* icon = m_IconImage.Get()) AsyncLoadExtensions::LoadSprite(icon, m_ItemData->iconPath());
    RegimentSupplyOrderText(m_ItemNameLabel, m_ItemData->GetName());
    RegimentSupplyOrderText(m_CountLabel, std::to_string(RegimentSupplyOrderPage::TROPHY_SUBMIT_COUNT));
    if (auto* r = m_RarityItem.Get()) r->SetRarity(m_ItemData->rarity);
    // Locks the slot until its real state is known; callers set the proper status afterwards. Code
    // that calls SetItem alone leaves a slot that cannot be tapped.
    SetStatus(static_cast<int>(RegimentSupplyTrophyStatus::Submitted));
}

// Switches the widgets to one state. Set submitterId before passing Submitted, because the name is
// looked up during this call and is not refreshed when the id changes later.
void RegimentSupplyTrophyItem::SetStatus(int status) {
    m_Status = status;
    using S = RegimentSupplyTrophyStatus;
    const bool empty = status == static_cast<int>(S::Empty);
    const bool local = status == static_cast<int>(S::LocalSubmitted);
    const bool submitted = status == static_cast<int>(S::Submitted);
    // An empty slot is the one state that accepts taps. added() relies on this, reading a disabled
    // button as a taken slot.
    if (auto* b = m_ItemButton.Get()) b->SetInteractable(empty);
    RegimentSupplyOrderShow(m_AddIcon, empty);
    RegimentSupplyOrderShow(m_ItemNameLabel, !submitted && m_ItemData);
    RegimentSupplyOrderShow(m_Blocker, local);
    RegimentSupplyOrderShow(m_SubmittedLabel, submitted);
    RegimentSupplyOrderShow(m_MemberIDLabel, submitted);
    if (!submitted) return;
    std::string name;
    // The submitter is stored as an id and named through the member list; someone no longer in it
    // leaves the label blank.
    if (const auto& info = RegimentPanel::regimentInfo)
        if (auto member = info->FindMember(submitterId)) name = member->userInfo.username;
    RegimentSupplyOrderText(m_MemberIDLabel, submitterId.empty() ? std::string() : name);
}

bool RegimentSupplyTrophyItem::added() const {
    if (m_Status == static_cast<int>(RegimentSupplyTrophyStatus::LocalSubmitted) && !submitterId.empty()) return true;
    const engine::Button* b = m_ItemButton.Get();
    // This catches local picks as well: Reserve sets no submitterId, but SetStatus has disabled
    // the button. A slot without a button counts as free.
    return b && !b->IsInteractable();
}

RegimentSupplyTrophyItem* RegimentSupplyTrophyItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({140, 180});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* cell = go->AddComponent<RegimentSupplyTrophyItem>();
    // Awake hooks the click through this reference, so it must be set before Awake runs.
    cell->m_ItemButton = button;
    cell->m_RarityItem = engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    cell->m_IconImage = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    cell->m_ItemNameLabel = MakeLabel("NameLabel", go, "");
    cell->m_CountLabel = MakeLabel("CountLabel", go, "");
    cell->m_SubmittedLabel = MakeLabel("SubmittedLabel", go, Tr("已提交"));
    cell->m_MemberIDLabel = MakeLabel("MemberLabel", go, "");
    cell->m_AddIcon = MakeLabel("AddIcon", go, "+")->GetGameObject();
    // Covers a slot picked but not yet submitted; SetStatus shows it for LocalSubmitted alone.
    cell->m_Blocker = MakeLabel("Blocker", go, Tr("已选中"))->GetGameObject();
    return cell;
}

// ---- the order's reward

void RegimentSupplyRewardItem::Awake() {
    if (auto* b = m_ItemButton.Get()) m_Click = b->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

int RegimentSupplyRewardItem::itemId() const { return m_ItemData ? m_ItemData->id : -1; }

void RegimentSupplyRewardItem::InitItem(int id) {
    // Both -1 and an id without configuration end in a null item, which hides the cell's widgets
    // and makes a tap do nothing.
    m_ItemData = id == -1 ? nullptr : ConfigLoader::FindItemConfig(id);
    const bool shown = m_ItemData != nullptr;
    RegimentSupplyOrderShow(m_IconImage, shown);
    RegimentSupplyOrderShow(m_NameLabel, shown);
    RegimentSupplyOrderShow(m_RarityItem, shown);
    if (!shown) return;
    if (auto* icon = m_IconImage.Get()) AsyncLoadExtensions::LoadSprite(icon, m_ItemData->iconPath());
    RegimentSupplyOrderText(m_NameLabel, m_ItemData->GetName());
    if (auto* r = m_RarityItem.Get()) r->SetRarity(m_ItemData->rarity);
}

engine::Task<void> RegimentSupplyRewardItem::OnClickAsync() {
    if (!m_ItemData) co_return;
    // Holds its own share of the item, since InitItem may give the cell another one while the
    // panel is opening. The details shown are those of the reward that was tapped.
    std::shared_ptr<ItemDataBase> item = m_ItemData;
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    ItemInfoPanel* panel = co_await show;
    if (panel) panel->SetData(item, ItemOperateMode::ShowOnly);
}

RegimentSupplyRewardItem* RegimentSupplyRewardItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({160, 160});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* cell = go->AddComponent<RegimentSupplyRewardItem>();
    cell->m_ItemButton = button;
    cell->m_RarityItem = engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    cell->m_IconImage = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    cell->m_NameLabel = MakeLabel("NameLabel", go, "");
    return cell;
}

// ---- the page

const ConfigList<RegimentSupplyOrderConfig>& RegimentSupplyOrderPage::orderConfigs() {
    return ConfigLoader::Shared<RegimentSupplyOrderConfig>();
}

std::shared_ptr<RegimentSupplyOrderConfig> RegimentSupplyOrderPage::FindOrderConfig(int orderId) {
    // An order has no id of its own: it is known by its reward's item id. If two rows gave the
    // same reward, the first would be used.
    return FirstRow(orderConfigs(), [orderId](const RegimentSupplyOrderConfig& row) { return row.reward.itemId == orderId; });
}

RegimentSupplyInfo* RegimentSupplyOrderPage::supply() {
    return RegimentPanel::regimentInfo ? &RegimentPanel::regimentInfo->supplyInfo : nullptr;
}

void RegimentSupplyOrderPage::OnInit() {
    for (RegimentSupplyRewardItem* cell : m_RewardItems) cell->InitItem(-1);
    for (std::size_t i = 0; i < m_TrophyItems.size(); ++i) {
        // The index given here comes back through the callback and addresses the backend's nine
        // flags, so the vector must keep the order 3 * j + k.
        m_TrophyItems[i]->SetIndex(static_cast<int>(i));
        m_TrophyItems[i]->SetItem(-1);
        m_TrophyItems[i]->SetButtonCallback([this](int index) { FillTrophy(index); });
    }
    if (auto* b = m_AutoFillButton.Get()) m_Listeners.push_back(b->onClick.AddListener([this] { AutoFill(); }));
    if (auto* b = m_SubmitButton.Get()) m_Listeners.push_back(b->onClick.AddListener([this] { Submit().Forget(); }));
}

void RegimentSupplyOrderPage::OnShow() {
    // Blanked before the fetch, so the items of an earlier visit do not stand there while the
    // reply is awaited.
    for (RegimentSupplyTrophyItem* slot : m_TrophyItems) slot->SetItem(-1);
    FetchAsync().Forget();
}

// Reservations last for one visit; picks not submitted by then are given up, and the player's
// stock was never touched.
void RegimentSupplyOrderPage::OnHide() { m_AddedTrophyCounts.clear(); }

engine::Task<void> RegimentSupplyOrderPage::FetchAsync() {
    engine::Ref<RegimentSupplyOrderPage> self(this);
    auto call = TcbUtil::CallFunctionAsync<RegimentSupplyInfo>("data", RegimentSupplyOrderFetchParams{}, true, true);
    JsonResponse<RegimentSupplyInfo> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Stored even when the page has gone, because other panels read the same state.
    if (RegimentSupplyInfo* live = supply()) *live = std::move(reply.data);
    if (!self) co_return;
    // RefreshOrders leaves the slots it fills as Submitted, the reset turns them to Empty, and
    // RefreshSlots marks those that really are submitted. Run last, RefreshOrders would lock the
    // slots again.
    RefreshOrders();
    ResetLocalFills();
    RefreshSlots();
}

void RegimentSupplyOrderPage::RefreshOrders() {
    const RegimentSupplyInfo* live = supply();
    if (!live) return;
    for (std::size_t j = 0; j < 3; ++j) {
        if (j < m_RewardItems.size()) m_RewardItems[j]->InitItem(live->orderIds[j]);
        std::shared_ptr<RegimentSupplyOrderConfig> order = FindOrderConfig(live->orderIds[j]);
        if (!order) continue;  // its slots stay as they were
        // The bound on trophyIds allows an order with fewer than three trophies; its remaining
        // slots are not touched.
        for (std::size_t k = 0; k < 3 && k < order->trophyIds.size(); ++k)
            if (3 * j + k < m_TrophyItems.size()) m_TrophyItems[3 * j + k]->SetItem(order->trophyIds[k]);
    }
}

// Must come before RefreshSlots when picks are to be dropped, because that method keeps
// LocalSubmitted slots as they are.
void RegimentSupplyOrderPage::ResetLocalFills() {
    for (RegimentSupplyTrophyItem* slot : m_TrophyItems) {
        slot->SetStatus(static_cast<int>(RegimentSupplyTrophyStatus::Empty));
        slot->submitterId.clear();
    }
}

void RegimentSupplyOrderPage::RefreshSlots() {
    const RegimentSupplyInfo* live = supply();
    for (std::size_t i = 0; i < m_TrophyItems.size(); ++i) {
        RegimentSupplyTrophyItem* slot = m_TrophyItems[i];
        if (live && i < 9 && live->trophySubmitteds[i]) {
            // Set first, as SetStatus reads it to find the submitter's name.
            slot->submitterId = live->trophySubmitterIds[i];
            slot->SetStatus(static_cast<int>(RegimentSupplyTrophyStatus::Submitted));
        } else {
            using S = RegimentSupplyTrophyStatus;
            slot->SetStatus(static_cast<int>(slot->status() == static_cast<int>(S::LocalSubmitted) ? S::LocalSubmitted : S::Empty));
        }
    }
    // The counts start from nothing after a redraw. Callers clear the local marks first, so that
    // no slot stays marked without its reservation.
    m_AddedTrophyCounts.clear();
}

// Marks one slot as picked if the player's stock covers it beyond what other slots have reserved.
// The index must be in range, and the caller has to rule out taken slots, since neither is checked
// here. A false result leaves the slot and the counts unchanged.
bool RegimentSupplyOrderPage::Reserve(int index) {
    RegimentSupplyTrophyItem* slot = m_TrophyItems[static_cast<std::size_t>(index)];
    const int id = slot->itemId();
    if (id < 0) return false;
    const auto found = m_AddedTrophyCounts.find(id);
    const int reserved = found == m_AddedTrophyCounts.end() ? 0 : found->second;
    // Several slots may want the same trophy. If a slot took 10 and the player held 15, the first
    // would pass with 15 - 0 and the second would fail with 15 - 10 = 5.
    if (DataBridge::GetWarehouseItemCountById(id) - reserved < TROPHY_SUBMIT_COUNT) return false;
    slot->SetStatus(static_cast<int>(RegimentSupplyTrophyStatus::LocalSubmitted));
    m_AddedTrophyCounts[id] = reserved + TROPHY_SUBMIT_COUNT;
    return true;
}

void RegimentSupplyOrderPage::FillTrophy(int index) {
    if (index < 0 || index >= static_cast<int>(m_TrophyItems.size())) return;
    const RegimentSupplyInfo* live = supply();
    // Checks the backend's flag as well as the slot's own state, so a slot another member has
    // submitted is refused whatever its widgets say. Taps on taken slots are ignored without a
    // message.
    if ((live && index < 9 && live->trophySubmitteds[static_cast<std::size_t>(index)]) || m_TrophyItems[static_cast<std::size_t>(index)]->added())
        return;
    if (!Reserve(index)) HintMessagePanel::Info(Tr("战利品不足"));
}

void RegimentSupplyOrderPage::AutoFill() {
    const RegimentSupplyInfo* live = supply();
    bool filled = false;
    for (int i = 0; i < static_cast<int>(m_TrophyItems.size()); ++i) {
        if ((live && i < 9 && live->trophySubmitteds[static_cast<std::size_t>(i)]) || m_TrophyItems[static_cast<std::size_t>(i)]->added())
            continue;
        // Reserve stands first so that it runs for each free slot; with the operands swapped, the
        // first success would short-circuit the rest. A slot that fails does not stop later ones,
        // which may want a trophy the player does have.
        filled = Reserve(i) || filled;
    }
    if (!filled || m_AddedTrophyCounts.empty()) HintMessagePanel::Info(Tr("战利品不足"));
}

// Sends the local picks and, once they are accepted, books the result on the client: trophies out,
// coins in, mission progress up. Everything needed after the await is copied before it, because
// hiding the page clears the reservations and a fetch may reset the slots meanwhile.
engine::Task<void> RegimentSupplyOrderPage::Submit() {
    if (m_AddedTrophyCounts.empty()) {
        HintMessagePanel::Info(Tr("未选中战利品"));
        co_return;
    }
    RegimentSupplyInfo* live = supply();
    if (!live) co_return;
    engine::Ref<RegimentSupplyOrderPage> self(this);
    std::vector<int> sentTrophies;
    for (std::size_t i = 0; i < m_TrophyItems.size() && i < 9; ++i) {
        // Each flag is written, true or false, so marks from an earlier submission do not linger
        // in the array.
        m_LocalAppliedTrophies[i] = m_TrophyItems[i]->status() == static_cast<int>(RegimentSupplyTrophyStatus::LocalSubmitted);
        if (m_LocalAppliedTrophies[i]) sentTrophies.push_back(m_TrophyItems[i]->itemId());
    }
    // Counts kinds of trophy, not slots. Picks of A, A and B give 2 here but three entries in
    // sentTrophies, so the mission advances by 2 while coins are paid for 3 slots.
    const int distinct = static_cast<int>(m_AddedTrophyCounts.size());
    RegimentSupplyOrderSubmitParams params;
    params.orderIds = live->orderIds;
    params.trophySubmitteds = m_LocalAppliedTrophies;
    auto call = TcbUtil::CallFunctionAsync<std::optional<RegimentSupplyInfo>>("data", params, true, true);
    JsonResponse<std::optional<RegimentSupplyInfo>> reply = co_await call;
    // Looked up again, as the info behind `live` may have been replaced or dropped during the
    // await.
    RegimentSupplyInfo* now = supply();
    if (reply.succeed()) {
        if (reply.msg && !reply.msg->empty()) HintMessagePanel::Info(*reply.msg);
        if (now && reply.data) *now = std::move(*reply.data);
        // One removal per slot, so a trophy picked for two slots is taken twice. This runs even if
        // the page has closed, keeping the local stock in step with the accepted submission.
        for (int id : sentTrophies) DataBridge::RemoveItem(id, TROPHY_SUBMIT_COUNT, true);
        const int coins = static_cast<int>(sentTrophies.size()) * COINS_PER_SLOT;
        HintMessagePanel::Info(Tr("获得") + Tr("战团币") + StringExtensions::TranslateFormat(" ×{0}", coins));
        DataBridge::AddItem(RegimentPanel::REGIMENT_CURRENCY_ID, coins, true);
        WelfarePageMission::ModifyMission(CommanderMissionType::战线战利品, distinct);
    } else {
        HintMessagePanel::Error(reply.msg.value_or(""));
        // A refusal whose order ids differ from the local ones means the page shows outdated
        // orders, so the reply's state is taken over and the items are redrawn. With equal ids the
        // local state is kept.
        if (now && reply.data && reply.data->orderIds != now->orderIds) {
            *now = std::move(*reply.data);
            if (self) RefreshOrders();
        }
    }
    if (!self) co_return;
    // Done after a refusal too: the picks are dropped and the player has to choose again.
    ResetLocalFills();
    RefreshSlots();
}

}  // namespace game
