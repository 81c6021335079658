/*
 * Runs the login screen up to the start button, and builds the object tree the screen is wired to.
 * Showing it checks the account and then fetches the server list, and the outcome decides what the
 * player sees: the main content, the server picker, the login entry or the update box. The server
 * list, the chosen server and the user's consent are static state shared with the sub-panels and
 * the entry sequence. BuildAuthPanel must lay out the same paths that OnAwake looks up, since an
 * element that is not found is left out of the wiring.
 */
#include "game/account/AuthPanel.hpp"

#include <exception>
#include <string_view>

#include "engine/content/Content.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/account/AuthPanelDetail.hpp"
#include "game/account/LoginContent.hpp"
#include "game/account/LoginEntryPanel.hpp"
#include "game/account/NoticePanel.hpp"
#include "game/account/PrivacyPolicyPanel.hpp"
#include "game/account/ServerListPanel.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/debug/DebugPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/RewardPopups.hpp"
#include "game/progression/battle_end/BattleRewardRetrievePanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelQueue.hpp"

namespace game {

// A failed fetch does not touch this, so an earlier list stays in place.
std::optional<std::vector<ServerGroup>> AuthPanel::serverList;
// Holds a copy of the entry, not a pointer into serverList, so replacing the list cannot leave it
// dangling.
std::optional<ServerInfo> AuthPanel::currentServerInfo;

using authdetail::BlockerScope;
using authdetail::PreloadPanelTask;

namespace {

// These two ids must equal the link ids written into the label texts in BuildAuthPanel; with a
// mismatch the click matches no branch and does nothing.
constexpr const char* LINK_PRIVACY_POLICY = "PrivacyPolicy";
constexpr const char* LINK_USER_AGREEMENT = "UserAgreement";
constexpr const char* PRIVACY_POLICY_URL = "https://game.example/privacy-policy.html";
constexpr const char* USER_AGREEMENT_URL = "https://game.example/user-agreement.html";

// The statics outlive the panel, so they need clearing by hand; afterwards FindServer finds
// nothing until a new fetch succeeds.
void ResetEntry() {
    AuthPanel::serverList.reset();
    AuthPanel::currentServerInfo.reset();
}
const engine::ResetHook s_AuthPanelReset{"AuthPanel", &ResetEntry};

// Body of the "account" call that stores the consent; `command` selects the operation, the same
// way CommandRecord does for the server list.
struct PrivacyPolicyRecord {
    std::string command = "setPrivacyPolicyAgreed";
    bool agreed = false;
};
// Boost.Describe exposes just the members listed here, so a new field must be added to this list
// as well to be seen by code that walks the description.
BOOST_DESCRIBE_STRUCT(PrivacyPolicyRecord, (), (command, agreed))

struct CommandRecord {
    std::string command;
};
BOOST_DESCRIBE_STRUCT(CommandRecord, (), (command))

// Raises the pointer clicks of a rich-text label, so its links can be found.
class LinkClickRelay : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override { onClick(e); }
    engine::Event<engine::PointerEventData&> onClick;
};

// The id of the <link="id"> under the point, laying the visible text out on one line at half the
// font size per character (the label's own size estimate); empty when none.
std::string FindLinkAt(const engine::TextBase& label, engine::Vector2 point) {
    const engine::Rect rect = label.GetGameObject()->GetRectTransform()->WorldRect();
    if (!rect.Contains(point)) return {};
    const float advance = label.FontSize() / 2;
    if (advance <= 0) return {};
    // Truncates to a character index. With font size 24 the advance is 12, so a click 80 units
    // from the left edge gives 80 / 12 = 6, the seventh visible character.
    const int target = static_cast<int>((point.x - rect.x) / advance);
    const std::string& text = label.GetText();
    std::string link;
    int visible = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t end = text.find('>', i);
            // A '<' that is never closed ends the scan, and the click counts as hitting no link.
            if (end == std::string::npos) break;
            const std::string_view tag(text.data() + i + 1, end - i - 1);
            if (tag.starts_with("link=")) {
                std::string_view id = tag.substr(5);
                // Strips the quotes only when both are there, so link="a" and link=a give the same
                // id; the size test keeps a lone quote from being cut twice.
                if (id.size() >= 2 && id.front() == '"' && id.back() == '"') id = id.substr(1, id.size() - 2);
                link = std::string(id);
            } else if (tag == "/link") {
                // Characters after the closing tag belong to no link, so a click on them returns
                // an empty id.
                link.clear();
            }
            // Skips the whole tag without raising `visible`, because markup takes up no room on
            // the screen.
            i = end + 1;
            continue;
        }
        // One visible character per code point.
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        // `link` holds the id open at this character. In an untranslated UserAgreementLabel,
        // characters 0 to 5 give PrivacyPolicy and 6 to 11 give UserAgreement.
        if (visible == target) return link;
        ++visible;
        i = next;
    }
    // The point lies to the right of the last character, still inside the label's rectangle.
    return {};
}

