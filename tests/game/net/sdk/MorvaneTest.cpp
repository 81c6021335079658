/*
 * Checks the login SDK wrapper against a fake SDK that records calls and lets a test raise the
 * SDK's answers by hand. Initialize has to come first, since the operations tried before it fail.
 * Answers and account notices take effect on the main thread, so the tests raise them and then
 * call Step() before looking at the outcome.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "game/net/sdk/Morvane.hpp"
#include "tests/support/FakeSdks.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace game::MZirv::Operate;
using engine::JavaValue;

class MorvaneTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        phone.emplace();
        sdk.emplace();
    }
    // Kept out of SetUp so that a test can exercise the wrapper before it is initialized.
    void Initialize() { Morvane::Initialize(phone->activity, "game-key-7"); }

    // Declared before sdk, so the phone is created first and destroyed last.
    std::optional<testsupport::FakePhone> phone;
    std::optional<testsupport::FakeMorvaneSdk> sdk;
};

TEST_F(MorvaneTest, InitializeConfiguresTheSdkAndStartsItWithTheActivity) {
    Initialize();
    // Fixes the whole order, which the indexes below rely on: calls[0] is Builder, calls[7] is
    // setConfig and calls[8] is init.
    EXPECT_EQ(sdk->methods(),
              (std::vector<std::string>{"Builder", "setGameKey", "setDebugEnabled", "setOrientation", "setPopLogoStyle",
                                        "setPopWinPosition", "build", "setConfig", "init"}));
    const auto& calls = sdk->calls();
    EXPECT_EQ(calls[0].args.at(0), JavaValue(phone->activity.Instance())) << "the activity is the builder's context";
    EXPECT_EQ(calls[1].args.at(0), JavaValue(std::string("game-key-7")));
    EXPECT_EQ(calls[2].args.at(0), JavaValue(false));
    EXPECT_EQ(calls[3].args.at(0), JavaValue(1));
    EXPECT_EQ(calls[4].args.at(0), JavaValue(1)) << "logo style ONE";
    EXPECT_EQ(calls[5].args.at(0), JavaValue(10)) << "window position POS_LEFT";
    // The config is an object made by the builder, so it is recognised by its class name rather
    // than by a known instance.
    EXPECT_EQ(engine::detail::FromJava<engine::AndroidJavaObject>(calls[7].args.at(0)).ClassName(),
              testsupport::FakeMorvaneSdk::CONFIG_CLASS);
    EXPECT_EQ(calls[8].args.at(0), JavaValue(phone->activity.Instance()));

    sdk->RaiseInitFinished();
    EXPECT_TRUE(log.Contains("ZirvMorvane初始化完成"));
}

TEST_F(MorvaneTest, LoginWaitsForTheSdkThreadAndReturnsItsAnswer) {
    Initialize();
    struct Case {
        bool switchAccount;
        bool succeed;
        int code;
        const char* uid;
        const char* method;
    };
    // Covers a login, an account switch and a failure. The failure has code 7 and an empty uid,
    // which marks the case where no user is expected.
    for (const Case& c : {Case{false, true, 0, "zirv-1", "login"}, Case{true, true, 0, "zirv-2", "switchAccount"},
                          Case{false, false, 7, "", "login"}}) {
        SCOPED_TRACE(c.method);
        auto task = Morvane::LoginAsync(c.switchAccount);
        // The request reaches the SDK inside LoginAsync itself, before the first Step.
        EXPECT_EQ(sdk->methods().back(), c.method);
        EXPECT_EQ(sdk->calls().back().args.at(0), JavaValue(phone->activity.Instance()));
        Step(600);
        ASSERT_FALSE(task.IsDone()) << "no time limit: only the SDK ends the wait";
        sdk->AnswerLogin(c.succeed, c.code, c.uid, std::string("state-") + c.uid);
        // The answer is given from outside the main loop, so one Step is run before the task is
        // read.
        Step();
        ASSERT_TRUE(task.IsDone());
        const Morvane::LoginResult& r = task.Result();
        EXPECT_EQ(r.ok, c.succeed);
        EXPECT_EQ(r.code, c.code);
        // The message is built from the code, so code 7 gives "result 7", also on failure.
        EXPECT_EQ(r.message, "result " + std::to_string(c.code));
        if (*c.uid) {
            EXPECT_EQ(r.user.uid(), c.uid);
            EXPECT_EQ(r.user.state(), std::string("state-") + c.uid);
            EXPECT_EQ(r.user.nick(), std::string("nick-") + c.uid);
        } else {
            EXPECT_TRUE(r.user.IsNull());
        }
    }
    // One request for each case; the account switch counts as a login request too.
    EXPECT_EQ(sdk->loginRequests(), 3);
}

TEST_F(MorvaneTest, AccountNoticesFromTheSdkThreadAreRaisedOnTheMainThread) {
    Initialize();
    std::vector<std::string> seen;
    auto logout = Morvane::OnUserAccountLogout.AddListener([&](bool fromUserCenter) {
        // The listener checks its own thread, because the order of the entries in seen would not
        // show where it ran.
        EXPECT_TRUE(engine::Engine::IsMainThread());
        seen.push_back(std::string("logout ") + (fromUserCenter ? "center" : "game"));
    });
    auto switched = Morvane::OnUserAccountSwitched.AddListener([&](bool fromUserCenter, const User& user) {
        EXPECT_TRUE(engine::Engine::IsMainThread());
        seen.push_back("switch " + user.uid() + (fromUserCenter ? " center" : " game"));
    });
    sdk->RaiseLogout(true);
    sdk->RaiseSwitch(false, "zirv-9");
    EXPECT_TRUE(seen.empty()) << "handed over, not raised on the SDK thread";
    Step();
    // Both notices arrive in one Step and keep the order in which they were raised. The flag true
    // gives "center" and false gives "game".
    EXPECT_EQ(seen, (std::vector<std::string>{"logout center", "switch zirv-9 game"}));
}

TEST_F(MorvaneTest, TheOtherOperationsCallTheSdkAndFailBeforeInitialize) {
    // The asynchronous call reports the missing initialization through a faulted task, while
    // isLogin and Logout throw directly.
    auto early = Morvane::LoginAsync(false);
    EXPECT_TRUE(early.IsFaulted());
    EXPECT_THROW(Morvane::isLogin(), std::logic_error);
    EXPECT_THROW(Morvane::Logout(), std::logic_error);

    Initialize();
    Morvane::SetServerId("12");
    Morvane::Logout();
    EXPECT_EQ(sdk->calls().back().method, "logout");
    // Logout is the last entry, so the one before it is SetServerId, whose id is passed on as a
    // string.
    EXPECT_EQ(sdk->calls()[sdk->calls().size() - 2].args.at(0), JavaValue(std::string("12")));
    EXPECT_TRUE(Morvane::isLogin());
    EXPECT_EQ(Morvane::currentUser().uid(), "current");
    EXPECT_EQ(Morvane::GetResultMsg(-3), "result -3");
    bool ran = false;
    Morvane::RunOnUiThread([&] { ran = true; });
    // ran is already true when RunOnUiThread returns, so the fake phone runs the action at once.
    // The count of 1 shows that the calls before it did not use the UI thread.
    EXPECT_TRUE(ran);
    EXPECT_EQ(phone->uiThreadRuns, 1);
}

}  // namespace
