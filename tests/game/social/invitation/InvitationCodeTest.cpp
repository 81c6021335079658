// The invitation-code panels: the input's capitals, the entry's checks and confirm, the invitee
// count, the share file's life around the share sheet and the capture; and the code's steps against
// the local backend, client and stored state agreeing.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/android/ShareSheet.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/screen/ScreenCapture.hpp"
#include "engine/ui/Clipboard.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/UserData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/invitation/InvitationCodePanel.hpp"
#include "game/social/invitation/InvitationCodeSharePanel.hpp"
#include "tests/game/social/friends/FriendWindowTestSupport.hpp"

namespace {

using namespace friendwindowtest;
namespace fs = std::filesystem;

// Drives the invitation-code and share panels through the friends window, with a scripted backend
// that counts its calls and can be told to refuse them. Opening the code panel asks for a code
// when the player has none, so tests that need a known code or a refusal set it up before they
// open the panel. Share files go to a folder of this process, which lets a test look at what was
// written and what was removed. The last test puts the local backend in place of the script and
// compares the client with the stored state.
class InvitationCodeTest : public FriendWindowTest {
protected:
    void SetUp() override {
        FriendWindowTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        // Whatever an earlier process with the same id left is cleared before use.
        folder = fs::temp_directory_path() / ("invitation-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        // Progress 3-1 lies below the 5-20 from which a claim is refused, so the entry is open
        // unless a test says otherwise.
        game::GameData::current->topChapter = 3;
        game::GameData::current->topLevel = 1;
        game::TcbUtil::userData.inviterCode.clear();
        // The count goes up before the refusal is decided, so refused calls are counted too. A
        // request that contains "generate" in quotes gets the code; the others get a reward of
        // count 100.
        Answer("data", "invitationCode", [this](const backend::CallContext& c) {
            ++invitationCalls;
            if (refuseAll) return Refused("邀请码奖励领取限制");
            if (c.params.find("\"generate\"") != std::string::npos) return Ok(R"("ABC234")");
            return Ok(R"({"rewards":[{"rewardType":1,"itemId":0,"rarity":0,"count":100}],"itemDatas":[]})");
        });
        logListener = engine::Log::AddCallback([this](engine::LogType, const std::string& message, const std::string&) { logs.push_back(message); });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture and writes to its logs, so it has to be
        // gone before the fixture is.
        engine::Log::RemoveCallback(logListener);
        entry.reset();
        FriendWindowTest::TearDown();
        fs::remove_all(folder);
    }
    game::InvitationCodePanel* OpenCodePanel() {
        game::FriendPanel* panel = OpenWindow();
        auto* code = panel->ShowSubPanel<game::InvitationCodePanel>();
        Settle();
        return code;
    }
    // Goes through the share button's handler, which shows the share panel only when the player
    // has a code. Callers set invitationCode first.
    game::InvitationCodeSharePanel* OpenSharePanel() {
        game::InvitationCodePanel* code = OpenCodePanel();
        code->OnShareButtonClick();
        Settle();
        return game::UIManager::FindPanel<game::FriendPanel>()->FindSubPanel<game::InvitationCodeSharePanel>();
    }
    // The names come in the order the directory gives them, which is unspecified. Sort them before
    // comparing more than one.
    std::vector<std::string> ShareFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        return out;
    }
    void TypeCode(game::InvitationCodePanel* panel, const std::string& text) {
        ASSERT_TRUE(engine::Display::Type(engine::Display::PathOf(panel->m_InputField->GetGameObject()), text).ok);
    }

    fs::path folder;
    // Both values are atomic because the scripted backend reads and writes them on its own thread
    // while the test uses them.
    std::atomic<int> invitationCalls = 0;
    std::atomic<bool> refuseAll = false;
    int logListener = 0;
    std::vector<std::string> logs;
    // Stays empty in the scripted tests; only the test against the local backend fills it.
    std::optional<backend::EntryService> entry;
};

TEST_F(InvitationCodeTest, LowerCaseLettersBecomeCapitalsAndOthersPass) {
    const struct {
        char32_t typed, entered;
    } cases[] = {{U'a', U'A'}, {U'z', U'Z'}, {U'q', U'Q'}, {U'A', U'A'}, {U'7', U'7'}, {U'-', U'-'}, {U'邀', U'邀'}};
    for (const auto& c : cases) EXPECT_EQ(game::InvitationCodePanel::OnValidateInput("", 0, c.typed), c.entered);
    game::InvitationCodePanel* panel = OpenCodePanel();
    // The loop above calls the validation directly. Typing through the display shows that the
    // input field really uses it for each character.
    TypeCode(panel, "ab3-z");
    EXPECT_EQ(panel->m_InputField->GetText(), "AB3-Z");
}

TEST_F(InvitationCodeTest, TheOwnCodeIsGeneratedOnceAndCopied) {
    game::InvitationCodePanel* panel = OpenCodePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Until([] { return !game::GameData::current->invitationCode.empty(); }));
    Settle();
    EXPECT_EQ(invitationCalls, 1);
    EXPECT_EQ(game::GameData::current->invitationCode, "ABC234");
    EXPECT_EQ(panel->m_InvitationCodeLabel->GetText(), Tr("您的邀请码是") + "：ABC234");
    panel->CopyToClipboard();
    Settle();
    EXPECT_EQ(engine::Clipboard::GetText(), "ABC234");
    EXPECT_TRUE(HintShown(Tr("邀请码已复制到剪贴板")));
    // The second showing finds the code already in the game data, so the count stays at one.
    panel->Hide();
    Settle();
    panel->Show();
    Settle();
    EXPECT_EQ(invitationCalls, 1) << "a kept code is not asked again";
}

