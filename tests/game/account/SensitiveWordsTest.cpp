/*
 * Checks sensitive word masking end to end, from the signed request through the reply's ranges to
 * the masked text. A local server answers the HTTP request from one word list, while a second list
 * is registered as content for use when the service fails. The two lists differ, so the masked
 * words can show which one answered. Settings, the HTTP hook and the loaded list are static state
 * shared between tests, so the fixture sets them up again before each one.
 */
#include <string>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "backend/MatchService.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "game/account/IllegalWordDetection.hpp"
#include "game/ui/CommonUtils.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {

using game::CommonUtils;
using Response = CommonUtils::SensitiveWordResponse;

// Test-only values; the client reads them from its settings file.
const char* SECRET = "0123456789abcdef0123456789abcdef";
const char* APP = "test";

class SensitiveWordsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        CommonUtils::ResetSensitiveWords();
        // A stub installed by an earlier test stays in force until it is replaced, and TearDown
        // does not remove it. Null here lets requests reach the local server again.
        CommonUtils::SetHttpGet(nullptr);
        // 坏人 is known to the service alone, 坏蛋 and xyz to the local list alone, and abc to both.
        server.RegisterGet(backend::MATCH_SERVICE_PATH, backend::MakeMatchService(SECRET, {"坏人", "abc"}));
        engine::cloud::Settings settings;
        settings.sensitiveWordServiceHost = "http://" + server.Endpoint();
        settings.sensitiveWordApp = APP;
        settings.sensitiveWordSecret = SECRET;
        engine::cloud::Settings::SetCurrent(settings);
        // Mixed line endings and a blank line are deliberate: 坏蛋 must match without its trailing
        // carriage return, and the empty line must not count as a word.
        engine::Content::RegisterText(game::IllegalWordDetection::WORD_LIST_ADDRESS, "坏蛋\r\nxyz\n\nabc");
    }
    void TearDown() override {
        CommonUtils::ResetSensitiveWords();
        engine::cloud::Settings::SetCurrent({});
        WorldTest::TearDown();
    }
    // Steps the world until the task ends. On a timeout the expectation fails and a default
    // Response comes back, so Result is not read from an unfinished task.
    Response Match(const std::string& text) {
        auto task = CommonUtils::MatchSensitiveWordsAsync(text, CommonUtils::SENSITIVE_REPLACE_CHAR, true);
        EXPECT_TRUE(testsupport::StepUntil([&] { return task.IsDone(); }));
        return task.IsDone() ? task.Result() : Response{};
    }
    void ExpectSecretNeverLogged() {
        for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find(SECRET), std::string::npos) << e.message;
    }

    backend::LocalBackend server;
};

TEST_F(SensitiveWordsTest, TheServiceMasksWhatItFindsAndLeavesCleanTextAlone) {
    // The service list holds lowercase abc, so masking ABC shows that matching ignores case.
    Response found = Match("他是坏人, ABC!");
    EXPECT_TRUE(found.succeed());
    EXPECT_EQ(found.data, "他是**, ***!");

    Response clean = Match("你好 world");
    // Code 0 is also what a failed check returns. What marks a clean text is that data is present
    // and unchanged.
    EXPECT_EQ(clean.code, 0);
    EXPECT_EQ(clean.data, "你好 world");
    EXPECT_FALSE(log.Contains("本地敏感词库初始化成功")) << "the local list is read only when the service fails";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SensitiveWordsTest, ReplyRangesAreAppliedInclusivelyInUtf16Units) {
    struct Case {
        const char* text;
        const char* reply;
        int code;
        const char* data;
    };
    // Both ends are included: 2 to 3 in abcdef masks c and d. The emoji takes two UTF-16 units, 0
    // and 1, so 坏人 sits at 2 and 3 although it starts at byte 4 in UTF-8. The keys of the reply do
    // not matter.
    const Case cases[] = {
        {"abcdef", "{}", 0, "abcdef"},
        {"abcdef", R"({"0":{"startPos":2,"endPos":3}})", 1, "ab**ef"},
        {"abcdef", R"({"0":{"startPos":0,"endPos":0},"1":{"startPos":5,"endPos":5}})", 1, "*bcde*"},
        {"😀坏人", R"({"a":{"startPos":2,"endPos":3}})", 1, "😀**"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Response r = CommonUtils::ApplyMatchReply(c.text, c.reply, "*");
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.data, c.data);
    }
    // In order: not an object, not JSON, an end past the last index 5, a missing start, and an end
    // before its start.
    for (const char* bad : {"[]", "not json", R"({"0":{"startPos":4,"endPos":9}})", R"({"0":{"endPos":1}})",
                            R"({"0":{"startPos":1,"endPos":0}})"})
        EXPECT_THROW(CommonUtils::ApplyMatchReply("abcdef", bad, "*"), std::exception) << bad;
}

