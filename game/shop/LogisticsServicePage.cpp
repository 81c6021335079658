/*
 * Works out which service privileges the player holds and runs the page that trades logistics
 * experience for service days. Privileges come from joining the remaining days in the game data
 * with the config table, which is loaded once and cached until a reset. The page follows
 * DataBridge::logisticsExp through a subscription, so a change of that value redraws the label,
 * the fill and the red dot. A redeem asks the backend first, then repeats the result in the local
 * state and waits briefly for the pushed mail to open it.
 */
#include "game/shop/LogisticsServicePage.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/async/Waits.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/shop/privilege/LogisticsServiceItem.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// The command is the whole request: neither the cost nor the days granted are sent.
struct RedeemLogisticsServiceRequest {
    std::string command = "redeemLogisticsService";
};
BOOST_DESCRIBE_STRUCT(RedeemLogisticsServiceRequest, (), (command))

namespace {

std::optional<LogisticsServicePage::Configs> s_LogisticsServiceConfigs;
const engine::ResetHook s_LogisticsServicePageReset{"LogisticsServicePage", [] { s_LogisticsServiceConfigs.reset(); }};

}  // namespace

// ---- privileges

int LogisticsServicePage::GetPrivilegeValue(int privilegeType, const RemainDays& held, const Configs& configs) {
    // Values add up across services, but each held service gives only its first privilege of the
    // type. Two held rows with 10 and 5 make 15.
    int total = 0;
    for (const auto& row : configs) {
        if (!row || row->privileges.empty()) continue;
        auto days = held.find(row->type);
        // Only zero or a missing entry rules a service out; a permanent one is stored as -1 and
        // must still count.
        if (days == held.end() || days->second == 0) continue;
        auto first = std::find_if(row->privileges.begin(), row->privileges.end(),
                                  [privilegeType](const Privilege& p) { return static_cast<int>(p.type) == privilegeType; });
        if (first != row->privileges.end()) total += first->value;
    }
    return total;
}

int LogisticsServicePage::GetPrivilegeValue(int privilegeType, const GameData& data) {
    return GetPrivilegeValue(privilegeType, data.flags.logisticsServiceRemainDaysDict, logisticsServiceConfigs());
}

// Without loaded game data no privilege is held, so the value is 0.
int LogisticsServicePage::GetPrivilegeValue(int privilegeType) {
    return GameData::current ? GetPrivilegeValue(privilegeType, *GameData::current) : 0;
}

bool LogisticsServicePage::HasLogisticsCoordination(const RemainDays& held) {
    auto days = held.find(LogisticsServiceType::后勤统筹);
    return days != held.end() && days->second != 0;
}

bool LogisticsServicePage::HasLogisticsCoordination() {
    return GameData::current && HasLogisticsCoordination(GameData::current->flags.logisticsServiceRemainDaysDict);
}

bool LogisticsServicePage::CheckRedDot() { return DataBridge::logisticsExp.Value() >= REDEEM_EXP; }

void LogisticsServicePage::AddRedeemedDays(RemainDays& held) {
    // The lookup creates a missing entry with 0 days, so a first redeem and an expired service
    // take the same path.
    int& days = held[LogisticsServiceType::物资周转];
    // A permanent service (-1) stays permanent, as the backend keeps it.
    if (days < 0) return;
    // A running service gains 7 days and one that isn't running gets 6: 3 becomes 10, 0 becomes 6.
    days += days != 0 ? 7 : 6;
}

const LogisticsServicePage::Configs& LogisticsServicePage::logisticsServiceConfigs() {
    // A failed load is cached as an empty table, so the loader isn't asked again until a reset.
    if (!s_LogisticsServiceConfigs) {
        auto rows = ConfigLoader::Load<LogisticsServiceConfig>();
        s_LogisticsServiceConfigs = rows ? std::move(*rows) : Configs{};
    }
    return *s_LogisticsServiceConfigs;
}

void LogisticsServicePage::SetLogisticsServiceConfigs(Configs configs) { s_LogisticsServiceConfigs = std::move(configs); }

// ---- the page

void LogisticsServicePage::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_LogisticsServiceItems = GetComponentsInChildren<LogisticsServiceItem>(true);
    // Cells and rows are paired by position. Cells beyond the last row get no config here, which
    // is why RedeemAsync tests for one before reading its type.
    const Configs& rows = logisticsServiceConfigs();
    for (std::size_t i = 0; i < m_LogisticsServiceItems.size() && i < rows.size(); ++i)
        m_LogisticsServiceItems[i]->SetConfig(rows[i]);
    // Gives null when the object or its button component is missing; the uses below check for
    // that.
    auto button = [go](const char* name) -> engine::Button* {
        engine::GameObject* found = go->FindChild(name);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    m_RedeemButton = button("RedeemButton");
    m_RedeemHelpButton = button("RedeemHelpButton");
    m_RedDot = go->Find("RedeemButton/RedDot");
    if (engine::GameObject* label = go->FindChild("LogisticsExpLabel")) m_LogisticsExpLabel = label->GetComponent<engine::Text>();
    if (m_RedeemButton) m_Listeners.push_back(m_RedeemButton->onClick.AddListener([this] { OnRedeemButtonClick(); }));
    if (m_RedeemHelpButton)
        m_Listeners.push_back(m_RedeemHelpButton->onClick.AddListener([] {
            MessageBox::Show(Tr("免费兑换"), Tr("免费兑换物资周转描述"), {}, {}, MessageBoxType::Hint);
        }));
    m_ExpListener = DataBridge::logisticsExp.Subscribe([this](const int& exp) { ShowExp(exp); });
}

