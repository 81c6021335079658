#include "game/account/AuthPanel.hpp"

namespace game {

std::optional<std::vector<ServerGroup>> AuthPanel::serverList;
std::optional<ServerInfo> AuthPanel::currentServerInfo;

engine::Task<SimpleResponse> AuthPanel::CheckAuthAsync(bool, int) { co_return SimpleResponse{}; }
void AuthPanel::FetchServerList() { FetchServerListAsync().Forget(); }
engine::Task<void> AuthPanel::FetchServerListAsync() { co_return; }
std::optional<ServerInfo> AuthPanel::FindServer(int serverId) {
    if (!serverList) return std::nullopt;
    for (const ServerGroup& group : *serverList)
        for (const ServerInfo& server : group.servers)
            if (server.id == serverId) return server;
    return std::nullopt;
}
void AuthPanel::SetMainContentActive(bool) {}
void AuthPanel::OnLoginSucceed() {}
void AuthPanel::ShowUpdateHint() {}
void AuthPanel::RefreshPrivacyPolicyToggle() {}
void AuthPanel::UploadPrivacyPolicyAgreedStatus() {}
void AuthPanel::OnPrivacyPolicyToggleValueChanged(bool) {}
void AuthPanel::OnPrivacyPolicyClick(engine::PointerEventData&) {}
void AuthPanel::OnUserAgreementClick(engine::PointerEventData&) {}
void AuthPanel::OnChangeServerButtonClick() {}
engine::Task<void> AuthPanel::OnStartGameButtonClick() { co_return; }
engine::Task<void> AuthPanel::StartGame() { co_return; }
void AuthPanel::LoadServerConfig() { LoadServerConfigAsync().Forget(); }
engine::Task<void> AuthPanel::LoadServerConfigAsync() { co_return; }
void AuthPanel::CheckNeedPopupPanels(bool) {}
engine::Task<void> AuthPanel::Logout() { co_return; }
void AuthPanel::OnAwake() {}
void AuthPanel::OnShow() { UIPanelBaseWithExtra::OnShow(); }
void AuthPanel::Update() {}
engine::Task<void> AuthPanel::ShowAsync() { co_return; }
engine::Task<void> AuthPanel::ConnectPushChannelAsync() { co_return; }
void RegisterAuthPanelContent() {}

}  // namespace game