TEST_F(InvitationCodeTest, TheEntryIsCheckedBeforeTheConfirmAndACancelSendsNothing) {
    game::InvitationCodePanel* panel = OpenCodePanel();
    ASSERT_TRUE(Until([] { return !game::GameData::current->invitationCode.empty(); }));
    // Taken after the code has arrived, so the comparison at the end covers only the checks and
    // the cancel, not the call that generated the code.
    const int afterGenerate = invitationCalls;
    panel->OnReceiveButtonClick();
    Settle();
    EXPECT_TRUE(HintShown(Tr("邀请码不能为空")));
    EXPECT_EQ(Box(), nullptr);
    // 5-20 is refused and 5-19 passes, which fixes the limit to the level. 6-1 is refused although
    // its level is low, so the chapter counts first. One timeline level refuses even at 1-1. The
    // passing case stands last because its open box is what the cancel below needs.
    const struct {
        int chapter, level, timelineTop;
        bool refused;
    } cases[] = {{5, 20, 0, true}, {6, 1, 0, true}, {1, 1, 1, true}, {5, 19, 0, false}};
    TypeCode(panel, "fox520");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level) + " timeline " + std::to_string(c.timelineTop));
        // Each case writes all three values, so the timeline level of the third case does not
        // carry over into the fourth.
        game::GameData::current->topChapter = c.chapter;
        game::GameData::current->topLevel = c.level;
        game::GameData::current->SetTopTimelineLevel(c.timelineTop);
        RunFor(3);  // the toasts before fade
        panel->OnReceiveButtonClick();
        Settle();
        EXPECT_EQ(HintShown(Tr("邀请码奖励领取限制")), c.refused);
        EXPECT_EQ(Box() != nullptr, !c.refused);
    }
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::Text>()->GetText(), Tr("领取奖励"));
    Tap(Box()->GetGameObject()->Find("Window/CancelButton"), "cancel");
    Settle();
    EXPECT_EQ(invitationCalls, afterGenerate) << "no call for the checks and the cancel";
    EXPECT_EQ(panel->m_ReceiveButtonLabel->GetText(), Tr("领取奖励"));
}

TEST_F(InvitationCodeTest, RefusalsShowTheTranslatedMessageAndLeaveCodeAndEntryAsTheyWere) {
    // Set before the panel opens, because opening it already sends the request for a code.
    refuseAll = true;
    game::InvitationCodePanel* panel = OpenCodePanel();
    ASSERT_TRUE(Until([this] { return invitationCalls == 1; }));
    // The backend has the call; its answer reaches the panel a little later.
    EXPECT_TRUE(Until([] { return HintShown(Tr("邀请码奖励领取限制")); })) << "the message passes the translation";
    Settle();
    EXPECT_EQ(panel->m_InvitationCodeLabel->GetText(), Tr("您的邀请码是") + "：");
    // The copy is judged by the number of copies, not by the clipboard's text, which may hold
    // something from before.
    const int copies = engine::Clipboard::CopyCount();
    panel->CopyToClipboard();
    panel->OnShareButtonClick();
    Settle();
    EXPECT_EQ(engine::Clipboard::CopyCount(), copies);
    EXPECT_FALSE(game::UIManager::FindPanel<game::FriendPanel>()->FindSubPanel<game::InvitationCodeSharePanel>()->isShow());
    game::GameData::current->topChapter = 2;
    TypeCode(panel, "FOX520");
    // The claim is refused with the same text as the code request. The first toast has to fade, or
    // the check after the confirm would pass on the old one.
    RunFor(3);
    panel->OnReceiveButtonClick();
    Settle();
    Tap(Box()->GetGameObject()->Find("Window/ConfirmButton"), "confirm");
    // Two calls in all: the refused request for a code and the refused claim.
    ASSERT_TRUE(Until([this] { return invitationCalls == 2; }));
    EXPECT_TRUE(Until([] { return HintShown(Tr("邀请码奖励领取限制")); }));
    Settle();
    EXPECT_TRUE(game::TcbUtil::userData.inviterCode.empty());
    EXPECT_EQ(panel->m_ReceiveButtonLabel->GetText(), Tr("领取奖励"));
    EXPECT_TRUE(panel->m_ReceiveButton->IsInteractable()) << "the entry stays open";
}

