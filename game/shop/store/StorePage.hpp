// The daily store: goods of the store stage the chapter progress reached, a free equipment claimed
// after a video, and a refresh paid by a video once a day, then by badges.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class StoreItemGrid;
struct StoreConfig;

// The free equipment's control: item and button, its red dot and ad mark.
class StoreFreeItem : public engine::Component {
public:
    bool received() const { return m_Received; }
    void SetReceived(bool received);
    // `action` runs on a click of the item or of the button.
    void AddListener(std::function<void()> action);

    engine::Ref<engine::GameObject> m_RedDot;
    engine::Ref<engine::Button> m_ItemBtn;
    engine::Ref<engine::Button> m_GetBtn;
    engine::Ref<engine::GameObject> m_GetIconObject;
    engine::Ref<engine::Text> m_ButtonLabel;

protected:
    void Awake() override { FindParts(); }

private:
    // The children, found once; the page may wire the control before it wakes.
    void FindParts();
    bool m_PartsFound = false;
    bool m_Received = false;
    std::vector<engine::Subscription> m_Clicks;
};

class StorePage : public UIPageBase {
public:
    // (chapter, level) clearing which opens stage i + 1.
    static constexpr std::array<std::pair<int, int>, 5> STAGE_UNLOCK_INFO{{{0, 0}, {2, 8}, {4, 3}, {6, 1}, {8, 1}}};

    // The stage of a progress: chapter with timelines, top level.
    static int StageOf(int chapterWithTimeline, int topLevel);
    // "商品每日更新", or the pair that opens the next stage while one is closed.
    static std::string UnlockInfoText(int stage);

    engine::Task<bool> GenerateStoreItemDatasAsync();
    void RefreshStoreItems();
    void RefreshBtn();
    engine::Task<void> OnRefreshBtnClick();
    engine::Task<void> ClaimFreeItemAsync();
    void OnAdsItemClick();

    int storeStage() const { return m_StoreStage; }
    const std::vector<int>& equipmentIds() const { return m_EquipmentIds; }
    const std::vector<StoreItemGrid*>& storeItemGrids() const { return m_StoreItemGrids; }

    engine::Ref<StoreFreeItem> m_AdsItem;
    engine::Ref<StoreFreeItem> m_CEItem;
    engine::Ref<engine::GameObject> m_AdsRefreshObject;
    engine::Ref<engine::GameObject> m_BadgeRefreshObject;
    engine::Ref<engine::Text> m_SnowFoxBadgeCountLabel;
    engine::Ref<engine::Text> m_UnLockInfoLabel;
    engine::Ref<engine::Button> m_RefreshBtn;
    engine::Ref<engine::GameObject> m_StoreItemGridSpawner;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<StoreItemGrid*> m_StoreItemGrids;
    std::vector<std::shared_ptr<StoreConfig>> m_StoreConfigs;
    int m_StoreStage = 1;
    std::vector<int> m_EquipmentIds;
    engine::Subscription m_RefreshClick;
};

// The page's tree under `parent`, inactive until its tab shows it when `hidden`.
StorePage* BuildStorePage(engine::GameObject* parent, bool hidden);

}  // namespace game
