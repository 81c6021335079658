// The commander manual's pages and rewards, the map figures' daily gift and the rename of the entry
// service.
#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// 2026-12-28 at hh:mm, UTC+8.
std::chrono::system_clock::time_point ManualServiceAt(int hour, int minute, int dayOffset = 0) {
    using namespace std::chrono;
    // Turns a wall-clock time at UTC+8 into the UTC instant the clock needs: 9:00 becomes 01:00
    // UTC. An hour below 8 gives a negative offset and lands on the previous UTC day, which is
    // correct. dayOffset moves the result by whole days.
    return sys_days{year{2026} / 12 / 28} + days(dayOffset) + hours(hour - 8) + minutes(minute);
}

// Requests go to "data" for one stored player, with the page table, the word list and the clock
// all under the test's control.
class ManualServiceTest : public EntryServiceFixture {
protected:
    ManualServiceTest() : EntryServiceFixture("manual-service") {}
    void SetUp() override {
        // Only the first page of a chapter carries the badges for the whole chapter. Chapter 1 has
        // three pages, so it counts as read at page 3. Chapter 3 is absent on purpose: it is a
        // valid chapter number without pages, and a request for it fails on the page and not on
        // the chapter.
        Write("CommanderManualConfig", R"([{"chapter":0,"page":1,"snowFoxBadge":30},{"chapter":0,"page":2},
            {"chapter":1,"page":1,"snowFoxBadge":20},{"chapter":1,"page":2},{"chapter":1,"page":3},
            {"chapter":2,"page":1,"snowFoxBadge":50},{"chapter":10,"page":1,"snowFoxBadge":90}])");
        // Binary mode keeps the line ends as written on every platform. The stream is a temporary,
        // closed at the end of this statement, so the words are on disk before Start runs. A
        // listed word is also found inside a longer name, as "笨蛋" is in "大笨蛋".
        std::ofstream(configs / "IllegalWords.txt", std::ios::binary) << "傻瓜\n笨蛋\n";
        Start();
        // The clock looks at now on each call, so the gift test can step through hours and days
        // without setting it again.
        entry->SetClock([this] { return now; });
    }
    // Takes the members of the state without the outer braces and replaces the whole stored state.
    // Whatever a test leaves out is absent, not carried over from an earlier call.
    void Player(const std::string& fields) { entry->SetGameData("u1", "{" + fields + "}"); }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // 9:00 at UTC+8; tests that do not depend on the time leave it alone.
    std::chrono::system_clock::time_point now = ManualServiceAt(9, 0);
};

