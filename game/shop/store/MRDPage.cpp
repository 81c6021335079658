/*
 * Runs a store page whose goods come from the server and are kept in GameData::current->MRDItems.
 * Showing the page either draws the kept goods or asks for new ones, depending on a flag in the
 * game data. The refresh button goes through payment, a new list and then the charge, in that
 * order, using the shared DailyGoodsRefresh.
 */
#include "game/shop/store/MRDPage.hpp"

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/shop/ads/AdItem.hpp"
#include "game/shop/store/DailyGoodsRefresh.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The request carries nothing but the command; the reply holds the complete new list.
struct MRDPageRefreshParam {
    std::string command = "refreshMRD";
};
BOOST_DESCRIBE_STRUCT(MRDPageRefreshParam, (), (command))

template <class T>
engine::Ref<T> MRDPageFind(engine::GameObject* root, const char* path) {
    // An absent object or component gives an empty reference, which callers test before use.
    engine::GameObject* go = root->Find(path);
    return go ? engine::Ref<T>(go->GetComponent<T>()) : engine::Ref<T>();
}

// Built anew on each call. The member pointer ties the free refresh to this page's own flag, so
// other lists that share the code keep theirs apart.
DailyGoodsRefresh MRDPageRefresh() {
    return {.adScene = "人力资源部刷新",
            .adWatched = &FlagCollectionFields::dailyRefreshMRDAdsWatched,
            .confirmTitle = StringExtensions::Translate("刷新人力资源部"),
            .confirmText = StringExtensions::Translate("确认要花费") + std::to_string(StorePanel::SNOW_FOX_BADGE_REFRESH_COST) +
                           StringExtensions::Translate("雪狐徽章来刷新人力资源部吗") + "？",
            .analyticsEvent = "MRD_Refresh"};
}

}  // namespace

void MRDPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("RefreshButton/AdsRefresh")) m_AdsRefreshObject = go;
    if (engine::GameObject* go = root->Find("RefreshButton/BadgeRefresh")) m_BadgeRefreshObject = go;
    // The paths here must match the names BuildMRDPage gives the objects.
    m_SnowFoxBadgeCountLabel = MRDPageFind<engine::Text>(root, "RefreshButton/BadgeRefresh/CostLabel");
    m_HrCountLabel = MRDPageFind<engine::Text>(root, "HrCountLabel");
    m_RefreshBtn = MRDPageFind<engine::Button>(root, "RefreshButton");
    if (engine::GameObject* go = root->Find("Goods")) m_StoreItemGridSpawner = go;
    if (m_SnowFoxBadgeCountLabel) m_SnowFoxBadgeCountLabel->SetText(std::to_string(StorePanel::SNOW_FOX_BADGE_REFRESH_COST));
    if (m_RefreshBtn) m_RefreshClick = m_RefreshBtn->onClick.AddListener([this] { OnRefreshBtnClick().Forget(); });
}

void MRDPage::OnShow() {
    AnalyticsAgent::OnEvent("MRD_Show", "");
    if (GameData::current) {
        // Once the flag is set, showing the page only redraws the kept goods and sends no request.
        if (GameData::current->flags.dailyAutoRefreshMRD) {
            RefreshItems();
        } else {
            auto generate = GenerateItemDatasAsync();
            generate.Forget();
            GameData::current->flags.dailyAutoRefreshMRD = true;
        }
    }
    RefreshBtn();
}

void MRDPage::OnRefresh() {
    if (m_HrCountLabel)
        m_HrCountLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(MaterialData::MEMBER_POINT_ID)));
}

// Returns false on failure and leaves the old goods in place, which lets the button handler stop
// before charging.
engine::Task<bool> MRDPage::GenerateItemDatasAsync() {
    auto call = TcbUtil::CallFunctionAsync<std::vector<StoreItemData>>("warehouse", MRDPageRefreshParam{});
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show("人力资源部刷新失败", HintLevel::Error);
        co_return false;
    }
    if (GameData::current) GameData::current->MRDItems = std::move(reply.data);
    // Drawn from GameData, so the new list has to be stored there first.
    RefreshItems();
    co_return true;
}

void MRDPage::RefreshItems() {
    // Stands in for the list when there is no game data; FillStoreItemGrids then hides the
    // existing cells.
    const std::vector<StoreItemData> none;
    FillStoreItemGrids(m_StoreItemGrids, m_StoreItemGridSpawner.Get(), GameData::current ? GameData::current->MRDItems : none, 0);
    OnRefresh();
}

void MRDPage::RefreshBtn() {
    MRDPageRefresh().ShowCost(m_AdsRefreshObject.Get(), m_BadgeRefreshObject.Get());
}

engine::Task<void> MRDPage::OnRefreshBtnClick() {
    // Held as a local because AskPaymentAsync is a member coroutine that still reads this object
    // after its waits; a temporary would be gone by then.
    const DailyGoodsRefresh refresh = MRDPageRefresh();
    auto ask = refresh.AskPaymentAsync();
    const std::optional<int> badges = co_await ask;
    // No value means the payment was declined or failed, whereas 0 means a video was watched and
    // the refresh goes on.
    if (!badges) co_return;
    auto generate = GenerateItemDatasAsync();
    const bool generated = co_await generate;
    // Leaving here skips Finish, so a failed request costs no badges and does not use up the free
    // refresh.
    if (!generated || !GameData::current) co_return;
    refresh.Finish(*badges);
    // Finish has just marked the free refresh as used, so the button must change from the video
    // mark to the badge cost.
    RefreshBtn();
    HintMessagePanel::Show(StringExtensions::Translate("刷新成功"), HintLevel::Info);
}

MRDPage* BuildMRDPage(engine::GameObject* parent, bool hidden) {
    engine::GameObject* go = engine::GameObject::CreateUI("MRDPage", parent);
    // Hidden before any child or the page component is added.
    if (hidden) go->SetActive(false);
    go->GetRectTransform()->StretchToParent();
    MakeLabel("HrCountLabel", go, "0")->GetRectTransform()->SetAnchoredPosition({-400, 300});
    engine::Button* refresh = MakeButton("RefreshButton", go, StringExtensions::Translate("刷新"));
    refresh->GetRectTransform()->SetAnchoredPosition({400, 300});
    AdItem::Create(engine::GameObject::CreateUI("AdsRefresh", refresh->GetGameObject()));
    // The label starts empty; OnInit writes the badge cost into it.
    MakeLabel("CostLabel", engine::GameObject::CreateUI("BadgeRefresh", refresh->GetGameObject()), "");
    engine::GameObject::CreateUI("Goods", go);
    // Added last, once the children that OnInit looks up are in place.
    return go->AddComponent<MRDPage>();
}

}  // namespace game
