/*
 * Runs the daily store page: it asks the backend for goods, draws them, and handles the paid
 * refresh and the free equipment. Goods live in GameData::current->storeItems, where entry 0 is
 * the free equipment, and its sold flag says whether it was claimed. Showing the page generates
 * goods or redraws the stored ones, while the refresh button first asks for payment and then
 * generates. Claims go straight to the backend or follow a video, and both routes end in the same
 * coroutine. The tree built at the end must keep the child names that the lookups use.
 */
#include "game/shop/store/StorePage.hpp"

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/WorkshopPageManufacture.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/shop/ads/AdItem.hpp"
#include "game/shop/store/StoreConfig.hpp"
#include "game/shop/store/DailyGoodsRefresh.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Boost.Describe reflects only the members listed in the macro below, so a field added here has to
// be added there as well.
struct StorePageRefreshParam {
    std::string command = "refreshStore";
    int manufactureLevel = 0;
    int storeStage = 1;
    std::vector<int> equipmentIds;
};
BOOST_DESCRIBE_STRUCT(StorePageRefreshParam, (), (command, manufactureLevel, storeStage, equipmentIds))

struct StorePageClaimParam {
    std::string command = "buyStoreItem";
    // The claim is sent with this default, because the free equipment is entry 0 of the goods.
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(StorePageClaimParam, (), (command, index))

constexpr engine::Color STORE_PAGE_MAGENTA{1, 0, 1, 1};

// A random manufacturable equipment of the level; a level whose rank has no piece in the tables
// draws from the levels below it.
int StorePageDrawEquipmentId(int level) {
    // Level 3 tries 3, then 2, then 1, and the first non-zero id wins. A level below 1 skips the
    // loop, and 0 then means that nothing could be drawn.
    for (int m = level; m >= 1; --m)
        if (const int id = ConfigLoader::GetRandomManufactureEquipmentInfo(m).first; id != 0) return id;
    return 0;
}

template <class T>
engine::Ref<T> StorePageFind(engine::GameObject* root, const char* path) {
    // A missing child gives an empty Ref instead of a failure, which is why the callers test each
    // part before using it.
    engine::GameObject* go = root->Find(path);
    return go ? engine::Ref<T>(go->GetComponent<T>()) : engine::Ref<T>();
}

// Built anew on each call, so the texts are translated at that moment. adWatched is a pointer to
// member: it tells the shared refresh flow which daily flag belongs to this store.
DailyGoodsRefresh StorePageRefresh() {
    return {.adScene = "商店刷新",
            .adWatched = &FlagCollectionFields::dailyRefreshStoreAdsWatched,
            .confirmTitle = StringExtensions::Translate("刷新商店"),
            .confirmText = StringExtensions::Translate("确认要花费") +
                           StringExtensions::Colorful(std::to_string(StorePanel::SNOW_FOX_BADGE_REFRESH_COST), STORE_PAGE_MAGENTA) +
                           StringExtensions::Translate("雪狐徽章来刷新商店吗") + "？",
            .analyticsEvent = "Store_Refresh"};
}

}  // namespace

// ---- StoreFreeItem ----

void StoreFreeItem::FindParts() {
    if (m_PartsFound) return;
    // Set before the lookups, so they run once even when a child is absent; such a part simply
    // stays empty.
    m_PartsFound = true;
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* dot = root->Find("RedDot")) m_RedDot = dot;
    if (engine::GameObject* mark = root->Find("GetButton/AdItem")) m_GetIconObject = mark;
    m_ItemBtn = StorePageFind<engine::Button>(root, "ItemButton");
    m_GetBtn = StorePageFind<engine::Button>(root, "GetButton");
    m_ButtonLabel = StorePageFind<engine::Text>(root, "GetButton/Label");
}

// May be called before Awake, hence the lookup first. Being received takes precedence over the
// server kind: the label reads as claimed on either one, and the ad mark shows only while the item
// is unclaimed and isBTServer is false.
void StoreFreeItem::SetReceived(bool received) {
    FindParts();
    m_Received = received;
    if (m_RedDot) m_RedDot->SetActive(!received);
    if (m_ItemBtn) m_ItemBtn->SetInteractable(!received);
    if (m_GetBtn) m_GetBtn->SetInteractable(!received);
    if (m_GetIconObject) m_GetIconObject->SetActive(!received && !GlobalDefine::isBTServer);
    if (m_ButtonLabel)
        m_ButtonLabel->SetText(StringExtensions::Translate(received                  ? "已领取"
                                                           : GlobalDefine::isBTServer ? "福利特权"
                                                                                      : "免费领取"));
}

