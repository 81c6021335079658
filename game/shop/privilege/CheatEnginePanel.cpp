/*
 * Runs the privilege hub: an entry button opens it once a set level is finished, its eight buttons
 * open one shared confirm sub-panel, and that sub-panel shows the state of the chosen privilege
 * and acts on it. Most state is read live from level progress and GameData on each repaint. Only
 * the gold and training privileges claim something from the backend; their flags are set after a
 * successful reply, and the rewards are applied once the reward panel has closed. Other features
 * ask CheckPrerogativeUnlocked before granting a privilege.
 */
#include "game/shop/privilege/CheatEnginePanel.hpp"

#include <array>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/async/Waits.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Gold and training share one command and differ in the operation alone, which ReceiveAsync fills
// in.
struct CheatEngineReceiveParam {
    std::string command = "ce";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(CheatEngineReceiveParam, (), (command, operation))

constexpr std::array<CheatEnginePrivilegeType, 8> CHEAT_ENGINE_TYPES = {
    CheatEnginePrivilegeType::福利特权, CheatEnginePrivilegeType::礼包特权, CheatEnginePrivilegeType::招募特权,
    CheatEnginePrivilegeType::探索特权, CheatEnginePrivilegeType::回能特权, CheatEnginePrivilegeType::车王特权,
    CheatEnginePrivilegeType::金币特权, CheatEnginePrivilegeType::训练特权};

// Shared by the entry, the package privilege and the claims, so that all three open at the same
// level.
bool CheatEngineHubUnlocked() {
    return DataBridge::CheckLevelFinished(CheatEnginePanel::UNLOCK_CHAPTER, CheatEnginePanel::UNLOCK_LEVEL);
}

}  // namespace

// ---- the test other features ask

bool CheatEnginePanel::CheckPrerogativeUnlocked(CheatEnginePrivilegeType type) {
    // Only the package privilege has a condition here, and without a loaded game it is locked. The
    // other types return true, so a further condition on them has to be tested by the caller.
    if (type == CheatEnginePrivilegeType::礼包特权) return GameData::current && CheatEngineHubUnlocked();
    return true;
}

// ---- entry

void CheatEngineEntry::Awake() {
    OnClickBehaviour::Awake();
    // Outside the BT edition the entry hides itself, which also keeps the hub from being opened by
    // it.
    GetGameObject()->SetActive(GlobalDefine::isBTServer);
    for (auto& dot : m_EntryRedDots)
        if (dot) dot->SetActive(CheatEnginePanel::CheckRedDot());
}

void CheatEngineEntry::OnClick() {
    if (!CheatEngineHubUnlocked()) {
        HintMessagePanel::Info(StringExtensions::TranslateFormat("通关X-X解锁", CheatEnginePanel::UNLOCK_CHAPTER,
                                                                 CheatEnginePanel::UNLOCK_LEVEL));
        return;
    }
    UIManager::ShowAsync<CheatEnginePanel>(true).Forget();
}

// ---- hub

engine::Button* CheatEnginePanel::button(CheatEnginePrivilegeType type) const {
    const std::array<const engine::Ref<engine::Button>*, 8> buttons = {&m_WelfareButton, &m_PackageButton, &m_HireButton,
                                                                       &m_ExploreButton, &m_ChargeButton,  &m_CarButton,
                                                                       &m_GoldButton,    &m_ExpButton};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 8 ? buttons[static_cast<std::size_t>(i)]->Get() : nullptr;
}

void CheatEnginePanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* go = GetGameObject();
    // Paired by position with CHEAT_ENGINE_TYPES: entry 6 is the gold button in both. Change the
    // two lists, and the one in button(), together.
    const std::array<engine::Ref<engine::Button>*, 8> buttons = {&m_WelfareButton, &m_PackageButton, &m_HireButton,
                                                                 &m_ExploreButton, &m_ChargeButton,  &m_CarButton,
                                                                 &m_GoldButton,    &m_ExpButton};
    for (std::size_t i = 0; i < CHEAT_ENGINE_TYPES.size(); ++i) {
        const CheatEnginePrivilegeType type = CHEAT_ENGINE_TYPES[i];
        engine::GameObject* found = go->Find("Window/Buttons/" + std::string(boost::describe::enum_to_string(type, "")));
        *buttons[i] = found ? found->GetComponent<engine::Button>() : nullptr;
        // A missing button is skipped, so the remaining ones still get their listeners.
        if (!*buttons[i]) continue;
        // The type is captured by value because the loop variable is gone by the time of the
        // click.
        m_Listeners.push_back((*buttons[i])->onClick.AddListener([this, type] {
            CheatEngineConfirmPanel* confirm = m_ConfirmPanel.Get();
            if (!confirm) return;
            confirm->Show();
            // SetData repaints through refs that OnInit fills, so it follows Show; it also
            // replaces what the previous privilege left on the shared sub-panel.
            confirm->SetData(type);
        }));
    }
    m_ConfirmPanel = go->GetComponentInChildren<CheatEngineConfirmPanel>(true);
}

// ---- confirm sub-panel

void CheatEngineConfirmPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* name) -> engine::Text* {
        engine::GameObject* found = go->Find(name);
        return found ? found->GetComponent<engine::Text>() : nullptr;
    };
    m_TitleLabel = text("Window/TitleLabel");
    m_ContentLabel = text("Window/ContentLabel");
    if (engine::GameObject* b = go->Find("Window/ConfirmButton")) {
        m_ConfirmButton = b->GetComponent<engine::Button>();
        m_ButtonLabel = b->GetComponentInChildren<engine::Text>();
    }
    if (m_ConfirmButton) m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { OnConfirmButton(); });
}

void CheatEngineConfirmPanel::SetData(CheatEnginePrivilegeType cheatType) {
    m_CheatType = cheatType;
    RefreshPanel();
}

// Starts from "activated" with the button off; a case changes only what differs. It must run again
// after anything that alters the state it reads.
void CheatEngineConfirmPanel::RefreshPanel() {
    const std::string name(boost::describe::enum_to_string(m_CheatType, ""));
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate(name));
    if (m_ContentLabel) m_ContentLabel->SetText(StringExtensions::Translate(name + "说明"));
    const CheatEngineData* data = GameData::current ? &GameData::current->cheatEngineData : nullptr;
    const char* label = "已激活";
    bool enabled = false;
    switch (m_CheatType) {
        case CheatEnginePrivilegeType::福利特权:
        case CheatEnginePrivilegeType::礼包特权: label = "已解锁"; break;
        case CheatEnginePrivilegeType::招募特权:
            // The button is on while the level is still unfinished, since a click then tells the
            // player what to finish.
            enabled = !DataBridge::CheckLevelFinished(CheatEnginePanel::HIRE_CHAPTER, CheatEnginePanel::HIRE_LEVEL);
            label = enabled ? "解锁" : "已激活";
            break;
        case CheatEnginePrivilegeType::探索特权:
            enabled = !LogisticsServicePage::HasLogisticsCoordination();
            label = enabled ? "解锁" : "已激活";
            break;
        case CheatEnginePrivilegeType::回能特权:
        case CheatEnginePrivilegeType::车王特权: break;
        case CheatEnginePrivilegeType::金币特权:
        case CheatEnginePrivilegeType::训练特权: {
            // No game data counts as received, which keeps the button off when there is nothing to
            // claim into.
            const bool received = !data || (m_CheatType == CheatEnginePrivilegeType::金币特权 ? data->goldReceived : data->expReceived);
            enabled = !received;
            label = received ? "已领取" : "领取";
            break;
        }
    }
    if (m_ButtonLabel) m_ButtonLabel->SetText(StringExtensions::Translate(label));
    if (m_ConfirmButton) m_ConfirmButton->SetInteractable(enabled);
}

