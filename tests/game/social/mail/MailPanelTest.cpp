// The mailbox against the local entry service: opening, claiming one and all, deleting all, the empty
// box and the latest mail; after each step the client's mails are the stored ones. The failed
// synchronisation is answered by the test itself.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/social/MailPanel.hpp"
#include "game/social/mail/MailDetailPanel.hpp"
#include "game/social/mail/MailItem.hpp"
#include "game/social/mail/MailScrollView.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::MailData;
using game::MailPanel;
using Status = game::MailData::Status;

// Builds mail records as JSON, loads them into the client and the local entry service, and taps
// through the mailbox to see that both sides end with the same mails and rewards. Mail times are
// counted back from the engine's clock, so a record's age decides its place in the list and, once
// claimed, when it expires. Give has to run before the stored state is read, since it creates the
// service on first use. Most checks compare pairs of uuid and status, in list order.
std::string MailPanelRecent(int hoursAgo) {
    return backend::state::IsoText(engine::Clock::UtcNow() - std::chrono::hours(hoursAgo));
}

// One mail record; `badges` 0 gives a mail without rewards.
std::string MailRecord(const char* uuid, int status, int badges, int hoursAgo) {
    // With 5 badges the list holds a single reward of count 5. With 0 it is an empty list, which
    // leaves the mail nothing to claim.
    std::string rewards = badges ? R"([{"rewardType":1,"itemId":0,"rarity":0,"count":)" + std::to_string(badges) + "}]" : "[]";
    // The status goes in as a number: 0 is unviewed, 1 viewed, 2 received. The one parameter fills
    // the {0}, so the content reads 内容1 when shown.
    return std::string(R"({"uuid":")") + uuid + R"(","title":"标题)" + uuid + R"(","content":"内容{0}","contentParams":["1"],)" +
           R"("time":")" + MailPanelRecent(hoursAgo) + R"(","status":)" + std::to_string(status) + R"(,"rewards":)" + rewards + "}";
}

class MailPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        game::RegisterMailContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    void TearDown() override {
        // The service is dropped before the base fixture tears down the rest.
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // The client and the stored state alike; `stored` replaces the stored mails.
    void Give(const std::vector<std::string>& mails, std::optional<std::vector<std::string>> stored = {}) {
        auto list = [](const std::vector<std::string>& records) {
            std::string text = "[";
            for (const std::string& r : records) text += (text.size() > 1 ? "," : "") + r;
            return text + "]";
        };
        const std::string state = R"({"snowFoxBadge": 0, "mails": )" + list(mails) + "}";
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
        // Made once per test; a second Give only replaces the stored data. A test that never calls
        // Give has no service and can answer the mail calls itself.
        if (!entry) entry.emplace(server, "assets/Backend");
        // Passing `stored` makes the two sides differ on purpose, for a client that has fallen
        // behind the backend.
        entry->SetGameData("u1", stored ? R"({"snowFoxBadge": 0, "mails": )" + list(*stored) + "}" : state);
    }
    using Summary = std::vector<std::pair<std::string, int>>;
    // Keeps only uuid and status, in stored order, so a comparison with ClientMails also covers
    // the order of the list.
    Summary StoredMails() {
        Summary out;
        const json::value state = json::parse(entry->StoredGameData("u1"));
        for (const json::value& m : state.at("mails").as_array())
            out.emplace_back(std::string(m.at("uuid").as_string()), static_cast<int>(m.at("status").to_number<int>()));
        return out;
    }
    static Summary ClientMails() {
        Summary out;
        for (const MailData& m : game::GameData::current->mails) out.emplace_back(m.uuid, static_cast<int>(m.status));
        return out;
    }
    // Counts the requests whose text contains the mail command written without spaces. Without a
    // service the count is 0.
    std::size_t MailCalls() {
        std::size_t n = 0;
        if (entry)
            for (const std::string& p : entry->Params("data")) n += p.find(R"("command":"mail")") != std::string::npos;
        return n;
    }
    std::int64_t StoredBadges() { return json::parse(entry->StoredGameData("u1")).at("snowFoxBadge").to_number<std::int64_t>(); }

    MailPanel* OpenBox() {
        MailPanel* panel = Open<MailPanel>();
        RunFor(0.5);
        return panel;
    }
    static void Tap(engine::GameObject* go, const std::string& what) {
        ASSERT_NE(go, nullptr) << what;
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << what << ": " << tapped.message << "\n" << engine::Display::Picture();
    }
    static engine::GameObject* Window() { return game::UIManager::FindPanel<MailPanel>()->GetGameObject()->FindChild("Window"); }
    // Cells without a mail are skipped. Null means that no cell shows the mail, which the tests
    // also use to check that one has gone.
    static game::MailItem* Cell(const std::string& uuid) {
        for (game::MailItem* item : Window()->FindChild("ScrollView")->GetComponentsInChildren<game::MailItem>())
            if (item->mailData() && item->mailData()->uuid == uuid) return item;
        return nullptr;
    }
    // Null for a view that was never made as well as for a hidden one, so a test can check for
    // closed without telling them apart.
    static game::MailDetailPanel* Detail() {
        auto* detail = game::UIManager::FindPanel<MailPanel>()->FindSubPanel<game::MailDetailPanel>();
        return detail && detail->isShow() ? detail : nullptr;
    }
    void Settle() { RunFor(0.5); }
    static game::MessageBox* Box() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        return box && box->IsShow() ? box : nullptr;
    }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }

    std::optional<backend::EntryService> entry;
};