// Both buttons get their own copy of the action. Another call adds further listeners instead of
// replacing the earlier ones, so it should be made once per action.
void StoreFreeItem::AddListener(std::function<void()> action) {
    FindParts();
    if (m_ItemBtn) m_Clicks.push_back(m_ItemBtn->onClick.AddListener(action));
    if (m_GetBtn) m_Clicks.push_back(m_GetBtn->onClick.AddListener(action));
}

// ---- StorePage ----

int StorePage::StageOf(int chapterWithTimeline, int topLevel) {
    int stage = 1;
    // Entry 0 is skipped because stage 1 is open from the start. The level counts only within the
    // same chapter: progress (4, 2) passes (2, 8) by chapter but fails (4, 3) by level, giving
    // stage 2, while (4, 3) gives stage 3. Stopping at the first miss relies on the table being in
    // ascending order.
    for (std::size_t i = 1; i < STAGE_UNLOCK_INFO.size(); ++i) {
        const auto [chapter, level] = STAGE_UNLOCK_INFO[i];
        const bool reached = chapterWithTimeline > chapter || (chapterWithTimeline == chapter && topLevel >= level);
        if (!reached) break;
        stage = static_cast<int>(i) + 1;
    }
    return stage;
}

std::string StorePage::UnlockInfoText(int stage) {
    // Stages count from 1 and the table from 0, so the stage number is already the index of the
    // next stage's entry. Stage 2 reads entry 2, which is (4, 3); stage 5 equals the table size
    // and has no next entry.
    if (stage >= static_cast<int>(STAGE_UNLOCK_INFO.size())) return StringExtensions::Translate("商品每日更新");
    const auto [chapter, level] = STAGE_UNLOCK_INFO[static_cast<std::size_t>(stage)];
    return StringExtensions::TranslateFormat("通关X-X可引进更高级的商品", chapter, level);
}

void StorePage::OnInit() {
    engine::GameObject* root = GetGameObject();
    // These paths repeat the names given in BuildStorePage, so renaming a child there without
    // changing it here leaves the part empty and its feature silent.
    m_AdsItem = StorePageFind<StoreFreeItem>(root, "AdsItem");
    m_CEItem = StorePageFind<StoreFreeItem>(root, "CEItem");
    if (engine::GameObject* go = root->Find("RefreshButton/AdsRefresh")) m_AdsRefreshObject = go;
    if (engine::GameObject* go = root->Find("RefreshButton/BadgeRefresh")) m_BadgeRefreshObject = go;
    m_SnowFoxBadgeCountLabel = StorePageFind<engine::Text>(root, "RefreshButton/BadgeRefresh/CostLabel");
    m_UnLockInfoLabel = StorePageFind<engine::Text>(root, "UnLockInfoLabel");
    m_RefreshBtn = StorePageFind<engine::Button>(root, "RefreshButton");
    if (engine::GameObject* go = root->Find("Goods")) m_StoreItemGridSpawner = go;
    // When the rows can't be loaded the list stays empty, and generation then sends just the one
    // id it draws without looking at the rows.
    if (auto rows = ConfigLoader::Load<StoreConfig>()) m_StoreConfigs = std::move(*rows);

    if (m_SnowFoxBadgeCountLabel) m_SnowFoxBadgeCountLabel->SetText(std::to_string(StorePanel::SNOW_FOX_BADGE_REFRESH_COST));
    if (m_RefreshBtn) m_RefreshClick = m_RefreshBtn->onClick.AddListener([this] { OnRefreshBtnClick().Forget(); });
    if (m_AdsItem) m_AdsItem->AddListener([this] { OnAdsItemClick(); });
    if (m_CEItem) m_CEItem->AddListener([this] { ClaimFreeItemAsync().Forget(); });
    const GameData* data = GameData::current.get();
    // The stage is read once, at init, and later requests of this page keep using it. Without game
    // data it falls back to stage 1.
    m_StoreStage = data ? StageOf(data->topChapterWithTimeline(), data->topLevel) : 1;
    if (m_UnLockInfoLabel) m_UnLockInfoLabel->SetText(UnlockInfoText(m_StoreStage));
}

