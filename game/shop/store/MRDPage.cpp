#include "game/shop/store/MRDPage.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/equipment/ItemCellBase.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/shop/ads/AdItem.hpp"
#include "game/shop/store/StoreConfirm.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct MRDPageRefreshParam {
    std::string command = "refreshMRD";
};
BOOST_DESCRIBE_STRUCT(MRDPageRefreshParam, (), (command))

template <class T>
engine::Ref<T> MRDPageFind(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? engine::Ref<T>(go->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

void MRDPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("RefreshButton/AdsRefresh")) m_AdsRefreshObject = go;
    if (engine::GameObject* go = root->Find("RefreshButton/BadgeRefresh")) m_BadgeRefreshObject = go;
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

engine::Task<bool> MRDPage::GenerateItemDatasAsync() {
    auto call = TcbUtil::CallFunctionAsync<std::vector<StoreItemData>>("warehouse", MRDPageRefreshParam{});
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show("人力资源部刷新失败", HintLevel::Error);
        co_return false;
    }
    if (GameData::current) GameData::current->MRDItems = std::move(reply.data);
    RefreshItems();
    co_return true;
}

void MRDPage::RefreshItems() {
    const std::vector<StoreItemData> none;
    const auto& items = GameData::current ? GameData::current->MRDItems : none;
    for (std::size_t i = m_StoreItemGrids.size(); i < items.size() && m_StoreItemGridSpawner; ++i)
    {
        m_StoreItemGrids.push_back(
            ItemCellBase::Make<StoreItemGrid>(m_StoreItemGridSpawner.Get(), "StoreItemGrid" + std::to_string(i)));
        m_StoreItemGrids.back()->PlaceAt(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < m_StoreItemGrids.size(); ++i) {
        if (i < items.size()) m_StoreItemGrids[i]->InitData(static_cast<int>(i), items[i]);
        else m_StoreItemGrids[i]->GetGameObject()->SetActive(false);
    }
    OnRefresh();
}

void MRDPage::RefreshBtn() {
    const bool ad = !GlobalDefine::isBTServer && GameData::current && !GameData::current->flags.dailyRefreshMRDAdsWatched;
    if (m_AdsRefreshObject) m_AdsRefreshObject->SetActive(ad);
    if (m_BadgeRefreshObject) m_BadgeRefreshObject->SetActive(!ad);
}

engine::Task<void> MRDPage::OnRefreshBtnClick() {
    if (!GameData::current) co_return;
    int cost = 0;
    if (!GlobalDefine::isBTServer && !GameData::current->flags.dailyRefreshMRDAdsWatched) {
        auto play = AdSDK::PlayRewardVideoAdAsync("人力资源部刷新");
        const auto [ok, error] = co_await play;
        if (!ok) {
            HintMessagePanel::Show(error, HintLevel::Error);
            co_return;
        }
    } else {
        if (!DataBridge::CheckSnowFoxBadge(StorePanel::SNOW_FOX_BADGE_REFRESH_COST)) co_return;
        cost = StorePanel::SNOW_FOX_BADGE_REFRESH_COST;
        auto confirm = StoreConfirmAsync(StringExtensions::Translate("刷新人力资源部"),
                                         StringExtensions::Translate("确认要花费") + std::to_string(cost) +
                                             StringExtensions::Translate("雪狐徽章来刷新人力资源部吗") + "？");
        const bool confirmed = co_await confirm;
        if (!confirmed) co_return;
    }
    auto generate = GenerateItemDatasAsync();
    const bool generated = co_await generate;
    if (!generated || !GameData::current) co_return;
    if (cost > 0) DataBridge::UseSnowFoxBadge(cost);
    GameData::current->flags.dailyRefreshMRDAdsWatched = true;
    AnalyticsAgent::OnEvent("MRD_Refresh", "");
    RefreshBtn();
    HintMessagePanel::Show(StringExtensions::Translate("刷新成功"), HintLevel::Info);
}

MRDPage* BuildMRDPage(engine::GameObject* parent, bool hidden) {
    engine::GameObject* go = engine::GameObject::CreateUI("MRDPage", parent);
    if (hidden) go->SetActive(false);
    go->GetRectTransform()->StretchToParent();
    MakeLabel("HrCountLabel", go, "0")->GetRectTransform()->SetAnchoredPosition({-400, 300});
    engine::Button* refresh = MakeButton("RefreshButton", go, StringExtensions::Translate("刷新"));
    refresh->GetRectTransform()->SetAnchoredPosition({400, 300});
    AdItem::Create(engine::GameObject::CreateUI("AdsRefresh", refresh->GetGameObject()));
    MakeLabel("CostLabel", engine::GameObject::CreateUI("BadgeRefresh", refresh->GetGameObject()), "");
    engine::GameObject::CreateUI("Goods", go);
    return go->AddComponent<MRDPage>();
}

}  // namespace game
