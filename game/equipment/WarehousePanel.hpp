// The warehouse panel with its filter tabs and item grid (the share the novice guide uses until the
// equipment and items subsystem is complete).
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/ui/UIExtensions.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

// A cell of an item grid, showing one record.
class ItemGrid : public engine::Component {
public:
    std::shared_ptr<ItemDataBase> data;
};

class ItemGridView : public engine::Component {
public:
    void SetScrollable(bool scrollable) {
        m_Scrollable = scrollable;
        UIExtensions::SetScrollable(GetGameObject(), scrollable);
    }
    bool scrollable() const { return m_Scrollable; }

private:
    bool m_Scrollable = true;
};

class WarehousePanel : public UIPanelBase {
public:
    static constexpr const char* TABS_PATH = "Window/ToggleGroup";

    ItemGridView* gridView() const { return m_GridView.Get(); }
    ItemType itemFilter() const { return m_ItemFilter; }
    // Scrolls the grid to the first shown record with that id (and uuid when given).
    void JumpToItem(int itemId, const std::string& uuid = {}) {
        m_JumpedItemId = itemId;
        m_JumpedUuid = uuid;
    }
    int jumpedItemId() const { return m_JumpedItemId; }

protected:
    void OnAwake() override {
        m_GridView = GetGameObject()->GetComponentInChildren<ItemGridView>(true);
        engine::GameObject* tabs = GetGameObject()->Find(TABS_PATH);
        if (!tabs) return;
        // Tab i filters the type i + 1.
        for (int i = 0; i < tabs->ChildCount(); ++i)
            if (auto* button = tabs->GetChild(i)->GetComponent<engine::Button>())
                m_TabClicks.push_back(
                    button->onClick.AddListener([this, i] { m_ItemFilter = static_cast<ItemType>(i + 1); }));
    }

private:
    engine::Ref<ItemGridView> m_GridView;
    ItemType m_ItemFilter = ItemType::武器;
    int m_JumpedItemId = 0;
    std::string m_JumpedUuid;
    std::vector<engine::Subscription> m_TabClicks;
};

}  // namespace game
