// Two members against the local backend's entry service: the chief's level-up, emblem and rename
// reach the other member's client through the regiment pushes, and the client agrees with the document.
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/content/Resources.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/HueShift.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentBuildItem.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentBuild;
using game::RegimentPanel;

// Plays one member, "u1", as a real client with a push socket, while the other member, "u2", acts
// by calling the backend in process. SetUp stores one regiment document with game data for both,
// connects the client, then signs in "u2" for a token. The test sends a change through
// CallAsChief, waits until the static RegimentPanel state of "u1" shows it, and compares that
// state and the drawn labels with Document(). The socket must be connected before the first
// change, because after the opening fetch the test relies on pushes alone.
class RegimentBuildBackendTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        engine::Resources::SetBaseFolder("assets");
        entry.emplace(server, "assets/Backend", "assets/Configs");
        // Role 2 marks "u2" as the chief, and role 0 makes "u1" a plain member. The empty
        // buildLevelDict leaves the buildings at level 1.
        server.AddDocument("game", "regiment", R"({"_id":"rbx","name":"雪原战团","renameHistory":[],
            "avatar":{"icon":0,"iconHue":0,"texture":0,"textureColor":""},
            "members":[{"uid":"u1","role":0},{"uid":"u2","role":2}],"applications":[],"activityPoint":500,"buildLevelDict":{}})");
        entry->SetGameData("u1", R"({"userInfo":{"username":"甲"},"regimentData":{"regimentId":"rbx"}})");
        // The badges of "u2" pay for exactly one rename: the test finds 0 left after the first and
        // has the second refused.
        entry->SetGameData("u2", R"({"userInfo":{"username":"乙"},"snowFoxBadge":200,"regimentData":{"regimentId":"rbx"}})");
        game::GameData::current->uid = "u1";
        game::GameData::current->regimentData.regimentId = "rbx";
        game::RegisterRegimentPanelContent();
        RegimentPanel::OnStartup();
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                           game::TcbUtil::gameApp()->AccessToken());
        ASSERT_TRUE(Until([&] { return connect.IsDone(); }));
        ASSERT_TRUE(connect.Result().first) << connect.Result().second;
        // The client's finished connect does not prove that the server already counts it, and a
        // push sent before that would miss "u1".
        ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
        const auto signIn = server.HandleInProcess("POST", "/v1/env/game/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server.IssueTicket("game", "u2") + "\"}");
        chiefToken = std::string(boost::json::parse(signIn.body).at("data").at("accessToken").as_string());
    }
    void TearDown() override {
        // The socket closes first and the entry service goes next, both before the base fixture
        // tears down the server they use.
        game::ProtobufWebSocketClient::main().Close();
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // A "data" call of the chief, "u2"; its reply's code.
    int CallAsChief(const std::string& params) {
        // The parameters are wrapped by the client's own helpers, so the entry service reads the
        // same body shape as from a real client.
        const std::string body = game::TcbUtil::FunctionParam(game::TcbUtil::BuildEnvelope(params));
        const auto reply = server.HandleInProcess("POST", "/v1/env/game/functions/data", "Bearer " + chiefToken,
                                                  "application/json", body);
        // A refused call has HTTP status 200 as well. Success or refusal stands in the code inside
        // "data": 1 for done, 0 for refused.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return static_cast<int>(boost::json::parse(reply.body).at("data").at("code").to_number<int>());
    }
    // Reads the stored regiment anew at each call and returns a copy, so a value taken before a
    // change does not follow it. If the document is missing, the test is marked failed and the
    // empty object makes the caller's at() throw.
    boost::json::object Document() {
        const boost::json::value all = boost::json::parse(server.AllDocuments("game", "regiment"));
        for (const boost::json::value& d : all.as_array())
            if (d.at("_id").as_string() == "rbx") return d.as_object();
        ADD_FAILURE() << "no regiment document";
        return {};
    }

    // Optional, so that SetUp can build it after the base fixture is up and TearDown can destroy
    // it before the base goes down.
    std::optional<backend::EntryService> entry;
    std::string chiefToken;
};

