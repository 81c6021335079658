/*
 * Prices, shows and sells one goods record of a store page. SetStoreItemData keeps a copy of the
 * record and draws it, PriceOf turns it into a price, and a click opens an information panel that
 * is handed the cell. BuyAsync checks the balance in the local data, asks the server, and after
 * its success takes the price, marks the list row sold, adds the goods and redraws the cell. The
 * lists live in GameData::current, and m_Index ties the cell to its row there, so it has to be set
 * before a purchase.
 */
#include "game/shop/StoreItemGrid.hpp"

#include <cmath>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/async/Waits.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/MissionType.hpp"
#include "game/shop/store/StoreConfirm.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

namespace {

struct StoreItemGridBuyParam {
    std::string command;
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(StoreItemGridBuyParam, (), (command, index))

constexpr engine::Color STORE_ITEM_GRID_MAGENTA{1, 0, 1, 1};
constexpr int STORE_ITEM_GRID_PRICE_DIGITS = 6;

// (1 - 0.1 d) x base x count x factor in single precision, in that order; halves to even.
BigInteger StoreItemGridBadgeProduct(const StoreItemData& goods, float factor) {
    // A discount of 2 on 3 pieces at 30 badges with factor 5 runs 0.8 x 30 = 24, then 72, then
    // 360.
    const float f = 1.0f - 0.1f * static_cast<float>(goods.discount);
    float product = f * static_cast<float>(goods.data->GetBadgePrice());
    product = product * static_cast<float>(goods.data->count);
    if (factor != 1.0f) product = product * factor;
    // With the default rounding mode a tie goes to the even neighbour: 12.5 becomes 12, 13.5
    // becomes 14.
    return BigInteger(static_cast<long long>(std::nearbyint(product)));
}

// The player's list that goods of this currency are sold from. Gold and badge goods share
// storeItems; null before any game data is loaded.
std::vector<StoreItemData>* StoreItemGridList(StorePaymentType type) {
    if (!GameData::current) return nullptr;
    switch (type) {
        case StorePaymentType::人力资源点: return &GameData::current->MRDItems;
        case StorePaymentType::竞技币: return &GameData::current->arenaStoreItems;
        default: return &GameData::current->storeItems;
    }
}

}  // namespace

void StoreItemGrid::Awake() {
    ItemGrid::Awake();
    engine::GameObject* root = GetGameObject();
    if (!root->Find("BuyButton")) {
        MakeButton("IconButton", root, "");
        engine::Button* buy = MakeButton("BuyButton", root, "");
        buy->GetRectTransform()->SetAnchoredPosition({0, -100});
        engine::GameObject* icon = engine::GameObject::CreateUI("CurrencyIcon", buy->GetGameObject());
        icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
        MakeLabel("PriceLabel", buy->GetGameObject(), "");
        MakeLabel("DiscountLabel", root, "")->GetRectTransform()->SetAnchoredPosition({80, 80});
    }
    // The pointer parameter is never read; it only lets the compiler deduce T. A missing child
    // gives an empty Ref, which is why later code tests each one before use.
    auto find = [root]<class T>(const char* path, T*) -> engine::Ref<T> {
        engine::GameObject* go = root->Find(path);
        return go ? engine::Ref<T>(go->GetComponent<T>()) : engine::Ref<T>();
    };
    m_IconBtn = find("IconButton", static_cast<engine::Button*>(nullptr));
    m_BuyBtn = find("BuyButton", static_cast<engine::Button*>(nullptr));
    m_CurrencyIcon = find("BuyButton/CurrencyIcon", static_cast<engine::Image*>(nullptr));
    m_PriceLabel = find("BuyButton/PriceLabel", static_cast<engine::Text*>(nullptr));
    m_DiscountLabel = find("DiscountLabel", static_cast<engine::Text*>(nullptr));
    if (m_IconBtn) m_IconClick = m_IconBtn->onClick.AddListener([this] { OnClick(); });
    // The buy button opens the information panel just as the icon does; the purchase itself starts
    // from Buy.
    if (m_BuyBtn) m_BuyClick = m_BuyBtn->onClick.AddListener([this] { OnClick(); });
}

// Slot 5 falls in column 1 of row 1, so it lands at x = -450 + 300 = -150 and y = 50 - 260 = -210.
void StoreItemGrid::PlaceAt(int slot) {
    constexpr int STORE_ITEM_GRID_COLUMNS = 4;
    GetGameObject()->GetRectTransform()->SetAnchoredPosition(
        {-450.0f + 300.0f * static_cast<float>(slot % STORE_ITEM_GRID_COLUMNS),
         50.0f - 260.0f * static_cast<float>(slot / STORE_ITEM_GRID_COLUMNS)});
}

void StoreItemGrid::InitData(int index, const StoreItemData& data) {
    m_Index = index;
    SetStoreItemData(data);
}

void StoreItemGrid::SetStoreItemData(const StoreItemData& data) {
    m_StoreItemData = data;
    // The base cell and the visibility are updated even for empty goods, so a cell that is bound
    // again to nothing drops its old item and hides.
    SetData(data.data);
    GetGameObject()->SetActive(data.data != nullptr);
    if (!data.data) return;
    operateMode = data.sold ? ItemOperateMode::ShowOnly : ItemOperateMode::Store;
    if (data.sold) {
        ShowSold();
        return;
    }
    // Undoes what ShowSold switched off, since the same cell may have shown sold goods before.
    if (m_IconBtn) m_IconBtn->SetInteractable(true);
    if (m_BuyBtn) m_BuyBtn->SetInteractable(true);
    if (m_CurrencyIcon) {
        m_CurrencyIcon->GetGameObject()->SetActive(true);
        AsyncLoadExtensions::LoadSprite(m_CurrencyIcon.Get(), CurrencySprite(data.paymentType));
    }
    if (m_PriceLabel) m_PriceLabel->SetText(BigIntegerExtensions::ToUnitString(GetPrice(), STORE_ITEM_GRID_PRICE_DIGITS));
    if (m_DiscountLabel) {
        m_DiscountLabel->GetGameObject()->SetActive(data.discount > 0);
        // A discount of 3 reads "-30%!". At 0 the text is still written, but the label is hidden.
        m_DiscountLabel->SetText("-" + std::to_string(data.discount * 10) + "%!");
    }
}

void StoreItemGrid::ShowSold() {
    if (m_IconBtn) m_IconBtn->SetInteractable(false);
    if (m_BuyBtn) m_BuyBtn->SetInteractable(false);
    if (m_CurrencyIcon) m_CurrencyIcon->GetGameObject()->SetActive(false);
    if (m_PriceLabel) m_PriceLabel->SetText(StringExtensions::Translate("已售出"));
    if (m_DiscountLabel) m_DiscountLabel->GetGameObject()->SetActive(false);
}

std::string StoreItemGrid::CurrencySprite(StorePaymentType type) {
    // The enumerator's own name is part of the sprite name, so renaming a currency changes which
    // sprite is loaded. A value outside the enum gives just "Icon_".
    const char* name = boost::describe::enum_to_string(type, "");
    return std::string("Icon_") + name;
}

BigInteger StoreItemGrid::PriceOf(const StoreItemData& goods) {
    if (!goods.data) return 0;
    switch (goods.paymentType) {
        case StorePaymentType::金币: {
            const BigInteger count = goods.data->count;
            // Multiplies before dividing, so the fraction is dropped once at the end: 15 gold at
            // discount 3 is 15 x 7 = 105, then 10.
            return goods.data->GetGoldPrice() * (10 - goods.discount) * count / 10;
        }
        case StorePaymentType::雪狐徽章: {
            BigInteger price = StoreItemGridBadgeProduct(goods, 1.0f);
            // This factor applies after rounding, unlike the HR and arena factors, which are
            // multiplied in before it. A product of 12.5 gives 12 x 50 = 600 here, while the HR
            // factor gives 62.5 and so 62.
            if (GlobalDefine::isBTServer) price *= BT_BADGE_PRICE_FACTOR;
            return price;
        }
        case StorePaymentType::人力资源点: return StoreItemGridBadgeProduct(goods, HR_PRICE_FACTOR);
        case StorePaymentType::竞技币: return StoreItemGridBadgeProduct(goods, ARENA_PRICE_FACTOR);
    }
    return 0;
}

void StoreItemGrid::Buy() { BuyAsync().Forget(); }

engine::Task<void> StoreItemGrid::BuyAsync() {
    // Works on a copy, because the cell may be bound to other goods while the coroutine waits for
    // the player or the server.
    const StoreItemData goods = m_StoreItemData;
    if (!goods.data || goods.sold) co_return;
    const BigInteger price = GetPrice();
    // The badge and item calls below get an int, so a larger price is capped at INT32_MAX instead
    // of wrapping. Gold is checked and spent with the full price.
    const int smallPrice = price > INT32_MAX ? INT32_MAX : static_cast<int>(price);
    // The balance is tested locally first, so a purchase the player can't pay for ends without a
    // server call.
    switch (goods.paymentType) {
        case StorePaymentType::金币:
            if (!DataBridge::CheckGold(price)) co_return;
            break;
        case StorePaymentType::雪狐徽章:
            if (!DataBridge::CheckSnowFoxBadge(smallPrice)) co_return;
            break;
        case StorePaymentType::人力资源点:
            if (DataBridge::GetWarehouseItemCountById(MaterialData::MEMBER_POINT_ID) < price) {
                HintMessagePanel::Show(StringExtensions::TranslateAppend("人力资源点", {"余额不足"}), HintLevel::Info);
                co_return;
            }
            break;
        case StorePaymentType::竞技币:
            if (DataBridge::GetWarehouseItemCountById(MaterialData::ARENA_CURRENCY_ID) < price) {
                HintMessagePanel::Show(StringExtensions::TranslateAppend("竞技币", {"余额不足"}), HintLevel::Info);
                co_return;
            }
            break;
    }
    engine::Ref<StoreItemGrid> self(this);
    // Badge purchases alone ask the player first; declining ends here, before anything is sent or
    // spent.
    if (goods.paymentType == StorePaymentType::雪狐徽章) {
        std::string name = goods.data->GetName();
        if (goods.data->count >= 2) name += "×" + std::to_string(goods.data->count);
        const std::string content =
            StringExtensions::Translate("确认要花费") + StringExtensions::Colorful(price.str(), STORE_ITEM_GRID_MAGENTA) +
            StringExtensions::Translate("雪狐徽章购买") +
            StringExtensions::Colorful(name, RarityItem::GetRarityColor(goods.data->rarity)) + "？";
        auto confirm = StoreConfirmAsync(StringExtensions::Translate("购买商品"), content);
        const bool confirmed = co_await confirm;
        if (!confirmed) co_return;
    }
    // The server is told the command and the row's index, not the price or the item. The command
    // picks the store, and gold and badge goods share the default one.
    StoreItemGridBuyParam param{.command = "buyStoreItem", .index = m_Index};
    if (goods.paymentType == StorePaymentType::人力资源点) param.command = "buyMRDItem";
    if (goods.paymentType == StorePaymentType::竞技币) param.command = "buyArenaStoreItem";
    // Kept for marking the list row after the reply, when m_Index may belong to other goods.
    const int index = m_Index;
    auto call = TcbUtil::CallFunctionAsync<std::string>("warehouse", param);
    auto reply = co_await call;
    // A refusal leaves the balance, the list and the warehouse as they were.
    if (!reply.succeed()) {
        HintMessagePanel::Show("购买失败：" + reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Repeats the payment in the local data now that the server has accepted it. Gold and badge
    // purchases also count towards the shop mission; HR and arena ones don't.
    switch (goods.paymentType) {
        case StorePaymentType::金币:
            DataBridge::UseGold(price);
            MissionManager::ModifyMission(MissionType::在商店进行几次购买, {1});
            break;
        case StorePaymentType::雪狐徽章:
            DataBridge::UseSnowFoxBadge(smallPrice);
            MissionManager::ModifyMission(MissionType::在商店进行几次购买, {1});
            break;
        case StorePaymentType::人力资源点: DataBridge::RemoveItem(MaterialData::MEMBER_POINT_ID, smallPrice); break;
        case StorePaymentType::竞技币: DataBridge::RemoveItem(MaterialData::ARENA_CURRENCY_ID, smallPrice); break;
    }
    // The list is fetched and its bounds tested after the wait, as it may have been replaced or
    // shortened meanwhile.
    if (std::vector<StoreItemData>* list = StoreItemGridList(goods.paymentType);
        list && index >= 0 && index < static_cast<int>(list->size()))
        (*list)[static_cast<std::size_t>(index)].sold = true;
    // Stackable goods go by id, so the warehouse never shares the store's record; equipment goes whole.
    if (!DataBridge::AddItem(goods.data->id, goods.data->count, true)) DataBridge::AddItem(goods.data, true);
    // The goods are already booked by now; only the redraw depends on the cell still existing.
    if (self) {
        m_StoreItemData.sold = true;
        ShowSold();
        operateMode = ItemOperateMode::ShowOnly;
        // The HR store and the arena store show the currency left.
        if (goods.paymentType == StorePaymentType::人力资源点 || goods.paymentType == StorePaymentType::竞技币)
            if (auto* page = GetGameObject()->GetComponentInParent<UIPageBase>()) page->Refresh();
    }
    HintMessagePanel::Show(StringExtensions::Translate("购买成功"), HintLevel::Info);
}

void StoreItemGrid::OnClick() { OpenInfoAsync().Forget(); }

engine::Task<void> StoreItemGrid::OpenInfoAsync() {
    if (!data()) co_return;
    engine::Ref<StoreItemGrid> self(this);
    // Price and sprite are read before the wait, so the panel gets what the cell showed when it
    // was clicked.
    const std::string priceText = m_PriceLabel ? m_PriceLabel->GetText() : std::string();
    const std::string sprite = CurrencySprite(m_StoreItemData.paymentType);
    InfoPanelBase* panel = nullptr;
    // The item's dynamic type picks the panel: equipment has its own, other goods share the item
    // panel.
    if (dynamic_cast<const EquipmentDataBase*>(data().get())) {
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        panel = co_await show;
    } else {
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        panel = co_await show;
    }
    // The panel may fail to open or the cell may be destroyed during the wait. The panel is then
    // given no cell to buy through.
    if (!panel || !self) co_return;
    panel->SetItemGrid(this);
    panel->SetStoreInfo(priceText, sprite);
}

}  // namespace game
