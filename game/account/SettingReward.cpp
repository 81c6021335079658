/*
 * Claims settings rewards and keeps the local list of claimed types. ReceiveAsync asks the
 * backend, records the type where IsReceived will find it, and then shows the badges paid.
 */
#include "game/account/SettingReward.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

bool SettingReward::IsReceived(SettingRewardType type) {
    // Without game data nothing counts as received, so a caller goes on to claim and the backend
    // decides.
    if (!GameData::current) return false;
    const auto& received = GameData::current->flags.settingRewardReceived;
    return std::find(received.begin(), received.end(), type) != received.end();
}

engine::Task<bool> SettingReward::ReceiveAsync(SettingRewardType type) {
    ReceiveSettingRewardParams params;
    params.rewardType = type;
    auto call = TcbUtil::CallFunctionAsync<int>("data", params, true, true);
    JsonResponse<int> reply = co_await call;
    // Only code 1 is success; any other code leaves the list untouched.
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Info);
        co_return false;
    }
    // A claim is listed once, even when the backend answers a repeated claim with success.
    if (GameData::current && !IsReceived(type)) GameData::current->flags.settingRewardReceived.push_back(type);
    const int badges = reply.data;
    // A success that pays 0 badges still returns true, but opens no panel.
    if (badges > 0) {
        auto show = UIManager::ShowAsync<CurrencyReceivedPanel>(true);
        CurrencyReceivedPanel* panel = co_await show;
        if (panel) panel->SetContent(CurrencyType::雪狐徽章, badges);
    }
    co_return true;
}

}  // namespace game
