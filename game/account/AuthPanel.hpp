// The login screen of the scene "Home": checks the signed-in account, fetches the server list, holds
// the privacy consent and runs the entry sequence that carries the player to the scene "Main". The
// account sub-panels live inside it and call back into it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/ServerGroup.hpp"
#include "game/account/ServerInfo.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class ProtobufWebSocketClient;
struct GameData;
struct UserData;

class AuthPanel : public UIPanelBaseWithExtra {
public:
    // The backend message that means the client version is too old.
    static constexpr const char* VERSION_MISMATCH_HINT = "客户端版本不匹配";

    // Shared with the server picker; they outlive the panel.
    static std::optional<std::vector<ServerGroup>> serverList;  // none until the first successful fetch
    static std::optional<ServerInfo> currentServerInfo;         // the chosen server

    UILayer Layer() const override { return UILayer::Normal; }
    AnimationType GetAnimationType() const override { return AnimationType::None; }

    // The account check; on failure shows the update box, or the error hint (when asked) and the login entry.
    engine::Task<SimpleResponse> CheckAuthAsync(bool showErrorHint, int serverId);
    // Started without waiting; FetchServerListAsync is the same fetch for callers that wait.
    void FetchServerList();
    engine::Task<void> FetchServerListAsync();
    // The first server with that id over the groups in order; none when absent.
    static std::optional<ServerInfo> FindServer(int serverId);
    // With `active` and a chosen server, writes its translated name first.
    void SetMainContentActive(bool active);
    // Called by every login way.
    void OnLoginSucceed();
    // The update box: its confirm opens the store and quits.
    void ShowUpdateHint();
    void RefreshPrivacyPolicyToggle();
    // Sent without waiting for the reply.
    void UploadPrivacyPolicyAgreedStatus();
    void OnPrivacyPolicyToggleValueChanged(bool isOn);
    void OnPrivacyPolicyClick(engine::PointerEventData& e);
    void OnUserAgreementClick(engine::PointerEventData& e);
    void OnChangeServerButtonClick();
    engine::Task<void> OnStartGameButtonClick();
    // The entry sequence; every stop leaves the player on this screen with the blocker lowered.
    engine::Task<void> StartGame();
    // Started without waiting; LoadServerConfigAsync is the same query for callers that wait.
    void LoadServerConfig();
    engine::Task<void> LoadServerConfigAsync();
    // Queues the start-up pop-ups; with `needPreload` their preloads join the next scene load.
    static void CheckNeedPopupPanels(bool needPreload);
    engine::Task<void> Logout();
    // The push channel's address: the server's base with every query value escaped.
    static std::string BuildPushUrl(const std::string& wsUrl, const GameData& gameData, const UserData& userData);

    // The screen's elements, wired from the layout at creation.
    engine::GameObject* mainContent() const { return m_MainContent.Get(); }
    engine::GameObject* initBlock() const { return m_InitBlock.Get(); }
    engine::Toggle* privacyPolicyToggle() const { return m_PrivacyPolicyToggle.Get(); }
    engine::TextBase* serverNameLabel() const { return m_ServerNameLabel.Get(); }
    engine::TextBase* versionLabel() const { return m_VersionLabel.Get(); }

    // Names of the layout's elements.
    static constexpr const char* MAIN_CONTENT = "Window/MainContent";
    static constexpr const char* LOGOUT_BUTTON = "Window/MainContent/LogoutButton";
    static constexpr const char* START_GAME_BUTTON = "Window/MainContent/StartGameButton";
    static constexpr const char* CHANGE_SERVER_BUTTON = "Window/MainContent/ChangeServerButton";
    static constexpr const char* SERVER_NAME_LABEL = "Window/MainContent/ChangeServerButton/ServerName";
    static constexpr const char* PRIVACY_POLICY_TOGGLE = "Window/MainContent/PrivacyPolicyToggle";
    static constexpr const char* PRIVACY_POLICY_TOGGLE_BT = "Window/MainContent/PrivacyPolicyToggleBT";
    static constexpr const char* PRIVACY_POLICY_LABEL = "Window/MainContent/PrivacyPolicyLabel";
    static constexpr const char* USER_AGREEMENT_LABEL = "Window/MainContent/UserAgreementLabel";
    static constexpr const char* VERSION_LABEL = "Window/VersionLabel";
    static constexpr const char* INIT_BLOCK = "Window/InitBlock";

protected:
    void OnAwake() override;
    void OnShow() override;
    void Update() override;

private:
    engine::Task<void> ShowAsync();
    // From the account check to the load of "Main"; the blocker is lowered on every way out.
    engine::Task<void> EnterGameAsync();
    // At most three attempts; the game goes on without the channel after the third failure.
    engine::Task<void> ConnectPushChannelAsync();

    engine::Ref<engine::GameObject> m_MainContent;
    engine::Ref<engine::Button> m_LogoutButton;
    engine::Ref<engine::Button> m_StartGameButton;
    engine::Ref<engine::TextBase> m_VersionLabel;
    engine::Ref<engine::GameObject> m_InitBlock;
    engine::Ref<engine::TextBase> m_PrivacyPolicyLabel;
    engine::Ref<engine::TextBase> m_UserAgreementLabel;
    engine::Ref<engine::Toggle> m_PrivacyPolicyToggle;
    engine::Ref<engine::Toggle> m_PrivacyPolicyToggleBT;
    engine::Ref<engine::Button> m_ChangeServerButton;
    engine::Ref<engine::TextBase> m_ServerNameLabel;
    ProtobufWebSocketClient* m_Client = nullptr;  // the process-wide push channel

    std::vector<engine::Subscription> m_Listeners;  // end with the panel
};

// Registers the panel's object tree under its class name.
void RegisterAuthPanelContent();

}  // namespace game