TEST_F(MailPanelTest, ClaimAllAndDeleteAllWithNothingToTakeShowTheirHintsAndMakeNoCall) {
    // The first case has only mails without rewards, so there is nothing to claim. The second has
    // two unviewed mails and a viewed one whose 5 badges are unclaimed, and none of these may be
    // deleted.
    struct Case {
        std::vector<std::string> mails;
        const char* button;
        const char* hint;
    } cases[] = {
        {{MailRecord("a", 0, 0, 1), MailRecord("b", 0, 0, 2)}, "ReceivedButton", "无可领取邮件"},
        {{MailRecord("a", 0, 0, 1), MailRecord("b", 1, 5, 2), MailRecord("c", 0, 5, 3)}, "DeleteButton", "无可删除邮件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Give(c.mails);
        const Summary before = ClientMails();
        OpenBox();
        // Counted after the box is open, so only calls caused by the button would show.
        const std::size_t calls = MailCalls();
        Tap(Window()->Find(std::string("ButtonGroup/") + c.button), c.button);
        Settle();
        EXPECT_TRUE(HintShown(Tr(c.hint)));
        EXPECT_EQ(Box(), nullptr) << "no confirmation is asked";
        EXPECT_EQ(MailCalls(), calls);
        EXPECT_EQ(ClientMails(), before);
        game::UIManager::Hide<MailPanel>();
        RunFor(3);  // the hint fades
    }
}

TEST_F(MailPanelTest, ClaimAllMarksExactlyTheTakenMailsAndAppliesTheirRewardsOnceThenDeleteAllKeepsTheOperable) {
    Give({MailRecord("unview-10", 0, 10, 1), MailRecord("viewed-5", 1, 5, 2), MailRecord("claimed-100", 2, 100, 3),
          MailRecord("plain", 0, 0, 4), MailRecord("read", 1, 0, 5)});
    OpenBox();
    Tap(Window()->Find("ButtonGroup/ReceivedButton"), "claim all");
    // The badges start at 0, so the first other value means that the claim's answer has been
    // applied.
    ASSERT_TRUE(Until([] { return game::DataBridge::snowFoxBadge.Value() != 0; }));
    Settle();
    // 10 from the unviewed mail and 5 from the viewed one.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 15) << "the claimed mail's 100 is not taken again";
    EXPECT_EQ(StoredBadges(), 15);
    // The two mails with open rewards move to 2. The two without rewards keep their status, so
    // claiming all does not mark a plain mail as viewed.
    EXPECT_EQ(ClientMails(), (Summary{{"unview-10", 2}, {"viewed-5", 2}, {"claimed-100", 2}, {"plain", 0}, {"read", 1}}));
    EXPECT_EQ(ClientMails(), StoredMails());
    EXPECT_FALSE(Cell("unview-10")->m_RedDot->ActiveSelf());
    EXPECT_TRUE(Cell("unview-10")->m_ReceivedFlag->ActiveSelf());
    EXPECT_TRUE(Cell("unview-10")->m_ExpireTimeLabel->Enabled());
    // Sent an hour ago, the mail has six days and 23 hours of its seven left, and the label still
    // says 7.
    EXPECT_EQ(Cell("unview-10")->m_ExpireTimeLabel->GetText(), "过期时间:7天");

    RunFor(3);
    Tap(Window()->Find("ButtonGroup/DeleteButton"), "delete all");
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    RunFor(0.5);
    EXPECT_EQ(Box()->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::Text>()->GetText(), Tr("一键删除"));
    Tap(Box()->GetGameObject()->Find("Window/ConfirmButton"), "confirm");
    // Four of the five go: the three claimed mails and the viewed one without rewards. The
    // unviewed mail stays although it holds no reward.
    ASSERT_TRUE(Until([] { return game::GameData::current->mails.size() == 1; }));
    Settle();
    EXPECT_EQ(ClientMails(), (Summary{{"plain", 0}}));
    EXPECT_EQ(ClientMails(), StoredMails());
    EXPECT_TRUE(HintShown(Tr("删除成功")));
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 15);
}