template <class T>
void QueuePopup(bool needPreload) {
    // The preload is handed to the scene loader, so it is wanted only when a scene load is about
    // to follow; the pop-up is queued either way.
    if (needPreload) SceneLoader::AddTask(PreloadPanelTask<T>());
    UIPanelQueue::Enqueue<T>();
}

}  // namespace

// ---- showing the screen

void AuthPanel::OnAwake() {
    // Each lookup tolerates a missing element: its reference stays empty, and the listener and
    // text steps below skip it.
    engine::GameObject* go = GetGameObject();
    auto find = [go](const char* path) { return go->Find(path); };
    m_MainContent = find(MAIN_CONTENT);
    m_InitBlock = find(INIT_BLOCK);
    if (auto* o = find(LOGOUT_BUTTON)) m_LogoutButton = o->GetComponent<engine::Button>();
    if (auto* o = find(START_GAME_BUTTON)) m_StartGameButton = o->GetComponent<engine::Button>();
    if (auto* o = find(CHANGE_SERVER_BUTTON)) m_ChangeServerButton = o->GetComponent<engine::Button>();
    if (auto* o = find(SERVER_NAME_LABEL)) m_ServerNameLabel = o->GetComponent<engine::TextBase>();
    if (auto* o = find(VERSION_LABEL)) m_VersionLabel = o->GetComponent<engine::TextBase>();
    if (auto* o = find(PRIVACY_POLICY_LABEL)) m_PrivacyPolicyLabel = o->GetComponent<engine::TextBase>();
    if (auto* o = find(USER_AGREEMENT_LABEL)) m_UserAgreementLabel = o->GetComponent<engine::TextBase>();
    if (auto* o = find(PRIVACY_POLICY_TOGGLE)) m_PrivacyPolicyToggle = o->GetComponent<engine::Toggle>();
    if (auto* o = find(PRIVACY_POLICY_TOGGLE_BT)) m_PrivacyPolicyToggleBT = o->GetComponent<engine::Toggle>();
    m_Client = &ProtobufWebSocketClient::main();

    // The callbacks capture `this`, so each subscription must go into m_Listeners, which ends them
    // together with the panel.
    if (auto* b = m_LogoutButton.Get()) m_Listeners.push_back(b->onClick.AddListener([this] { Logout().Forget(); }));
    if (auto* b = m_StartGameButton.Get())
        m_Listeners.push_back(b->onClick.AddListener([this] { OnStartGameButtonClick().Forget(); }));
    if (auto* b = m_ChangeServerButton.Get())
        m_Listeners.push_back(b->onClick.AddListener([this] { OnChangeServerButtonClick(); }));
    // Both toggles feed one handler, so the consent works the same whichever of the two the layout
    // has made active.
    for (engine::Toggle* t : {m_PrivacyPolicyToggle.Get(), m_PrivacyPolicyToggleBT.Get()})
        if (t)
            m_Listeners.push_back(
                t->onValueChanged.AddListener([this](bool on) { OnPrivacyPolicyToggleValueChanged(on); }));
    if (auto* label = m_PrivacyPolicyLabel.Get()) {
        // The relay is added here at run time, so the layout builder needs no knowledge of how
        // link clicks are caught.
        auto* relay = label->GetGameObject()->AddComponent<LinkClickRelay>();
        m_Listeners.push_back(
            relay->onClick.AddListener([this](engine::PointerEventData& e) { OnPrivacyPolicyClick(e); }));
    }
    if (auto* label = m_UserAgreementLabel.Get()) {
        auto* relay = label->GetGameObject()->AddComponent<LinkClickRelay>();
        m_Listeners.push_back(
            relay->onClick.AddListener([this](engine::PointerEventData& e) { OnUserAgreementClick(e); }));
    }
    if (auto* label = m_VersionLabel.Get()) label->SetText(engine::Application::Version());
}

void AuthPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    ShowAsync().Forget();
}

