// The logistics services: privileges summed from the table over the services held, the coordination
// check, and the mall's logistics page against the local entry service, whose redeem mail arrives
// as a push and opens the mailbox on it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/DataBridge.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/privilege/LogisticsServiceItem.hpp"
#include "game/social/MailPanel.hpp"
#include "game/social/mail/MailDetailPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace {

namespace json = boost::json;
using game::LogisticsServicePage;
using game::LogisticsServiceType;
using Held = LogisticsServicePage::RemainDays;

// Checks the logistics rules at two levels. The plain tests call the page's static functions on
// hand-made rows and maps of held services, with neither screen nor service. The page tests open
// the main view and the mall and redeem with a tap, then compare the client's state, the labels
// and, where the entry service runs, its stored state. Client and stored state are set separately,
// so a test has to give both the same start. The push connection must be up before the tap for the
// redeem mail to reach the client.
std::shared_ptr<game::LogisticsServiceConfig> LogisticsRow(LogisticsServiceType type, int days,
                                                           std::vector<std::pair<int, int>> privileges) {
    auto row = std::make_shared<game::LogisticsServiceConfig>();
    row->type = type;
    row->durationDays = days;
    // The type comes in as a plain number and is cast here, so the tables below can be written as
    // number pairs.
    for (auto [t, v] : privileges) row->privileges.push_back({static_cast<game::PrivilegeType>(t), v});
    return row;
}

// For each service held, the first entry of the asked type in its row counts, and these are added
// up. Type 3 with both 30-day services held gives 10 + 5 = 15: the later (3, 10) in the 战略储备 row
// is passed over.
TEST(LogisticsPrivilegeTest, PrivilegesAreSummedFromTheTableOverTheServicesHeld) {
    const LogisticsServicePage::Configs table{
        LogisticsRow(LogisticsServiceType::物资周转, 30, {{3, 10}, {0, 7}}),
        LogisticsRow(LogisticsServiceType::战略储备, 30, {{3, 5}, {3, 10}}),
        LogisticsRow(LogisticsServiceType::后勤统筹, -1, {{4, 2}, {2, 4}}),
    };
    // The same pair twice in one row must give 10, not 20.
    const LogisticsServicePage::Configs twice{LogisticsRow(LogisticsServiceType::物资周转, 30, {{3, 10}, {3, 10}})};
    struct Case {
        const char* what;
        // Days left by service: -1 is permanent, and an entry of 0 counts as not held.
        Held held;
        const LogisticsServicePage::Configs* rows;
        int type;
        int value;
    } cases[] = {
        {"none held", {}, &table, 3, 0},
        {"none held, another type", {}, &table, 4, 0},
        {"an entry of 0 for type 2 adds nothing", {{LogisticsServiceType::后勤统筹, 0}}, &table, 4, 0},
        {"a permanent service counts", {{LogisticsServiceType::后勤统筹, -1}}, &table, 4, 2},
        {"two services held", {{LogisticsServiceType::物资周转, 3}, {LogisticsServiceType::战略储备, 9}}, &table, 3, 15},
        {"only the first privilege of a type in a row", {{LogisticsServiceType::战略储备, 9}}, &table, 3, 5},
        {"a row listing (3, 10) twice", {{LogisticsServiceType::物资周转, 1}}, &twice, 3, 10},
        {"a type no held row grants", {{LogisticsServiceType::物资周转, 1}}, &table, 2, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LogisticsServicePage::GetPrivilegeValue(c.type, c.held, *c.rows), c.value) << c.what;
}

// Both 3 and -1 pass, so a test for days above zero would wrongly turn away the permanent service.
// Another service's days do not help.
TEST(LogisticsPrivilegeTest, CoordinationNeedsAnEntryOtherThanZero) {
    struct Case {
        Held held;
        bool coordinated;
    } cases[] = {{{}, false},
                 {{{LogisticsServiceType::后勤统筹, 0}}, false},
                 {{{LogisticsServiceType::物资周转, 5}}, false},
                 {{{LogisticsServiceType::后勤统筹, 3}}, true},
                 {{{LogisticsServiceType::后勤统筹, -1}}, true}};
    for (const Case& c : cases) EXPECT_EQ(LogisticsServicePage::HasLogisticsCoordination(c.held), c.coordinated);
}

// The first redeem creates the missing entry with 6 days, and the next one adds 7: 6 + 7 = 13.
TEST(LogisticsPrivilegeTest, ARedeemAddsSixDaysThenSeven) {
    Held held;
    LogisticsServicePage::AddRedeemedDays(held);
    EXPECT_EQ(held.at(LogisticsServiceType::物资周转), 6);
    LogisticsServicePage::AddRedeemedDays(held);
    EXPECT_EQ(held.at(LogisticsServiceType::物资周转), 13);
    // A permanent entry must be left alone: adding 7 to -1 would turn it into a service of 6 days.
    Held permanent{{LogisticsServiceType::物资周转, -1}};
    LogisticsServicePage::AddRedeemedDays(permanent);
    EXPECT_EQ(permanent.at(LogisticsServiceType::物资周转), -1);
}

class LogisticsServicePageTest : public hubtest::MainViewTest {
protected:
    void SetUp() override {
        MainViewTest::SetUp();
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        // The redeem flow ends in the mailbox, so the mail content is registered for these tests.
        game::RegisterMailContent();
    }
    void TearDown() override {
        // The push client is reached through a shared accessor and not owned by the fixture, so it
        // is closed here, before the service and the base go, and no connection is carried into
        // the next test.
        game::ProtobufWebSocketClient::main().Close();
        entry.reset();
        MainViewTest::TearDown();
    }
    // The client and the stored state with `exp` logistics experience and no service.
    void Start(int exp) {
        data->logisticsExp = exp;
        // The experience is kept in two places on the client, the player's data and this bridge
        // value, and both must agree before the view opens.
        game::DataBridge::logisticsExp.SetValue(exp);
        entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", R"({"logisticsExp": )" + std::to_string(exp) + R"(, "mails": []})");
        OpenView();
    }
    // Waits for both ends: the client's task has to succeed and the server has to count one push
    // client. A redeem sent before that could push its mail to nobody.
    void Connect() {
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                           game::TcbUtil::gameApp()->AccessToken());
        ASSERT_TRUE(Finish(std::move(connect)).first);
        ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    }
    // Null when the mall does not open, so callers assert the page before use.
    LogisticsServicePage* Page() {
        auto* mall = Open<game::MallPanel>();
        RunFor(0.5);
        return mall ? mall->GetPage<LogisticsServicePage>() : nullptr;
    }
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // A missing entry and an entry of 0 both read as 0, which is enough here because neither is a
    // held service.
    static int MaterialDays() {
        const auto& held = game::GameData::current->flags.logisticsServiceRemainDaysDict;
        auto it = held.find(LogisticsServiceType::物资周转);
        return it == held.end() ? 0 : it->second;
    }
    // Cells without a config are skipped; null means that no cell shows the type.
    static game::LogisticsServiceItem* CellOf(LogisticsServicePage* page, LogisticsServiceType type) {
        for (auto* item : page->m_LogisticsServiceItems)
            if (item->config() && item->config()->type == type) return item;
        return nullptr;
    }
    static void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << tapped.message << "\n" << engine::Display::Picture();
    }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }

    // Empty until Start fills it; a test that answers the calls itself leaves it so.
    std::optional<backend::EntryService> entry;
};