TEST_F(MailPanelTest, OpeningMarksOnlyAnUnviewedMailAndClaimingOneClosesTheView) {
    Give({MailRecord("new", 0, 7, 1), MailRecord("viewed", 1, 0, 2), MailRecord("claimed", 2, 3, 3)});
    OpenBox();
    std::size_t calls = MailCalls();
    // One mail never had a reward and the other has given its 3 already. Both offer the confirm
    // button instead of the receive button, and opening them changes no status, so no call is
    // needed.
    for (const char* uuid : {"viewed", "claimed"}) {
        Tap(Cell(uuid)->GetGameObject(), uuid);
        Settle();
        ASSERT_NE(Detail(), nullptr) << uuid;
        EXPECT_EQ(Detail()->m_TitleLabel->GetText(), std::string("标题") + uuid);
        EXPECT_FALSE(Detail()->m_ReceiveButton->GetGameObject()->ActiveSelf()) << uuid;
        EXPECT_TRUE(Detail()->m_ConfirmButton->GetGameObject()->ActiveSelf()) << uuid;
        EXPECT_EQ(MailCalls(), calls) << uuid << " makes no call";
        Tap(Detail()->m_ConfirmButton->GetGameObject(), "confirm");
        Settle();
        EXPECT_EQ(Detail(), nullptr);
    }
    Tap(Cell("new")->GetGameObject(), "new");
    // The newest mail is at the front of the sorted list, so front() is the mail just opened.
    ASSERT_TRUE(Until([] { return game::GameData::current->mails.front().status == Status::Viewed; }));
    // Raises the expected count by one: viewing an unviewed mail makes a single call.
    EXPECT_EQ(MailCalls(), ++calls);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->m_ContentLabel->GetText(), "内容1");
    EXPECT_TRUE(Detail()->m_ReceiveButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Detail()->m_ConfirmButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ClientMails(), StoredMails());
    Settle();  // past the repeat guard of the view's call
    Tap(Detail()->m_ReceiveButton->GetGameObject(), "receive");
    ASSERT_TRUE(Until([] { return game::GameData::current->mails.front().status == Status::Received; }));
    Settle();
    EXPECT_EQ(Detail(), nullptr) << "the view closes after the claim";
    // Opening added nothing; the 7 badges come from the claim alone.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 7);
    EXPECT_EQ(StoredBadges(), 7);
    EXPECT_EQ(ClientMails(), StoredMails());
    EXPECT_TRUE(Cell("new")->m_ReceivedFlag->ActiveSelf());
}

TEST_F(MailPanelTest, ARefusedClaimClosesTheViewAndChangesNothing) {
    // The backend has it claimed already; the client still shows its rewards.
    Give({MailRecord("m", 1, 9, 1)}, std::vector<std::string>{MailRecord("m", 2, 9, 1)});
    OpenBox();
    Tap(Cell("m")->GetGameObject(), "m");
    Settle();
    ASSERT_NE(Detail(), nullptr);
    // The mail counts as viewed on the client, so opening it made no call and the client has not
    // learned that the backend holds it as claimed.
    const std::size_t calls = MailCalls();
    Tap(Detail()->m_ReceiveButton->GetGameObject(), "receive");
    // The expected text is written out, not looked up with Tr.
    ASSERT_TRUE(Until([] { return HintShown("该邮件没有可领取的奖励"); }));
    Settle();
    EXPECT_EQ(MailCalls(), calls + 1);
    EXPECT_EQ(Detail(), nullptr);
    // The client keeps status 1 although the backend has 2: a refusal does not bring the list up
    // to date.
    EXPECT_EQ(ClientMails(), (Summary{{"m", 1}}));
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
    EXPECT_EQ(StoredBadges(), 0);
}