TEST_F(ManualServiceTest, BadCallsAreRefusedAndChangeNothing) {
    // One state serves all rows, with a reason for each refusal: chapter 1 is read to page 2 of 3,
    // chapter 0 is read but already paid, stage 1-5 leaves chapters 2 and 10 closed, the existing
    // username uses up the free rename, and 50 badges do not cover a paid one.
    Player(R"("topChapter":1,"topLevel":5,"snowFoxBadge":50,"userInfo":{"username":"老王"},
              "flags":{"CMViewedDict":{"0":2,"1":2},"CMReceivedRewards":[0]})");
    const std::string before = json::serialize(State());
    // The rename rows also fix the order of the checks. This player has already used the free
    // rename, yet a bad name sent with isFree true is answered with the name's own error. In the
    // same way the long name and the listed word are reported before the missing badges.
    struct Case {
        const char* params;
        const char* msg;
    } cases[] = {
        {R"({"command":"uploadCMInfo","page":1})", "参数错误：chapter"},
        {R"({"command":"uploadCMInfo","chapter":11,"page":1})", "参数错误：chapter"},
        {R"({"command":"uploadCMInfo","chapter":1,"page":4})", "参数错误：page"},
        {R"({"command":"uploadCMInfo","chapter":1,"page":"2"})", "参数错误：page"},
        {R"({"command":"uploadCMInfo","chapter":3,"page":1})", "参数错误：page"},
        {R"({"command":"uploadCMInfo","chapter":10,"page":1})", "章节未解锁"},
        {R"({"command":"receiveCMReward","chapter":-1})", "参数错误：chapter"},
        {R"({"command":"receiveCMReward","chapter":2})", "章节未解锁"},
        {R"({"command":"receiveCMReward","chapter":1})", "章节尚未读完"},
        {R"({"command":"receiveCMReward","chapter":0})", "已领取"},
        {R"({"command":"userInfo","operation":"drop","newName":"阿明","isFree":true})", "参数错误"},
        {R"({"command":"userInfo","operation":"rename","newName":3,"isFree":true})", "参数错误：newName"},
        {R"({"command":"userInfo","operation":"rename","newName":"  ","isFree":true})", "昵称不能为空"},
        {R"({"command":"userInfo","operation":"rename","newName":"一二三四五六七八九十一二三","isFree":false})",
         "参数错误：newName"},
        {R"({"command":"userInfo","operation":"rename","newName":"大笨蛋","isFree":false})", "昵称中包含敏感词汇"},
        {R"({"command":"userInfo","operation":"rename","newName":"阿明","isFree":"yes"})", "参数错误：isFree"},
        {R"({"command":"userInfo","operation":"rename","newName":"阿明","isFree":true})", "免费改名已使用"},
        {R"({"command":"userInfo","operation":"rename","newName":"阿明","isFree":false})", "雪狐徽章余额不足"},
    };
    for (const Case& c : cases) EXPECT_EQ(Msg(Call("data", c.params)), c.msg) << c.params;
    // One comparison after all rows is enough because none may write. If it fails, the rows have
    // to be tried one by one to find the cause.
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(ManualServiceTest, ViewedPagesOnlyGrowAndAReadChapterPaysItsFirstPageBadgesOnce) {
    // Starts with page 1 of chapter 1 viewed and 5 badges held. Chapter 1 is already open here
    // with a topChapter of 0.
    Player(R"("topChapter":0,"topLevel":5,"snowFoxBadge":5,"flags":{"CMViewedDict":{"1":1}})");
    // Page 3 is sent before page 2. The later, lower page is answered with success but must not
    // pull the record back.
    for (int page : {3, 2}) ASSERT_EQ(Msg(Call("data", R"({"command":"uploadCMInfo","chapter":1,"page":)" +
                                                            std::to_string(page) + "}")), "ok");
    // The record holds the furthest page seen, 3 here, and reaching the chapter's last page is
    // what makes the reward due.
    EXPECT_EQ(State().at("flags").at("CMViewedDict").at("1").as_int64(), 3);
    ASSERT_EQ(Msg(Call("data", R"({"command":"receiveCMReward","chapter":1})")), "ok");
    EXPECT_EQ(Msg(Call("data", R"({"command":"receiveCMReward","chapter":1})")), "已领取");
    json::object state = State();
    // 5 held plus the 20 on the first page of chapter 1 makes 25, with nothing added by the
    // refused second claim.
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 25);
    EXPECT_EQ(json::serialize(state.at("flags").at("CMReceivedRewards")), "[1]");
    // A passed last level opens the next chapter.
    Player(R"("topChapter":1,"topLevel":20,"flags":{"CMViewedDict":{"2":1}})");
    // Chapter 2 opens at stage 1-20, before any stage of chapter 2 is passed. Its single page is
    // marked as viewed, so the chapter is complete.
    EXPECT_EQ(Msg(Call("data", R"({"command":"receiveCMReward","chapter":2})")), "ok");
    // This state stores no snowFoxBadge, so a missing balance counts as 0 and ends at the
    // chapter's 50.
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 50);
}

