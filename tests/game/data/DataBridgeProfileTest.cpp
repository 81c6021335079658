/*
 * Drives DataBridge's avatar change and rename against a backend that runs inside the test, and
 * checks the request sent, the value taken over and the reports to subscribers. SetUp points the
 * global settings at the local server, signs in a cloud app, loads own as the current game data
 * and only then subscribes to userInfoNotifier. A call goes from DataBridge to the handler of
 * ProfileBackend, which records it and answers; Finish steps the world until the answer is in.
 */
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "backend/MatchService.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Time.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CommonUtils.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {
using game::DataBridge;
using game::SimpleResponse;
using game::TcbUtil;

const char* GAME_ENV = "game-env";
const char* MATCH_SECRET = "0123456789abcdef0123456789abcdef";

// The backend's "data" / "userInfo" command: it stores the profile and answers the stored value,
// trimming names as a real backend does; a name "taken" is refused.
class ProfileBackend {
public:
    explicit ProfileBackend(backend::LocalBackend& server) {
        server.Register("data", "userInfo", [this](const backend::CallContext& c) {
            std::lock_guard lock(m_Mutex);
            // Recorded before the name is judged, so Params() also lists calls that end in a
            // refusal.
            m_Params.push_back(c.params);
            if (c.Param("operation") == "changeAvatar") return Reply(c.Param("avatar"));
            std::string name = c.Param("newName");
            if (name == "taken") return std::string(R"({"code":0,"msg":"昵称已被使用"})");
            // A name of spaces only ends up empty without an error: npos as the count erases
            // everything, and on the empty string npos + 1 wraps to 0, a valid start.
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            return Reply(name);
        });
    }
    std::vector<std::string> Params() const {
        std::lock_guard lock(m_Mutex);
        return m_Params;
    }

private:
    // The value goes into the JSON text unescaped, so it must hold no quote or backslash.
    static std::string Reply(const std::string& value) { return R"({"code":1,"msg":"","data":")" + value + "\"}"; }

    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Params;
};

class DataBridgeProfileTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment(GAME_ENV);
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        settings.sensitiveWordServiceHost = "http://" + server.Endpoint();
        settings.sensitiveWordApp = "test";
        settings.sensitiveWordSecret = MATCH_SECRET;
        engine::cloud::Settings::SetCurrent(settings);
        server.RegisterGet(backend::MATCH_SERVICE_PATH, backend::MakeMatchService(MATCH_SECRET, {"坏人"}));
        game::CommonUtils::ResetSensitiveWords();
        auto app = engine::cloud::CloudApp::Create(GAME_ENV, TcbUtil::TIME_OUT);
        ASSERT_TRUE(testsupport::Await(app->SignInWithTicketAsync(server.IssueTicket(GAME_ENV, "u1"))).Ok());
        TcbUtil::SetGameApp(app);

        own->userInfo.username = "老名字";
        own->userInfo.avatar = "Avatar01";
        game::GameData::LoadCurrent(own);
        m_Sub = DataBridge::userInfoNotifier.Subscribe(
            [this](const auto& info) { reports.push_back(info->username + "/" + info->avatar); });
        // Drops what subscribing itself may have reported, so a test sees only its own changes.
        reports.clear();
    }
    void TearDown() override {
        // The notifier is static and outlives the fixture, while the callback captures this, so
        // the subscription must end here.
        m_Sub.Dispose();
        engine::cloud::Settings::SetCurrent({});
        WorldTest::TearDown();
    }
    // On a timeout this adds a failure and returns an empty response instead of reading the result
    // of an unfinished task; ASSERT_TRUE cannot be used in a function that returns a value.
    SimpleResponse Finish(const engine::Task<SimpleResponse>& task) {
        if (!testsupport::StepUntil([&] { return task.IsDone(); }, 10)) {
            ADD_FAILURE() << "the call did not finish";
            return {};
        }
        return task.Result();
    }
    // Lets the repeat guard of the cloud client pass again.
    void PassGuard() { engine::Clock::Advance(1); }

    // Declared before profiles, whose constructor registers a handler on it. SetUp starts from
    // default settings as well and leaves the salt alone, so both sides use the same one.
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    ProfileBackend profiles{server};
    std::shared_ptr<game::GameData> own = std::make_shared<game::GameData>();
    std::vector<std::string> reports;

private:
    engine::Disposable m_Sub;
};

TEST_F(DataBridgeProfileTest, ChangingTheAvatarTakesTheBackendsValueAndReportsIt) {
    // The avatar already worn succeeds at once, without stepping and without a request.
    auto same = DataBridge::ChangeAvatar("Avatar01");
    ASSERT_TRUE(same.IsDone());
    EXPECT_TRUE(same.Result().succeed());
    EXPECT_EQ(same.Result().msg, "");
    EXPECT_TRUE(profiles.Params().empty());

    auto r = Finish(DataBridge::ChangeAvatar("Avatar07"));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    EXPECT_EQ(profiles.Params(),
              (std::vector<std::string>{R"({"command":"userInfo","operation":"changeAvatar","avatar":"Avatar07"})"}));
    EXPECT_EQ(own->userInfo.avatar, "Avatar07");
    EXPECT_EQ(reports, (std::vector<std::string>{"老名字/Avatar07"}));
}

TEST_F(DataBridgeProfileTest, RenamingChecksTheNameBeforeAnyCall) {
    // The last name consists of an ideographic space and a no-break space, so trimming ASCII
    // blanks alone would let it through.
    for (auto blank : {std::optional<std::string>(), std::optional<std::string>(""),
                       std::optional<std::string>(" \t "), std::optional<std::string>("\u3000\u00a0")}) {
        auto task = DataBridge::Rename(blank, true);
        ASSERT_TRUE(task.IsDone());
        EXPECT_FALSE(task.Result().succeed());
        EXPECT_EQ(task.Result().msg, "昵称不能为空");
    }
    auto same = Finish(DataBridge::Rename(std::string("老名字"), true));
    EXPECT_TRUE(same.succeed());
    EXPECT_EQ(same.msg, "");
    // 大坏人 is refused because it contains the listed word 坏人; the rename command is not sent.
    auto rude = Finish(DataBridge::Rename(std::string("大坏人"), true));
    EXPECT_FALSE(rude.succeed());
    EXPECT_EQ(rude.msg, "昵称中包含敏感词汇");
    EXPECT_TRUE(profiles.Params().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(own->userInfo.username, "老名字");
}

TEST_F(DataBridgeProfileTest, RenamingTakesTheBackendsFormAndAFailureChangesNothing) {
    auto r = Finish(DataBridge::Rename(std::string("  新名字 "), false));
    ASSERT_TRUE(r.succeed()) << r.msg.value_or("");
    EXPECT_EQ(own->userInfo.username, "新名字");
    EXPECT_EQ(reports, (std::vector<std::string>{"新名字/Avatar01"}));

    PassGuard();
    auto refused = Finish(DataBridge::Rename(std::string("taken"), true));
    EXPECT_FALSE(refused.succeed());
    EXPECT_EQ(refused.msg, "昵称已被使用");
    EXPECT_EQ(own->userInfo.username, "新名字");
    EXPECT_EQ(reports.size(), 1u);
    // The name goes out with its spaces; trimming is the backend's doing.
    EXPECT_EQ(
        profiles.Params(),
        (std::vector<std::string>{R"({"command":"userInfo","operation":"rename","newName":"  新名字 ","isFree":false})",
                                  R"({"command":"userInfo","operation":"rename","newName":"taken","isFree":true})"}));
}

}  // namespace