void CheatEngineConfirmPanel::OnConfirmButton() { OnConfirmButtonAsync().Forget(); }

engine::Task<void> CheatEngineConfirmPanel::OnConfirmButtonAsync() {
    switch (m_CheatType) {
        case CheatEnginePrivilegeType::招募特权:
            if (!DataBridge::CheckLevelFinished(CheatEnginePanel::HIRE_CHAPTER, CheatEnginePanel::HIRE_LEVEL))
                HintMessagePanel::Info(StringExtensions::TranslateFormat("通关X-X解锁", CheatEnginePanel::HIRE_CHAPTER,
                                                                         CheatEnginePanel::HIRE_LEVEL));
            break;
        case CheatEnginePrivilegeType::探索特权: {
            // An open mall is hidden first and then shown again through the manager.
            if (MallPanel* mall = UIManager::FindPanel<MallPanel>(); mall && mall->IsShow()) mall->HideSelf();
            engine::Task<MallPanel*> show = UIManager::ShowAsync<MallPanel>(true);
            MallPanel* mall = co_await std::move(show);
            // ShowPage itself waits one more frame before it switches the tab.
            if (mall) mall->ShowPage(MallPanel::PageType::Logistics);
            break;
        }
        case CheatEnginePrivilegeType::金币特权:
        case CheatEnginePrivilegeType::训练特权: {
            engine::Task<void> receive = ReceiveAsync(m_CheatType == CheatEnginePrivilegeType::金币特权);
            co_await std::move(receive);
            // Leaves without the repaint below, because ReceiveAsync repaints on its own.
            co_return;
        }
        default: break;
    }
    RefreshPanel();
}

// Claims gold or training rewards once per game data: condition, flag, backend call, flag set,
// panel, local rewards. The hub's level alone isn't enough; travelCount must be at least 1 as
// well.
engine::Task<void> CheatEngineConfirmPanel::ReceiveAsync(bool gold) {
    if (!CheatEngineHubUnlocked() || !GameData::current || GameData::current->travelCount <= 0) {
        HintMessagePanel::Info(StringExtensions::TranslateFormat("通关X-X并穿越后解锁", CheatEnginePanel::UNLOCK_CHAPTER,
                                                                 CheatEnginePanel::UNLOCK_LEVEL));
        RefreshPanel();
        co_return;
    }
    // Holding the game data keeps the flags valid through the waits, even if another game is
    // loaded meanwhile.
    const std::shared_ptr<GameData> state = GameData::current;
    bool& received = gold ? state->cheatEngineData.goldReceived : state->cheatEngineData.expReceived;
    if (received) co_return;
    CheatEngineReceiveParam param{.operation = gold ? "receiveGold" : "receiveExp"};
    engine::Task<JsonResponse<RewardResponse>> call = TcbUtil::CallFunctionAsync<RewardResponse>("data", param, true, true);
    JsonResponse<RewardResponse> reply = co_await std::move(call);
    // The flag is still false here, so the claim can be tried again after a failure.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    (gold ? state->cheatEngineData.goldReceived : state->cheatEngineData.expReceived) = true;
    // The flag was set before this wait, so a further click while the panel is open stops at the
    // received test.
    engine::Task<RewardPanel*> show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await std::move(show);
    if (panel) {
        panel->SetRewards(reply.data.rewards);
        engine::Ref<RewardPanel> watched(panel);
        // Ends when the panel is hidden or destroyed; the watched reference is what makes the
        // second case visible.
        auto wait = engine::WaitUntilAsync([watched] { return !watched || !watched->IsShow(); });
        co_await std::move(wait);
    }
    // After a change of game the rewards are not applied, since they belong to the game that made
    // the claim.
    if (state == GameData::current) Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    RefreshPanel();
}

}  // namespace game