// The stored number behaves like two flags: a morning claim adds 1 and an afternoon claim adds 2.
// At 15:30 a 0 therefore becomes 2 and a 1 becomes 3, while a 2 at 16:30 means the afternoon gift
// is gone. A missed morning gift cannot be collected later.
TEST_F(ManualServiceTest, TheDaysGiftsFollowTheHourAtUtc8AndCreditTheirKind) {
    struct Case {
        int hour;
        int start;
        const char* first;   // reply to the first call
        int after;           // dialogGiftTimes after it
        const char* second;  // reply to a second call at the same hour
    } cases[] = {
        {9, 0, "ok", 1, "今日礼物已领取"},
        {15, 0, "ok", 2, "今日礼物已领取"},
        {15, 1, "ok", 3, "今日礼物已领取"},
        {16, 2, "今日礼物已领取", 2, "今日礼物已领取"},
    };
    for (const Case& c : cases) {
        now = ManualServiceAt(c.hour, 30);
        // The eight hours are added before cutting down to whole days, so the number changes at
        // midnight at UTC+8 and not at midnight UTC. Storing this same number makes the start
        // count belong to today; any other day would void it.
        const std::int64_t day = std::chrono::duration_cast<std::chrono::days>(now.time_since_epoch() + std::chrono::hours(8)).count();
        Player(R"("snowFoxBadge":0,"flags":{"dialogGiftDay":)" + std::to_string(day) +
               R"(,"dialogGiftTimes":)" + std::to_string(c.start) + "}");
        EXPECT_EQ(Msg(Call("data", R"({"command":"receiveDialogGift"})")), c.first) << c.hour << " " << c.start;
        EXPECT_EQ(State().at("flags").at("dialogGiftTimes").as_int64(), c.after) << c.hour << " " << c.start;
        EXPECT_EQ(Msg(Call("data", R"({"command":"receiveDialogGift"})")), c.second) << c.hour << " " << c.start;
    }
    // Yesterday's count does not hold today; every kind shows up and is credited as it says.
    std::set<std::int64_t> kinds;
    // Which kind comes up is not fixed by the test, so it goes on day by day until all four have
    // been seen. The limit of 200 ends the loop if one kind never appears.
    for (int i = 0; i < 200 && kinds.size() < 4; ++i) {
        now = ManualServiceAt(9, 0, i + 1);
        // Day 1 lies in 1970, so the stored count belongs to another day and the claim must
        // succeed. The whole state is replaced on each pass, so no gift from an earlier pass is
        // left in the items.
        Player(R"("snowFoxBadge":0,"flags":{"dialogGiftDay":1,"dialogGiftTimes":2})");
        json::object reply = Call("data", R"({"command":"receiveDialogGift"})");
        ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
        const std::int64_t kind = reply.at("data").as_int64();
        kinds.insert(kind);
        json::object state = State();
        const std::int64_t badges = state.at("snowFoxBadge").as_int64();
        // Both levels may be absent when the gift was badges, so a missing list gives null here
        // instead of throwing.
        const json::value* props = state.contains("itemDataDict") ? state.at("itemDataDict").as_object().if_contains("5") : nullptr;
        const std::string items = props ? json::serialize(*props) : "";
        // Indexed by kind, with the item id and its count. The blank entry for kind 2 only keeps
        // the positions right, since that kind pays badges.
        const std::pair<const char*, int> expected[] = {{"501001", 1}, {"502001", 1}, {"", 0}, {"505001", 5}};
        // These two must stay ASSERT and stay ahead of the lookups: they leave the test before a
        // kind outside 0 to 3 could index past the table.
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 3);
        // Only kind 2 touches the balance, and the reset to 0 on each pass makes 20 the whole
        // gift.
        EXPECT_EQ(badges, kind == 2 ? 20 : 0);
        if (kind != 2) {
            EXPECT_NE(items.find(std::string("\"id\":") + expected[kind].first), std::string::npos) << items;
            EXPECT_NE(items.find("\"count\":" + std::to_string(expected[kind].second)), std::string::npos) << items;
        } else {
            // For badges the item list may be missing or left empty; both mean that no item was
            // given.
            EXPECT_TRUE(items.empty() || items == "[]") << items;
        }
    }
    EXPECT_EQ(kinds.size(), 4u);
}

TEST_F(ManualServiceTest, TheFirstSignatureRenamesFreeAndLaterOnesCostBadges) {
    // The userInfo has a uid but no username, and that absence is what makes the first rename
    // free.
    Player(R"("snowFoxBadge":150,"userInfo":{"uid":"u1"})");
    json::object reply = Call("data", R"({"command":"userInfo","operation":"rename","newName":"阿明","isFree":true})");
    ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
    EXPECT_EQ(reply.at("data").as_string(), "阿明");
    // The balance is untouched although it would have covered the price, so the free rename really
    // charged nothing.
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 150);
    reply = Call("data", R"({"command":"userInfo","operation":"rename","newName":"小明","isFree":false})");
    ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
    json::object state = State();
    EXPECT_EQ(state.at("userInfo").at("username").as_string(), "小明");
    // 150 less a price of 100 leaves 50. That price is also why 50 badges are too few in the
    // refusal test.
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 50);
}

}  // namespace