TEST_F(SensitiveWordsTest, AMalformedReplyIsAFailedCheckWithoutData) {
    // Range 7 to 9 lies outside the three units of abc. The local list also holds abc, so a
    // fallback would have returned three stars; missing data shows that a malformed reply does not
    // lead there.
    CommonUtils::SetHttpGet([](const std::string&) {
        return engine::Task<game::HttpGetResult>::FromResult({200, R"({"0":{"startPos":7,"endPos":9}})", {}});
    });
    Response r = Match("abc");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.data.has_value());
    EXPECT_TRUE(r.msg.has_value());
}

TEST_F(SensitiveWordsTest, AFailingServiceFallsBackToTheLocalListOnce) {
    // Two faults cover the two Match calls below, one request each.
    server.InjectFault({.kind = backend::FaultKind::HttpStatus, .status = 503, .count = 2, .pathPrefix = "/test"});
    Response found = Match("xyz和坏蛋");
    EXPECT_TRUE(found.succeed());
    EXPECT_EQ(found.data, "***和**");
    EXPECT_TRUE(log.Contains("503"));
    EXPECT_TRUE(log.Contains("本地敏感词库初始化成功"));

    // Cleared so that the checks below see the second call alone.
    log.Clear();
    Response clean = Match("好人");
    EXPECT_EQ(clean.code, 0);
    EXPECT_EQ(clean.data, "好人");
    EXPECT_FALSE(log.Contains("本地敏感词库初始化成功")) << "the list is loaded once";
    EXPECT_EQ(log.ErrorCount(), 1) << "the failed request is logged";
}

TEST_F(SensitiveWordsTest, ARefusedSignatureOrNoSecretAlsoFallsBack) {
    engine::cloud::Settings settings = engine::cloud::Settings::Current();
    // The server still verifies with SECRET, so a signature made from another value is answered
    // with 403.
    settings.sensitiveWordSecret = "ffffffffffffffffffffffffffffffff";
    engine::cloud::Settings::SetCurrent(settings);
    Response refused = Match("abc");
    EXPECT_TRUE(refused.succeed());
    EXPECT_EQ(refused.data, "***");
    EXPECT_TRUE(log.Contains("403"));

    settings.sensitiveWordSecret.clear();
    engine::cloud::Settings::SetCurrent(settings);
    Response unsigned_ = Match("坏蛋");
    EXPECT_EQ(unsigned_.data, "**");
    ExpectSecretNeverLogged();
}

TEST_F(SensitiveWordsTest, AMissingWordListIsAFailureAndIsTriedAgainNextTime) {
    {
        // This server is destroyed at the end of the block while its endpoint stays in the
        // settings, so no service answers the check.
        backend::LocalBackend gone;
        engine::cloud::Settings settings = engine::cloud::Settings::Current();
        settings.sensitiveWordServiceHost = "http://" + gone.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
    }
    // Drops the word list that SetUp registered, which leaves the fallback without a source too.
    engine::Content::Reset();
    Response failed = Match("abc");
    EXPECT_EQ(failed.code, 0);
    EXPECT_FALSE(failed.data.has_value());
    ASSERT_TRUE(failed.msg.has_value());

    // The failed load must not be remembered: once the text is registered, the next call loads it
    // without any reset.
    engine::Content::RegisterText(game::IllegalWordDetection::WORD_LIST_ADDRESS, "abc");
    Response found = Match("abc");
    EXPECT_TRUE(found.succeed());
    EXPECT_EQ(found.data, "***");
    ExpectSecretNeverLogged();
}

TEST_F(SensitiveWordsTest, TheRequestCarriesTheSignedQuery) {
    std::string seen;
    // The stub returns a finished task, so the check below completes without stepping the world.
    CommonUtils::SetHttpGet([&seen](const std::string& url) {
        seen = url;
        return engine::Task<game::HttpGetResult>::FromResult({200, "{}", {}});
    });
    auto task = CommonUtils::MatchSensitiveWordsAsync("a b&坏", "app1", "s3cr3t", "*", false);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result().data, "a b&坏");
    // MD5 of "s3cr3t" + the text, worked out separately.
    EXPECT_EQ(seen, "http://" + server.Endpoint() +
                        "/test/matchService.do?toCheck=a%20b%26%E5%9D%8F&byPinyin=False&app=app1"
                        "&sig=" +
                        "10099e088c224c2d618936de48bb4933");
}

}  // namespace
