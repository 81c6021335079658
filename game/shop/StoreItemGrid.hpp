// A goods cell of the store, the HR store and the arena store: the item cell with its price, its
// currency and its buy buttons; the information panels buy through it too.
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/shop/StoreItemData.hpp"
#include "game/ui/BigInteger.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreItemGrid : public ItemGrid {
public:
    static constexpr int HR_PRICE_FACTOR = 5;
    static constexpr int ARENA_PRICE_FACTOR = 10;
    static constexpr int BT_BADGE_PRICE_FACTOR = 50;

    // Sets `index`, then binds the goods; no goods hide the cell.
    void InitData(int index, const StoreItemData& data);
    // Binds and shows the goods. Unsold goods are bought from the information panel, sold ones only shown.
    void SetStoreItemData(const StoreItemData& data);
    // The price of goods by their currency, discount and count (see the store's price rule).
    static BigInteger PriceOf(const StoreItemData& goods);
    BigInteger GetPrice() const { return PriceOf(m_StoreItemData); }
    // "Icon_" and the currency's name.
    static std::string CurrencySprite(StorePaymentType type);
    // Sets the cell at place `slot` of a page's goods, four to a row.
    void PlaceAt(int slot);
    // Fire and forget.
    virtual void Buy();
    engine::Task<void> BuyAsync();
    void OnClick() override;

    int index() const { return m_Index; }
    const StoreItemData& storeItemData() const { return m_StoreItemData; }

    // Children made when the cell wakes without them.
    engine::Ref<engine::Button> m_IconBtn;
    engine::Ref<engine::Button> m_BuyBtn;
    engine::Ref<engine::Image> m_CurrencyIcon;
    engine::Ref<engine::Text> m_PriceLabel;
    engine::Ref<engine::Text> m_DiscountLabel;

protected:
    void Awake() override;

private:
    void ShowSold();
    engine::Task<void> OpenInfoAsync();

    int m_Index = 0;
    StoreItemData m_StoreItemData;
    engine::Subscription m_IconClick, m_BuyClick;
};

}  // namespace game
