// The invitation-code sub-panel: the own code, the invitee entry and the copy.
#include "game/social/invitation/InvitationCodePanel.hpp"

#include "engine/async/Waits.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/ui/Clipboard.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/UserData.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/invitation/InvitationCodeSharePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Shows the player's own invitation code for copying or sharing, and takes an inviter's code in
// exchange for a reward. OnShow requests an own code only when the game data holds none, then
// RefreshReceiveStatus opens or locks the entry according to userData.inviterCode. ReceiveAsync
// checks the entry, asks for confirmation and calls the backend; on success it stores the
// inviter's code, which is what locks the entry from then on. The widgets are built by Create and
// found again by name in OnInit.
struct InvitationGenerateParams {
    std::string command = "invitationCode";
    std::string operation = "generate";
};
BOOST_DESCRIBE_STRUCT(InvitationGenerateParams, (), (command, operation))

struct InvitationReceiveParams {
    std::string command = "invitationCode";
    std::string operation = "receiveReward";
    // The code typed by the player, that is the inviter's, and not the one produced by the
    // generate operation.
    std::string invitationCode{};
};
BOOST_DESCRIBE_STRUCT(InvitationReceiveParams, (), (command, operation, invitationCode))

// The failed call's message is a text key of the backend.
void InvitationCodeFailed(const SimpleResponse& response) {
    HintMessagePanel::Error(StringExtensions::Translate(response.msg.value_or("")));
}

std::string InvitationCodeOwnText(const std::string& code) { return Tr("您的邀请码是") + "：" + code; }

