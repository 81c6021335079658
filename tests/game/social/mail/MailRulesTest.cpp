// The mail record's rules without a screen: expiry at 7 days, the list order, the formatted text,
// the age and expiry texts of a cell, the red dot, and the record as the backend writes it.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/social/MailData.hpp"
#include "game/social/MailPanel.hpp"
#include "game/social/mail/MailItem.hpp"
#include "tests/support/World.hpp"

namespace {

using game::MailData;
using Status = game::MailData::Status;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

// sys_days carries no time of day, so this is midnight UTC. The tests pass it in as the current
// time instead of reading the clock, so the age and expiry boundaries fall the same way on every
// run.
const MailData::TimePoint MAIL_RULES_NOW = MailData::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 29));

// The last parameter is how many reward entries to add, not an amount; each entry gets a count of
// 10. Fields not named here keep MailData's defaults, and with 0 the reward list stays empty,
// which the red dot cases depend on.
MailData MailAt(const char* uuid, MailData::TimePoint time, Status status, int rewards = 0) {
    MailData m;
    m.uuid = uuid;
    m.time = time;
    m.status = status;
    for (int i = 0; i < rewards; ++i) {
        game::Reward reward;
        reward.count = 10;
        m.rewards.push_back(reward);
    }
    return m;
}

// Keeps the list's order, so one comparison checks both which mails survived and where they ended
// up, and a failure prints readable names.
std::vector<std::string> Uuids(const std::vector<MailData>& mails) {
    std::vector<std::string> out;
    for (const MailData& m : mails) out.push_back(m.uuid);
    return out;
}

class MailRulesTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The expected texts in the tests below are Chinese literals, so the language has to be
        // fixed first. A fatal failure in SetUp makes the framework skip the test body.
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
    }
};

TEST_F(MailRulesTest, AClaimedMailExpiresOnlyPastSevenDaysFromItsSendTime) {
    // Sent exactly seven days before the fixed time, so the first case sits on the limit and the
    // second is 1 ms beyond it. The comparison therefore has to be strict: an age equal to the
    // limit has not expired.
    const auto sent = MAIL_RULES_NOW - days(7);
    struct Case {
        Status status;
        MailData::TimePoint now;
        bool expired;
    } cases[] = {
        {Status::Received, MAIL_RULES_NOW, false},                     // exactly 7 days: stays
        {Status::Received, MAIL_RULES_NOW + milliseconds(1), true},    // a moment later: gone
        {Status::Viewed, MAIL_RULES_NOW + days(30), false},            // only claimed mails expire
        {Status::Unview, MAIL_RULES_NOW + days(30), false},
    };
    for (const Case& c : cases) {
        const MailData mail = MailAt("m", sent, c.status, 1);
        EXPECT_EQ(mail.CheckExpired(c.now), c.expired) << static_cast<int>(c.status);
    }
    // PruneAndSort changes the list in place, and both calls below work on this same list. At the
    // first time "old" is exactly seven days old and is only sorted behind "new"; one second later
    // it is removed.
    std::vector<MailData> list{MailAt("old", sent, Status::Received), MailAt("new", MAIL_RULES_NOW, Status::Unview)};
    game::MailPanel::PruneAndSort(list, MAIL_RULES_NOW);
    EXPECT_EQ(Uuids(list), (std::vector<std::string>{"new", "old"}));
    game::MailPanel::PruneAndSort(list, MAIL_RULES_NOW + seconds(1));
    EXPECT_EQ(Uuids(list), (std::vector<std::string>{"new"}));
}

TEST_F(MailRulesTest, NewerMailsComeFirstAndAtOneTimeTheLowerStatus) {
    const auto t = MAIL_RULES_NOW - hours(1);
    // Three mails share the time t, so their status decides their order. The other two show that
    // time outranks status: "newest" leads by one second although it is claimed, and "older" comes
    // last although it is unread.
    std::vector<MailData> list{MailAt("received", t, Status::Received), MailAt("older", t - hours(1), Status::Unview),
                               MailAt("viewed", t, Status::Viewed), MailAt("unview", t, Status::Unview),
                               MailAt("newest", t + seconds(1), Status::Received)};
    game::MailPanel::PruneAndSort(list, MAIL_RULES_NOW);
    EXPECT_EQ(Uuids(list), (std::vector<std::string>{"newest", "unview", "viewed", "received", "older"}));
    // After the sort, indexes 1, 2 and 3 hold "unview", "viewed" and "received". A negative result
    // means the left mail is listed first, and a mail compared with itself gives 0, as a sort's
    // ordering requires.
    EXPECT_LT(list[1].CompareTo(list[2]), 0);
    EXPECT_GT(list[3].CompareTo(list[2]), 0);
    EXPECT_EQ(list[1].CompareTo(list[1]), 0);
}

TEST_F(MailRulesTest, TheContentIsFormattedOnlyWhenItsArgumentsFit) {
    // Content that can't be formatted comes back whole, never half filled: with "100" as the only
    // argument, {0} stays a placeholder because {1} has no value. A surplus argument does no harm.
    struct Case {
        const char* content;
        std::optional<std::vector<std::string>> params;
        const char* shown;
    } cases[] = {
        {"获得{0}金币与{1}徽章", std::vector<std::string>{"100", "5"}, "获得100金币与5徽章"},
        {"获得{0}金币与{1}徽章", std::vector<std::string>{"100"}, "获得{0}金币与{1}徽章"},  // too few arguments
        {"获得{0金币", std::vector<std::string>{"100"}, "获得{0金币"},                     // broken placeholder
        {"获得{0}金币", std::nullopt, "获得{0}金币"},                                     // no arguments at all
        {"感谢支持", std::vector<std::string>{"unused"}, "感谢支持"},
    };
    for (const Case& c : cases) {
        MailData mail;
        mail.content = c.content;
        mail.contentParams = c.params;
        EXPECT_EQ(mail.GetContent(), c.shown) << c.content;
    }
}