TEST_F(MailPanelTest, AnEmptyBoxShowsItsMarkerAndTheLatestMailOpensTheHead) {
    Give({});
    MailPanel* panel = OpenBox();
    EXPECT_TRUE(panel->m_EmptyFlag->ActiveSelf());
    EXPECT_FALSE(panel->m_ButtonGroup->ActiveSelf());
    // With no mail there is no head to open, so neither a view nor a call follows.
    panel->ViewLatest();
    Settle();
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_EQ(MailCalls(), 0u);

    game::UIManager::Hide<MailPanel>();
    RunFor(1);
    // Given with the older mail first, so the order checked below can only come from the box
    // sorting the client's list, newest first.
    Give({MailRecord("older", 0, 0, 5), MailRecord("newest", 0, 0, 1)});
    panel = OpenBox();
    EXPECT_FALSE(panel->m_EmptyFlag->ActiveSelf());
    EXPECT_TRUE(panel->m_ButtonGroup->ActiveSelf());
    EXPECT_EQ(ClientMails(), (Summary{{"newest", 0}, {"older", 0}})) << "sorted in place";
    panel->ViewLatest();
    // Opening the latest mail marks it viewed just as tapping its cell does.
    ASSERT_TRUE(Until([] { return game::GameData::current->mails.front().status == Status::Viewed; }));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->m_TitleLabel->GetText(), "标题newest");
}

TEST_F(MailPanelTest, AClaimedMailLeavesTheListAtTheFirstRefreshPastSevenDays) {
    Give({MailRecord("claimed", 2, 1, 1), MailRecord("other", 0, 0, 2)});
    MailPanel* panel = OpenBox();
    // A reference into the current game data, so it shows each refresh at once. Another Give would
    // load new data and leave it behind.
    auto& mails = game::GameData::current->mails;
    // Copied, because the mail it comes from is removed by the second refresh. The claimed mail is
    // the newer of the two and therefore at the front.
    const auto sent = mails.front().time;
    engine::Clock::SetUtcNow(sent + MailData::EXPIRY);
    panel->Refresh();
    EXPECT_EQ(mails.size(), 2u) << "exactly 7 days: it stays";
    // One millisecond past the limit is enough, so the limit itself still belongs to the seven
    // days. The other mail is an hour older and also past them, but it stays because it was not
    // claimed.
    engine::Clock::SetUtcNow(sent + MailData::EXPIRY + std::chrono::milliseconds(1));
    panel->Refresh();
    EXPECT_EQ(ClientMails(), (Summary{{"other", 0}}));
}

TEST_F(MailPanelTest, AFailedSynchronisationIsLoggedAndKeepsTheList) {
    Answer("data", "mail", [](const backend::CallContext&) { return Refused("服务器繁忙"); });
    // The mail exists only on the client, so it would vanish if a failed answer were taken for an
    // empty list.
    game::GameData::current->mails.emplace_back().uuid = "kept";
    Finish(MailPanel::FetchAll());
    EXPECT_TRUE(log.Contains("邮件同步失败"));
    EXPECT_EQ(ClientMails(), (Summary{{"kept", 0}}));
    EXPECT_TRUE(Hints().empty()) << "nothing is shown to the player";
}

TEST_F(MailPanelTest, ASynchronisationReplacesTheListAndRefreshesTheShownBox) {
    // The two sides have no mail in common, so a merged list would be told apart from a replaced
    // one.
    Give({MailRecord("a", 0, 0, 1)}, std::vector<std::string>{MailRecord("b", 0, 0, 1), MailRecord("c", 1, 0, 2)});
    MailPanel* panel = OpenBox();
    Finish(MailPanel::FetchAll());
    Settle();
    EXPECT_EQ(ClientMails(), StoredMails());
    EXPECT_NE(Cell("c"), nullptr);
    // The cells follow the new list without the box being opened again.
    EXPECT_EQ(Cell("a"), nullptr);
    (void)panel;
}

}  // namespace
