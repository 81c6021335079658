// A store slot: an item cell whose pop-up buys the slot's goods. Arena-coin goods are bought here;
// the store's own pages bring the other payments.
#pragma once

#include <memory>

#include "game/equipment/ItemGrid.hpp"
#include "game/shop/StoreItemData.hpp"

namespace game {

class StoreItemGrid : public ItemGrid {
public:
    // Binds the goods at `index` of its page's list; no goods hide the cell.
    void InitData(int index, const StoreItemData& data);
    // Arena coins: (1 - 0.1 x discount) x badge price x count x 10 in single precision, rounded.
    long long GetPrice() const;
    virtual void Buy();
    engine::Task<void> BuyAsync();

    int index() const { return m_Index; }
    const StoreItemData& storeItemData() const { return m_StoreItemData; }

private:
    int m_Index = 0;
    StoreItemData m_StoreItemData;
};

}  // namespace game