void StorePage::OnShow() {
    AnalyticsAgent::OnEvent("Store_Show", "");
    if (GameData::current) {
        // With the flag set, the stored goods are only redrawn. Otherwise a request is started and
        // not awaited, so the flag is set without waiting for its result; the goods are drawn when
        // the reply arrives.
        if (GameData::current->flags.dailyAutoRefreshStore) {
            RefreshStoreItems();
        } else {
            // Made once a day: a failure keeps the goods shown and is not retried before the next day.
            auto generate = GenerateStoreItemDatasAsync();
            generate.Forget();
            GameData::current->flags.dailyAutoRefreshStore = true;
            MainViewPanel::RefreshStoreRedDot();
        }
    }
    RefreshBtn();
}

engine::Task<bool> StorePage::GenerateStoreItemDatasAsync() {
    // Each request draws fresh ids, so the list from the previous one must not remain in front of
    // them.
    m_EquipmentIds.clear();
    const int level = WorkshopPageManufacture::manufactureLevel();
    // This id is drawn whatever the rows say, and the ids for the rows follow in row order. If
    // three rows have ids 0, 7 and 0 at the current stage, the request carries three equipment
    // ids: this one and two more.
    m_EquipmentIds.push_back(StorePageDrawEquipmentId(level));
    for (const auto& row : m_StoreConfigs) {
        const auto stage = static_cast<std::size_t>(m_StoreStage - 1);
        // A row may have fewer entries than there are stages; it then adds no id at this stage.
        // The subtraction above can't wrap, since StageOf returns at least 1.
        if (row && stage < row->generateInfos.size() && row->generateInfos[stage].id == 0)
            m_EquipmentIds.push_back(StorePageDrawEquipmentId(level));
    }
    const StorePageRefreshParam param{.manufactureLevel = level, .storeStage = m_StoreStage, .equipmentIds = m_EquipmentIds};
    auto call = TcbUtil::CallFunctionAsync<std::vector<StoreItemData>>("warehouse", param);
    auto reply = co_await call;
    // A failed call returns before the stored goods are touched, so the old list stays valid and
    // on display.
    if (!reply.succeed()) {
        HintMessagePanel::Show("商店刷新失败", HintLevel::Error);
        co_return false;
    }
    // Checked again after the wait, because the game data may have gone while the request was
    // running. The result is still true in that case, so the caller makes its own check.
    if (GameData::current) GameData::current->storeItems = std::move(reply.data);
    RefreshStoreItems();
    co_return true;
}

void StorePage::RefreshStoreItems() {
    const std::vector<StoreItemData> none;
    const auto& items = GameData::current ? GameData::current->storeItems : none;
    // An empty list counts as not received, so the free item looks claimable until goods arrive; a
    // claim made then is turned away in ClaimFreeItemAsync.
    const bool received = !items.empty() && items[0].sold;
    if (m_AdsItem) m_AdsItem->SetReceived(received);
    if (m_CEItem) m_CEItem->SetReceived(received);
    FillStoreItemGrids(m_StoreItemGrids, m_StoreItemGridSpawner.Get(), items, 1);
}

void StorePage::RefreshBtn() {
    StorePageRefresh().ShowCost(m_AdsRefreshObject.Get(), m_BadgeRefreshObject.Get());
}

engine::Task<void> StorePage::OnRefreshBtnClick() {
    // One object serves the whole click, so the question and the final settlement work from the
    // same description across the waits.
    const DailyGoodsRefresh refresh = StorePageRefresh();
    auto ask = refresh.AskPaymentAsync();
    const std::optional<int> badges = co_await ask;
    // No value means the payment was not agreed, and the click ends before any request is sent.
    if (!badges) co_return;
    auto generate = GenerateStoreItemDatasAsync();
    const bool generated = co_await generate;
    if (!generated || !GameData::current) co_return;
    // Finish comes only after new goods have arrived, so a failed request never reaches it. The
    // button is redrawn afterwards to show the cost as it then stands.
    refresh.Finish(*badges);
    RefreshBtn();
    HintMessagePanel::Show(StringExtensions::Translate("刷新成功"), HintLevel::Info);
}

