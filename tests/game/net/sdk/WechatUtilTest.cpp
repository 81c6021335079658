/*
 * Checks that a WeChat login request ends in a success flag and a text, whether it is refused up
 * front, answered by the plug-in, timed out or failed by the plug-in call itself. The fixture puts
 * fakes in place of the phone and the plug-in. A test installs the package, sends a request, feeds
 * an answer through the fake and steps the world so that the task can pick it up. Refusals are
 * complete without a step, and the fake's request count shows whether the plug-in was reached.
 */
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "game/net/sdk/WechatUtil.hpp"
#include "tests/support/FakeSdks.hpp"
#include "tests/support/World.hpp"

namespace {

using game::WechatUtil;
using Answer = std::pair<bool, std::string>;

class WechatUtilTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        phone.emplace();
        plugin.emplace();
    }
    void Install() { phone->Install(WechatUtil::WECHAT_PACKAGE); }

    // Optionals let the fakes be built in SetUp, after the base fixture's own, instead of together
    // with the fixture object.
    std::optional<testsupport::FakePhone> phone;
    std::optional<testsupport::FakeWechatPlugin> plugin;
};

TEST_F(WechatUtilTest, OffAPhoneTheAnswerComesAtOnceWithoutThePlugin) {
    // With WeChat present, the platform is the only reason left for the refusal.
    Install();
    for (auto platform : {engine::RuntimePlatform::LinuxEditor, engine::RuntimePlatform::LinuxPlayer}) {
        engine::Application::SetPlatform(platform);
        auto task = WechatUtil::SendLoginRequestAsync();
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(task.Result(), Answer(false, "编辑器无法使用微信登录"));
    }
    EXPECT_EQ(plugin->requests(), 0);
}

TEST_F(WechatUtilTest, WithoutWechatInstalledThePluginIsNotCalled) {
    // A different package is present, so the check has to match WeChat's by name.
    phone->Install("com.other.app");
    auto task = WechatUtil::SendLoginRequestAsync();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), Answer(false, "微信未安装"));
    EXPECT_EQ(plugin->requests(), 0);
}

TEST_F(WechatUtilTest, TheAnswerFromThePluginThreadIsReadOnTheNextFrame) {
    Install();
    struct Case {
        bool succeed;
        const char* message;
    };
    for (const Case& c : {Case{true, "auth-code-81"}, Case{false, "用户拒绝授权"}, Case{false, ""}}) {
        SCOPED_TRACE(c.message);
        auto task = WechatUtil::SendLoginRequestAsync();
        Step(30);
        ASSERT_FALSE(task.IsDone()) << "waits for the plug-in";
        plugin->Answer(c.succeed, c.message);
        Step();
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(task.Result(), Answer(c.succeed, c.message));
    }
    EXPECT_EQ(plugin->requests(), 3) << "one callback per authorisation";
}

TEST_F(WechatUtilTest, TheTimeOutRunsOnGameTimeAndALateAnswerIsIgnored) {
    Install();
    auto task = WechatUtil::SendLoginRequestAsync();
    // At scale 0, thirty seconds of running add no game time, so the full ten seconds remain: at
    // scale 2, 4.9 s count as 9.8, and 0.2 s more make 10.2.
    SetTimeScale(0);
    RunFor(30);
    EXPECT_FALSE(task.IsDone()) << "a paused game does not time out";
    SetTimeScale(2);
    RunFor(4.9);
    EXPECT_FALSE(task.IsDone());
    RunFor(0.2);
    ASSERT_TRUE(task.IsDone()) << "ten seconds of game time";
    EXPECT_EQ(task.Result(), Answer(false, "网络连接超时"));

    SetTimeScale(1);
    auto next = WechatUtil::SendLoginRequestAsync();
    plugin->Answer(true, "late-code", 0);  // the abandoned first request
    Step(5);
    EXPECT_EQ(task.Result(), Answer(false, "网络连接超时"));
    EXPECT_FALSE(next.IsDone()) << "the late answer belongs to the abandoned callback";
    plugin->Answer(true, "fresh-code");
    plugin->Answer(false, "second answer");  // only the first answer counts
    Step();
    ASSERT_TRUE(next.IsDone());
    EXPECT_EQ(next.Result(), Answer(true, "fresh-code"));
}

TEST_F(WechatUtilTest, AFailingPluginCallIsAnAnswerAndRegistrationPassesTheActivity) {
    Install();
    // The error text must survive inside the answer; the search allows for other words around it.
    plugin->FailRequests("plugin missing");
    auto task = WechatUtil::SendLoginRequestAsync();
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result().first);
    EXPECT_NE(task.Result().second.find("plugin missing"), std::string::npos) << task.Result().second;

    WechatUtil::Register();
    ASSERT_EQ(plugin->registrations().size(), 1u);
    EXPECT_EQ(plugin->registrations()[0], phone->activity);
}

}  // namespace
