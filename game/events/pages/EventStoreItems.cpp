/*
 * Binds a store row to a cell and carries a purchase from the click to the local game state. Bind
 * keeps the row's values and ends in Refresh, which derives the limit label, button and sold-out
 * mark from the count in GameData::current. Buy checks limit and currency, then awaits one of two
 * completions, chosen by the kind of reply the store gets. A completion touches local data only
 * after the backend accepted: count first, then Refresh, then the grant and the payment.
 */
#include "game/events/pages/EventStoreItems.hpp"

#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/core/TA03Panel.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/pages/EventStorePages.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Both completion methods fill this by position, so a change in the order of the fields must be
// made there too. Swapping the two strings would still compile.
struct StoreBuyParam {
    std::string command;
    std::string operation = "buyStoreItem";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(StoreBuyParam, (), (command, operation, index))

using StoreItemList = std::vector<std::shared_ptr<ItemDataBase>>;

// Looked up at each call because the map lives inside the current state: a kept pointer would go
// stale once GameData::current is replaced.
std::map<int, int>* StoreCountsTA01() { return GameData::current ? &GameData::current->TA01Data.storeBoughtCountDict : nullptr; }
std::map<int, int>* StoreCountsTA02() { return GameData::current ? &GameData::current->TA02Data.storeBoughtCountDict : nullptr; }
std::map<int, int>* StoreCountsTA03() { return GameData::current ? &GameData::current->TA03Data.storeBoughtCountDict : nullptr; }
std::map<int, int>* StoreCountsTA04() { return GameData::current ? &GameData::current->TA04Data.storeBoughtCountDict : nullptr; }
std::map<int, int>* StoreCountsCenter() {
    return GameData::current ? &GameData::current->activityCenterData.storeBoughtCountDict : nullptr;
}

}  // namespace

// Cells hold a reference to these objects, not a copy. They have to stay at namespace scope so
// that they outlive the cells.
const EventStoreMember TA01_STORE{"timedActivity01", TimedActivity01Panel::HELP_POINT, "助战积分数量不足", StoreCountsTA01, false};
const EventStoreMember TA02_STORE{"timedActivity02", TimedActivity02Panel::ICE_BLOCK_ID, "永冻冰块数量不足", StoreCountsTA02, false};
const EventStoreMember TA03_STORE{"ta03", TA03Panel::BOTTLE_FOG_ID, "迷雾罗盘数量不足", StoreCountsTA03, false};
const EventStoreMember TA04_STORE{"ta04", TA04Panel::DIMENSION_CRISTAL, "道具数量不足", StoreCountsTA04, false};
// The one store whose last value is true, which sends Buy to CompleteRewardPurchaseAsync.
const EventStoreMember CENTER_STORE{"center", ActivityCenterStorePage::ACTIVITY_TICKET, "道具数量不足", StoreCountsCenter, true};

// Read while SetConfig binds a centre row. A cell already bound keeps its goods when the choices
// change, until its row is set again.
const std::vector<int>& ActivityCenterStoreRowChoices() { return ActivityCenterPanel::storeIndexs; }

// ---- rules

bool EventStoreRules::CanBuy(int limitCount, int boughtCount) { return limitCount < 1 || boughtCount < limitCount; }

// With limit 5 and 2 bought the coloured number is 3. Refresh asks for the text only while the row
// can be bought, so there the number is at least 1.
std::string EventStoreRules::LimitText(int limitCount, int boughtCount) {
    if (limitCount < 1) return {};
    return "限购" + StringExtensions::Colorful(std::to_string(limitCount - boughtCount), ColorDefine::SKILL_COLOR) + "次";
}

std::string EventStoreRules::DateLabel(const DateTimeDuration& duration) {
    // The day is added to the time itself, not to the day number, so months carry over: an end on
    // 31 March is shown as 4月1日.
    const engine::text::DateTime last = duration.endTime + engine::text::TimeSpan(1, 0, 0, 0);
    return engine::text::Format("{0}月{1}日-{2}月{3}日", duration.startTime.Month(), duration.startTime.Day(), last.Month(),
                                last.Day());
}