// Keeps the main content hidden until the account is known. When the check fails nothing more is
// fetched, because CheckAuthAsync has already opened the update box or the login entry.
engine::Task<void> AuthPanel::ShowAsync() {
    SetMainContentActive(false);
    // Coming back to this screen always drops the push channel.
    if (m_Client && m_Client->isConnected()) m_Client->Close();
    if (auto* block = m_InitBlock.Get()) block->SetActive(true);
    // Passes 0 where the entry sequence passes the chosen server's id, and false so that a player
    // who is simply not signed in gets the login entry without an error message.
    auto check = CheckAuthAsync(false, 0);
    SimpleResponse reply = co_await check;
    if (auto* block = m_InitBlock.Get()) block->SetActive(false);
    if (reply.succeed()) {
        RefreshPrivacyPolicyToggle();
        FetchServerList();
    }
    if (GlobalDefine::isBTServer) ShowSubPanel<EmptySubPanel>();
}

// The reply is handed back unchanged after the failure has been shown, so callers can still branch
// on it; EnterGameAsync compares the message again to tell an old client from a refused account.
engine::Task<SimpleResponse> AuthPanel::CheckAuthAsync(bool showErrorHint, int serverId) {
    auto check = TcbUtil::CheckAuthAsync(serverId);
    SimpleResponse reply = co_await check;
    if (!reply.succeed()) {
        const std::string message = reply.msg.value_or("");
        if (message == VERSION_MISMATCH_HINT) {
            // An outdated client gets the update box alone, because signing in again would not
            // cure the mismatch.
            ShowUpdateHint();
        } else {
            if (showErrorHint && !message.empty()) HintMessagePanel::Error(message);
            ShowSubPanel<LoginEntryPanel>();
        }
    }
    co_return reply;
}

// ---- server list

void AuthPanel::FetchServerList() { FetchServerListAsync().Forget(); }

// Hides the main content first, so the start button cannot be pressed while the list and the
// chosen server are being replaced.
engine::Task<void> AuthPanel::FetchServerListAsync() {
    SetMainContentActive(false);
    BlockerScope blocker(StringExtensions::Translate("正在获取服务器列表"));
    auto fetch =
        TcbUtil::CallFunctionAsync<std::vector<ServerGroup>>("account", CommandRecord{"fetchServerList"}, true, true);
    auto reply = co_await fetch;
    if (reply.succeed()) {
        serverList = std::move(reply.data);
    } else {
        engine::Log::Warning("AuthPanel: server list not fetched: " + reply.msg.value_or(""));
        HintMessagePanel::Error(StringExtensions::Translate("服务器列表获取失败"));
        ShowSubPanel<LoginEntryPanel>();
    }
    // Lowered before the next panel is chosen; the scope's destructor then finds it released and
    // does nothing.
    blocker.Release();
    const int remembered = TcbUtil::userData.serverId;
    // The server is looked up again by id, so a fresh list also refreshes its name, status and
    // addresses. An id of 0 means none is remembered.
    currentServerInfo = remembered != 0 ? FindServer(remembered) : std::nullopt;
    // Example: a remembered id 7 that is listed and open shows the main content; if 7 is missing
    // from the list or has the status 待开放, the picker opens instead.
    if (currentServerInfo && currentServerInfo->status != ServerStatus::待开放) SetMainContentActive(true);
    else ShowSubPanel<ServerListPanel>();
}

// Returns a copy, so the result stays valid when the list is fetched again.
std::optional<ServerInfo> AuthPanel::FindServer(int serverId) {
    if (!serverList) return std::nullopt;
    for (const ServerGroup& group : *serverList)
        for (const ServerInfo& server : group.servers)
            if (server.id == serverId) return server;
    return std::nullopt;
}

void AuthPanel::SetMainContentActive(bool active) {
    if (active && currentServerInfo)
        if (auto* label = m_ServerNameLabel.Get()) label->SetText(StringExtensions::Translate(currentServerInfo->name));
    // Runs whether or not a name was written; hiding the content leaves the old name in the label
    // until the next activation.
    if (auto* content = m_MainContent.Get()) content->SetActive(active);
}

void AuthPanel::OnChangeServerButtonClick() { ShowSubPanel<ServerListPanel>(); }

// ---- login, consent and logout

void AuthPanel::OnLoginSucceed() {
    HintMessagePanel::Info(StringExtensions::Translate("登录成功"));
    // The toggles may still show the previous account's answer, so they are set from the user data
    // of the new login.
    RefreshPrivacyPolicyToggle();
    // The policy opens by itself only for an account that has not viewed it. The fetch below
    // starts at once and does not wait for the panel to be closed.
    if (!GlobalDefine::isBTServer && !TcbUtil::userData.privacyPolicyViewed) ShowSubPanel<PrivacyPolicyPanel>();
    FetchServerList();
}

