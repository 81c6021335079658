// The pop-up that lists several items at once (the results of a prop, a manufacture, a dismissal):
// up to ten as cells of their own, more in a scrolling grid.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class ItemGrid;
class ItemGridView;
class PrefabSpawner;

class MultiItemInfoPanel : public UIPanelBase {
public:
    static constexpr int MAX_SPAWNED = 10;

    UILayer Layer() const override { return UILayer::Popup; }
    // Up to ten records as cells of their own, more in the grid; the cells are filled once their
    // template has loaded (a frame after the panel woke at the latest).
    void SetData(const std::vector<std::shared_ptr<ItemDataBase>>& datas);
    const std::vector<ItemGrid*>& items() const { return m_Items; }

    // Content, under "Window".
    engine::Ref<PrefabSpawner> m_PrefabSpawner;
    engine::Ref<ItemGridView> m_ItemGridView;
    engine::Ref<engine::Button> m_ConfirmBtn;

protected:
    void OnAwake() override;

private:
    engine::Task<void> SpawnAsync(std::vector<std::shared_ptr<ItemDataBase>> datas);

    engine::Operation<engine::ContentResult<engine::AssetPtr>>::Ptr m_CellTemplate;
    engine::Task<void> m_Spawning;
    std::vector<ItemGrid*> m_Items;  // the spawned cells, refilled by each SetData
    engine::Subscription m_ConfirmClick;
};

void RegisterMultiItemInfoPanelContent();

}  // namespace game