TEST_F(MailRulesTest, TheCellReadsTheAgeAndTheTimeLeftOfAClaimedMail) {
    // Ages round down to a whole unit. Anything under 60 s is the "just now" text, 3599 s is still
    // 59 minutes, 23 h 59 min 59 s is 23 hours, and 3 days 5 hours is 3 days.
    struct AgeCase {
        MailData::TimePoint::duration age;
        const char* text;
    } ages[] = {{seconds(30), "刚刚"}, {seconds(59), "刚刚"}, {seconds(60), "1分钟前"}, {seconds(3599), "59分钟前"},
                {hours(1), "1小时前"}, {hours(23) + seconds(3599), "23小时前"}, {days(1), "1天前"}, {days(3) + hours(5), "3天前"}};
    for (const AgeCase& c : ages) EXPECT_EQ(game::MailItem::AgeText(MAIL_RULES_NOW - c.age, MAIL_RULES_NOW), c.text);
    // The time left rounds up, the opposite of the age: 61 s reads 2 minutes, 1 h plus 1 ms reads
    // 2 hours and 2 days 1 hour reads 3 days, while exactly 1 hour stays 1 hour. With nothing
    // left, the text still says 1 minute.
    struct LeftCase {
        MailData::TimePoint::duration left;
        const char* text;
    } lefts[] = {{seconds(20), "过期时间:1分钟"}, {seconds(0), "过期时间:1分钟"}, {seconds(61), "过期时间:2分钟"},
                 {hours(1), "过期时间:1小时"}, {hours(1) + milliseconds(1), "过期时间:2小时"},
                 {days(2) + hours(1), "过期时间:3天"}, {days(7), "过期时间:7天"}};
    // The send time is worked out backwards: sent + EXPIRY must equal now + left, so sent is now -
    // EXPIRY + left. With 7 days left, the mail was sent at this very moment.
    for (const LeftCase& c : lefts)
        EXPECT_EQ(game::MailItem::ExpireText(MAIL_RULES_NOW - MailData::EXPIRY + c.left, MAIL_RULES_NOW), c.text);
}

TEST_F(MailRulesTest, TheRedDotFollowsTheOperableMails) {
    auto data = std::make_shared<game::GameData>();
    // CheckRedDot takes no argument and looks at the current game data. The test shares the
    // pointer, so its later changes to data->mails are what the check sees.
    game::GameData::current = data;
    EXPECT_FALSE(game::MailPanel::CheckRedDot()) << "an empty list";
    data->mails = {MailAt("claimed", MAIL_RULES_NOW, Status::Received, 2), MailAt("read", MAIL_RULES_NOW, Status::Viewed)};
    EXPECT_FALSE(game::MailPanel::CheckRedDot()) << "claimed and reward-less viewed mails";
    // An unread mail is operable with or without rewards, a viewed one only while it has rewards,
    // and a claimed one not even with rewards still in its list.
    struct Case {
        Status status;
        int rewards;
        bool operable;
    } cases[] = {{Status::Unview, 0, true}, {Status::Unview, 1, true}, {Status::Viewed, 1, true},
                 {Status::Viewed, 0, false}, {Status::Received, 1, false}};
    for (const Case& c : cases) {
        const MailData mail = MailAt("m", MAIL_RULES_NOW, c.status, c.rewards);
        EXPECT_EQ(mail.CheckOperable(), c.operable);
        // Narrower than being operable: an unread mail without rewards lights the dot but has
        // nothing to claim.
        EXPECT_EQ(mail.CheckRewards(), c.rewards > 0 && c.status != Status::Received);
        // The two mails already in the list are not operable, so the dot depends on the added mail
        // alone. It is taken out again so that one case can't light the dot for the next.
        data->mails.push_back(mail);
        EXPECT_EQ(game::MailPanel::CheckRedDot(), c.operable);
        data->mails.pop_back();
    }
    // The pointer is static and would otherwise keep this test's mails alive after the test ends.
    game::GameData::current.reset();
}

TEST_F(MailRulesTest, TheRecordReadsTheBackendsDateTextAndNullArguments) {
    const auto mail = engine::json::FromJsonOrThrow<MailData>(
        R"({"uuid":"a","title":"补偿","content":"c","contentParams":null,"time":"2026-12-28T08:00:00+08:00",
            "status":2,"rewards":[{"rewardType":1,"itemId":0,"rarity":0,"count":5}]})",
        game::JsonDefaults::Settings());
    EXPECT_FALSE(mail.contentParams.has_value());
    // The text gives 08:00 at an offset of +08:00, which is midnight UTC, one day before the fixed
    // time. Ignoring the offset would make the difference 16 hours instead of 24.
    EXPECT_EQ(mail.time, MAIL_RULES_NOW - hours(24));
    EXPECT_EQ(mail.status, Status::Received);
    ASSERT_EQ(mail.rewards.size(), 1u);
    EXPECT_EQ(mail.rewards[0].count, 5);
    // Only the uuid is given. Missing members must not make the read throw; they leave the mail
    // unread and without rewards.
    const auto bare = engine::json::FromJsonOrThrow<MailData>(R"({"uuid":"b"})", game::JsonDefaults::Settings());
    EXPECT_EQ(bare.status, Status::Unview);
    EXPECT_TRUE(bare.rewards.empty());
}

}  // namespace
