// The logistics services: the privileges they grant while the player holds them, and the mall's
// first page, which lists them and redeems 30 logistics experience for days of material turnover.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/shop/LogisticsServiceType.hpp"
#include "game/shop/privilege/LogisticsServiceConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class LogisticsServiceItem;

class LogisticsServicePage : public UIPageBase {
public:
    using Configs = std::vector<std::shared_ptr<LogisticsServiceConfig>>;
    using RemainDays = std::map<LogisticsServiceType, int>;
    static constexpr int REDEEM_EXP = 30;
    static constexpr float MAIL_WAIT_SECONDS = 3;

    // Over the table rows in order: for each row with privileges whose service is held (an entry
    // other than 0; -1 is permanent), the value of its first privilege of `privilegeType`.
    static int GetPrivilegeValue(int privilegeType, const RemainDays& held, const Configs& configs);
    static int GetPrivilegeValue(int privilegeType, const GameData& data);
    // The same for the current player; 0 before the first load.
    static int GetPrivilegeValue(int privilegeType);
    // The player holds 后勤统筹: an entry other than 0, as the privileges count it.
    static bool HasLogisticsCoordination(const RemainDays& held);
    // The same for the current player; false before the first load.
    static bool HasLogisticsCoordination();
    // Enough logistics experience for a redeem.
    static bool CheckRedDot();
    // The days a redeem adds to 物资周转: 7 onto a held entry, else 6 (the entry made when missing);
    // a permanent one stays as it is.
    static void AddRedeemedDays(RemainDays& held);

    // The table rows, loaded on first use and kept for the process.
    static const Configs& logisticsServiceConfigs();
    // Replaces the kept rows (a table given by the caller).
    static void SetLogisticsServiceConfigs(Configs configs);

    // The redeem with its checks, the local change and the wait for the mail it brings.
    void OnRedeemButtonClick();

    std::vector<LogisticsServiceItem*> m_LogisticsServiceItems;
    engine::Ref<engine::Button> m_RedeemButton, m_RedeemHelpButton;
    engine::Ref<engine::GameObject> m_RedDot;
    engine::Ref<engine::Text> m_LogisticsExpLabel;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Task<void> RedeemAsync();
    void ShowExp(int exp);

    engine::Disposable m_ExpListener;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
