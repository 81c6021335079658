// Three players against the local backend's entry service: A founds, B (this client) applies and is
// accepted over the push channel, A makes B deputy, C applies and B refuses, B leaves; the stored
// documents and states agree with each other and with B's client.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/content/Resources.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentApplicationCell.hpp"
#include "game/regiment/RegimentListCell.hpp"
#include "game/regiment/RegimentListPanel.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::RegimentPanel;

// Runs the client's regiment panels against a local server with the entry service behind it,
// instead of scripted answers. The player of this client is u1 and acts through the panels; ua and
// uc act through CallAs, which posts straight to the server. What they do reaches the client over
// the push socket, so client state is waited for with Until, while stored documents can be read at
// once. Doc, Members, Applications and StoredRegimentOf read the backend's side, to be compared
// with the statics of RegimentPanel.
class RegimentMembershipBackendTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        // The folder must exist before the copy, and this form of copy_file fails if the target is
        // already there, so each run needs a fresh data path.
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        std::filesystem::copy_file("assets/Configs/RegimentLevelConfig.json", configs / "RegimentLevelConfig.json");
        entry.emplace(server, "assets/Backend", "assets/Configs");
        // Only the founder gets a badge balance; applying has to work with 0 (u1) and without the
        // field (uc).
        entry->SetGameData("ua", R"({"snowFoxBadge":600,"userInfo":{"username":"甲"},"regimentData":{"regimentId":""}})");
        entry->SetGameData("u1", R"({"snowFoxBadge":0,"userInfo":{"username":"乙"},"regimentData":{"regimentId":""}})");
        entry->SetGameData("uc", R"({"userInfo":{"username":"丙"},"regimentData":{"regimentId":""}})");
        // The client's own data is filled in by hand to match the state stored for u1.
        game::GameData::current->uid = "u1";
        game::GameData::current->userInfo.username = "乙";
        game::RegisterRegimentPanelContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        RegimentPanel::OnStartup();
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                           game::TcbUtil::gameApp()->AccessToken());
        // The result may be read only once the attempt is done. The wait for the server's client
        // count follows because a push sent before the server knows the socket would not reach it.
        ASSERT_TRUE(Until([&] { return connect.IsDone(); }));
        ASSERT_TRUE(connect.Result().first) << connect.Result().second;
        ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the socket closes first, then the service goes while the server
        // it was built on still exists, and the base tears down last.
        game::ProtobufWebSocketClient::main().Close();
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // A "data" call of another player; its reply.
    json::object CallAs(const std::string& uid, const std::string& params) {
        // A reference into the map: empty at a player's first call, filled by the sign-in below
        // and reused afterwards, so each player signs in once.
        std::string& token = m_Tokens[uid];
        if (token.empty()) {
            const auto signIn = server.HandleInProcess("POST", "/v1/env/game/auth/signin", "", "application/json",
                                                       R"({"ticket":")" + server.IssueTicket("game", uid) + "\"}");
            token = std::string(json::parse(signIn.body).at("data").at("accessToken").as_string());
        }
        // Wraps the parameters with the client's own helpers, so the server sees the same form as
        // from a real client.
        const std::string body = game::TcbUtil::FunctionParam(game::TcbUtil::BuildEnvelope(params));
        const auto reply = server.HandleInProcess("POST", "/v1/env/game/functions/data", "Bearer " + token, "application/json", body);
        // Status 200 says only that the function ran. Whether the operation succeeded is in
        // `code`, which callers check for 1.
        EXPECT_EQ(reply.status, 200) << reply.body;
        const json::value v = json::parse(reply.body);
        return v.at("data").as_object();
    }
    // Reads the documents afresh at each call. If the regiment is not found the result is an empty
    // object, and the `at` calls of the helpers below then throw.
    json::object Doc() {
        const json::value all = json::parse(server.AllDocuments("game", "regiment"));
        for (const json::value& d : all.as_array())
            if (d.at("_id").as_string() == regimentId) return d.as_object();
        return {};
    }
    // Gives the stored order as uid:role with a space after each, so "ua:2 u1:0 " is the founder
    // as chief and B as a plain member.
    std::string Members() {
        std::string out;
        const json::object d = Doc();
        for (const json::value& m : d.at("members").as_array())
            out += std::string(m.at("uid").as_string()) + ":" + std::to_string(m.at("role").as_int64()) + " ";
        return out;
    }
    std::size_t Applications() { return Doc().at("applications").as_array().size(); }
    std::string StoredRegimentOf(const std::string& uid) {
        const json::value state = json::parse(entry->StoredGameData(uid));
        return std::string(state.at("regimentData").at("regimentId").as_string());
    }
    void PastRepeatGuard() { Step(20); }

    // Optional because it needs the server, which is ready only after the base SetUp, and has to
    // go before the base TearDown.
    std::optional<backend::EntryService> entry;
    std::map<std::string, std::string> m_Tokens;
    std::string regimentId;
};

