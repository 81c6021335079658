/*
 * Runs the notice board: it builds the window, wires its two buttons and reports each showing to
 * the backend. BuildNoticePanel creates the objects that OnAwake later finds by name, so the names
 * in both must agree. OnShow starts ViewNotice, which ends by setting the noticeViewed flag that
 * CheckNeedPopup reads.
 */
#include "game/account/NoticePanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct ViewNoticeParams {
    std::string command = "notice";
    std::string operation = "view";
};
BOOST_DESCRIBE_STRUCT(ViewNoticeParams, (), (command, operation))

}  // namespace

// Evaluated left to right: with CheckAvailable() false the answer is false before the game data is
// touched, and the null test guards the flag read.
bool NoticePanel::CheckNeedPopup() {
    return CheckAvailable() && GameData::current && !GameData::current->flags.noticeViewed;
}

engine::Task<void> NoticePanel::ViewNotice() {
    // The flag is the player's, not the panel's: it is set even when the board closes first.
    co_await engine::Unbind();
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", ViewNoticeParams{}, false, false);
    JsonResponse<std::string> reply = co_await call;
    // A failed reply shows its message, or an empty one if it carries none, and then falls through
    // to the flag.
    if (!reply.succeed()) HintMessagePanel::Error(reply.msg.value_or(""));
    if (GameData::current) GameData::current->flags.noticeViewed = true;
}

void NoticePanel::OpenActivityPanel() { TimedActivity02Entry::OpenActivityPanel(); }

void NoticePanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    auto* activity = window->Find("ActivityButton")->GetComponent<engine::Button>();
    auto* close = window->Find("CloseButton")->GetComponent<engine::Button>();
    m_Listeners.push_back(activity->onClick.AddListener([this] { OpenActivityPanel(); }));
    m_Listeners.push_back(close->onClick.AddListener([this] { HideSelf(); }));
}

void NoticePanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    // Not awaited, so showing the board does not wait for the backend's answer.
    ViewNotice().Forget();
}

namespace {

void BuildNoticePanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1000, 800});
    MakeLabel("Title", window, StringExtensions::Translate("公告"));
    MakeLabel("Content", window, StringExtensions::Translate("公告内容"));
    MakeButton("ActivityButton", window, StringExtensions::Translate("前往活动"));
    MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
}

}  // namespace

void RegisterNoticePanelContent() { RegisterPanelContent<NoticePanel>(BuildNoticePanel); }

}  // namespace game
