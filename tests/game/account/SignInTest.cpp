/*
 * Drives the static sign-in, logout, captcha and profile calls of TcbUtil against a backend inside
 * the test process, and compares the parameter text that arrives there, the replies, the loaded
 * record and the order of raised events. SetUp adds the environments, points the current settings
 * at the server and adds the accounts before a test makes its first call. Finish runs frames until
 * a task ends, and PassGuard moves the clock on so that a following record load or connection is
 * not taken for a repeat. TcbUtil keeps its record and events in static state, so the fixture
 * subscribes for one test and lets go in TearDown.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "backend/MatchService.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/PlayerPrefs.hpp"
#include "engine/core/SystemInfo.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CommonUtils.hpp"
#include "tests/support/AccountBackend.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {

using game::SimpleResponse;
using game::TcbUtil;
using testsupport::AccountBackend;

const char* ACCOUNT_ENV = "account-local";
const char* GAME_ENV = "game-env";
const char* OTHER_ENV = "game-env-2";
// Passes VerifyMobile (eleven digits, 3 in second place), so a login with it goes out in the
// mobile field, whereas "player01" goes out as username.
const char* MOBILE = "13812345678";
const char* PASSWORD = "s3cret-Pass!";
// Given both to the client settings and to MakeMatchService in SetUp, so the two ends of the word
// check hold the same secret.
const char* MATCH_SECRET = "0123456789abcdef0123456789abcdef";

// Reads the bytes as stored, without newline conversion. A path that cannot be opened gives an
// empty string, so a test should also look for something it expects to find, as the visitor test
// does with "visitor_uid=".
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SignInTest : public testsupport::WorldTest {
protected:
    // The base fixture comes first because the steps below use the world it sets up. The
    // environments exist before the client settings name the server's endpoint, and the listeners
    // come last, so events starts empty for the test body.
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment(ACCOUNT_ENV);  // first: the HTTP service answers for it
        server.AddEnvironment(GAME_ENV);
        server.AddEnvironment(OTHER_ENV);
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        settings.httpServiceHost = "http://" + server.Endpoint();
        settings.sensitiveWordServiceHost = "http://" + server.Endpoint();
        settings.sensitiveWordApp = "test";
        settings.sensitiveWordSecret = MATCH_SECRET;
        engine::cloud::Settings::SetCurrent(settings);
        // The service knows the single word 坏人. The rename test wraps it in 大坏人 to show that a
        // match inside a longer name counts.
        server.RegisterGet(backend::MATCH_SERVICE_PATH, backend::MakeMatchService(MATCH_SECRET, {"坏人"}));
        game::CommonUtils::ResetSensitiveWords();
        // Seconds since the Unix epoch. Pinning the wall clock keeps the run independent of the
        // machine's time.
        SetWallClock(1'700'000'000);
        // The version and the device id below come back word for word in the expected
        // fetchUserData parameters, so a change here has to be made there too.
        engine::Application::SetVersion("1.2.3");
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-42");
        // Both accounts share a password but have different uids, which shows which of them a
        // login reached. Avatar01 is also the value the avatar test sends as an unchanged choice.
        accounts.AddAccount(MOBILE, {"u_mobile", PASSWORD, "", "Avatar01"});
        accounts.AddAccount("player01", {"u_name", PASSWORD, "", "Avatar01"});
        // The lambdas capture this while the events are static and outlive the fixture, so the
        // subscriptions must be gone before the fixture is.
        m_Listeners.push_back(TcbUtil::OnRequest.AddListener([this] { events.push_back("request"); }));
        m_Listeners.push_back(TcbUtil::OnResponse.AddListener([this] { events.push_back("response"); }));
        m_Listeners.push_back(TcbUtil::OnLogout.AddListener([this] { events.push_back("logout"); }));
    }
    // The listeners go first, so nothing raised during the rest of the teardown writes into
    // events. The default settings are then put back, so that the next test does not inherit this
    // server's endpoint.
    void TearDown() override {
        m_Listeners.clear();
        engine::cloud::Settings::SetCurrent({});
        WorldTest::TearDown();
    }

    // Runs frames until the task is done, since the replies arrive while the engine steps. On a
    // timeout it records a failure without ending the test and returns a default T, so the
    // caller's own checks still run on that value. Result is read once the task is done.
    template <class T>
    T Finish(const engine::Task<T>& task) {
        if (!testsupport::StepUntil([&] { return task.IsDone(); }, 10)) {
            ADD_FAILURE() << "the call did not finish";
            return T{};
        }
        return task.Result();
    }
    // Lets the repeat guard of the record load and the connection pass again.
    void PassGuard() { engine::Clock::Advance(1); }
    // Signs in and returns the uid of the loaded record. It leaves one "request" and one
    // "response" in events, which is why several tests clear the list afterwards. EXPECT is used
    // because the ASSERT macros return without a value and cannot stand in a function that returns
    // a string.
    std::string Login(const std::string& account = MOBILE) {
        auto r = Finish(TcbUtil::LoginAsync(account, std::string(PASSWORD)));
        EXPECT_TRUE(r.succeed()) << r.msg.value_or("");
        // Done here so that the caller can load the record or connect straight away, as the logout
        // test does.
        PassGuard();
        return TcbUtil::userData.uid;
    }
    void ExpectNoSecretLogged(const std::vector<std::string>& secrets) {
        for (auto& s : secrets) EXPECT_FALSE(log.Contains(s)) << "logged: " << s;
    }

    // The salt comes from default settings. SetUp also starts from default settings and leaves the
    // salt alone, so client and server use the same one.
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    // Takes a reference to server in its constructor, so it must stay declared after it: members
    // are initialised in the order of declaration.
    AccountBackend accounts{server, ACCOUNT_ENV};
    // Names of the raised events in the order they came, so a test can compare order and number in
    // one step.
    std::vector<std::string> events;

private:
    // Holds the subscriptions for the length of a test. Being declared last, it would also be
    // destroyed before events, which the listeners write to.
    std::vector<engine::Subscription> m_Listeners;
};

TEST(VerifyMobileTest, AcceptsElevenDigitsWithASecondDigitOfThreeToNine) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The refused numbers differ from a valid one in one way or another: second digit 0, 1 or 2,
    // ten or twelve digits, a country prefix, inner spaces, a first digit of 2, and no text.
    for (const Case& c : {Case{"13012345678", true}, Case{"19999999999", true}, Case{"15800000000", true},
                          Case{"10012345678", false}, Case{"11012345678", false}, Case{"12012345678", false},
                          Case{"1381234567", false}, Case{"138123456789", false}, Case{"+8613812345678", false},
                          Case{"138 1234 5678", false}, Case{"23812345678", false}, Case{"", false}})
        EXPECT_EQ(TcbUtil::VerifyMobile(std::string(c.text)), c.ok) << c.text;
    // Null stands apart from the table because the loop builds a std::string from a char pointer,
    // which must not be null.
    EXPECT_FALSE(TcbUtil::VerifyMobile(std::nullopt));
}

TEST_F(SignInTest, PasswordLoginSendsMobileOrNameAndLoadsTheRecordUnderOneOverlay) {
    auto r = Finish(TcbUtil::LoginAsync(std::string(MOBILE), std::string(PASSWORD)));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    EXPECT_EQ(r.msg, "登录成功");
    // The whole parameter text is compared, so the field order and the explicit null for the
    // unused name are part of the check. at(0) throws when no login call arrived, which fails the
    // test instead of reading past the end.
    EXPECT_EQ(
        accounts.Params("login").at(0),
        std::string(R"({"command":"login","mobile":"13812345678","username":null,"password":")") + PASSWORD + "\"}");
    // A plain login sends serverId 0. The CheckAuth test below passes 7 and expects that number
    // here instead.
    EXPECT_EQ(accounts.Params("fetchUserData").at(0),
              R"({"clientVersion":"1.2.3","deviceId":"device-42","deviceType":0,"serverId":0})");
    EXPECT_EQ(TcbUtil::userData.uid, "u_mobile");
    EXPECT_EQ(TcbUtil::userData.username, "name_u_mobile");
    EXPECT_EQ(TcbUtil::accountApp()->Uid(), "u_mobile");
    // Two calls went out, login and fetchUserData, yet there is one pair of events: the overlay
    // spans both.
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response"}));

    // The second login loads the record again, so the guard has to pass first.
    PassGuard();
    ASSERT_TRUE(Finish(TcbUtil::LoginAsync(std::string("player01"), std::string(PASSWORD))).succeed());
    EXPECT_EQ(accounts.Params("login").at(1),
              std::string(R"({"command":"login","mobile":null,"username":"player01","password":")") + PASSWORD + "\"}");
    // The record of the first account has been replaced, without a logout in between.
    EXPECT_EQ(TcbUtil::userData.uid, "u_name");
    ExpectNoSecretLogged({PASSWORD});
}

TEST_F(SignInTest, FailuresOfTheRouteCarryTheirMessagesAndStillHideTheOverlay) {
    // A refused password: the backend's message, nothing signed in.
    auto wrong = Finish(TcbUtil::LoginAsync(std::string(MOBILE), std::string("wrong-pass-77")));
    EXPECT_EQ(wrong.code, 0);
    EXPECT_EQ(wrong.msg, "账号或密码错误");
    // The client must not hold a sign-in after a refused password, whatever the reply carried.
    EXPECT_FALSE(TcbUtil::accountApp()->HasLoginState());
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response"}));

    // A dropped connection is a network error.
    server.InjectFault({.kind = backend::FaultKind::DropConnection, .pathPrefix = "/account"});
    // The fault matches the /account path. The Apple login that follows reaches the backend again
    // without the test removing the fault.
    EXPECT_EQ(Finish(TcbUtil::LoginAsync(std::string(MOBILE), std::string(PASSWORD))).msg, "网络异常");

    // A reply without a ticket: the backend refuses the missing ticket and says so.
    auto apple = Finish(TcbUtil::LoginWithAppleAsync(std::string(R"({"userId":"a1"})")));
    EXPECT_EQ(apple.code, 0);
    EXPECT_EQ(apple.msg, "ticket rejected");
    // The user info travels as a string inside the JSON, so its own quotes arrive escaped.
    EXPECT_EQ(accounts.Params("loginWithApple").at(0),
              R"({"command":"loginWithApple","userInfo":"{\"userId\":\"a1\"}"})");

    // The record does not load: the account environment stays signed in, the record as it was.
    accounts.FailUserData(true);
    auto noRecord = Finish(TcbUtil::LoginWithWechatAsync(std::string("wxcode")));
    EXPECT_EQ(noRecord.msg, "账号数据读取失败");
    EXPECT_EQ(accounts.Params("loginWithWechat").at(0), R"({"command":"loginWithWechat","code":"wxcode"})");
    // The ticket sign-in comes before the record load, so the uid made from the code "wxcode" is
    // there although the call as a whole failed.
    EXPECT_EQ(TcbUtil::accountApp()->Uid(), "wx_wxcode");
    // No earlier call in this test got as far as loading a record, so "as it was" means empty.
    EXPECT_EQ(TcbUtil::userData.uid, "");
    // Four logins with two events each make 8. The loop then checks that requests stand at even
    // places and responses at odd ones, so each overlay was hidden before the next was shown.
    EXPECT_EQ(events.size(), 8u);
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], i % 2 ? "response" : "request");
    ExpectNoSecretLogged({PASSWORD, "wrong-pass-77"});
}

TEST_F(SignInTest, EmptyRequiredParametersFailAtOnceWithoutEvents) {
    struct Case {
        const char* name;
        // A callable instead of a finished task, so that the login starts inside the loop and its
        // state can be checked right after the call.
        std::function<engine::Task<SimpleResponse>()> call;
    };
    // Empty and null must be treated alike for a required value. In the Zirv case the uid is empty
    // while the state is filled, which shows that the uid alone decides.
    const std::vector<Case> cases{
        {"wechat", [] { return TcbUtil::LoginWithWechatAsync(std::string()); }},
        {"wechat null", [] { return TcbUtil::LoginWithWechatAsync(std::nullopt); }},
        {"apple", [] { return TcbUtil::LoginWithAppleAsync(std::string()); }},
        {"zirv", [] { return TcbUtil::LoginWithZirvAsync(std::string(), std::string("state")); }},
        {"google", [] { return TcbUtil::LoginWithGoogleAsync(std::nullopt); }},
    };
    for (const Case& c : cases) {
        auto task = c.call();
        // Checked without running a frame: the refusal has to be ready when the call returns.
        // ASSERT stops the test before Result is read from a task that is still running.
        ASSERT_TRUE(task.IsDone()) << c.name;
        EXPECT_EQ(task.Result().code, 0) << c.name;
        EXPECT_EQ(task.Result().msg, "参数错误") << c.name;
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(accounts.CallCount(), 0);

    // The Zirv state may be empty.
    ASSERT_TRUE(Finish(TcbUtil::LoginWithZirvAsync(std::string("z9"), std::string())).succeed());
    // The empty state is sent as "" and not as null.
    EXPECT_EQ(accounts.Params("loginWithZirv").at(0), R"({"command":"loginWithZirv","uid":"z9","state":""})");
    PassGuard();
    ASSERT_TRUE(Finish(TcbUtil::LoginWithGoogleAsync(std::string("g7"))).succeed());
    EXPECT_EQ(accounts.Params("loginWithGoogle").at(0), R"({"command":"loginWithGoogle","uid":"g7"})");
    EXPECT_EQ(TcbUtil::userData.uid, "google_g7");
}

TEST_F(SignInTest, VisitorIdIsKeptSealedUnderAnOwnerOnlyKeyAndSentNextTime) {
    // Making the record load fail shows that the visitor id is stored before that load. Otherwise
    // a failure would lose the id and the next start would create another visitor.
    accounts.FailUserData(true);
    auto first = Finish(TcbUtil::LoginAsVisitorAsync());
    EXPECT_EQ(first.code, 0) << "the record load failed";
    // No id has been stored yet, so uid goes out as null, which asks the backend for a new
    // visitor.
    EXPECT_EQ(accounts.Params("loginAsVisitor").at(0), R"({"command":"loginAsVisitor","uid":null})");
    // Taken from the account client, because the record that would also carry the uid was not
    // loaded.
    const std::string visitor = TcbUtil::accountApp()->Uid();
    ASSERT_EQ(visitor, "visitor_1_c0ffee");

    // Stored before the failed load, sealed: neither the preferences nor the log hold it in the clear.
    namespace fs = std::filesystem;
    // Reads the file itself and not PlayerPrefs, so the checks see what was written to disk,
    // without the test calling Save.
    std::string prefs = ReadFile(fs::path(DataPath()) / "playerprefs.txt");
    // The name of the entry is readable and its value is not. Finding the name first proves that
    // the file was read and the entry written, so the search for the id below means something.
    EXPECT_NE(prefs.find("visitor_uid="), std::string::npos);
    EXPECT_EQ(prefs.find(visitor), std::string::npos);
    // The word struct is needed here, because stat is also the name of a function.
    struct stat st {};
    ASSERT_EQ(::stat((fs::path(DataPath()) / "prefs.key").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: 0100600 & 0777 gives 0600, read
    // and write for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ExpectNoSecretLogged({visitor});

    // The next run reads it back from disk and signs in to the same account.
    engine::PlayerPrefs::Reset();
    accounts.FailUserData(false);
    PassGuard();
    ASSERT_TRUE(Finish(TcbUtil::LoginAsVisitorAsync()).succeed());
    // The second call carries the id from the first, which can come from the file alone after the
    // reset.
    EXPECT_EQ(accounts.Params("loginAsVisitor").at(1), R"({"command":"loginAsVisitor","uid":")" + visitor + "\"}");
    EXPECT_EQ(TcbUtil::userData.uid, visitor);
    ExpectNoSecretLogged({visitor});
}

TEST_F(SignInTest, AVisitorIdStoredInTheClearOrUnderAnotherKeyIsNotUsed) {
    // Writes a plain value under the very entry used for the sealed id. The secure read must
    // answer as if nothing were stored, so that a planted id is not signed in with.
    engine::PlayerPrefs::SetString(TcbUtil::VISITOR_UID_KEY, "visitor_planted");
    EXPECT_EQ(engine::PlayerPrefs::GetSecureString(TcbUtil::VISITOR_UID_KEY), "");
    engine::PlayerPrefs::SetSecureString(TcbUtil::VISITOR_UID_KEY, "visitor_real");
    EXPECT_EQ(engine::PlayerPrefs::GetSecureString(TcbUtil::VISITOR_UID_KEY), "visitor_real");
    // A sealed value moved under another name does not open there.
    engine::PlayerPrefs::SetString("other", engine::PlayerPrefs::GetString(TcbUtil::VISITOR_UID_KEY));
    // The fallback "none" shows that the default came back. The name of an entry is therefore part
    // of what a sealed value is bound to.
    EXPECT_EQ(engine::PlayerPrefs::GetSecureString("other", "none"), "none");
    // Another device's key: the value stays closed.
    engine::PlayerPrefs::Save();
    // Order matters here: Save puts the sealed value on disk, then the key file goes, then Reset
    // drops what is in memory. Without Save, the last check could pass merely because no value was
    // there.
    std::filesystem::remove(std::filesystem::path(DataPath()) / "prefs.key");
    engine::PlayerPrefs::Reset();
    EXPECT_EQ(engine::PlayerPrefs::GetSecureString(TcbUtil::VISITOR_UID_KEY, "none"), "none");
}

TEST_F(SignInTest, CheckAuthUsesTheKeptSignInAndTheChosenServer) {
    auto none = Finish(TcbUtil::CheckAuthAsync(7));
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.msg, "") << "an empty message, not null";
    EXPECT_EQ(accounts.CallCount(), 0);

    Login();
    // Emptied so that the uid seen after CheckAuth must come from a fresh load and not from the
    // login above.
    TcbUtil::userData = {};
    events.clear();
    auto kept = Finish(TcbUtil::CheckAuthAsync(7));
    // Success carries no message at all, while the refusal without a sign-in carries an empty one.
    // Callers that read msg must expect both.
    EXPECT_EQ(kept.code, 1);
    EXPECT_FALSE(kept.msg.has_value());
    EXPECT_EQ(TcbUtil::userData.uid, "u_mobile");
    // Login already caused one fetch with serverId 0, so the last entry is the one that belongs to
    // this call.
    EXPECT_EQ(accounts.Params("fetchUserData").back(),
              R"({"clientVersion":"1.2.3","deviceId":"device-42","deviceType":0,"serverId":7})");
    // CheckAuth loads the record without raising the events that a login raises.
    EXPECT_TRUE(events.empty());

    PassGuard();
    accounts.FailUserData(true);
    EXPECT_EQ(Finish(TcbUtil::CheckAuthAsync(7)).msg, "账号数据读取失败");
}

TEST_F(SignInTest, ConnectingToAGameServerSignsItInForTheAccountOnly) {
    // An empty environment id is refused even before anyone has signed in.
    EXPECT_EQ(Finish(TcbUtil::ConnectToGameServerAsync(std::string(), std::string("u"))).msg, "环境ID为空");
    const std::string uid = Login();

    auto first = Finish(TcbUtil::ConnectToGameServerAsync(std::string(GAME_ENV), uid));
    ASSERT_TRUE(first.succeed()) << first.msg.value_or("");
    EXPECT_EQ(first.msg, "游戏服务器连接成功");
    EXPECT_EQ(accounts.Params("connectToServer").at(0),
              R"({"command":"connectToServer","envId":"game-env","uid":"u_mobile"})");
    // Kept in a local so that this client can still be examined after the next connection has put
    // another in its place.
    auto game = TcbUtil::gameApp();
    ASSERT_TRUE(game && game != TcbUtil::accountApp());
    EXPECT_EQ(game->EnvId(), GAME_ENV);
    EXPECT_EQ(game->Uid(), uid);

    // Another account's id gets no ticket; the new client stays, unsigned; the old one is signed out.
    PassGuard();
    // The account signed in is u_mobile, and the uid asked for belongs to the second account.
    auto foreign = Finish(TcbUtil::ConnectToGameServerAsync(std::string(OTHER_ENV), std::string("u_name")));
    EXPECT_EQ(foreign.code, 0);
    EXPECT_EQ(foreign.msg, "账号不匹配");
    EXPECT_FALSE(game->HasLoginState());
    EXPECT_EQ(TcbUtil::gameApp()->EnvId(), OTHER_ENV);
    EXPECT_FALSE(TcbUtil::gameApp()->HasLoginState());

    // The account environment serves as the game environment: nothing sent; later connections
    // leave it signed in.
    int calls = accounts.CallCount();
    PassGuard();
    // The message differs from the one for a separate game environment, which shows that the
    // shorter path was taken.
    EXPECT_EQ(Finish(TcbUtil::ConnectToGameServerAsync(std::string(ACCOUNT_ENV), uid)).msg, "连接成功");
    // The same client now plays both roles.
    EXPECT_EQ(TcbUtil::gameApp(), TcbUtil::accountApp());
    EXPECT_EQ(accounts.CallCount(), calls);
    PassGuard();
    // Switching servers signs the old game client out, as seen above. Here the old game client is
    // the account client, so signing it out would end the player's account session.
    ASSERT_TRUE(Finish(TcbUtil::ConnectToGameServerAsync(std::string(GAME_ENV), uid)).succeed());
    EXPECT_TRUE(TcbUtil::accountApp()->HasLoginState());
    // The two events come from Login. The five connection attempts of this test added none.
    EXPECT_TRUE(events.size() == 2u) << "the connection raises no request events";
    EXPECT_FALSE(log.Contains("ticket"));
}

TEST_F(SignInTest, LogoutRaisesItsEventsInOrderAndKeepsTheRest) {
    const std::string uid = Login();
    // Possible without another PassGuard, since Login has already moved the clock.
    ASSERT_TRUE(Finish(TcbUtil::ConnectToGameServerAsync(std::string(GAME_ENV), uid)).succeed());
    events.clear();
    // With true the sign-out is wrapped in request and response. The later call with false raises
    // the logout event alone.
    auto out = Finish(TcbUtil::LogoutAsync(true));
    EXPECT_EQ(out.msg, "登出成功");
    EXPECT_EQ(events, (std::vector<std::string>{"request", "logout", "response"}));
    EXPECT_FALSE(TcbUtil::accountApp()->HasLoginState());
    EXPECT_TRUE(TcbUtil::gameApp()->HasLoginState()) << "the next connection signs it out";
    // The record survives a logout, so code that needs to know whether someone is signed in has to
    // ask HasLoginState and not look at the uid.
    EXPECT_EQ(TcbUtil::userData.uid, uid);

    // Signed out already: the backend refuses the sign-out and the result says so.
    events.clear();
    auto again = Finish(TcbUtil::LogoutAsync(false));
    EXPECT_FALSE(again.succeed());
    EXPECT_EQ(again.msg, "access token rejected");
    // The logout event is raised even though the backend refused, so listeners must cope with a
    // repeated logout.
    EXPECT_EQ(events, (std::vector<std::string>{"logout"}));
}

TEST_F(SignInTest, LogoutReportsASignOutThatFailed) {
    Login();
    // The path narrows the fault to the sign-out of the account environment,
    // /v1/env/account-local/auth/signout.
    server.InjectFault({.kind = backend::FaultKind::HttpStatus,
                        .status = 503,
                        .pathPrefix = std::string("/v1/env/") + ACCOUNT_ENV + "/auth/signout"});
    auto out = Finish(TcbUtil::LogoutAsync(true));
    EXPECT_FALSE(out.succeed());
    EXPECT_EQ(out.msg, "网络异常");
    // The events of Login are still in the list, so the last one is looked at: the overlay goes
    // away after a failure too.
    EXPECT_EQ(events.back(), "response");
    EXPECT_FALSE(TcbUtil::accountApp()->HasLoginState()) << "the kept sign-in is dropped either way";
}

TEST_F(SignInTest, CaptchaCountdownRunsThirtySecondsOnTheHandClockForEverySubscriber) {
    // Two subscribers, because the countdown is shared and both must see the same values without
    // missing or repeating one.
    std::vector<int> seenA, seenB;
    auto a = TcbUtil::captchaTimer().SubscribeChanges([&](int v) { seenA.push_back(v); });
    auto b = TcbUtil::captchaTimer().SubscribeChanges([&](int v) { seenB.push_back(v); });

    auto bad = Finish(TcbUtil::RequestSmsCaptchaAsync(std::string("1234")));
    // "1234" is refused by the number check on the client, so no call goes out and the countdown
    // does not start.
    EXPECT_EQ(bad.msg, TcbUtil::MOBILE_ERROR_HINT);
    EXPECT_EQ(accounts.CallCount(), 0);

    ASSERT_TRUE(Finish(TcbUtil::RequestSmsCaptchaAsync(std::string(MOBILE))).succeed());
    EXPECT_EQ(accounts.Params("requestSmsCaptcha").at(0), R"({"command":"requestSmsCaptcha","mobile":"13812345678"})");
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response"}));
    EXPECT_EQ(TcbUtil::captchaTimer().Value(), 30);
    RunFor(1.0);
    EXPECT_EQ(TcbUtil::captchaTimer().Value(), 29);

    // A refused request leaves the countdown as it runs.
    accounts.RefuseSms("13900000000");
    auto refused = Finish(TcbUtil::RequestSmsCaptchaAsync(std::string("13900000000")));
    EXPECT_EQ(refused.msg, "短信发送失败");
    // Waiting for the refusal runs frames, during which another second may pass, hence at least 28
    // instead of exactly 29. A restart at 30 would pass this line but would show up as an extra
    // value in the lists compared below.
    int now = TcbUtil::captchaTimer().Value();
    EXPECT_GE(now, 28);

    // Forty seconds are more than what is left of the thirty, so the value must stop at 0 and not
    // go below.
    engine::Engine::FastForward(40);
    EXPECT_EQ(TcbUtil::captchaTimer().Value(), 0);
    std::vector<int> expected;
    // Builds 30, 29 and so on down to 0, which is 31 values. Subscribing itself delivers nothing,
    // since the lists start with 30.
    for (int v = 30; v >= 0; --v) expected.push_back(v);
    EXPECT_EQ(seenA, expected);
    EXPECT_EQ(seenB, expected);
}

TEST_F(SignInTest, RegisterAndPasswordChangeCheckTheirFieldsAndPassRepliesThrough) {
    auto bad =
        Finish(TcbUtil::RegisterAsync(std::string("0123"), std::string("1"), std::string("p"), std::string("p")));
    // The number is checked before the other fields, and a refusal costs neither a call nor an
    // event.
    EXPECT_EQ(bad.msg, TcbUtil::MOBILE_ERROR_HINT);
    EXPECT_EQ(accounts.CallCount(), 0);
    EXPECT_TRUE(events.empty());

    auto mismatch = Finish(TcbUtil::RegisterAsync(std::string(MOBILE), std::string(AccountBackend::CAPTCHA),
                                                  std::string("pw-one-111"), std::string("pw-two-222")));
    // The differing passwords are noticed by the backend and not by the client: the call below did
    // arrive with both of them.
    EXPECT_EQ(mismatch.msg, "两次输入的密码不一致");
    EXPECT_EQ(
        accounts.Params("register").at(0),
        R"({"command":"register","mobile":"13812345678","captcha":"246810","password":"pw-one-111","password2":"pw-two-222"})");
    auto ok = Finish(TcbUtil::RegisterAsync(std::string(MOBILE), std::string(AccountBackend::CAPTCHA),
                                            std::string("pw-one-111"), std::string("pw-one-111")));
    EXPECT_TRUE(ok.succeed());

    // A null old password is sent as null, leaving the captcha as the proof of identity.
    auto reset = Finish(TcbUtil::ModifyPassword(std::string(MOBILE), std::string(AccountBackend::CAPTCHA), std::nullopt,
                                                std::string("pw-new-333")));
    EXPECT_TRUE(reset.succeed());
    EXPECT_EQ(
        accounts.Params("modifyPassword").at(0),
        R"({"command":"modifyPassword","mobile":"13812345678","captcha":"246810","oldPassword":null,"newPassword":"pw-new-333"})");
    // The accepted captcha is 246810, so 000000 brings the backend's refusal through unchanged.
    EXPECT_EQ(Finish(TcbUtil::ModifyPassword(std::string(MOBILE), std::string("000000"), std::string("old"),
                                             std::string("pw-new-333")))
                  .msg,
              "验证码错误");
    // Four calls reached the backend, two registrations and two password changes, with two events
    // each. The refused number at the top added none.
    EXPECT_EQ(events.size(), 8u);

    // A transport failure ends the task with it.
    server.InjectFault({.kind = backend::FaultKind::HttpStatus, .status = 503, .pathPrefix = "/account"});
    // Finish is not used because it reads the result, and this task ends without one.
    auto failed = TcbUtil::RegisterAsync(std::string(MOBILE), std::string("1"), std::string("p"), std::string("p"));
    ASSERT_TRUE(testsupport::StepUntil([&] { return failed.IsDone(); }));
    EXPECT_FALSE(failed.IsCompletedSuccessfully());
    // The captcha counts as a secret here, like the passwords.
    ExpectNoSecretLogged({"pw-one-111", "pw-two-222", "pw-new-333", AccountBackend::CAPTCHA});
}

TEST_F(SignInTest, ChangeAvatarUpdatesTheRecordAndTellsItsListeners) {
    Login();
    std::vector<std::string> changed;
    auto sub = TcbUtil::OnUserDataChanged.AddListener([&](const game::UserData& u) { changed.push_back(u.avatar); });
    // The count after Login is the mark to compare with, since the login and record load are
    // already in it.
    int calls = accounts.CallCount();
    // Choosing the avatar already in the record ends with an empty message, without a call and
    // without telling the listeners.
    EXPECT_EQ(Finish(TcbUtil::ChangeAvatar("Avatar01")).msg, "");
    EXPECT_EQ(accounts.CallCount(), calls);
    EXPECT_TRUE(changed.empty());

    events.clear();
    auto r = Finish(TcbUtil::ChangeAvatar("Avatar07"));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    EXPECT_EQ(accounts.Params("changeAvatar").at(0), R"({"command":"changeAvatar","avatar":"Avatar07"})");
    EXPECT_EQ(TcbUtil::userData.avatar, "Avatar07");
    // Asks the backend's own copy, so the change is known to be stored there and not just in the
    // local record.
    EXPECT_EQ(accounts.Avatar("u_mobile"), "Avatar07");
    EXPECT_EQ(changed, (std::vector<std::string>{"Avatar07"}));
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response"}));
}

TEST_F(SignInTest, RenameChecksTheNameAndKeepsTheBackendsForm) {
    Login();
    std::vector<std::string> changed;
    auto sub = TcbUtil::OnUserDataChanged.AddListener([&](const game::UserData& u) { changed.push_back(u.username); });
    events.clear();
    int calls = accounts.CallCount();
    // Blank in the Unicode sense: the ideographic, no-break and other spaces count as well.
    for (auto blank : {std::optional<std::string>(), std::optional<std::string>(""),
                       std::optional<std::string>(" \t "), std::optional<std::string>("\u3000\u3000"),
                       std::optional<std::string>("\u00A0"), std::optional<std::string>(" \u2003\u202F\u205F ")}) {
        // A blank name is refused on return from the call, without a frame being run. The list
        // holds null, empty, ASCII and Unicode blanks, which a test for ASCII spaces alone would
        // let through.
        auto task = TcbUtil::Rename(blank);
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(task.Result().msg, "昵称不能为空") << testing::PrintToString(blank.value_or("<null>"));
    }
    // The record's own name, built from "name_" and the uid, is treated as no change and gives an
    // empty message.
    EXPECT_EQ(Finish(TcbUtil::Rename(std::string("name_u_mobile"))).msg, "");
    EXPECT_EQ(Finish(TcbUtil::Rename(std::string("大坏人"))).msg, "昵称中包含敏感词汇");
    // Neither the unchanged name nor the one with the sensitive word got as far as a rename call.
    EXPECT_EQ(accounts.CallCount(), calls);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(changed.empty());

    auto r = Finish(TcbUtil::Rename(std::string("  新名字 ")));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    // The name goes out with its spaces. The trimming is done by the backend, and the record takes
    // the name from the reply, so both sides end up with the same text.
    EXPECT_EQ(accounts.Params("rename").at(0), R"({"command":"rename","newName":"  新名字 "})");
    EXPECT_EQ(TcbUtil::userData.username, "新名字");
    EXPECT_EQ(changed, (std::vector<std::string>{"新名字"}));
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response"}));
}

}  // namespace
