/*
 * Drives the avatar picker against a local backend and compares the requests sent with the state
 * of the player data and the panel. The setup signs in to the account and game environments, loads
 * player data whose avatar is Avatar03, and builds the panel from the avatar cell. The backend
 * handler records the parameters and answers with `reply`, which a test may replace before it
 * confirms. A counter on the client's response event tells when an answer has arrived. Avatars are
 * registered by the tests themselves, so the empty picker can be covered too.
 */
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "game/account/AvatarItem.hpp"
#include "game/account/ChangeAvatarPanel.hpp"
#include "game/app/StartupContent.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {

using game::AvatarItem;
using game::ChangeAvatarPanel;
using game::TcbUtil;

const char* AVATAR_ACCOUNT_ENV = "account-local";
const char* GAME_ENV = "game-local";

class ChangeAvatarPanelTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        TcbUtil::Reset();
        server.AddEnvironment(AVATAR_ACCOUNT_ENV);
        server.AddEnvironment(GAME_ENV);
        // The endpoint has to be in the current settings before the account and game apps sign in
        // to the local server.
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        // The handler takes the same mutex as Sent(), so recording a request cannot overlap with
        // copying the list.
        server.Register("data", "userInfo", [this](const backend::CallContext& c) {
            std::lock_guard lock(mutex);
            params.push_back(c.params);
            return reply;
        });
        ASSERT_TRUE(
            testsupport::Await(TcbUtil::accountApp()->SignInWithTicketAsync(server.IssueTicket(AVATAR_ACCOUNT_ENV, "u1")))
                .Ok());
        auto gameApp = engine::cloud::CloudApp::Create(GAME_ENV, TcbUtil::TIME_OUT);
        ASSERT_TRUE(testsupport::Await(gameApp->SignInWithTicketAsync(server.IssueTicket(GAME_ENV, "u1"))).Ok());
        TcbUtil::SetGameApp(gameApp);

        auto data = std::make_shared<game::GameData>();
        data->userInfo.uid = "u1";
        data->userInfo.avatar = "Avatar03";
        game::GameData::LoadCurrent(data);

        game::RegisterStartupContent();
        // A sprite under another label. It must not turn up in the picker, which the test without
        // avatar pictures confirms by finding no cells.
        game::SpriteCache::Register("Coin", {32, 32}, {"Currency"});
        responses = TcbUtil::OnResponse.AddListener([this] { ++answered; });

        // The UI root has to exist first, because the panel's host is created under
        // UIManager::RootPanel().
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        auto cell = engine::Content::LoadAssetAsync(AvatarItem::ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return cell->IsDone(); }, 1));
        host = engine::GameObject::CreateUI("Profile", game::UIManager::RootPanel()->GetGameObject());
        panel = game::BuildChangeAvatarPanel(host, cell->Result().value);
    }
    // Player data, cloud state and settings are static, so they are cleared here to keep one test
    // from leaking into the next.
    void TearDown() override {
        game::GameData::LoadCurrent(nullptr);
        TcbUtil::Reset();
        engine::cloud::Settings::SetCurrent({});
        WorldTest::TearDown();
    }

    // Registered out of order: the picker sorts them.
    static void RegisterAvatars() {
        for (const char* avatar : {"Avatar03", "Avatar01", "Avatar02"})
            game::SpriteCache::Register(avatar, {128, 128}, {ChangeAvatarPanel::AVATAR_LABEL});
    }
    void Show() {
        panel->Show();
        RunFor(0.5);
    }
    std::vector<std::string> Avatars() const {
        std::vector<std::string> keys;
        for (AvatarItem* item : panel->avatarItems()) keys.push_back(item->avatar());
        return keys;
    }
    // Returns the keys of all cells that are on, so comparing with a single key also proves that
    // no second cell stayed on.
    std::vector<std::string> TogglesOn() const {
        std::vector<std::string> keys;
        for (AvatarItem* item : panel->avatarItems())
            if (item->toggle()->IsOn()) keys.push_back(item->avatar());
        return keys;
    }
    // Confirms and waits for the backend's answer when a request is expected.
    void Confirm(bool expectRequest) {
        // Taken before the click so that a quick answer still counts: with 0 before, the wait ends
        // once the counter reaches 1.
        const int before = answered;
        panel->GetConfirmButton()->onClick.Invoke();
        if (expectRequest) {
            EXPECT_TRUE(testsupport::StepUntil([&] { return answered > before; }));
        }
        // Gives the panel time to react to the answer. Without an expected request, it gives an
        // unwanted one time to show up.
        RunFor(0.5);
    }
    std::vector<std::string> Sent() {
        std::lock_guard lock(mutex);
        return params;
    }
    // Skips empty and inactive items, so the result holds just the messages on display.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        if (auto* hints = game::UIManager::FindPanel<game::HintMessagePanel>())
            for (auto& item : hints->MsgItems())
                if (item && item->GetGameObject()->ActiveSelf()) texts.push_back(item->contentLabel->GetText());
        return texts;
    }

    // The decoder uses the salt of default settings. SetUp changes nothing but the endpoint, so
    // client and server agree on it.
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    std::mutex mutex;
    std::vector<std::string> params;
    std::string reply = R"({"code":1,"msg":"","data":"Avatar01"})";
    int answered = 0;
    engine::Subscription responses;
    engine::GameObject* host = nullptr;
    ChangeAvatarPanel* panel = nullptr;
};