TEST_F(InvitationCodeTest, TheInviteeCountReadsOutOfTenUncapped) {
    game::GameData::current->invitationCode = "ABC234";
    // 3 gives "3/10" and 12 gives "12/10": ten is shown as the goal and does not cap the count.
    // The panel is hidden in between, so the second count is read on a new opening.
    for (int count : {3, 12}) {
        game::GameData::current->invitees.assign(static_cast<std::size_t>(count), "p");
        game::InvitationCodeSharePanel* share = OpenSharePanel();
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->m_InviteeLabel->GetText(), "已邀请人数：" + std::to_string(count) + "/10");
        EXPECT_EQ(share->m_ShareInvitationCodeLabel->GetText(), Tr("邀请码") + "：ABC234");
        share->Hide();
        Settle();
    }
}

TEST_F(InvitationCodeTest, TheShareFileLivesUntilTheSheetReportsAndGoesOnFailureToo) {
    game::GameData::current->invitationCode = "ABC234";
    // Without the automatic report the sheet stays open until the test calls Report, which leaves
    // time to examine the file.
    engine::ShareSheet::SetAutoReport(false);
    game::InvitationCodeSharePanel* share = OpenSharePanel();
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->m_ShareScreen->ActiveSelf());
    share->OnShareButtonClick();
    Settle();
    ASSERT_TRUE(engine::ShareSheet::IsOpen());
    const engine::ShareRequest& request = *engine::ShareSheet::LastRequest();
    EXPECT_TRUE(request.targets.empty()) << "none of the four apps installed";
    ASSERT_EQ(request.files.size(), 1u);
    // A copy, because the path is still needed after the report and the later shares replace the
    // last request.
    const std::string file = request.files.front();
    EXPECT_EQ(fs::path(file).parent_path(), folder);
    EXPECT_TRUE(fs::path(file).filename().string().starts_with("InvitationCode_"));
    int width = 0, height = 0;
    ASSERT_TRUE(engine::ScreenCapture::ReadJpegSize(file, width, height)) << "a JPEG while the sheet is open";
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_TRUE(share->m_ShareScreen->ActiveSelf());
    engine::ShareSheet::Report("com.tencent.mm", "success");
    // No frames are run between the report and this check: the file is removed within the report
    // itself.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Share target:com.tencent.mm, result:success"), logs.end());
    EXPECT_TRUE(share->m_ShareScreen->ActiveSelf()) << "the card stays shown";

    // Installed apps are offered in the panel's order.
    engine::ShareSheet::SetInstalledApps({"com.sina.weibo", "com.other.app", "com.tencent.mm"});
    share->OnShareButtonClick();
    Settle();
    ASSERT_TRUE(engine::ShareSheet::IsOpen());
    // The installed list names weibo first and contains an app the panel does not know. The
    // request drops the unknown one and puts com.tencent.mm in front.
    EXPECT_EQ(engine::ShareSheet::LastRequest()->targets, (Ids{"com.tencent.mm", "com.sina.weibo"}));
    engine::ShareSheet::Report("", "cancelled");

    // A file that cannot be written opens no sheet.
    engine::Application::SetPersistentDataPath((folder / "missing").string());
    share->OnShareButtonClick();
    Settle();
    EXPECT_FALSE(engine::ShareSheet::IsOpen());
    // The two sheets opened above are the only ones; the share that failed to write added none.
    EXPECT_EQ(engine::ShareSheet::OpenCount(), 2);
    EXPECT_NE(std::find_if(logs.begin(), logs.end(), [](const std::string& m) { return m.find("cannot write") != std::string::npos; }),
              logs.end());
    engine::Application::SetPersistentDataPath(folder.string());

    // A sheet that cannot open leaves no file behind.
    engine::ShareSheet::SetOpenFailure("no share sheet");
    share->OnShareButtonClick();
    Settle();
    EXPECT_FALSE(engine::ShareSheet::IsOpen());
    EXPECT_EQ(engine::ShareSheet::OpenCount(), 2);
    // An empty folder also shows that the cancelled share before removed its file, not only the
    // share whose sheet failed.
    EXPECT_TRUE(ShareFiles().empty());
    EXPECT_NE(std::find_if(logs.begin(), logs.end(), [](const std::string& m) { return m.find("no share sheet") != std::string::npos; }),
              logs.end());
}

