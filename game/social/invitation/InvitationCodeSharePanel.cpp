// The invitation share card and its capture to the phone's share sheet.
#include "game/social/invitation/InvitationCodeSharePanel.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/android/ShareSheet.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/screen/ScreenCapture.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

void InvitationSharePlace(engine::Component* c, engine::Vector2 at) { c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at); }

// The error_code form of remove reports through ec instead of throwing, which matters because this
// runs inside a catch block and inside the share sheet's callback. A file that does not exist
// leaves ec clear, so nothing is logged for it.
void InvitationShareRemove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) engine::Log::Error("InvitationCodeSharePanel: cannot remove " + path + ": " + ec.message());
}

// Gives null both when the path leads to no object and when the object lacks the component, so a
// caller has to test the result before using it.
template <class T>
T* InvitationShareFind(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// OnInit looks the children up by the names given here, so a name changed on one side has to
// change on the other. The component itself is added last, when all of them exist.
InvitationCodeSharePanel* InvitationCodeSharePanel::Create(engine::GameObject* parent) {
    engine::GameObject* go = MakeSubPanelObject<InvitationCodeSharePanel>(parent);
    engine::GameObject* window = MakeWindow(go, {900, 700});
    InvitationSharePlace(MakeLabel("InvitationCodeLabel", window, ""), {0, 280});
    InvitationSharePlace(MakeLabel("InviteeLabel", window, ""), {0, 220});
    // The card that is captured: the code and the QR code on a light ground.
    engine::GameObject* card = engine::GameObject::CreateUI("ShareScreen", window);
    card->GetRectTransform()->SetSizeDelta({600, 400});
    card->AddComponent<engine::Image>()->SetColor({0.95f, 0.95f, 0.9f, 1});
    InvitationSharePlace(MakeLabel("ShareInvitationCodeLabel", card, ""), {0, 150});
    engine::GameObject* qr = engine::GameObject::CreateUI("QRCodeImage", card);
    qr->GetRectTransform()->SetSizeDelta({240, 240});
    qr->AddComponent<engine::Image>()->SetColor(engine::Color::Black());
    InvitationSharePlace(MakeButton("ShareButton", window, Tr("分享")), {0, -300});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    InvitationSharePlace(close, {400, 300});
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    return go->AddComponent<InvitationCodeSharePanel>();
}

// For 1700000000000 the name is "InvitationCode_1700000000000.jpg". It has to begin with
// SHARE_FILE_PREFIX and end in ".jpg", or RemoveStaleShareFiles would pass the file over.
std::string InvitationCodeSharePanel::ShareFilePath(long long unixMilliseconds) {
    const std::string name = engine::text::Format("InvitationCode_{0}.jpg", unixMilliseconds);
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / name).string();
}

void InvitationCodeSharePanel::RemoveStaleShareFiles() {
    const std::string& folder = engine::Application::PersistentDataPath();
    if (folder.empty()) return;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty range, and the loop body does
    // not run.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The data folder may hold other files too, so prefix, ending and file type must all match
        // before anything is removed.
        if (entry.is_regular_file(ec) && name.starts_with(SHARE_FILE_PREFIX) && name.ends_with(".jpg"))
            InvitationShareRemove(entry.path().string());
    }
}

void InvitationCodeSharePanel::OnInit() {
    m_GameData = GameData::current;
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    // Without the window every reference stays null; OnShow and ShareAsync test each one before
    // use.
    if (!window) return;
    m_InvitationCodeLabel = InvitationShareFind<engine::Text>(window, "InvitationCodeLabel");
    m_InviteeLabel = InvitationShareFind<engine::Text>(window, "InviteeLabel");
    m_ShareScreen = window->FindChild("ShareScreen");
    m_ShareInvitationCodeLabel = InvitationShareFind<engine::Text>(window, "ShareScreen/ShareInvitationCodeLabel");
    m_QRCodeImage = InvitationShareFind<engine::Image>(window, "ShareScreen/QRCodeImage");
    m_ShareButton = InvitationShareFind<engine::Button>(window, "ShareButton");
    if (m_ShareButton) m_Listeners.push_back(m_ShareButton->onClick.AddListener([this] { OnShareButtonClick(); }));
    // The card stays hidden until ShareAsync switches it on for the capture.
    if (m_ShareScreen) m_ShareScreen->SetActive(false);
    if (m_QRCodeImage) m_QRCodeImage->SetSprite(m_QRCode);
}

void InvitationCodeSharePanel::OnShow() {
    // Fetched again only if no game data existed when OnInit ran.
    if (!m_GameData) m_GameData = GameData::current;
    const std::string code = m_GameData ? m_GameData->invitationCode : "";
    // Without game data the labels still get a text, with an empty code and "0/10"; three invitees
    // give "3/10".
    const std::size_t invitees = m_GameData ? m_GameData->invitees.size() : 0;
    if (m_InvitationCodeLabel) m_InvitationCodeLabel->SetText(Tr("您的邀请码是") + "：" + code);
    if (m_ShareInvitationCodeLabel) m_ShareInvitationCodeLabel->SetText(Tr("邀请码") + "：" + code);
    if (m_InviteeLabel)
        m_InviteeLabel->SetText(StringExtensions::TranslateFormat("已邀请人数", engine::text::Format("{0}/10", invitees)));
}

void InvitationCodeSharePanel::OnShareButtonClick() {
    // The click does not wait for the share. Nobody receives the task's outcome, so ShareAsync
    // catches and logs its own capture, write and sheet errors.
    auto share = ShareAsync();
    share.Forget();
}

engine::Task<void> InvitationCodeSharePanel::ShareAsync() {
    if (m_ShareScreen) m_ShareScreen->SetActive(true);
    // Fixed before the try block, so that the write, the sheet's callback and the catch block all
    // name the same file.
    const std::string path = ShareFilePath(engine::Clock::UtcNowMilliseconds());
    // The card is drawn by the end of the frame.
    co_await engine::NextFrameAsync();
    try {
        const engine::Picture picture = engine::ScreenCapture::CaptureScreen();
        std::string error;
        // WriteJpeg reports failure by its return value and a text. Turning that into an exception
        // sends it to the same catch block as the other failures, where the file is removed.
        if (!engine::ScreenCapture::WriteJpeg(picture, path, JPEG_QUALITY, error)) throw std::runtime_error(error);
        engine::ShareRequest request;
        // Installed targets keep the order of m_AndroidTargets: if only the first and the last are
        // present, the request holds those two. With none installed the list stays empty and the
        // sheet is opened all the same.
        for (const std::string& target : m_AndroidTargets)
            if (engine::ShareSheet::IsAppInstalled(target)) request.targets.push_back(target);
        request.files.push_back(path);
        // The path is captured by value, because the coroutine may have ended by the time the
        // sheet reports. The file must stay on disk until then, since the request passes only its
        // path.
        engine::ShareSheet::Open(std::move(request), [path](const std::string& target, const std::string& result) {
            engine::Log::Info(engine::text::Format("Share target:{0}, result:{1}", target, result));
            InvitationShareRemove(path);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("InvitationCodeSharePanel: ") + e.what());
        // The failure may have come before, during or after the write; removing a file that was
        // not created does no harm.
        InvitationShareRemove(path);
    }
}

}  // namespace game
