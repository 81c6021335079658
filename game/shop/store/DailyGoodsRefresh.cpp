/*
 * Fills a grid of goods cells and runs the paid refresh that goes with it. A refresh has two
 * halves around the caller's own request for a new list: AskPaymentAsync settles how to pay
 * without taking anything, and Finish takes the badges and marks the free refresh as used.
 * ShowCost must run again after Finish to show the new price.
 */
#include "game/shop/store/DailyGoodsRefresh.hpp"

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/equipment/ItemCellBase.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/shop/store/StoreConfirm.hpp"
#include "game/ui/HintMessagePanel.hpp"

namespace game {

void FillStoreItemGrids(std::vector<StoreItemGrid*>& grids, engine::GameObject* spawner,
                        const std::vector<StoreItemData>& items, std::size_t first) {
    // Guards the unsigned subtraction: 3 items with `first` at 5 gives 0 and not a huge count.
    const std::size_t goods = items.size() > first ? items.size() - first : 0;
    for (std::size_t i = grids.size(); i < goods && spawner; ++i) {
        grids.push_back(ItemCellBase::Make<StoreItemGrid>(spawner, "StoreItemGrid" + std::to_string(i)));
        grids.back()->PlaceAt(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < grids.size(); ++i) {
        // With 5 items and `first` at 2, three cells are filled, and cell 0 gets index 2 and
        // items[2].
        if (i < goods) grids[i]->InitData(static_cast<int>(i + first), items[i + first]);
        else grids[i]->GetGameObject()->SetActive(false);
    }
}

bool DailyGoodsRefresh::FreeLeft() const {
    // On a BT server the video is not offered, so each refresh there costs badges.
    return !GlobalDefine::isBTServer && GameData::current && !(GameData::current->flags.*adWatched);
}

void DailyGoodsRefresh::ShowCost(engine::GameObject* ads, engine::GameObject* badges) const {
    const bool ad = FreeLeft();
    if (ads) ads->SetActive(ad);
    if (badges) badges->SetActive(!ad);
}

engine::Task<std::optional<int>> DailyGoodsRefresh::AskPaymentAsync() const {
    if (!GameData::current) co_return std::nullopt;
    if (FreeLeft()) {
        auto play = AdSDK::PlayRewardVideoAdAsync(adScene);
        const auto [ok, error] = co_await play;
        if (!ok) {
            HintMessagePanel::Show(error, HintLevel::Error);
            co_return std::nullopt;
        }
        co_return 0;
    }
    // Checked before the question, so the player is not asked to confirm a price they cannot pay.
    if (!DataBridge::CheckSnowFoxBadge(StorePanel::SNOW_FOX_BADGE_REFRESH_COST)) co_return std::nullopt;
    auto confirm = StoreConfirmAsync(confirmTitle, confirmText);
    const bool confirmed = co_await confirm;
    if (!confirmed) co_return std::nullopt;
    co_return StorePanel::SNOW_FOX_BADGE_REFRESH_COST;
}

void DailyGoodsRefresh::Finish(int badges) const {
    if (!GameData::current) return;
    GameData::current->flags.*adWatched = true;
    if (badges > 0) DataBridge::UseSnowFoxBadge(badges);
    AnalyticsAgent::OnEvent(analyticsEvent, "");
}

}  // namespace game
