/*
 * Drives TcbUtil from end to end against an in-process backend: a call is serialised, encrypted
 * into an envelope, decoded by the backend and answered by a registered handler, and the reply is
 * read back into a typed response. The fixture points the settings at the backend first, then
 * signs in an account client and a game client, and only then attaches the event listeners.
 * Handlers note what they received in a locked record, since they run on the backend's thread,
 * while TcbUtil's events are gathered in a separate list. Comparing the two shows the number of
 * attempts, the routing, the retries and the order of events. TcbUtil keeps its key and clients
 * between calls, so tests that change the related settings use TcbUtil::Reset to have them
 * rebuilt.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/json/BigInteger.hpp"
#include "game/net/TcbUtil.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace tcbtest {

// Declaration order is the key order of the serialised text, which the tests compare literally;
// moving a member changes the expected strings.
struct LoginParam {
    std::string command;
    int zone = 0;
    std::string account;
    std::string password;
};
BOOST_DESCRIBE_STRUCT(LoginParam, (), (command, zone, account, password))

// Currencies are integers past 64 bits.
struct Wallet {
    boost::multiprecision::cpp_int gold;
    boost::multiprecision::cpp_int gems;
    // Keeps its part of the reply as JSON text, so numbers in it are never converted.
    game::JsonTree extra;
};
BOOST_DESCRIBE_STRUCT(Wallet, (), (gold, gems, extra))

}  // namespace tcbtest

namespace {

using game::JsonResponse;
using game::TcbUtil;
using tcbtest::LoginParam;

const char* ACCOUNT_ENV = "account-local";
const char* GAME_ENV = "game-env";
// The request key of the default salt "localbackend1", worked out by hand: MD5 as lower-case hex,
// Base64, URL-safe, first 22 characters.
const char* DEFAULT_KEY = "ZjM3MzY4MjFmNzliMzk1Nj";

// The argument is pasted in as raw JSON, so a string payload must bring its own quotes:
// Reply("\"a\"") gives "data":"a".
std::string Reply(const std::string& dataJson) { return R"({"code":1,"msg":"","data":)" + dataJson + "}"; }

// What the backend saw of each call, collected on its thread.
struct Seen {
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex;
    std::vector<std::string> envelopes;
    std::vector<backend::CallContext> calls;

    // Makes an owned copy, because the view may not outlive the decoder call that supplied it.
    void AddEnvelope(std::string_view e) {
        std::lock_guard lock(mutex);
        envelopes.emplace_back(e);
    }
    void AddCall(const backend::CallContext& c) {
        std::lock_guard lock(mutex);
        calls.push_back(c);
    }
    int CallCount(const std::string& function) const {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& c : calls) n += c.function == function;
        return n;
    }
    // Returns a copy made under the lock, so the caller can inspect it while the backend goes on
    // adding calls. At least one call must have been recorded, since back() on an empty vector is
    // undefined.
    backend::CallContext Last() const {
        std::lock_guard lock(mutex);
        return calls.back();
    }
};

// The backend's own decoder, noting each envelope as it arrives.
backend::EnvelopeDecoder NotingDecoder(Seen& seen) {
    // The record is captured by reference and must outlive the backend holding this decoder. The
    // real decoder is built once from the salt of default-constructed settings, so a later change
    // of the current settings does not affect it.
    return [&seen, decode = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)](std::string_view envelope) {
        seen.AddEnvelope(envelope);
        return decode(envelope);
    };
}

// Gives each test a running backend with two environments, a signed-in client for each, and
// handlers for the ordinary and failing outcomes. Tests add handlers or faults on top of this.
class TcbUtilTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment(ACCOUNT_ENV);
        server.AddEnvironment(GAME_ENV);
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        // The HTTP host carries the scheme, while the client endpoint above is given without one.
        settings.httpServiceHost = "http://" + server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        // In whole seconds; the repeat guard test starts from the same instant in milliseconds.
        SetWallClock(1'700'000'000);

        // Answers with the id of the environment that served the call, so a test can read the
        // routing straight from the data.
        auto echoEnv = [this](const backend::CallContext& c) {
            seen.AddCall(c);
            return Reply("\"" + c.envId + "\"");
        };
        // The empty command makes each handler the one for commands that have no registration of
        // their own; some tests later add a handler for one specific command beside it.
        for (const char* f : {"account", "fetchUserData", "data", "battle"}) server.Register(f, "", echoEnv);
        server.Register("fail", "", [this](const backend::CallContext& c) -> std::string {
            seen.AddCall(c);
            throw std::runtime_error("handler failed");
        });
        // A bare null carries neither code nor data, which is a different failure from an error
        // thrown by a handler.
        server.Register("empty", "", [this](const backend::CallContext& c) {
            seen.AddCall(c);
            return std::string("null");
        });
        server.Register("misfit", "", [this](const backend::CallContext& c) {
            seen.AddCall(c);
            return Reply("[1,2]");  // an array where a string is expected
        });

        // Fatal assertions, because a test without signed-in clients would only produce misleading
        // failures further on.
        ASSERT_TRUE(SignIn(TcbUtil::accountApp(), ACCOUNT_ENV));
        auto game = engine::cloud::CloudApp::Create(GAME_ENV, TcbUtil::TIME_OUT);
        ASSERT_TRUE(SignIn(game, GAME_ENV));
        TcbUtil::SetGameApp(game);
        // Attached after the sign-ins, so a test's event list starts with its own calls.
        Trace();
    }

    // Issues the ticket from the same backend that will check it; the optional argument names one
    // other than the fixture's. A client that could not be created gives false without being
    // dereferenced.
    bool SignIn(const TcbUtil::App& app, const std::string& env, backend::LocalBackend* on = nullptr) {
        auto& s = on ? *on : server;
        return app && testsupport::Await(app->SignInWithTicketAsync(s.IssueTicket(env, "u1"))).Ok();
    }
    // Every event as a line, with the real time of each request.
    void Trace() {
        // The returned subscription has to be stored, since the listener lasts only as long as it
        // does.
        listeners.push_back(TcbUtil::OnRequest.AddListener([this] {
            events.push_back("request");
            requestTimes.push_back(engine::Time::RealtimeSinceStartup());
        }));
        listeners.push_back(TcbUtil::OnResponse.AddListener([this] { events.push_back("response"); }));
        listeners.push_back(
            TcbUtil::OnRetryFailed.AddListener([this](const std::string& e) { events.push_back("retryFailed:" + e); }));
        listeners.push_back(TcbUtil::OnTokenExpired.AddListener([this] { events.push_back("tokenExpired"); }));
    }
    // Steps the world until the task ends. On a timeout it records a failure and returns a default
    // value, so the test goes on to its other checks instead of hanging. Result() throws for a
    // faulted task, so tests that expect a fault step the world themselves and do not come through
    // here.
    template <class T>
    T Finish(const engine::Task<T>& task) {
        if (!testsupport::StepUntil([&] { return task.IsDone(); }, 10)) {
            ADD_FAILURE() << "the call did not finish";
            return T{};
        }
        return task.Result();
    }
    void SetUtcMs(std::int64_t ms) {
        engine::Clock::SetUtcNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
    }

    // Declared before the server and so destroyed after it: the decoder and the handlers hold
    // references to it for as long as the backend runs.
    Seen seen;
    backend::LocalBackend server{{.decoder = NotingDecoder(seen)}};
    std::vector<std::string> events;
    std::vector<double> requestTimes;
    std::vector<engine::Subscription> listeners;  // ended before the rest of the fixture
};

TEST_F(TcbUtilTest, RequestKeyIsUrlSafeAndBuiltOnce) {
    const std::string& key = TcbUtil::hash();
    EXPECT_EQ(key, DEFAULT_KEY);
    EXPECT_TRUE(std::regex_match(key, std::regex("[A-Za-z0-9_-]{22}")));
    // Cached for the run: a later change of the salt setting does not rebuild it.
    auto settings = engine::cloud::Settings::Current();
    settings.salt = "anothersalt99";
    engine::cloud::Settings::SetCurrent(settings);
    // Compares addresses, not text: a rebuilt but equal key would pass a string comparison.
    EXPECT_EQ(&TcbUtil::hash(), &key);
    EXPECT_EQ(TcbUtil::hash(), DEFAULT_KEY);
    TcbUtil::Reset();
    // Only after the reset does the changed salt take effect and give a different key.
    EXPECT_EQ(TcbUtil::hash(), "MTQ2OTY2OTA3NTgyY2UwMT");
}

TEST_F(TcbUtilTest, EnvelopeDecryptsToTheSerialisedRecordInDeclarationOrder) {
    auto r = Finish(TcbUtil::CallFunctionAsync<std::string>("data", LoginParam{"login", 3, "张三", "hunter2"}));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    // This is the text after decryption, so it proves both the key order and that non-ASCII text
    // survives the trip.
    EXPECT_EQ(seen.Last().params, R"({"command":"login","zone":3,"account":"张三","password":"hunter2"})");
    // On the wire only standard Base64 travels, never the clear parameters.
    ASSERT_EQ(seen.envelopes.size(), 1u);
    EXPECT_TRUE(std::regex_match(seen.envelopes[0], std::regex("[A-Za-z0-9+/]+=*")));
    EXPECT_EQ(seen.envelopes[0].find("hunter2"), std::string::npos);

    // A missing record goes as "{}", whether null itself or an empty optional.
    engine::Clock::Advance(1);  // past the repeat guard
    Finish(TcbUtil::CallFunctionAsync<std::string>("data", nullptr));
    EXPECT_EQ(seen.Last().params, "{}");
    // A different function name from the call before, so the repeat guard does not apply although
    // no time was added.
    Finish(TcbUtil::CallFunctionAsync<std::string>("battle", std::optional<LoginParam>{}));
    EXPECT_EQ(seen.Last().params, "{}");
    Finish(TcbUtil::CallFunctionAsync("fetchUserData", game::JsonTree{}));
    EXPECT_EQ(seen.Last().params, "{}");
}

TEST_F(TcbUtilTest, AccountFunctionsGoToTheAccountEnvironment) {
    EXPECT_EQ(TcbUtil::accountFunctions(), (std::vector<std::string>{"account", "fetchUserData"}));
    struct Case {
        const char* function;
        const char* env;
    };
    for (const Case& c : {Case{"account", ACCOUNT_ENV}, Case{"fetchUserData", ACCOUNT_ENV}, Case{"data", GAME_ENV},
                          Case{"battle", GAME_ENV}}) {
        // The last two arguments turn the events on and the repeat guard off.
        auto r = Finish(TcbUtil::CallFunctionAsync<std::string>(c.function, nullptr, true, false));
        EXPECT_TRUE(r.succeed()) << c.function;
        EXPECT_EQ(r.data, c.env) << c.function;
    }
    // Without a game server the account functions still run; game functions fail like any error.
    TcbUtil::SetGameApp(nullptr);
    // Events are off here, so this call leaves no trace in the list checked below.
    EXPECT_EQ(Finish(TcbUtil::CallFunctionAsync<std::string>("account", nullptr, false, false)).data, ACCOUNT_ENV);
    auto r = Finish(TcbUtil::CallFunctionAsync<std::string>("data", nullptr, false, false));
    EXPECT_FALSE(r.succeed());
    // The four calls made with events on give the four pairs. The two later calls were made with
    // events off, yet the failing one still reports retryFailed, so that flag silences only the
    // request and response events.
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response", "request", "response", "request", "response",
                                                "request", "response", "retryFailed:" + r.msg.value_or("")}));

    // An account client that cannot be created is logged once; account calls then fail as errors.
    TcbUtil::Reset();
    auto settings = engine::cloud::Settings::Current();
    settings.accountEnvId = "";
    engine::cloud::Settings::SetCurrent(settings);
    // After the reset the account client is created anew from the current settings, so the empty
    // environment id has to be in place before this first use.
    EXPECT_EQ(TcbUtil::accountApp(), nullptr);
    EXPECT_TRUE(log.Contains("云开发初始化失败，错误信息："));
    auto account = Finish(TcbUtil::CallFunctionAsync<std::string>("account", nullptr, false, false));
    EXPECT_EQ(account.code, 0);
    // The failure must not be passed off as a network problem, which has its own message.
    EXPECT_NE(account.msg, "网络异常");
}

// Walks one timeline through the guard. Each row is a moment in milliseconds, and the expected
// outcome depends on the time since the last recorded call of the same function, where a refused
// call counts as recorded.
TEST_F(TcbUtilTest, RepeatGuardRefusesWithin200MsByFunctionName) {
    const std::int64_t t0 = 1'700'000'000'000;
    // Translated the same way as the response, so the check holds for whichever language is
    // active.
    const std::string refused = engine::Localization::Translate("您的操作太快了");
    struct Case {
        std::int64_t at;
        const char* function;
        const char* command;
        bool guard;
        bool passes;
    };
    // 150 refused (another command does not matter), 300 refused because the refusal moved the time,
    // 500 passes, 550 unguarded passes without being recorded, so 700 (200 after 500) passes. At 1100 the
    // wall clock is set an hour back: the guard measures elapsed time, so 1100 passes and 1250 does not.
    const Case cases[] = {{0, "data", "a", true, true},     {150, "data", "b", true, false},
                          {160, "battle", "a", true, true}, {300, "data", "a", true, false},
                          {500, "data", "a", true, true},   {550, "data", "a", false, true},
                          {700, "data", "a", true, true},   {849, "data", "a", true, false},
                          {1100, "data", "a", true, true},  {1250, "data", "a", true, false}};
    // Passed calls are collected and finished only after the loop, because waiting for one inside
    // it would let frames pass and shift the planned times.
    std::vector<engine::Task<JsonResponse<std::string>>> calls;
    SetUtcMs(t0);
    std::int64_t elapsed = 0;
    for (const Case& c : cases) {
        // Advances by the gap to the previous row, so 160 to 300 moves the clock by 0.14 seconds.
        engine::Clock::Advance(static_cast<double>(c.at - elapsed) / 1000.0);
        elapsed = c.at;
        // Moves only the wall clock back; the elapsed time keeps counting, which is what lets the
        // row at 1100 pass.
        if (c.at == 1100) SetUtcMs(t0 - 3'600'000);
        std::size_t before = events.size();
        auto task = TcbUtil::CallFunctionAsync<std::string>(c.function, LoginParam{c.command, 1, "who", "hunter2"},
                                                            true, c.guard);
        if (c.passes) {
            // A call that got through is still waiting for its reply, whereas a refused one is
            // complete as soon as it returns.
            EXPECT_FALSE(task.IsDone()) << c.at;
            calls.push_back(task);
        } else {
            ASSERT_TRUE(task.IsDone()) << c.at;
            EXPECT_EQ(task.Result().code, 0);
            EXPECT_EQ(task.Result().msg, refused);
            EXPECT_EQ(events.size(), before) << "a refused call raises no event";
        }
    }
    for (auto& call : calls) EXPECT_TRUE(Finish(call).succeed());
    // Six of the ten rows pass, five for data and one for battle, and the handlers must have seen
    // exactly those: a refused call never reaches the backend.
    EXPECT_EQ(seen.CallCount("data") + seen.CallCount("battle"), static_cast<int>(calls.size()));
    // The log names the function and command only: no other parameter reaches it (or the error upload).
    EXPECT_TRUE(log.Contains("云函数data(b操作速度异常)"));
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains(TcbUtil::hash()));
}

// Runs each kind of outcome through a full call and checks the result, the event order and the
// number of handler runs. A failing call makes four attempts in all, the first and three retries,
// and each attempt raises one request and one response.
TEST_F(TcbUtilTest, AttemptsRetryRefreshAndReportAsTheTableSays) {
    using Events = std::vector<std::string>;
    const Events pair{"request", "response"};
    auto times = [](const Events& e, int n) {
        Events out;
        for (int i = 0; i < n; ++i) out.insert(out.end(), e.begin(), e.end());
        return out;
    };
    // Inserts an event just before the final response, because the failure is reported between the
    // last request and its response. The list must not be empty, or end() - 1 would be invalid.
    auto withLast = [](Events e, const std::string& beforeLast) {
        e.insert(e.end() - 1, beforeLast);
        return e;
    };
    // Limits the injected faults to this one function's path, so other traffic such as a token
    // refresh is not hit.
    const std::string dataPath = std::string("/v1/env/") + GAME_ENV + "/functions/data";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* function;
        bool triggerEvent;
        bool succeed;
        std::string msg;  // empty: only checked to be non-empty
        // Empty means that the exact list is not compared; the pairing checks after the call still
        // apply.
        Events events;
        int handlerCalls;
    };
    // Errors answered by the function raise retryFailed, while network errors and error statuses
    // end with the network message and no such event. Three drops leave the fourth attempt to
    // succeed, hence one handler run. An expired token costs one extra pair for the refresh. An
    // empty reply is final after a single attempt.
    const Case cases[] = {
        {"code", {}, "fail", true, false, "FUNCTION_ERROR", withLast(times(pair, 4), "retryFailed:FUNCTION_ERROR"), 4},
        {"code quiet", {}, "fail", false, false, "FUNCTION_ERROR", {"retryFailed:FUNCTION_ERROR"}, 4},
        {"network",
         [&] { server.InjectFault({.kind = backend::FaultKind::DropConnection, .count = 4, .pathPrefix = dataPath}); },
         "data", true, false, "网络异常", times(pair, 4), 0},
        {"error status",
         [&] {
             server.InjectFault(
                 {.kind = backend::FaultKind::HttpStatus, .status = 502, .count = 4, .pathPrefix = dataPath});
         },
         "data", true, false, "网络异常", times(pair, 4), 0},
        {"network then success",
         [&] { server.InjectFault({.kind = backend::FaultKind::DropConnection, .count = 3, .pathPrefix = dataPath}); },
         "data", true, true, "", times(pair, 4), 1},
        {"unreadable reply",
         [&] { server.InjectFault({.kind = backend::FaultKind::MalformedBody, .count = 4, .pathPrefix = dataPath}); },
         "data",
         true,
         false,
         "",
         {},
         0},
        {"token refreshed", [&] { server.ExpireAccessTokens(); }, "data", true, true, "", times(pair, 2), 1},
        {"no code no data", {}, "empty", true, false, "云函数返回值为空", pair, 1},
        {"reply does not fit", {}, "misfit", true, false, "", {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        requestTimes.clear();
        // The record grows over the whole table, so each row counts the difference from here.
        int before = seen.CallCount(c.function);
        if (c.arrange) c.arrange();
        // The guard is off because the table calls the same functions again and again.
        auto r = Finish(TcbUtil::CallFunctionAsync<std::string>(c.function, nullptr, c.triggerEvent, false));
        EXPECT_EQ(r.succeed(), c.succeed) << r.msg.value_or("");
        if (!c.succeed) {
            EXPECT_EQ(r.code, 0);
        }
        if (!c.msg.empty()) {
            EXPECT_EQ(r.msg, c.msg);
        } else if (!c.succeed) {
            EXPECT_FALSE(r.msg.value_or("").empty());
        }
        if (!c.events.empty()) {
            EXPECT_EQ(events, c.events);
        }
        EXPECT_EQ(seen.CallCount(c.function) - before, c.handlerCalls);
        // Attempts are a second apart, plus the loopback round trip (frames pass while bytes travel).
        for (std::size_t i = 1; i < requestTimes.size(); ++i)
            EXPECT_GE(requestTimes[i] - requestTimes[i - 1], 1.0 - 1e-6);
        // Counted while walking the list, so the order is checked at every step and not just the
        // totals at the end.
        int requests = 0, responses = 0;
        for (auto& e : events) {
            requests += e == "request";
            responses += e == "response";
            EXPECT_LE(responses, requests) << "a response never comes before its request";
        }
        EXPECT_EQ(requests, responses);
    }
    // Unreadable replies and payloads that do not fit are errors, retried and reported, not crashes.
    EXPECT_FALSE(log.Contains("hunter2"));
}

TEST_F(TcbUtilTest, TokenStillExpiredAfterOneRefreshEndsTheCall) {
    Seen expiringSeen;
    // Tokens that live zero seconds are expired again right after a refresh, which makes the
    // second expired reply certain. The record above it is declared first so that it outlives this
    // backend.
    backend::LocalBackend expiring{{.accessTokenSeconds = 0, .decoder = NotingDecoder(expiringSeen)}};
    expiring.AddEnvironment(GAME_ENV);
    expiring.Register("data", "", [](const backend::CallContext&) { return Reply("1"); });
    auto settings = engine::cloud::Settings::Current();
    // The client is given no address of its own, so the settings must name this backend before
    // Create is called.
    settings.backendEndpoint = expiring.Endpoint();
    engine::cloud::Settings::SetCurrent(settings);
    auto app = engine::cloud::CloudApp::Create(GAME_ENV, TcbUtil::TIME_OUT);
    ASSERT_TRUE(testsupport::Await(app->SignInWithTicketAsync(expiring.IssueTicket(GAME_ENV, "u1"))).Ok());
    TcbUtil::SetGameApp(app);

    for (bool triggerEvent : {true, false}) {
        events.clear();
        // The counter runs across both passes, so only the increase is compared.
        int refreshes = expiring.RefreshCount();
        auto r = Finish(TcbUtil::CallFunctionAsync<int>("data", nullptr, triggerEvent, false));
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.msg, "TOKEN_EXPIRED");
        EXPECT_EQ(expiring.RefreshCount() - refreshes, 1) << "one refresh per call";
        // The first pair is the expired reply that leads to the refresh; the second request finds
        // the token expired again and ends the call. With events off, tokenExpired is still
        // raised, so the game can react either way.
        auto expected = triggerEvent
                            ? std::vector<std::string>{"request", "response", "request", "tokenExpired", "response"}
                            : std::vector<std::string>{"tokenExpired"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(TcbUtilTest, FailedRefreshIsRetriedAndDoesNotUseUpTheCallsRefresh) {
    // The refresh itself drops once: that is a retried network error, and the token still counts as
    // never refreshed, so the next expired reply refreshes again instead of ending the call.
    server.ExpireAccessTokens();
    // Hits the refresh path once only; the function path itself stays reachable.
    server.InjectFault({.kind = backend::FaultKind::DropConnection,
                        .count = 1,
                        .pathPrefix = std::string("/v1/env/") + GAME_ENV + "/auth/refresh"});
    auto r = Finish(TcbUtil::CallFunctionAsync<std::string>("data", nullptr, true, false));
    EXPECT_TRUE(r.succeed()) << r.msg.value_or("");
    EXPECT_EQ(r.data, GAME_ENV);
    EXPECT_EQ(std::count(events.begin(), events.end(), "tokenExpired"), 0);
    // The first pair is the expired reply whose refresh dropped, the second is expired again but
    // refreshes, and the third succeeds.
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response", "request", "response", "request", "response"}));
}

// Starts three calls at once, each needing a different number of attempts, to show that one call's
// retries neither delay nor disturb another's.
TEST_F(TcbUtilTest, CallsInFlightCompleteIndependently) {
    const std::string battlePath = std::string("/v1/env/") + GAME_ENV + "/functions/battle";
    // Two drops make the third battle attempt succeed, which places it between the immediate
    // success and the call that uses up its four attempts.
    server.InjectFault({.kind = backend::FaultKind::DropConnection, .count = 2, .pathPrefix = battlePath});
    std::vector<std::string> finished;
    // The guard is left on here; the three calls pass because it works per function name.
    auto failing = TcbUtil::CallFunctionAsync<std::string>("fail", nullptr);
    auto quick = TcbUtil::CallFunctionAsync<std::string>("data", nullptr);
    auto retried = TcbUtil::CallFunctionAsync<std::string>("battle", nullptr);
    failing.GetState()->OnCompleted(std::function<void()>([&] { finished.push_back("fail"); }));
    quick.GetState()->OnCompleted(std::function<void()>([&] { finished.push_back("data"); }));
    retried.GetState()->OnCompleted(std::function<void()>([&] { finished.push_back("battle"); }));

    // Waiting for the slowest call alone is enough, and the other two must be complete by then.
    EXPECT_EQ(Finish(failing).msg, "FUNCTION_ERROR");
    EXPECT_TRUE(quick.IsDone() && retried.IsDone());
    EXPECT_EQ(quick.Result().data, GAME_ENV);
    EXPECT_EQ(retried.Result().data, GAME_ENV);
    EXPECT_EQ(finished, (std::vector<std::string>{"data", "battle", "fail"}));
    // 1 + 3 + 4 attempts, each request answered by one response.
    EXPECT_EQ(std::count(events.begin(), events.end(), "request"), 8);
    EXPECT_EQ(std::count(events.begin(), events.end(), "response"), 8);
    EXPECT_EQ(std::count(events.begin(), events.end(), "retryFailed:FUNCTION_ERROR"), 1);
}

TEST_F(TcbUtilTest, UntypedCallCopiesTheReplyTree) {
    // Registered for one command of a function that already has a general handler; the "tree"
    // command in the parameters selects it.
    server.Register("data", "tree", [](const backend::CallContext& c) {
        return R"({"code":1,"msg":"ok","data":{"b":[1,2],"a":"x"}})";
    });
    auto r = Finish(TcbUtil::CallFunctionAsync("data", game::JsonTree{R"({"command":"tree","n":1})"}, true, false));
    EXPECT_TRUE(r.succeed());
    EXPECT_EQ(r.msg, "ok");
    // Key "b" still comes before "a", so the tree is handed over as text and not rebuilt with
    // sorted keys.
    EXPECT_EQ(r.data.text, R"({"b":[1,2],"a":"x"})");
}

// A number no double holds reaches the record as the function wrote it, through the backend's
// reply, the cloud client and the reader; one past a double's range is never turned into Infinity.
TEST_F(TcbUtilTest, BigNumbersOfAReplyReachTheRecordExactly) {
    // Gold has 30 digits and gems 20, both outside the signed 64-bit range, and 1e400 lies beyond
    // the largest double of about 1.8e308. Any step that parsed these as doubles would lose digits
    // or the value itself.
    server.Register("data", "wallet", [](const backend::CallContext&) {
        return Reply(R"({"gold":123456789012345678901234567890,"gems":-98765432109876543210,)"
                     R"("extra":{"huge":1e400,"fine":0.1000000000000000055511151231257827}})");
    });
    auto r = Finish(TcbUtil::CallFunctionAsync<tcbtest::Wallet>("data", game::JsonTree{R"({"command":"wallet"})"}));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    // Built from text, because no integer literal can hold this value.
    EXPECT_EQ(r.data.gold, boost::multiprecision::cpp_int("123456789012345678901234567890"));
    EXPECT_EQ(r.data.gems, boost::multiprecision::cpp_int("-98765432109876543210"));
    EXPECT_EQ(r.data.extra.text, R"({"huge":1e400,"fine":0.1000000000000000055511151231257827})");
}

// Covers the HTTP route, which differs from the function call in how it fails: an error status
// faults the task instead of becoming a response with code 0.
TEST_F(TcbUtilTest, PostSendsTheEnvelopeAsAFormBody) {
    // Registered as public, which this route needs: the same kind of request to the fixture's data
    // function is refused further down.
    server.Register(
        "login", "",
        [this](const backend::CallContext& c) {
            seen.AddCall(c);
            return Reply(R"({"uid":"u9"})");
        },
        backend::Right::Public);
    // Returns an empty body, which is a successful request with nothing to read.
    server.Register(
        "empty", "quiet", [](const backend::CallContext&) { return std::string(); }, backend::Right::Public);

    auto r = Finish(TcbUtil::PostAsync<game::JsonTree>("login", LoginParam{"login", 2, "acc", "pw"}));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    EXPECT_EQ(r.data.text, R"({"uid":"u9"})");
    ASSERT_TRUE(r.responseHeaders.has_value());
    EXPECT_EQ(r.responseHeaders->count("content-type"), 1u);
    auto call = seen.Last();
    EXPECT_EQ(call.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(call.params, R"({"command":"login","zone":2,"account":"acc","password":"pw"})");
    // Encrypting the decoded parameters again gives the same text, so the envelope depends only on
    // the parameters and the cached key.
    EXPECT_EQ(seen.envelopes.back(), TcbUtil::BuildEnvelope(call.params)) << "the body is the Base64 text itself";
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response"}));

    // A body that reads to nothing fails as a result, headers set.
    auto empty = Finish(TcbUtil::PostAsync<game::JsonTree>("empty", game::JsonTree{R"({"command":"quiet"})"}));
    EXPECT_EQ(empty.code, 0);
    EXPECT_TRUE(empty.responseHeaders.has_value());

    // Error statuses end the task with the failure; the events still pair up.
    events.clear();
    auto refused = TcbUtil::PostAsync("data", game::JsonTree{});  // not a public function
    // Stepped by hand because Finish would call Result(), which throws for this task.
    EXPECT_TRUE(testsupport::StepUntil([&] { return refused.IsDone(); }));
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_THROW(refused.Result(), engine::net::NetException);
    EXPECT_EQ(events, (std::vector<std::string>{"request", "response"}));
    auto quiet = TcbUtil::PostAsync("missing", game::JsonTree{}, false);
    EXPECT_TRUE(testsupport::StepUntil([&] { return quiet.IsDone(); }));
    EXPECT_TRUE(quiet.IsFaulted());
    // Still the two events of the refused call before it: with events off, this one added none.
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