// Setting a toggle can raise its change event, but the handler returns early because the value
// already equals the stored flag. So showing the stored answer does not upload it again.
void AuthPanel::RefreshPrivacyPolicyToggle() {
    const bool agreed = TcbUtil::userData.privacyPolicyAgreed;
    for (engine::Toggle* t : {m_PrivacyPolicyToggle.Get(), m_PrivacyPolicyToggleBT.Get()})
        if (t) t->SetIsOn(agreed);
}

void AuthPanel::UploadPrivacyPolicyAgreedStatus() {
    PrivacyPolicyRecord record;
    record.agreed = TcbUtil::userData.privacyPolicyAgreed;
    // The record is a parameter and not a capture: the coroutine keeps its own copy of it, while
    // captures would die with the temporary lambda at the end of this statement.
    [](PrivacyPolicyRecord r) -> engine::Task<void> {
        // Releases the upload from the screen, so leaving the screen does not cut it short.
        co_await engine::Unbind();
        auto call = TcbUtil::CallFunctionAsync<std::optional<std::string>>("account", r, false, true);
        co_await call;
    }(record)
                                     .Forget();
}

void AuthPanel::OnPrivacyPolicyToggleValueChanged(bool isOn) {
    // Stops the echo from RefreshPrivacyPolicyToggle; only a real change is stored and sent.
    if (isOn == TcbUtil::userData.privacyPolicyAgreed) return;
    TcbUtil::userData.privacyPolicyAgreed = isOn;
    UploadPrivacyPolicyAgreedStatus();
}

void AuthPanel::OnPrivacyPolicyClick(engine::PointerEventData& e) {
    const engine::TextBase* label = m_PrivacyPolicyLabel.Get();
    if (!label) return;
    // Only the title is a link. Untranslated, the seven characters in front of it cover units 0 to
    // 84 at font size 24, and a click there does nothing.
    if (FindLinkAt(*label, e.position) == LINK_PRIVACY_POLICY) ShowSubPanel<PrivacyPolicyPanel>();
}

void AuthPanel::OnUserAgreementClick(engine::PointerEventData& e) {
    const engine::TextBase* label = m_UserAgreementLabel.Get();
    if (!label) return;
    const std::string link = FindLinkAt(*label, e.position);
    // The same id opens the web page here, while in the consent label it opens the in-game panel.
    if (link == LINK_PRIVACY_POLICY) engine::Application::OpenURL(PRIVACY_POLICY_URL);
    else if (link == LINK_USER_AGREEMENT) engine::Application::OpenURL(USER_AGREEMENT_URL);
}

// The login entry opens even when the logout fails; the hint is what tells the two cases apart.
engine::Task<void> AuthPanel::Logout() {
    auto logout = TcbUtil::LogoutAsync(true);
    SimpleResponse reply = co_await logout;
    HintMessagePanel::Info(StringExtensions::TranslateAppend("登出", {reply.succeed() ? "成功" : "失败"}));
    ShowSubPanel<LoginEntryPanel>();
}

void AuthPanel::ShowUpdateHint() {
    MessageBox* box = MessageBox::Show(
        StringExtensions::Translate("更新游戏"), StringExtensions::Translate("当前游戏版本较旧"),
        [] {
            // The store has to be opened before quitting, since nothing more can be started once
            // the application closes.
            engine::Application::OpenURL(GlobalDefine::APP_DOWNLOAD_URL);
            CommonUtils::QuitApplication();
        },
        {}, MessageBoxType::Hint);
    if (box)
        box->SetButtonText(StringExtensions::Translate("打开") + GlobalDefine::APP_CHANNEL_NAME,
                           StringExtensions::Translate("取消"));
}

// ---- start-up pop-ups

void AuthPanel::CheckNeedPopupPanels(bool needPreload) {
    // Until the forced guide is over no pop-up is queued, so none can cover it.
    if (UnlockManager::CheckIsLocked(UnlockType::强制引导结束)) return;
    // The order of these checks is the order in which the pop-ups enter the queue; moving a line
    // changes which one is queued first.
    if (BattleRewardRetrievePanel::CheckNeedPopup()) QueuePopup<BattleRewardRetrievePanel>(needPreload);
    if (OfflineRewardPanel::CheckNeedPopup()) QueuePopup<OfflineRewardPanel>(needPreload);
    if (MailPanel::CheckRedDot()) QueuePopup<MailPanel>(needPreload);
    if (NoticePanel::CheckNeedPopup()) QueuePopup<NoticePanel>(needPreload);
}

// ---- back key

