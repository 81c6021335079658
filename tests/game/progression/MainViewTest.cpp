// The main view hub: tabs, switching by panel name with its allow-list, the back key, mail pushes
// and the pop-ups held back by the forced guide.
#include "engine/graph/Dialogue.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIPanelQueue.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace hubtest {
namespace {

using game::MainViewPageType;
using game::MainViewPanel;

TEST_F(MainViewTest, SwitchingByPanelNameFollowsTheTableAndTheAllowList) {
    OpenView();
    struct Case {
        const char* name;
        MainViewPageType tab;
        // False for the six names that belong to the field tab: there the tab turns on and its map
        // shows, but the named panel stays closed.
        bool opens;  // the named panel itself shows
    };
    const Case cases[] = {
        {"ArenaPanel", MainViewPageType::Field, false},
        {"SurfaceDetectPanel", MainViewPageType::Field, false},
        {"SpaceTimeStormPanel", MainViewPageType::Field, false},
        {"SpecialEventPanel", MainViewPageType::Field, false},
        {"EdgeZonePanel", MainViewPageType::Field, false},
        {"TA04TravelPlatformPanel", MainViewPageType::Field, false},
        {"MemberPanel", MainViewPageType::Member, true},
        {"ActivityMissionPanel", MainViewPageType::Mission, true},
        {"BattleEntrancePanel", MainViewPageType::Battle, true},
        {"MallPanel", MainViewPageType::Base, true},
    };
    for (const Case& c : cases) {
        // Start from another tab, so each case has to turn its own on.
        MainViewPanel::SwitchToPage(c.tab == MainViewPageType::Mission ? MainViewPageType::Battle
                                                                       : MainViewPageType::Mission);
        // The switch is given time to finish, so a panel still opening from the previous step is
        // not mistaken for the result of the next one.
        RunFor(0.5);
        MainViewPanel::SwitchToPage(std::string(c.name));
        RunFor(0.5);
        EXPECT_TRUE(TabOn(c.tab)) << c.name;
        EXPECT_EQ(Shown(c.name), c.opens) << c.name;
    }
    // The last case ended on the base tab, so its map must be active again after all the tabs that
    // hid it.
    EXPECT_TRUE(game::MainViewPanel::instance()->mainMap()->GetGameObject()->ActiveSelf()) << "the base tab's map";
}

TEST_F(MainViewTest, AnEmptyOrUnknownNameAndAnyCallBeforeTheMainViewDoNothing) {
    // No main view exists yet, so both forms of the call must return quietly. The wait gives a
    // panel opened by mistake the time to show up.
    MainViewPanel::SwitchToPage(std::string("MallPanel"));
    MainViewPanel::SwitchToPage(MainViewPageType::Member);
    RunFor(0.5);
    EXPECT_FALSE(Shown("MallPanel"));
    EXPECT_FALSE(Shown("MemberPanel"));

    OpenView();
    // An empty name, two names outside the allow-list, and "mallpanel", which differs from an
    // allowed name only in case and shows that the match is exact.
    for (const char* name : {"", "DebugPanel", "mallpanel", "AuthPanel"}) {
        // Cleared on every pass, or the warning for one name would satisfy the check for the next.
        log.Clear();
        MainViewPanel::SwitchToPage(std::string(name));
        RunFor(0.5);
        EXPECT_TRUE(TabOn(MainViewPageType::Base)) << name;
        EXPECT_FALSE(Shown(name)) << name;
        // The empty name is ignored without a word, while the other three must leave a warning in
        // the log.
        EXPECT_EQ(log.Contains("is not a panel the main view leads to"), *name != '\0') << name;
    }
}

TEST_F(MainViewTest, TabsShowTheirMapOrPanelAndHideItWhenTurnedOff) {
    MainViewPanel* view = OpenView();
    engine::GameObject* mainMap = view->mainMap()->GetGameObject();
    engine::GameObject* baseOnly = view->GetGameObject()->FindChild(MainViewPanel::BASE_ONLY);
    ASSERT_TRUE(mainMap->ActiveSelf());
    MainViewPanel::SwitchToPage(MainViewPageType::Field);
    // One frame is enough here, because the field tab only switches maps that already exist. The
    // tabs that open a panel get half a second.
    Step();
    EXPECT_FALSE(mainMap->ActiveSelf());
    EXPECT_FALSE(baseOnly->ActiveSelf());
    EXPECT_TRUE(view->GetGameObject()->FindChild(MainViewPanel::FIELD_MAP)->ActiveSelf());
    MainViewPanel::SwitchToPage(MainViewPageType::Battle);
    RunFor(0.5);
    EXPECT_TRUE(Shown("BattleEntrancePanel"));
    // Turning on a panel tab has to hide the field map as well, and the next switch has to close
    // the panel that the battle tab opened.
    EXPECT_FALSE(view->GetGameObject()->FindChild(MainViewPanel::FIELD_MAP)->ActiveSelf());
    MainViewPanel::SwitchToPage(MainViewPageType::Member);
    RunFor(0.5);
    EXPECT_FALSE(Shown("BattleEntrancePanel"));
    EXPECT_TRUE(Shown("MemberPanel"));
    MainViewPanel::SwitchToPage(MainViewPageType::Base);
    RunFor(0.5);
    EXPECT_FALSE(Shown("MemberPanel"));
    EXPECT_TRUE(mainMap->ActiveSelf());
    EXPECT_TRUE(baseOnly->ActiveSelf());
}

TEST_F(MainViewTest, ALockedTabAnswersATapWithItsHintAndStaysOff) {
    // A small table of its own gives the text real placeholders, so the row 3-10 becomes
    // "通关3-10解锁" and the test sees that the numbers are filled in, in the right order.
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"通关X-X解锁":"通关{0}-{1}解锁"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::边缘地带, 3, 10}});
    MainViewPanel* view = OpenView();
    const std::string path = engine::Display::PathOf(view->FindItem(MainViewPageType::Field)->GetGameObject());
    // The tap goes through the display by path, as a player's would, instead of invoking the
    // button, so the locked item has to receive it and answer.
    ASSERT_TRUE(engine::Display::Tap(path).ok);
    RunFor(0.3);
    EXPECT_TRUE(HintShown("通关3-10解锁")) << testing::PrintToString(Hints());
    EXPECT_TRUE(TabOn(MainViewPageType::Base));
}

