// The share card of the invitation code: the code, the invitee count out of 10 and the QR code; its
// button captures the screen to "InvitationCode_<ms>.jpg" in the data folder and opens the phone's
// share sheet with the installed apps among four targets. The file is removed once the sheet reports,
// and also when the capture, the write or the sheet fails.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

struct GameData;

class InvitationCodeSharePanel : public UISubPanelBase {
public:
    static InvitationCodeSharePanel* Create(engine::GameObject* parent);
    // "InvitationCode_{0}.jpg" in the persistent data folder.
    static std::string ShareFilePath(long long unixMilliseconds);
    // Removes share files an earlier run left behind (run at start).
    static void RemoveStaleShareFiles();

    void OnShareButtonClick();

    engine::Ref<engine::Text> m_InvitationCodeLabel, m_ShareInvitationCodeLabel, m_InviteeLabel;
    engine::Ref<engine::Button> m_ShareButton;
    engine::Ref<engine::GameObject> m_ShareScreen;
    engine::Ref<engine::Image> m_QRCodeImage;
    std::string m_QRCode = "InvitationQRCode";
    std::array<std::string, 4> m_AndroidTargets{"com.tencent.mm", "com.tencent.mobileqq", "com.tencent.tim",
                                                "com.sina.weibo"};

    static constexpr const char* SHARE_FILE_PREFIX = "InvitationCode_";
    static constexpr int JPEG_QUALITY = 90;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> ShareAsync();

    std::shared_ptr<GameData> m_GameData;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