// The fill is the share of the cost already collected; without the casts, integer division would
// show 0 until the cost is reached.
void LogisticsServicePage::ShowExp(int exp) {
    if (m_LogisticsExpLabel) m_LogisticsExpLabel->SetText(Tr("后勤经验") + "：" + std::to_string(exp) + "/30");
    if (m_RedeemButton)
        if (auto* fill = m_RedeemButton->GetGameObject()->GetComponent<engine::Image>())
            fill->SetFillAmount(static_cast<float>(exp) / static_cast<float>(REDEEM_EXP));
    if (m_RedDot) m_RedDot->SetActive(CheckRedDot());
}

void LogisticsServicePage::OnRefresh() {
    for (LogisticsServiceItem* item : m_LogisticsServiceItems) item->RefreshRemainDays();
}

void LogisticsServicePage::OnRedeemButtonClick() {
    auto redeem = RedeemAsync();
    redeem.Forget();
}

engine::Task<void> LogisticsServicePage::RedeemAsync() {
    // Refused locally, which spares a backend call that could not be paid for.
    if (DataBridge::logisticsExp.Value() < REDEEM_EXP) {
        HintMessagePanel::Show(Tr("后勤经验不足"), HintLevel::Info);
        co_return;
    }
    // Kept to notice, after the await, that another game state was loaded meanwhile. Holding the
    // pointer also keeps the old object's address from being reused, so the comparison can't match
    // by accident.
    const std::shared_ptr<GameData> state = GameData::current;
    // Listening from the call on: the mail may be pushed before the answer arrives.
    auto mailArrived = std::make_shared<bool>(false);
    // The callback captures the shared flag and not the page, so a message needs nothing from the
    // page to be recorded.
    engine::Subscription listener = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(
        [mailArrived](const std::shared_ptr<IMessage>& message) {
            if (dynamic_cast<const Proto::Mail*>(message.get())) *mailArrived = true;
        });
    // Taken before the call, since the pause near the end measures the repeat interval from here.
    const double calledAt = engine::Time::UnscaledTime();
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RedeemLogisticsServiceRequest{}, true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // The redeem belongs to the state it was made for; a different current state must not be
    // charged or given days.
    if (!state || state != GameData::current) co_return;
    // The observed value changes first and is then copied into the game data, so both hold the
    // same experience.
    DataBridge::logisticsExp.SetValue(DataBridge::logisticsExp.Value() - REDEEM_EXP);
    state->logisticsExp = DataBridge::logisticsExp.Value();
    AddRedeemedDays(state->flags.logisticsServiceRemainDaysDict);
    // The cell of material turnover, wherever the table puts it.
    for (LogisticsServiceItem* item : m_LogisticsServiceItems)
        if (item->config() && item->config()->type == LogisticsServiceType::物资周转) item->RefreshRemainDays();
    // The wait starts after the reply; if the mail came earlier, the flag is already set and the
    // condition holds at once.
    const double deadline = engine::Time::UnscaledTime() + MAIL_WAIT_SECONDS;
    auto wait = engine::WaitUntilAsync([mailArrived, deadline] { return *mailArrived || engine::Time::UnscaledTime() >= deadline; });
    co_await wait;
    const bool arrived = *mailArrived;
    listener.Dispose();
    // A mail that doesn't come in time only skips its display; the experience and days are already
    // updated.
    if (!arrived) co_return;
    // The mail's "view" is a guarded call of "data" too: opened at once, it would come within the
    // repeat interval of the redeem's own call and be refused.
    const double sinceCall = engine::Time::UnscaledTime() - calledAt;
    const double interval = static_cast<double>(TcbUtil::REPEAT_INTERVAL_MS) / 1000.0;
    // If the interval were 1000 ms and 0.4 s had passed, the pause would be 0.65 s, the last 0.05
    // s being a margin past the limit.
    if (sinceCall < interval) {
        auto pause = engine::DelayUnscaledAsync(static_cast<float>(interval - sinceCall) + 0.05f);
        co_await pause;
    }
    auto show = UIManager::ShowAsync<MailPanel>();
    MailPanel* panel = co_await show;
    if (panel) panel->ViewLatest();
}

}  // namespace game