std::optional<Reward> EventStoreRules::CenterGoods(const ActivityCenterStoreConfig& row, const std::vector<int>& storeIndexs) {
    // Rows count from 1 and choices from 0. With storeIndexs {0, 2, 1}, row 2 reads position 1,
    // gets choice 2 and offers goods[2].
    const int position = row.index - 1;
    if (position < 0 || position >= static_cast<int>(storeIndexs.size())) {
        engine::Log::Warning("ActivityCenterStoreItem: no choice of the period for row " + std::to_string(row.index));
        return std::nullopt;
    }
    const int choice = storeIndexs[static_cast<std::size_t>(position)];
    if (choice < 0 || choice >= static_cast<int>(row.goods.size())) {
        engine::Log::Warning("ActivityCenterStoreItem: row " + std::to_string(row.index) + " has no goods " +
                             std::to_string(choice));
        // The empty result reaches Bind as "nothing on offer": the button is disabled, but the row
        // is not marked sold out.
        return std::nullopt;
    }
    return row.goods[static_cast<std::size_t>(choice)];
}

std::string EventStoreRules::PurchaseToast(const ItemDataBase& item) {
    return engine::text::Format("{0} {1} ×{2}", StringExtensions::Translate("获得"),
                                StringExtensions::Colorful(item.GetName(), RarityItem::GetRarityColor(item.rarity)),
                                item.count);
}

int EventStoreRules::BoughtCount(const std::map<int, int>* counts, int index) {
    // A null map, as the store functions return without a current state, reads as nothing bought.
    return counts ? CollectionExtensions::GetValueOrDefault(*counts, index, 0) : 0;
}

// ---- the cell

void EventStoreItemBase::BuildTree(engine::GameObject* go) {
    // FindElements looks these children up by name, so a name changed here must be changed there
    // as well.
    go->GetRectTransform()->SetSizeDelta({260, 300});
    auto place = [](engine::Component* c, engine::Vector2 at) { c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at); };
    place(RewardItem::Create(go), {0, 80});
    place(MakeLabel("PointLabel", go, "0"), {0, -10});
    place(MakeLabel("LimitCountLabel", go, ""), {0, -50});
    place(MakeButton("BuyButton", go, StringExtensions::Translate("购买")), {0, -110});
    // Shares its place with the limit label. Refresh shows the label only for a buyable row and
    // this mark only for one that is not, so the two do not overlap.
    engine::Text* soldOut = MakeLabel("SoldOutFlag", go, StringExtensions::Translate("已售罄"));
    place(soldOut, {0, -50});
    soldOut->GetGameObject()->SetActive(false);
}

void EventStoreItemBase::FindElements() {
    // Awake, Bind and Refresh all come through here. The found price label marks the work as done,
    // which keeps a later call from adding a second click listener and so a second purchase per
    // click.
    if (m_PointLabel) return;
    engine::GameObject* go = GetGameObject();
    m_SoldOutFlag = go->FindChild("SoldOutFlag");
    if (engine::GameObject* reward = go->FindChild(RewardItem::ADDRESS)) m_ReawrdItem = reward->GetComponent<RewardItem>();
    if (engine::GameObject* button = go->FindChild("BuyButton")) m_BuyButton = button->GetComponent<engine::Button>();
    if (engine::GameObject* label = go->FindChild("PointLabel")) m_PointLabel = label->GetComponent<engine::TextBase>();
    if (engine::GameObject* label = go->FindChild("LimitCountLabel")) m_LimitCountLabel = label->GetComponent<engine::TextBase>();
    if (m_BuyButton) m_ClickListener = m_BuyButton->onClick.AddListener([this] { Buy().Forget(); });
}

int EventStoreItemBase::boughtCount() const {
    return m_Bound ? EventStoreRules::BoughtCount(m_Member.boughtCounts(), m_Index) : 0;
}

// Unbound cells and rows with nothing on offer are refused before the count is looked at.
bool EventStoreItemBase::canBuy() const { return m_Bound && m_Offered && EventStoreRules::CanBuy(m_LimitCount, boughtCount()); }

void EventStoreItemBase::SetIsSoldOut(bool soldOut) {
    m_IsSoldOut = soldOut;
    if (m_SoldOutFlag) m_SoldOutFlag->SetActive(soldOut);
}

