// The HR store: a daily list of goods for HR points, refreshed by a video once a day, then by badges.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class StoreItemGrid;

class MRDPage : public UIPageBase {
public:
    engine::Task<bool> GenerateItemDatasAsync();
    void RefreshItems();
    void RefreshBtn();
    engine::Task<void> OnRefreshBtnClick();

    const std::vector<StoreItemGrid*>& storeItemGrids() const { return m_StoreItemGrids; }

    engine::Ref<engine::GameObject> m_AdsRefreshObject;
    engine::Ref<engine::GameObject> m_BadgeRefreshObject;
    engine::Ref<engine::Text> m_SnowFoxBadgeCountLabel;
    engine::Ref<engine::Text> m_HrCountLabel;
    engine::Ref<engine::Button> m_RefreshBtn;
    engine::Ref<engine::GameObject> m_StoreItemGridSpawner;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    std::vector<StoreItemGrid*> m_StoreItemGrids;
    engine::Subscription m_RefreshClick;
};

MRDPage* BuildMRDPage(engine::GameObject* parent, bool hidden);

}  // namespace game