TEST_F(RegimentBuildBackendTest, TheChiefsChangesReachTheOtherMemberAndAgreeWithTheDocument) {
    Finish(RegimentPanel::FetchRegimentInfoAsync(true));
    ASSERT_NE(RegimentPanel::regimentInfo, nullptr);
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    auto* buildings = hub->ShowSubPanel<game::RegimentBuildPanel>();
    // The panel can be shown before its items exist, so the wait covers both before an item is
    // indexed.
    ASSERT_TRUE(Until([buildings] { return buildings && buildings->isShow() && buildings->buildItems().size() == 8; }));
    EXPECT_FALSE(buildings->buildItems()[0]->levelUpButton()->GetGameObject()->ActiveSelf()) << "a plain member";

    // 远程通讯 from level 1: 100 points of 500.
    ASSERT_EQ(CallAsChief(R"({"command":"regiment","operation":"levelUpBuild","build":0})"), 1);
    // The chief's call returns before the push has reached the client, so the points are waited
    // for: 500 - 100 = 400. The level comes with the same message and needs no wait of its own.
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo->activityPoint == 400; }));
    EXPECT_EQ(RegimentPanel::regimentInfo->GetBuildLevel(RegimentBuild::远程通讯), 2);
    // The document keys its levels by the building's number as text, so build 0 of the call is
    // found under "0".
    EXPECT_EQ(Document().at("buildLevelDict").at("0").as_int64(), 2);
    EXPECT_EQ(Document().at("activityPoint").as_int64(), 400);
    engine::GameObject* level = buildings->buildItems()[0]->GetGameObject()->FindChild("LevelLabel");
    EXPECT_EQ(level->GetComponent<engine::TextBase>()->GetText(), "Lv.2");

    ASSERT_EQ(CallAsChief(R"({"command":"regiment","operation":"modifyInfo","action":"avatar",
        "avatar":{"icon":3,"iconHue":120,"texture":2,"textureColor":"#FF0000FF"}})"), 1);
    // Waiting for the icon is enough, as the four emblem fields travel together in one avatar
    // object.
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo->avatar.icon == 3; }));
    const game::RegimentAvatar& avatar = RegimentPanel::regimentInfo->avatar;
    EXPECT_EQ(avatar.iconHue, Document().at("avatar").at("iconHue").as_int64());
    EXPECT_EQ(avatar.texture, Document().at("avatar").at("texture").as_int64());
    EXPECT_EQ(avatar.textureColor, Document().at("avatar").at("textureColor").as_string());
    auto* emblem = hub->GetGameObject()->Find("Window/AvatarItem")->GetComponent<game::RegimentAvatarItem>();
    // The emblem on the hub is redrawn after the data has changed, so its hue gets a wait of its
    // own.
    EXPECT_TRUE(Until([emblem] { return emblem->iconHSVAdjuster()->Hue() == 120; }));

    ASSERT_EQ(CallAsChief(R"({"command":"regiment","operation":"modifyInfo","action":"name","newName":"冰川战团"})"), 1);
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo->name == "冰川战团"; }));
    EXPECT_EQ(Document().at("name").as_string(), "冰川战团");
    EXPECT_EQ(boost::json::parse(entry->StoredGameData("u2")).at("snowFoxBadge").to_number<int>(), 0);
    EXPECT_TRUE(Until([hub] {
        return hub->GetGameObject()->Find("Window/NameLabel")->GetComponent<engine::TextBase>()->GetText() == "冰川战团";
    }));
    // A refused call pushes nothing: the next rename lacks badges.
    EXPECT_EQ(CallAsChief(R"({"command":"regiment","operation":"modifyInfo","action":"name","newName":"雪原战团"})"), 0);
    // A push that must not come cannot be waited for. A few frames give a wrong one time to arrive
    // before the name is compared.
    Step(5);
    EXPECT_EQ(RegimentPanel::regimentInfo->name, "冰川战团");
}

}  // namespace