TEST_F(InvitationCodeTest, TheCaptureDrawsTheCardAndStaleShareFilesGoAtStart) {
    game::GameData::current->invitationCode = "ABC234";
    game::InvitationCodeSharePanel* share = OpenSharePanel();
    // The card is switched on by hand, so the capture can be checked without going through a
    // share.
    share->m_ShareScreen->SetActive(true);
    const engine::Picture picture = engine::ScreenCapture::CaptureScreen();
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    const engine::Rect card = share->m_ShareScreen->GetRectTransform()->WorldRect();
    const engine::Rect qr = share->m_QRCodeImage->GetGameObject()->GetRectTransform()->WorldRect();
    // Screen y runs up, picture rows down.
    auto at = [&picture](float x, float y) { return picture.PixelAt(static_cast<int>(x), picture.height - 1 - static_cast<int>(y)); };
    // Ten units in from the corner lies on the card's own background. The centre of the QR image
    // is expected dark, which shows that the image is drawn over it.
    const engine::Color ground = at(card.x + 10, card.y + 10);
    EXPECT_NEAR(ground.r, 0.95f, 0.01f);
    EXPECT_NEAR(ground.b, 0.9f, 0.01f);
    const engine::Color code = at(qr.Center().x, qr.Center().y);
    EXPECT_NEAR(code.r, 0.0f, 0.01f);
    std::string error;
    // An empty picture and a folder that does not exist are both reported by the return value, and
    // the first also has to fill in the error text.
    EXPECT_FALSE(engine::ScreenCapture::WriteJpeg(engine::Picture{}, (folder / "x.jpg").string(), 90, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::ScreenCapture::WriteJpeg(picture, (folder / "missing" / "x.jpg").string(), 90, error));
    EXPECT_FALSE(fs::exists(folder / "x.jpg"));

    for (const char* name : {"InvitationCode_1.jpg", "InvitationCode_2.jpg", "other.jpg", "InvitationCode_3.txt"})
        std::ofstream(folder / name) << "x";
    // Prefix and extension must both match: other.jpg lacks the prefix and InvitationCode_3.txt
    // the extension, so these two stay.
    game::InvitationCodeSharePanel::RemoveStaleShareFiles();
    std::vector<std::string> left = ShareFiles();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Ids{"InvitationCode_3.txt", "other.jpg"}));
}

TEST_F(InvitationCodeTest, AgainstTheLocalBackendTheCodeAndTheRewardAgreeWithTheStoredState) {
    entry.emplace(server, "assets/Backend");
    // The stored progress equals the client's and sits at 5-19, the last level at which a claim
    // passes.
    entry->SetGameData("u1", R"({"topChapter":5,"topLevel":19,"snowFoxBadge":0})");
    game::GameData::current->topChapter = 5;
    game::GameData::current->topLevel = 19;
    game::InvitationCodePanel* panel = OpenCodePanel();
    ASSERT_TRUE(Until([] { return !game::GameData::current->invitationCode.empty(); }));
    const json::value stored = json::parse(entry->StoredGameData("u1"));
    // The local backend makes up its own code, so the test compares the two sides instead of
    // expecting a fixed text.
    EXPECT_EQ(stored.at("invitationCode").as_string(), game::GameData::current->invitationCode);
    TypeCode(panel, "fox520");
    panel->OnReceiveButtonClick();
    Settle();
    ASSERT_NE(Box(), nullptr);
    Tap(Box()->GetGameObject()->Find("Window/ConfirmButton"), "confirm");
    ASSERT_TRUE(Until([] { return !game::TcbUtil::userData.inviterCode.empty(); }));
    Settle();
    // Typed as fox520; the capitals come from the input's validation and reach both the client and
    // the stored state.
    EXPECT_EQ(game::TcbUtil::userData.inviterCode, "FOX520");
    EXPECT_EQ(panel->m_ReceiveButtonLabel->GetText(), Tr("已领取"));
    EXPECT_FALSE(panel->m_ReceiveButton->IsInteractable());
    EXPECT_TRUE(panel->m_InputField->ReadOnly());
    const json::value after = json::parse(entry->StoredGameData("u1"));
    EXPECT_EQ(after.at("inviterCode").as_string(), "FOX520");
    EXPECT_EQ(after.at("snowFoxBadge").to_number<int>(), 100);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 100);
    const json::value inviter = json::parse(entry->StoredGameData("local-inviter"));
    // The claim also changes the record of the player who owns the code: u1 is added at the end of
    // that player's invitees.
    EXPECT_EQ(inviter.at("invitees").as_array().back().as_string(), "u1");
}

}  // namespace