void StorePage::OnAdsItemClick() {
    // The video can outlast the page, so the callback keeps a Ref and drops the claim if the page
    // is gone by then.
    engine::Ref<StorePage> self(this);
    AdSDK::PlayRewardVideoAd(
        [self](bool ok, const std::string& error) {
            if (!ok) {
                HintMessagePanel::Show(error, HintLevel::Error);
                return;
            }
            if (self) self->ClaimFreeItemAsync().Forget();
        },
        "商店免费领取");
}

// Reached directly from CEItem, or from AdsItem once its video has succeeded. Nothing is changed
// locally until the backend has accepted the claim.
engine::Task<void> StorePage::ClaimFreeItemAsync() {
    if (!GameData::current || GameData::current->storeItems.empty()) {
        HintMessagePanel::Show("商品信息错误", HintLevel::Error);
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<std::string>("warehouse", StorePageClaimParam{});
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show("领取失败：" + reply.msg.value_or(""), HintLevel::Info);
        co_return;
    }
    // The list may have been replaced or emptied during the call, so it is checked again, and the
    // reference to entry 0 is taken only now.
    if (!GameData::current || GameData::current->storeItems.empty()) co_return;
    StoreItemData& free = GameData::current->storeItems[0];
    free.sold = true;
    if (m_AdsItem) m_AdsItem->SetReceived(true);
    if (m_CEItem) m_CEItem->SetReceived(true);
    // The pointer is copied because a refresh during the wait for the panel could replace the list
    // and leave the reference to its entry dangling.
    std::shared_ptr<ItemDataBase> equipment = free.data;
    if (equipment) DataBridge::AddItem(equipment, true);
    HintMessagePanel::Show(StringExtensions::Translate("领取成功"), HintLevel::Info);
    // An entry without equipment still counts as claimed and gets the success hint, but there is
    // nothing to add to the inventory or show in a panel.
    if (!equipment) co_return;
    auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
    InfoPanelBase* panel = co_await show;
    if (panel) panel->SetData(equipment, ItemOperateMode::ShowOnly);
}

// ---- tree ----

namespace {

// The child names are those FindParts looks up. Without the ad mark that lookup finds nothing, and
// SetReceived skips the part. The component is added last, when its children already exist.
StoreFreeItem* StorePageFreeItem(engine::GameObject* parent, const char* name, bool adMark, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetAnchoredPosition(at);
    MakeButton("ItemButton", go, StringExtensions::Translate("免费装备"));
    engine::Button* get = MakeButton("GetButton", go, "");
    get->GetRectTransform()->SetAnchoredPosition({0, -60});
    if (adMark) AdItem::Create(get->GetGameObject());
    engine::GameObject* dot = engine::GameObject::CreateUI("RedDot", go);
    dot->AddComponent<engine::Image>()->SetRaycastTarget(false);
    return go->AddComponent<StoreFreeItem>();
}

}  // namespace

StorePage* BuildStorePage(engine::GameObject* parent, bool hidden) {
    engine::GameObject* go = engine::GameObject::CreateUI("StorePage", parent);
    if (hidden) go->SetActive(false);
    go->GetRectTransform()->StretchToParent();
    MakeLabel("UnLockInfoLabel", go, "")->GetRectTransform()->SetAnchoredPosition({0, 300});
    StorePageFreeItem(go, "AdsItem", true, {-700, 300});
    // The direct claim of the privilege edition.
    StoreFreeItem* ce = StorePageFreeItem(go, "CEItem", false, {-700, 300});
    // Both free items share one position, and exactly one of them is active, depending on
    // isBTServer. The page still wires and updates both, so the inactive one needs no special
    // case.
    ce->GetGameObject()->SetActive(GlobalDefine::isBTServer);
    if (GlobalDefine::isBTServer) go->Find("AdsItem")->SetActive(false);
    engine::Button* refresh = MakeButton("RefreshButton", go, StringExtensions::Translate("刷新"));
    refresh->GetRectTransform()->SetAnchoredPosition({500, 300});
    engine::GameObject* ads = engine::GameObject::CreateUI("AdsRefresh", refresh->GetGameObject());
    AdItem::Create(ads);
    engine::GameObject* badges = engine::GameObject::CreateUI("BadgeRefresh", refresh->GetGameObject());
    MakeLabel("CostLabel", badges, "");
    engine::GameObject::CreateUI("Goods", go);
    // Added last, because OnInit looks up the children created above.
    return go->AddComponent<StorePage>();
}

}  // namespace game
