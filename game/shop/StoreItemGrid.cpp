#include "game/shop/StoreItemGrid.hpp"

#include <cmath>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

namespace {

struct BuyArenaStoreItemParam {
    std::string command = "buyArenaStoreItem";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(BuyArenaStoreItemParam, (), (command, index))

constexpr float ARENA_COIN_FACTOR = 10;

}  // namespace

void StoreItemGrid::InitData(int index, const StoreItemData& data) {
    m_Index = index;
    m_StoreItemData = data;
    SetData(data.data);
    GetGameObject()->SetActive(data.data != nullptr);
}

long long StoreItemGrid::GetPrice() const {
    const auto& goods = m_StoreItemData.data;
    if (!goods || m_StoreItemData.paymentType != StorePaymentType::竞技币) return 0;
    const float f = 1.0f - 0.1f * static_cast<float>(m_StoreItemData.discount);
    const float price = f * static_cast<float>(goods->GetBadgePrice()) * static_cast<float>(goods->count) * ARENA_COIN_FACTOR;
    return static_cast<long long>(std::nearbyint(price));
}

void StoreItemGrid::Buy() { BuyAsync().Forget(); }

engine::Task<void> StoreItemGrid::BuyAsync() {
    const StoreItemData goods = m_StoreItemData;
    if (!goods.data || goods.sold || goods.paymentType != StorePaymentType::竞技币) co_return;
    const long long price = GetPrice();
    if (DataBridge::GetWarehouseItemCountById(MaterialData::ARENA_CURRENCY_ID) < price) {
        HintMessagePanel::Show(StringExtensions::TranslateAppend("竞技币", {"余额不足"}), HintLevel::Info);
        co_return;
    }
    engine::Ref<StoreItemGrid> self(this);
    const int index = m_Index;
    auto call = TcbUtil::CallFunctionAsync<std::string>("warehouse", BuyArenaStoreItemParam{.index = index});
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show("购买失败：" + reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    DataBridge::RemoveItem(MaterialData::ARENA_CURRENCY_ID, static_cast<int>(price));
    if (GameData::current && index >= 0 && index < static_cast<int>(GameData::current->arenaStoreItems.size()))
        GameData::current->arenaStoreItems[static_cast<std::size_t>(index)].sold = true;
    // Stackable goods go by id, so the warehouse never shares the store's record; equipment goes whole.
    if (!DataBridge::AddItem(goods.data->id, goods.data->count, true)) DataBridge::AddItem(goods.data, true);
    if (self) {
        m_StoreItemData.sold = true;
        operateMode = ItemOperateMode::ShowOnly;
        if (auto* page = GetGameObject()->GetComponentInParent<UIPageBase>()) page->Refresh();
    }
    HintMessagePanel::Show(StringExtensions::Translate("购买成功"), HintLevel::Info);
}

}  // namespace game