TEST_F(MainViewTest, BackClosesAnOpenBoxOrAsksToLeaveForHome) {
    OpenView();
    bool firstConfirmed = false;
    // The callback only records a confirm. It must stay false, since the back key closes the box
    // without agreeing to what it asks.
    ASSERT_NE(game::MessageBox::Show("其他", "内容", [&] { firstConfirmed = true; }), nullptr);
    RunFor(0.5);
    engine::Display::Back();
    RunFor(0.5);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsShow()) << "only the open box closes";
    EXPECT_FALSE(firstConfirmed);

    // Nothing is open any more, so the same key now raises the question about leaving. It appears
    // in the very box closed above, which is why `box` can be used again and the title is
    // compared.
    engine::Display::Back();
    RunFor(0.5);
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::Text>()->GetText(),
              game::StringExtensions::Translate("返回主界面"));
    // Asking must not start the load. Only the confirm below does, and it is given up to two
    // seconds to begin.
    EXPECT_FALSE(game::SceneLoader::isLoading());
    box->GetConfirmButton()->onClick.Invoke();
    EXPECT_TRUE(RunUntil([] { return game::SceneLoader::isLoading(); }, 2)) << "the confirm loads Home behind the cover";
}

TEST_F(MainViewTest, AMailPushFromTheBackendComesFirstAndLightsTheMailDot) {
    // An older mail is there first, so the test can tell a new one placed in front from one added
    // at the end.
    data->mails.emplace_back().uuid = "old";
    MainViewPanel* view = OpenView();
    game::UIItem* mailItem = Item(Side(MainViewPanel::MAIL_ITEM));
    ASSERT_NE(mailItem, nullptr);
    // The dot is put out by hand, so that the push alone can be what lights it.
    mailItem->SetShowRedDot(false);

    game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
    // The uid in the address must match the user that PushToUser names below, or the frame would
    // not reach this client.
    auto connect = client.ConnectAsync("ws://" + server.Endpoint() +
                                       "/v1/env/game/push?uid=u1&token=" + game::TcbUtil::gameApp()->AccessToken());
    ASSERT_TRUE(Finish(std::move(connect)).first);
    // The client can finish connecting before the server has counted it, and a push sent in
    // between would be lost.
    ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    game::Proto::Mail mail;
    // The message carries the mail as JSON text in one field, so this covers both layers: the
    // frame decoded by the client and the JSON read by the main view.
    mail.data = R"({"uuid": "new", "title": "补偿", "contentParams": ["1"]})";
    std::span<const std::uint8_t> frame = client.EncodeFrame(mail);
    server.PushToUser("u1", {frame.begin(), frame.end()});
    ASSERT_TRUE(Until([&] { return data->mails.size() == 2; }));
    EXPECT_EQ(data->mails[0].uuid, "new");
    EXPECT_EQ(data->mails[0].title, "补偿");
    EXPECT_EQ(data->mails[1].uuid, "old");
    EXPECT_TRUE(DotShown(mailItem));
    // The client is a shared instance that outlives the test, so the connection is closed here
    // instead of being left open for the next one.
    client.Close();
    (void)view;
}

