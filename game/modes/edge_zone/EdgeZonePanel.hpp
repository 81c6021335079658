// The edge-zone page of the main view's field tab: a zone map with one entry per zone, the detail
// window of the tapped entry, and the zone views it slides in: the level list of the cold area and
// the trainings, or the exclusive collection. The zone entered last outlives the page: the level
// cells, the battle controller and the rewards read it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/config/Career.hpp"
#include "game/modes/edge_zone/EdgeZoneType.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class AreaDetailDisplay;
class ColdAreaScrollView;
class EdgeZoneItem;
class ExclusiveCollectPanel;

// One entry of the level list: an area and its wave count from the cold-area table.
struct ColdAreaCellData {
    int number = 0;
    int waveCount = 0;
};

class EdgeZonePanel : public UIPanelBaseWithExtra {
public:
    static constexpr float SIDE_OFFSET = 720;
    static constexpr float SLIDE_SECONDS = 0.25f;
    static constexpr int LOCKED_AHEAD = 5;  // locked areas listed after the current one

    // What each zone is fought on and who may fight it.
    static BattleFieldType BattleFieldOf(EdgeZoneType zone);
    static UnlockType UnlockTypeOf(EdgeZoneType zone);
    static std::vector<Career> CareersOf(EdgeZoneType zone);  // empty: every member
    // The zone's {area, best wave}, {1, 1} when it has none.
    static std::vector<int> ProgressOf(EdgeZoneType zone);
    // How many of `areaCount` areas the list shows at area `current`: the finished ones, the current
    // one and LOCKED_AHEAD more; and the entry it centres.
    static int ListedAreas(int current, int areaCount);
    static int JumpIndex(int current, int areaCount);

    void EnterZone(EdgeZoneType zoneType);
    // Rebuilds the level list of `currentZoneType`.
    void RefreshZoneList() { Refresh(); }
    void Back();
    AreaDetailDisplay* ShowDetailDisplay(EdgeZoneType zoneType, engine::RectTransform* root);

    static inline EdgeZoneType currentZoneType = EdgeZoneType::极寒区域;

    const std::vector<std::shared_ptr<ColdAreaCellData>>& totalDatas() const { return m_TotalDatas; }
    const std::vector<std::shared_ptr<ColdAreaCellData>>& currentDisplayDatas() const { return m_CurrentDisplayDatas; }
    const std::vector<EdgeZoneItem*>& zoneItems() const { return m_ZoneItems; }

    // Content, found by name under the panel.
    engine::Ref<engine::RectTransform> m_ZoneMap;
    engine::Ref<engine::GameObject> m_ZoneItemRoot;
    engine::Ref<ColdAreaScrollView> m_LevelList;
    engine::Ref<ExclusiveCollectPanel> m_ExclusiveCollect;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Button> m_BackButton;
    engine::Ref<AreaDetailDisplay> m_DetailDisplay;

    static constexpr const char* ZONE_MAP = "ZoneMap";
    static constexpr const char* ZONE_ITEMS = "ZoneMap/ZoneItems";
    static constexpr const char* LEVEL_LIST = "ColdAreaScrollView";
    static constexpr const char* EXCLUSIVE_COLLECT = "ExclusiveCollectPanel";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* BACK_BUTTON = "BackButton";
    static constexpr const char* DETAIL = "ZoneMap/ZoneItems/AreaDetailDisplay";

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;

private:
    engine::RectTransform* ViewOf(EdgeZoneType zone) const;
    void StopSlides() const;
    void Slide(engine::RectTransform* view, float x) const;

    std::vector<std::shared_ptr<ColdAreaCellData>> m_TotalDatas;
    std::vector<std::shared_ptr<ColdAreaCellData>> m_CurrentDisplayDatas;
    std::vector<EdgeZoneItem*> m_ZoneItems;
    engine::Subscription m_BackListener;
};

// Registers the page's object tree.
void RegisterEdgeZoneContent();

}  // namespace game
