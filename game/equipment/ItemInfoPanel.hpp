// The item information pop-up: an item's icon, name, description, count and rarity colour.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

enum class ItemOperateMode { ShowOnly = 0 };

// An information panel that shows one item record.
class InfoPanelBase : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    virtual void SetData(std::shared_ptr<ItemDataBase> itemData, ItemOperateMode operateMode);

    const std::shared_ptr<ItemDataBase>& itemData() const { return m_ItemData; }
    ItemOperateMode operateMode() const { return m_OperateMode; }

private:
    std::shared_ptr<ItemDataBase> m_ItemData;
    ItemOperateMode m_OperateMode = ItemOperateMode::ShowOnly;
};

class ItemInfoPanel : public InfoPanelBase {
public:
    void SetData(std::shared_ptr<ItemDataBase> itemData, ItemOperateMode operateMode) override;
    // Show-only form from loose values: the count shows only from 2 on.
    void SetData(const std::string& iconPath, const std::string& name, const std::string& description, int count,
                 int rarity);

    int rarity() const { return m_Rarity; }

    // Content.
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_DescriptionLabel;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::Button> m_ConfirmButton;

protected:
    void OnAwake() override;

private:
    int m_Rarity = 0;
    engine::Subscription m_ConfirmListener;
};

// Registers the panel's object tree under its class name.
void RegisterItemInfoPanelContent();

}  // namespace game