TEST_F(MainViewTest, AMalformedMailPushIsLoggedAndChangesNothing) {
    OpenView();
    game::UIItem* mailItem = Item(Side(MainViewPanel::MAIL_ITEM));
    mailItem->SetShowRedDot(false);
    // Three ways to fail: text that is not JSON, valid JSON that is an array instead of an object,
    // and an object whose uuid has the wrong type. In the last, nothing may be stored before the
    // type is found wrong.
    for (const char* text : {"not json", R"(["uuid"])", R"({"uuid": 5})"}) {
        log.Clear();
        auto push = std::make_shared<game::Proto::Mail>();
        push->data = text;
        // The event is raised directly, without a socket, so only the main view's handling of the
        // message is under test.
        game::ProtobufWebSocketClient::main().OnProtobufMessageReceived.Invoke(push);
        EXPECT_TRUE(data->mails.empty()) << text;
        EXPECT_FALSE(DotShown(mailItem)) << text;
        EXPECT_TRUE(log.Contains("a mail push could not be read")) << text;
    }
    // Other messages are not the main view's.
    game::ProtobufWebSocketClient::main().OnProtobufMessageReceived.Invoke(std::make_shared<game::Proto::Offline>());
    EXPECT_TRUE(data->mails.empty());
}

// ---- pop-ups held back by the forced guide

class HeldBackPopupsTest : public MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        data->mails.emplace_back().uuid = "waiting";  // the mail panel is what gets queued
        OpenView();
    }
    // Sets the step before raising the event, because the step at the moment of the pass decides
    // whether the pop-ups are queued.
    void Pass(int guideIndex) {
        data->flags.forceGuideIndex = guideIndex;
        game::BattleExecuter::OnNewMainLevelPassed.Invoke();
        RunFor(0.5);
    }
    // Moves the guide on without an event. A waiting pop-up has to notice the new step by itself
    // within the half second.
    void Advance(int guideIndex) {
        data->flags.forceGuideIndex = guideIndex;
        RunFor(0.5);
    }
};

TEST_F(HeldBackPopupsTest, OnlyAPassAtStepFourteenQueuesAndOnlyPastFifteen) {
    // The steps on both sides of 14 queue nothing. Advancing to 20 afterwards would release a
    // pop-up that had been held, so its absence shows that none was waiting, even for 16, which is
    // already past the last step.
    for (int index : {13, 16}) {
        Pass(index);
        Advance(20);
        EXPECT_FALSE(Shown("MailPanel")) << index;
    }
    Pass(14);
    EXPECT_FALSE(Shown("MailPanel"));
    Advance(15);
    EXPECT_FALSE(Shown("MailPanel")) << "15 is the last step, not past it";
    Advance(16);
    EXPECT_TRUE(Shown("MailPanel"));
}