void EventStoreItemBase::Bind(int index, int price, int limitCount, std::optional<Reward> goods) {
    // Bind may run before Awake, so the elements are looked up here first.
    FindElements();
    m_Bound = true;
    m_Index = index;
    m_Price = price;
    m_LimitCount = limitCount;
    // Noted before `goods` is moved into the reward item. Refresh below relies on this and on
    // m_Bound through canBuy.
    m_Offered = goods.has_value();
    if (m_ReawrdItem) m_ReawrdItem->SetReward(std::move(goods));
    if (m_PointLabel) m_PointLabel->SetText(std::to_string(price));
    Refresh();
}

void EventStoreItemBase::Refresh() {
    FindElements();
    const bool buyable = canBuy();
    // Empty for an unlimited row as well as for one that cannot be bought; either way the label is
    // hidden. With limit 2 and 2 bought, the label goes, the button is disabled and the sold-out
    // mark appears.
    const std::string limit = buyable ? EventStoreRules::LimitText(m_LimitCount, boughtCount()) : std::string();
    if (m_LimitCountLabel) {
        m_LimitCountLabel->GetGameObject()->SetActive(!limit.empty());
        m_LimitCountLabel->SetText(limit);
    }
    if (m_BuyButton) m_BuyButton->SetInteractable(buyable);
    // A centre row with nothing on offer is not sold out: it only cannot be bought.
    if (m_SoldOutFlag) m_SoldOutFlag->SetActive(!buyable && m_Bound && m_Offered);
}

engine::Task<void> EventStoreItemBase::Buy() {
    // Asked again at the click, since the stored count may have changed after the last Refresh.
    if (!canBuy()) co_return;
    // Having exactly the price is enough. A shortage ends here, before any call to the backend.
    if (DataBridge::GetWarehouseItemCountById(m_Member.currencyId) < m_Price) {
        HintMessagePanel::Show(StringExtensions::Translate(m_Member.shortageMessage), HintLevel::Error);
        co_return;
    }
    if (m_Member.rewardResponse) {
        auto complete = CompleteRewardPurchaseAsync(m_Index, m_Price);
        co_await complete;
    } else {
        auto complete = CompleteItemPurchaseAsync(m_Index, m_Price);
        co_await complete;
    }
}

// `index` and `price` are copies held by the coroutine, so count and payment belong to the
// requested row even if the cell is bound to another one during the call.
engine::Task<void> EventStoreItemBase::CompleteItemPurchaseAsync(int index, int price) {
    StoreBuyParam param{m_Member.command, "buyStoreItem", index};
    auto call = TcbUtil::CallFunctionAsync<StoreItemList>("activity", param, true, true);
    JsonResponse<StoreItemList> reply = co_await call;
    // A refusal leaves count, warehouse and cell as they were; only the message is shown.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Counted before the reply's item is examined, so an accepted purchase uses up the limit even
    // when no item came back. Refresh has to follow, as it reads this count.
    if (std::map<int, int>* counts = m_Member.boughtCounts()) CollectionExtensions::AddSavely(*counts, index, 1);
    Refresh();
    // Only the first item of the reply is shown and added.
    const std::shared_ptr<ItemDataBase> item = reply.data.empty() ? nullptr : reply.data.front();
    if (!item) {
        // Nothing granted to show or add, so nothing is taken either: the stored state comes back whole
        // with the next game data.
        engine::Log::Warning(std::string("EventStoreItem: ") + m_Member.command + " row " + std::to_string(index) +
                             " was bought without an item record");
        co_return;
    }
    HintMessagePanel::Info(EventStoreRules::PurchaseToast(*item));
    DataBridge::RemoveItem(m_Member.currencyId, price, true);
    DataBridge::AddItem(item, true);
}

engine::Task<void> EventStoreItemBase::CompleteRewardPurchaseAsync(int index, int price) {
    StoreBuyParam param{m_Member.command, "buyStoreItem", index};
    engine::Ref<EventStoreItemBase> self(this);
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", param, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // The map is fetched after the wait, so the count goes into the state that is current now.
    if (std::map<int, int>* counts = m_Member.boughtCounts()) CollectionExtensions::AddSavely(*counts, index, 1);
    Refresh();
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    // The panel only displays the rewards. Without one, the grant and the payment below still take
    // place.
    if (panel) panel->SetRewards(reply.data.rewards);
    // Runs after the wait for the panel, so the warehouse data changes later than the bought
    // count.
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    DataBridge::RemoveItem(m_Member.currencyId, price, true);
}

}  // namespace game
