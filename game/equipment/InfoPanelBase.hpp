// The base of the item pop-up and of the equipment pop-up: the shown record, the context it was
// opened in, the shared labels and the store's buy button. Every opening goes through SetData or
// SetItemGrid, which rewrite what the mode touches, since the panel is cached and reused.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/equipment/ItemOperateMode.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class DiamondItem;
class ItemGrid;
class RarityItem;

class InfoPanelBase : public UIPanelBase {
public:
    virtual const std::shared_ptr<ItemDataBase>& data() const { return m_Data; }
    virtual void SetData(std::shared_ptr<ItemDataBase> itemData) { m_Data = std::move(itemData); }
    // The record (referenced, not owned) and its context, then RefreshStatus.
    InfoPanelBase* SetData(std::shared_ptr<ItemDataBase> itemData, ItemOperateMode operateMode);
    // The cell's record and mode; the cell is kept until another replaces it.
    InfoPanelBase* SetItemGrid(ItemGrid* itemGrid);
    InfoPanelBase* SetStoreInfo(const std::string& priceStr, const std::string& icon);
    virtual void RefreshStatus();
    ItemOperateMode operateMode() const { return m_OperateMode; }
    ItemGrid* itemGrid() const { return m_ItemGrid.Get(); }
    // The labels and widgets every form of the pop-up has, built under `window` (content factories).
    static void BuildBase(engine::GameObject* window);

    // Content, under "Window".
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_DescLabel;
    engine::Ref<engine::Text> m_TypeLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<DiamondItem> m_DiamondItem;
    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::Text> m_BuyButtonLabel;
    engine::Ref<engine::Image> m_BuyButtonCurrencyIcon;

protected:
    void OnAwake() override;
    void OnBuyButtonClick();
    // The count label: empty below 2, else the decimal count.
    void SetCountText(int count);

    ItemOperateMode m_OperateMode = ItemOperateMode::ShowOnly;
    std::shared_ptr<ItemDataBase> m_Data;
    engine::Ref<ItemGrid> m_ItemGrid;

private:
    engine::Subscription m_BuyClick;
};

}  // namespace game