// One long run in which each step builds on the one before: without the promotion, for instance, B
// could not refuse C. After a step, the stored side and B's client are compared.
TEST_F(RegimentMembershipBackendTest, FoundJoinPromoteRefuseAndLeaveAgreeEverywhere) {
    // A founds.
    const json::object created = CallAs("ua", R"({"command":"regiment","operation":"create","name":"三人团"})");
    ASSERT_EQ(created.at("code").as_int64(), 1) << json::serialize(created);
    regimentId = std::string(created.at("data").at("_id").as_string());
    EXPECT_EQ(StoredRegimentOf("ua"), regimentId);

    // B finds it in the list and applies.
    game::RegimentPanel* hub = Open<game::RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    auto* list = hub->FindSubPanel<game::RegimentListPanel>();
    // Waits for the first filtering of the list before typing, so that the count going above 1 can
    // only come from the search.
    ASSERT_TRUE(Until([&] { return list->filtersShown() > 0; }, 20));
    list->OnEndEdit("三人团");
    ASSERT_TRUE(Until([&] { return list->filtersShown() > 1; }));
    Step(2);
    game::RegimentCell* cell = nullptr;
    // Picks the cell by id, since the name is just what was searched for.
    for (auto* c : list->GetGameObject()->GetComponentsInChildren<game::RegimentCell>())
        if (c->info() && c->info()->id == regimentId) cell = c;
    ASSERT_NE(cell, nullptr);
    Finish(cell->Join());
    ASSERT_EQ(Applications(), 1u);

    // A accepts: B's list closes on the push and the hub shows the regiment.
    ASSERT_EQ(CallAs("ua", R"({"command":"regiment","operation":"accept","uid":"u1"})").at("code").as_int64(), 1);
    // Two effects of the same push are awaited together: B's own member record and the closing of
    // the list.
    ASSERT_TRUE(Until([&] { return RegimentPanel::selfMemberInfo != nullptr && !list->isShow(); }, 10));
    EXPECT_EQ(game::GameData::current->regimentData.regimentId.value_or(""), regimentId);
    EXPECT_EQ(StoredRegimentOf("u1"), regimentId);
    EXPECT_EQ(Members(), "ua:2 u1:0 ");
    // The label is checked for null on each try, as it may not be there yet.
    ASSERT_TRUE(Until([&] {
        engine::GameObject* label = hub->GetGameObject()->Find("Window/NameLabel");
        return label && label->GetComponent<engine::TextBase>()->GetText() == "三人团";
    }));

    // A makes B deputy.
    ASSERT_EQ(CallAs("ua", R"({"command":"regiment","operation":"changeRole","uid":"u1","role":1})").at("code").as_int64(), 1);
    ASSERT_TRUE(Until([] { return RegimentPanel::selfMemberInfo && RegimentPanel::selfMemberInfo->role == game::Proto::RegimentRole::DeputyCommander; }));
    EXPECT_EQ(Members(), "ua:2 u1:1 ");

    // C applies; B sees it and refuses.
    ASSERT_EQ(CallAs("uc", R"({"command":"regiment","operation":"apply","id":")" + regimentId + "\"}").at("code").as_int64(), 1);
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo && RegimentPanel::regimentInfo->applications.size() == 1; }));
    // B sees the dot only because of the deputy role given above.
    EXPECT_TRUE(game::RegimentAffairPanel::CheckMemberRedDot());
    auto* members = hub->ShowSubPanel<game::RegimentMemberPanel>();
    ASSERT_NE(members, nullptr);
    Step(30);
    PastRepeatGuard();
    Finish(members->applicationList()->RefuseAll());
    EXPECT_EQ(Applications(), 0u);
    EXPECT_TRUE(RegimentPanel::regimentInfo->applications.empty());
    // A refusal must leave C's stored state without a regiment.
    EXPECT_EQ(StoredRegimentOf("uc"), "");

    // B leaves.
    auto* affairs = hub->ShowSubPanel<game::RegimentAffairPanel>();
    ASSERT_NE(affairs, nullptr);
    Step(30);
    PastRepeatGuard();
    // Quit stays pending until its box is answered, so the box is found and its confirm button
    // invoked before the operation is finished.
    auto quit = affairs->Quit();
    Step(30);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_TRUE(box && box->IsShow());
    box->GetConfirmButton()->onClick.Invoke();
    Finish(std::move(quit));
    EXPECT_EQ(RegimentPanel::regimentInfo, nullptr);
    EXPECT_FALSE(game::GameData::current->regimentData.isJoined());
    EXPECT_EQ(StoredRegimentOf("u1"), "");
    // Only B's entry goes; A stays chief and keeps the regiment.
    EXPECT_EQ(Members(), "ua:2 ");
    EXPECT_EQ(StoredRegimentOf("ua"), regimentId);
}

}  // namespace