TEST_F(HeldBackPopupsTest, TheyWaitForARunningGuideStepToEnd) {
    Pass(14);
    // The dialogue starts before the step moves past 15, so for a while the step allows the pop-up
    // and only the dialogue holds it back.
    engine::Dialogue::SetDialogueRunning(true);
    Advance(16);
    EXPECT_FALSE(Shown("MailPanel")) << "a guide dialogue runs";
    // The step is not changed again, so the end of the dialogue alone must let the mail panel
    // through.
    engine::Dialogue::SetDialogueRunning(false);
    RunFor(0.5);
    EXPECT_TRUE(Shown("MailPanel"));
}

TEST_F(HeldBackPopupsTest, TheWaitEndsWithTheMainView) {
    Pass(14);
    game::UIManager::ReleasePanel(MainViewPanel::instance());
    RunFor(0.2);
    // The view must really be gone before the step moves on, or the wait could still end in the
    // normal way.
    ASSERT_EQ(MainViewPanel::instance(), nullptr);
    Advance(16);
    EXPECT_FALSE(Shown("MailPanel"));
    // The hidden panel alone would not be enough: an entry left in the queue could still show up
    // later, over another scene.
    EXPECT_TRUE(game::UIPanelQueue::isEmpty());
}

}  // namespace
}  // namespace hubtest

namespace hubtest {
namespace {

TEST_F(MainViewTest, TheNoticeButtonSaysSoWhenNoNoticeIsAvailable) {
    OpenView();
    ASSERT_TRUE(engine::Display::Tap(std::string("NoticeButton")).ok);
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("暂无公告"))) << testing::PrintToString(Hints());
}

TEST_F(MainViewTest, TheGuideLayerMovesToTheNormalLayerAndGoesWithTheView) {
    MainViewPanel* view = OpenView();
    engine::GameObject* guide = view->guideTransform();
    ASSERT_NE(guide, nullptr);
    // The layer is no longer a child of the view, so destroying the view's object would not take
    // it along. The last check shows that the view removes it too.
    EXPECT_EQ(guide->Parent(), game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
    engine::GameObject* drawing = engine::GameObject::CreateUI("Hand", guide);
    view->HideGuides();
    EXPECT_FALSE(drawing->ActiveSelf());
    // The reference turns false once its object is destroyed, so it can be tested after the
    // release, when the raw pointer must not be used.
    engine::Ref<engine::GameObject> kept(guide);
    game::UIManager::ReleasePanel(view);
    RunFor(0.2);
    EXPECT_FALSE(kept) << "destroyed with the main view";
}

TEST_F(MainViewTest, ATabChangeCollapsesTheChatAndTheGuideStaysInFrontOfAnExpandedChat) {
    game::RegisterChatPanelContent();
    MainViewPanel* view = OpenView();
    auto* chat = Open<game::ChatPanel>();
    ASSERT_NE(chat, nullptr);
    // The chat has to finish loading before the test drives its service and expands it.
    ASSERT_TRUE(Until([&] { return chat->loaded(); }));
    engine::GameObject* guide = view->guideTransform();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(chat->GetGameObject()->Parent(), guide->Parent()) << "both in the Normal layer";
    // Later siblings are drawn over earlier ones, so being the last child means being in front.
    // The comparison makes sense only under one parent, which the assertion above ensures.
    const auto last = [](engine::GameObject* go) { return go->Parent()->Children().back() == go; };
    chat->AutoExpand();
    ASSERT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::Full);
    EXPECT_TRUE(last(guide)) << "the guide's drawings over the expanded chat";
    // The view starts on the base tab, so going to the field first makes both steps a real change
    // of tab.
    for (MainViewPageType tab : {MainViewPageType::Field, MainViewPageType::Base}) {
        // The chat is expanded anew on each pass, since the previous switch collapsed it, and a
        // chat already collapsed would pass the check for nothing.
        chat->service()->SetExpandStatus(game::ChatExpandStatus::Full);
        ASSERT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::Full);
        MainViewPanel::SwitchToPage(tab);
        RunFor(0.5);
        EXPECT_EQ(chat->service()->expandStatus(), game::ChatExpandStatus::None) << static_cast<int>(tab);
        EXPECT_TRUE(last(guide));
    }
}

}  // namespace
}  // namespace hubtest