TEST_F(ChangeAvatarPanelTest, TheFirstShowListsTheAvatarsSortedAndPreselectsTheCurrentOne) {
    RegisterAvatars();
    Show();
    EXPECT_EQ(Avatars(), (std::vector<std::string>{"Avatar01", "Avatar02", "Avatar03"}));
    ASSERT_TRUE(panel->currentAvatarItem());
    EXPECT_EQ(panel->currentAvatarItem()->avatar(), "Avatar03");
    EXPECT_EQ(TogglesOn(), std::vector<std::string>{"Avatar03"});
}

TEST_F(ChangeAvatarPanelTest, AnUnknownCurrentAvatarPreselectsTheFirstAndConfirmSendsIt) {
    RegisterAvatars();
    // Avatar77 has no registered sprite, so no cell matches and the first one in sorted order is
    // taken.
    game::GameData::current->userInfo.avatar = "Avatar77";
    Show();
    ASSERT_TRUE(panel->currentAvatarItem());
    EXPECT_EQ(panel->currentAvatarItem()->avatar(), "Avatar01");
    Confirm(true);
    ASSERT_EQ(Sent().size(), 1u);
    // The searched text spans both fields, so it also fixes their order and spacing in the
    // request.
    EXPECT_NE(Sent()[0].find(R"("operation":"changeAvatar","avatar":"Avatar01")"), std::string::npos) << Sent()[0];
    EXPECT_EQ(game::GameData::current->userInfo.avatar, "Avatar01");
    EXPECT_FALSE(panel->isShow()) << "a changed avatar closes the picker";
}

TEST_F(ChangeAvatarPanelTest, ASecondShowKeepsTheCellsAndDropsAnUnconfirmedSelection) {
    RegisterAvatars();
    Show();
    std::vector<AvatarItem*> first = panel->avatarItems();
    // Index 1 is Avatar02 in sorted order. It is selected but not confirmed, so the player data
    // keeps Avatar03.
    first[1]->toggle()->SetIsOn(true);
    EXPECT_EQ(panel->currentAvatarItem(), first[1]);
    panel->Hide();
    RunFor(0.5);
    // A rebuild on the second show would give four cells; the same three pointers prove there was
    // none.
    game::SpriteCache::Register("Avatar04", {128, 128}, {ChangeAvatarPanel::AVATAR_LABEL});

    Show();
    EXPECT_EQ(panel->avatarItems(), first) << "the cells are built once per panel";
    EXPECT_EQ(panel->currentAvatarItem(), first[2]);
    EXPECT_EQ(TogglesOn(), std::vector<std::string>{"Avatar03"});
}

TEST_F(ChangeAvatarPanelTest, ConfirmingTheCurrentAvatarClosesWithoutARequest) {
    RegisterAvatars();
    Show();
    // The preselected cell is Avatar03, equal to the player's avatar, so there is nothing to send.
    Confirm(false);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(panel->isShow());
}

TEST_F(ChangeAvatarPanelTest, ARefusedChangeToastsTheMessageAndKeepsThePickerOpen) {
    RegisterAvatars();
    // Code 0 with a message is the refusal, in contrast to code 1 in the default reply. It is set
    // before the request goes out.
    reply = R"({"code":0,"msg":"头像不存在","data":null})";
    Show();
    panel->avatarItems()[0]->toggle()->SetIsOn(true);
    Confirm(true);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(panel->isShow());
    EXPECT_EQ(panel->currentAvatarItem()->avatar(), "Avatar01") << "the selection stays";
    EXPECT_EQ(game::GameData::current->userInfo.avatar, "Avatar03");
    ASSERT_TRUE(RunUntil([&] { return !Toasts().empty(); }, 1));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"头像不存在"});
}

TEST_F(ChangeAvatarPanelTest, WithoutAvatarPicturesNothingIsSelectedAndConfirmDoesNothing) {
    Show();
    EXPECT_TRUE(panel->avatarItems().empty());
    EXPECT_EQ(panel->currentAvatarItem(), nullptr);
    Confirm(false);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(panel->isShow());
}

}  // namespace