// Takes a path and not just a child's name, which "ReceiveButton/Label" depends on.
template <class T>
T* InvitationCodeFind(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

void InvitationCodePlace(engine::Component* c, engine::Vector2 at) { c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

InvitationCodePanel* InvitationCodePanel::Create(engine::GameObject* parent) {
    engine::GameObject* go = MakeSubPanelObject<InvitationCodePanel>(parent);
    engine::GameObject* window = MakeWindow(go, {900, 600});
    InvitationCodePlace(MakeLabel("Title", window, Tr("邀请码")), {0, 250});
    InvitationCodePlace(MakeLabel("InvitationCodeLabel", window, ""), {-100, 150});
    InvitationCodePlace(MakeButton("CopyButton", window, Tr("复制")), {300, 150});
    InvitationCodePlace(MakeInputField("InputField", window), {-100, 0});
    InvitationCodePlace(MakeButton("ReceiveButton", window, Tr("领取奖励")), {300, 0});
    InvitationCodePlace(MakeButton("ShareButton", window, Tr("分享")), {0, -180});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    InvitationCodePlace(close, {400, 250});
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    // Added last, when the widgets that OnInit looks for are already in place.
    return go->AddComponent<InvitationCodePanel>();
}

char32_t InvitationCodePanel::OnValidateInput(const std::string&, int, char32_t addedChar) {
    // Shifts a to z to capitals by their distance from a: q is 16 places on, and 16 after A is Q.
    // Digits, signs and other letters pass unchanged.
    if (addedChar >= U'a' && addedChar <= U'z') return addedChar - U'a' + U'A';
    return addedChar;
}

void InvitationCodePanel::OnInit() {
    m_GameData = GameData::current;
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    // Without the window nothing is bound; the widget pointers stay null and the methods below
    // test them before use.
    if (!window) return;
    m_InputField = InvitationCodeFind<engine::InputField>(window, "InputField");
    m_ReceiveButton = InvitationCodeFind<engine::Button>(window, "ReceiveButton");
    m_ReceiveButtonLabel = InvitationCodeFind<engine::Text>(window, "ReceiveButton/Label");
    m_InvitationCodeLabel = InvitationCodeFind<engine::Text>(window, "InvitationCodeLabel");
    m_ShareButton = InvitationCodeFind<engine::Button>(window, "ShareButton");
    engine::Button* copy = InvitationCodeFind<engine::Button>(window, "CopyButton");
    if (m_ReceiveButton) m_Listeners.push_back(m_ReceiveButton->onClick.AddListener([this] { OnReceiveButtonClick(); }));
    if (m_ShareButton) m_Listeners.push_back(m_ShareButton->onClick.AddListener([this] { OnShareButtonClick(); }));
    if (copy) m_Listeners.push_back(copy->onClick.AddListener([this] { CopyToClipboard(); }));
    if (m_InputField) m_InputField->AddValidator(&InvitationCodePanel::OnValidateInput);
}

void InvitationCodePanel::OnShow() {
    // Tries again in case there was no game data yet when OnInit ran.
    if (!m_GameData) m_GameData = GameData::current;
    if (m_GameData && m_GameData->invitationCode.empty()) {
        // Draws the label at once with an empty code; GenerateAsync draws it again when the code
        // arrives. Without game data the other branch shows the same empty text and makes no call.
        ShowOwnCode();
        auto generate = GenerateAsync();
        generate.Forget();
    } else {
        ShowOwnCode();
    }
    RefreshReceiveStatus();
}

void InvitationCodePanel::ShowOwnCode() {
    if (m_InvitationCodeLabel) m_InvitationCodeLabel->SetText(InvitationCodeOwnText(m_GameData ? m_GameData->invitationCode : ""));
}

engine::Task<void> InvitationCodePanel::GenerateAsync() {
    // Holds the game data that the request was made for through the wait, so the code is written
    // there even if m_GameData has changed by then.
    const std::shared_ptr<GameData> state = m_GameData;
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", InvitationGenerateParams{}, true, false);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) {
        InvitationCodeFailed(response);
        co_return;
    }
    if (!state) co_return;
    state->invitationCode = response.data;
    ShowOwnCode();
}

void InvitationCodePanel::RefreshReceiveStatus() {
    const std::string& inviterCode = TcbUtil::userData.inviterCode;
    // An empty inviterCode means no code has been redeemed, so the entry is open. Reopening the
    // panel in that state also clears whatever was typed before.
    const bool open = inviterCode.empty();
    if (m_ReceiveButton) m_ReceiveButton->SetInteractable(open);
    if (m_ReceiveButtonLabel) m_ReceiveButtonLabel->SetText(Tr(open ? "领取奖励" : "已领取"));
    if (m_InputField) {
        m_InputField->SetTextWithoutNotify(open ? "" : inviterCode);
        m_InputField->SetReadOnly(!open);
        m_InputField->SetInteractable(open);
    }
}

void InvitationCodePanel::OnReceiveButtonClick() {
    auto receive = ReceiveAsync();
    receive.Forget();
}

engine::Task<void> InvitationCodePanel::ReceiveAsync() {
    // Copied once, so the code that is checked is also the one sent and stored, whatever happens
    // to the field during the confirmation and the call.
    const std::string code = m_InputField ? m_InputField->GetText() : std::string();
    if (code.empty()) {
        HintMessagePanel::Error(Tr("邀请码不能为空"));
        co_return;
    }
    // Once this level is finished the reward can no longer be claimed; the attempt ends here
    // before the box or any call.
    if (DataBridge::CheckLevelFinished(LIMIT_CHAPTER, LIMIT_LEVEL)) {
        HintMessagePanel::Error(Tr("邀请码奖励领取限制"));
        co_return;
    }
    struct Decision {
        bool decided = false;
        bool confirmed = false;
    };
    // Shared between this task and the box's callbacks, so the callbacks can still write to it if
    // they run after the task has ended. Two flags are needed: decided ends the wait, and
    // confirmed tells which button ended it.
    auto decision = std::make_shared<Decision>();
    MessageBox* box = MessageBox::Show(
        Tr("领取奖励"), Tr("受邀奖励领取提示"),
        [decision] {
            decision->confirmed = true;
            decision->decided = true;
        },
        [decision] { decision->decided = true; });
    // With no box nobody would ever set decided, and the wait below would not end.
    if (!box) co_return;
    auto decided = engine::WaitUntilAsync([decision] { return decision->decided; });
    co_await decided;
    if (!decision->confirmed) co_return;

    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", InvitationReceiveParams{.invitationCode = code}, true, false);
    JsonResponse<RewardResponse> response = co_await call;
    if (!response.succeed()) {
        InvitationCodeFailed(response);
        co_return;
    }
    // Stored before the reward panel is awaited, so a status refresh in the meantime already finds
    // the entry closed.
    TcbUtil::userData.inviterCode = code;
    auto rewards = std::make_shared<RewardResponse>(std::move(response.data));
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(rewards->rewards);
    // Runs whether or not the panel could be shown; the display and the local bookkeeping are
    // separate.
    Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false);
    // Locks the entry, now showing the redeemed code, and changes the button's label.
    RefreshReceiveStatus();
}

void InvitationCodePanel::OnShareButtonClick() {
    // Until a code has arrived there is nothing to share, and the click is ignored; copying
    // follows the same rule.
    if (!m_GameData || m_GameData->invitationCode.empty()) return;
    // The share panel is a sibling under the same window, so it is opened through the parent
    // panel.
    if (FriendPanel* panel = parentPanel()) panel->ShowSubPanel<InvitationCodeSharePanel>();
}

void InvitationCodePanel::CopyToClipboard() {
    if (!m_GameData || m_GameData->invitationCode.empty()) return;
    engine::Clipboard::SetText(m_GameData->invitationCode);
    HintMessagePanel::Info(Tr("邀请码已复制到剪贴板"));
}

}  // namespace game
