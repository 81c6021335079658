/*
 * Shows the privacy policy inside the login screen and records the player's consent. Create builds
 * the tree in which OnInit finds the confirm button; a press then goes to OnConfirmButtonClick,
 * which updates TcbUtil::userData, passes the news on and hides the panel. Two separate flags
 * there decide what is still to be sent.
 */
#include "game/account/PrivacyPolicyPanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "game/net/TcbUtil.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct ViewPrivacyPolicyParams {
    std::string command = "viewPrivacyPolicy";
};
BOOST_DESCRIBE_STRUCT(ViewPrivacyPolicyParams, (), (command))

}  // namespace

void PrivacyPolicyPanel::OnInit() {
    m_ConfirmButton = GetGameObject()->Find("Window/ConfirmButton")->GetComponent<engine::Button>();
    m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick(); });
}

void PrivacyPolicyPanel::OnConfirmButtonClick() {
    UserData& account = TcbUtil::userData;
    if (!account.privacyPolicyViewed) {
        // Set before the request goes out, so a second press does not send it again; the reply is
        // not awaited.
        account.privacyPolicyViewed = true;
        TcbUtil::CallFunctionAsync<std::string>("account", ViewPrivacyPolicyParams{}, false, true).Forget();
    }
    if (!account.privacyPolicyAgreed) {
        account.privacyPolicyAgreed = true;
        if (AuthPanel* auth = parentPanel()) {
            auth->UploadPrivacyPolicyAgreedStatus();
            auth->RefreshPrivacyPolicyToggle();
        }
    }
    Hide();
}

PrivacyPolicyPanel* PrivacyPolicyPanel::Create(engine::GameObject* parent) {
    engine::GameObject* root = MakeSubPanelObject<PrivacyPolicyPanel>(parent);
    engine::GameObject* window = MakeWindow(root, {900, 700});
    MakeLabel("Title", window, StringExtensions::Translate("隐私政策"));
    MakeLabel("Content", window, StringExtensions::Translate("隐私政策内容"));
    MakeButton("ConfirmButton", window, StringExtensions::Translate("同意"));
    // Added last, once the objects that OnInit looks up exist under the root.
    return root->AddComponent<PrivacyPolicyPanel>();
}

}  // namespace game