void AuthPanel::Update() {
    // The back key closes an open message box first, and only without one does it ask about
    // quitting. One press therefore never does both.
    if (!ApplicationManager::GetCancelButtonDown()) return;
    if (MessageBox* box = UIManager::FindPanel<MessageBox>(); box && box->IsShow()) box->HideSelf();
    else MessageBox::QuitGame();
}

// ---- content

namespace {

engine::Toggle* MakeConsentToggle(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({40, 40});
    go->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<engine::Toggle>();
    // Just a starting value, set without raising the change event; RefreshPrivacyPolicyToggle
    // replaces it with the stored answer.
    toggle->SetIsOnWithoutNotify(true);
    go->SetActive(active);
    return toggle;
}

engine::RichText* MakeLinkLabel(const std::string& name, engine::GameObject* parent, const std::string& text,
                                engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetAnchoredPosition(position);
    go->GetRectTransform()->SetSizeDelta({800, 40});
    auto* label = go->AddComponent<engine::RichText>();
    // FindLinkAt derives its character width from this size, so changing it moves the clickable
    // ranges too.
    label->SetFontSize(24);
    label->SetText(text);
    return label;
}

// The object names and their nesting form the paths declared in the header, so renaming or moving
// an element means changing its constant as well.
void BuildAuthPanel(engine::GameObject* root) {
    engine::GameObject* window = engine::GameObject::CreateUI("Window", root);
    window->GetRectTransform()->StretchToParent();

    engine::GameObject* content = engine::GameObject::CreateUI("MainContent", window);
    content->GetRectTransform()->StretchToParent();
    // Starts hidden and is turned on by SetMainContentActive once a server is chosen.
    content->SetActive(false);
    MakeButton("StartGameButton", content, StringExtensions::Translate("开始游戏"))
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({0, -100});
    MakeButton("LogoutButton", content, StringExtensions::Translate("登出"))
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({800, 450});
    engine::Button* change = MakeButton("ChangeServerButton", content, StringExtensions::Translate("切换服务器"));
    change->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 0});
    MakeLabel("ServerName", change->GetGameObject(), "")
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({0, 40});
    // The two toggles share one position and get opposite active flags, so exactly one of them is
    // visible.
    MakeConsentToggle("PrivacyPolicyToggle", content, !GlobalDefine::isBTServer)
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({-440, -200});
    MakeConsentToggle("PrivacyPolicyToggleBT", content, GlobalDefine::isBTServer)
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({-440, -200});
    MakeLinkLabel("PrivacyPolicyLabel", content,
                  StringExtensions::Translate("我已阅读并同意") + "<link=\"PrivacyPolicy\">" +
                      StringExtensions::Translate("《隐私政策》") + "</link>",
                  {0, -200});
    MakeLinkLabel("UserAgreementLabel", content,
                  "<link=\"PrivacyPolicy\">" + StringExtensions::Translate("《隐私政策》") +
                      "</link><link=\"UserAgreement\">" + StringExtensions::Translate("《用户协议》") + "</link>",
                  {0, -250});

    // A child of the window and not of the main content, so the version stays on screen while the
    // main content is hidden.
    MakeLabel("VersionLabel", window, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({800, -500});
    engine::GameObject* block = engine::GameObject::CreateUI("InitBlock", window);
    block->GetRectTransform()->StretchToParent();
    block->AddComponent<engine::Image>();
    block->SetActive(false);

    // The account sub-panels open over the screen inside it.
    engine::GameObject* subPanels = engine::GameObject::CreateUI("SubPanels", window);
    subPanels->GetRectTransform()->StretchToParent();
    BuildServerListPanel(subPanels);
    BuildLoginSubPanels(subPanels);
    PrivacyPolicyPanel::Create(subPanels);
    // Added last: the controller lists its children once, when it wakes.
    subPanels->AddComponent<UISubPanelController>();
}

// Panels the entry opens or queues whose own screens come with their features.
template <class T>
void RegisterLeastPanelContent() {
    // Fills in content only where the name is still free, so a feature's full screen registered
    // earlier is not overwritten.
    if (!engine::Content::Has(PanelName<T>())) RegisterPanelContent<T>();
}

}  // namespace

void RegisterAuthPanelContent() {
    RegisterPanelContent<AuthPanel>(BuildAuthPanel);
    RegisterServerListContent();
    RegisterLeastPanelContent<MainViewPanel>();
    RegisterLeastPanelContent<CommanderManualPanel>();
    RegisterLeastPanelContent<DebugPanel>();
    RegisterLeastPanelContent<BattleRewardRetrievePanel>();
    RegisterLeastPanelContent<OfflineRewardPanel>();
    RegisterLeastPanelContent<MailPanel>();
}

}  // namespace game