TEST_F(LogisticsServicePageTest, TooLittleExperienceShowsTheHintAndSendsNothing) {
    // One short of the 30 a redeem costs.
    Start(29);
    LogisticsServicePage* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_LogisticsExpLabel->GetText(), Tr("后勤经验") + "：29/30");
    EXPECT_FALSE(page->m_RedDot->ActiveSelf());
    Tap(page->m_RedeemButton->GetGameObject());
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("后勤经验不足")));
    // Other "data" calls may have been made, so the search is for this command alone.
    for (const std::string& p : entry->Params("data")) EXPECT_EQ(p.find("redeemLogisticsService"), std::string::npos) << p;
    EXPECT_EQ(game::DataBridge::logisticsExp.Value(), 29);
    EXPECT_EQ(MaterialDays(), 0);
}

TEST_F(LogisticsServicePageTest, ARedeemAddsTheDaysAndItsMailOpensTheMailboxOnIt) {
    Start(30);
    Connect();
    game::UIItem* mailEntry = Item(Side(game::MainViewPanel::MAIL_ITEM));
    ASSERT_NE(mailEntry, nullptr);
    // Cleared by hand, so a dot seen later was lit after this point.
    mailEntry->SetShowRedDot(false);
    LogisticsServicePage* page = Page();
    ASSERT_NE(page, nullptr);
    game::LogisticsServiceItem* material = CellOf(page, LogisticsServiceType::物资周转);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->m_RemainDaysLabel->GetText(), Tr("未购买"));
    EXPECT_TRUE(page->m_RedDot->ActiveSelf());
    game::LogisticsServiceItem* coordination = CellOf(page, LogisticsServiceType::后勤统筹);
    ASSERT_NE(coordination, nullptr);
    EXPECT_FALSE(coordination->m_RemainDaysRoot->ActiveSelf()) << "a permanent service shows no days";
    EXPECT_TRUE(coordination->m_PermanentHintLabel->GetGameObject()->ActiveSelf());

    Tap(page->m_RedeemButton->GetGameObject());
    // A reference to the live list, not a copy: the waits and checks below see the pushed mail and
    // its status change through it.
    const auto& mails = game::GameData::current->mails;
    ASSERT_TRUE(Until([&] { return !mails.empty(); }));
    EXPECT_TRUE(DotShown(mailEntry)) << "the push lights the entry";
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MailPanel>(); }));
    RunFor(1);
    // The redeem spends the whole 30 and, with no entry held before, gives the first 6 days.
    EXPECT_EQ(game::DataBridge::logisticsExp.Value(), 0);
    EXPECT_EQ(MaterialDays(), 6);
    EXPECT_EQ(material->m_RemainDaysLabel->GetText(), "6" + Tr("天"));
    EXPECT_FALSE(page->m_RedDot->ActiveSelf());
    const json::object stored = Stored();
    EXPECT_EQ(stored.at("logisticsExp").to_number<int>(), 0);
    // The stored map is keyed by the service's number as text. The state given in Start had no
    // flags, so this entry was made by the redeem.
    EXPECT_EQ(stored.at("flags").at("logisticsServiceRemainDaysDict").at("0").to_number<int>(), 6);
    // The pushed mail is first and is the one opened.
    ASSERT_EQ(mails.size(), 1u);
    // Equal ids show that the client holds the very mail the service stored, not one it made up
    // itself.
    EXPECT_EQ(mails.front().uuid, std::string(stored.at("mails").at(0).at("uuid").as_string()));
    EXPECT_EQ(mails.front().GetContent(), "已为您兑换6天物资周转服务");
    auto* detail = game::UIManager::FindPanel<game::MailPanel>()->FindSubPanel<game::MailDetailPanel>();
    ASSERT_TRUE(detail && detail->isShow());
    EXPECT_EQ(detail->m_TitleLabel->GetText(), "后勤服务兑换");
    // The status changes some time after the detail opens, so it is waited for before the dot is
    // checked.
    ASSERT_TRUE(Until([&] { return mails.front().status == game::MailData::Status::Viewed; }));
    EXPECT_FALSE(DotShown(mailEntry)) << "the viewed mail without rewards needs nothing more";

    // Thirty more: the held entry grows by 7.
    game::UIManager::Hide<game::MailPanel>();
    game::DataBridge::logisticsExp.SetValue(30);
    // The stored state is given the 6 days again along with the new experience, so that client and
    // service both start from a held entry and both reach 6 + 7 = 13.
    entry->SetGameData("u1", R"({"logisticsExp": 30, "flags": {"logisticsServiceRemainDaysDict": {"0": 6}}, "mails": []})");
    RunFor(0.5);
    Tap(page->m_RedeemButton->GetGameObject());
    ASSERT_TRUE(Until([] { return MaterialDays() == 13; }));
    EXPECT_EQ(Stored().at("flags").at("logisticsServiceRemainDaysDict").at("0").to_number<int>(), 13);
    EXPECT_EQ(material->m_RemainDaysLabel->GetText(), "13" + Tr("天"));
}

TEST_F(LogisticsServicePageTest, WithoutAMailWithinThreeSecondsNothingMoreHappens) {
    data->logisticsExp = 30;
    game::DataBridge::logisticsExp.SetValue(30);
    OpenView();
    // A fixed success answer replaces the entry service, and no push connection is opened, so no
    // mail can arrive.
    Answer("data", "redeemLogisticsService", [](const backend::CallContext&) { return Ok(R"("")"); });
    LogisticsServicePage* page = Page();
    ASSERT_NE(page, nullptr);
    Tap(page->m_RedeemButton->GetGameObject());
    // The days are added on the answer alone, without waiting for the mail.
    ASSERT_TRUE(Until([] { return MaterialDays() == 6; }));
    // Half a second past the three-second wait, so a mailbox that opened at its end would be seen.
    RunFor(3.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MailPanel>());
    EXPECT_EQ(game::DataBridge::logisticsExp.Value(), 0);
    // Exactly one call with nothing but the command: the missing mail causes no second redeem.
    EXPECT_EQ(Calls("redeemLogisticsService"), (std::vector<std::string>{R"({"command":"redeemLogisticsService"})"}));
}

}  // namespace
