// The supply warehouse: regiment coins buy the goods of the warehouse table, limited rows within a
// regiment-wide stock that a deputy or the chief restocks once a day.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/RegimentSupplyConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RarityItem;
class RegimentSupplyWarehousePage;
struct ItemDataBase;

class RegimentSupplyWarehouseItem : public engine::Component {
public:
    static constexpr engine::Color SHORT_COLOR{1, 0, 0, 1};

    // No row hides the goods; else shows row `config` at position `index`.
    void SetItem(std::shared_ptr<RegimentSupplyWarehouseConfig> config, int index);
    void SetParent(RegimentSupplyWarehousePage* page) { m_WarehousePage = page; }
    void RefreshStock();
    void RefreshPrice();
    // Position's stock; 0 past the list.
    int stock() const;
    engine::Task<void> Exchange();
    engine::Task<void> OnClickAsync();

    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_ItemCountLabel;
    engine::Ref<engine::Text> m_StockLabel;
    engine::Ref<engine::Text> m_PriceLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Button> m_BuyButton;

    static RegimentSupplyWarehouseItem* Create(engine::GameObject* parent, const std::string& name);

protected:
    void Awake() override;

private:
    engine::Ref<RegimentSupplyWarehousePage> m_WarehousePage;
    int m_Index = 0;
    std::shared_ptr<RegimentSupplyWarehouseConfig> m_Config;
    engine::Subscription m_BuyClick, m_Click;
};

class RegimentSupplyWarehousePage : public UIPageBase {
public:
    static const ConfigList<RegimentSupplyWarehouseConfig>& warehouseConfigs();

    void RefreshItemPriceLabels();
    void RefreshPurchaseButton();
    void RefillItems();
    engine::Task<void> Purchase();
    engine::Task<void> FetchAsync();

    std::vector<RegimentSupplyWarehouseItem*> m_WarehouseItems;
    engine::Ref<engine::GameObject> m_ItemSpawner;
    engine::Ref<engine::Button> m_PurchaseButton;
    engine::Ref<engine::Text> m_PurchaseText;
    engine::Ref<engine::Button> m_RecordButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Subscription m_PurchaseClick;
};

}  // namespace game
