// The friends window against a scripted "data" "friend": player records made from the uids asked
// for, refusals by operation and uid, and the calls noted per operation.
#pragma once

#include <chrono>
#include <functional>
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/StateEdit.hpp"
#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace friendwindowtest {

// A call the scripted backend does not answer, sent after an action to learn that every call the
// action made has arrived.
struct MarkerParams {
    std::string command = "friendWindowMarker";
};
BOOST_DESCRIBE_STRUCT(MarkerParams, (), (command))

namespace json = boost::json;
using Ids = std::vector<std::string>;

// A player summary: online or last seen `minutesAgo` minutes ago.
inline std::string PlayerRecord(const std::string& uid, int level, bool online, int minutesAgo, const Ids& requestIds = {}) {
    json::array requests;
    for (const std::string& r : requestIds) requests.emplace_back(r);
    return json::serialize(json::object{
        {"userInfo", json::object{{"uid", uid}, {"username", "名" + uid}, {"avatar", "Avatar01"}}},
        {"commanderLevel", level},
        {"onlineStatus", online},
        {"lastOnlineTime", backend::state::IsoText(engine::Clock::UtcNow() - std::chrono::minutes(minutesAgo))},
        {"friendData", json::object{{"requestIds", std::move(requests)}}}});
}

class FriendWindowTest : public testsupport::ScreenWorldTest {
protected:
    struct Call {
        std::string operation;
        Ids ids;  // playerIds, friendIds or the one playerId
        std::string text;
    };

    void SetUp() override {
        ScreenWorldTest::SetUp();
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        game::RegisterFriendPanelContent();
        game::RegisterCommanderPanelContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        game::GameData::current->uid = "u1";
        game::CommanderPanel::displayedUser.reset();
        Answer("data", "friend", [this](const backend::CallContext& c) { return Reply(c); });
    }

    std::string Reply(const backend::CallContext& c) {
        const json::object p = json::parse(c.params).as_object();
        Call call{std::string(p.at("operation").as_string()), {}, c.params};
        for (const char* key : {"playerIds", "friendIds"})
            if (const json::value* v = p.if_contains(key))
                for (const json::value& id : v->as_array()) call.ids.emplace_back(id.as_string());
        if (const json::value* v = p.if_contains("playerId")) call.ids.emplace_back(v->as_string());
        {
            std::lock_guard lock(m_CallMutex);
            m_Calls.push_back(call);
        }
        for (const auto& [operation, uid] : refusals)
            if (operation == call.operation && (uid.empty() || std::find(call.ids.begin(), call.ids.end(), uid) != call.ids.end()))
                return Refused("拒绝" + uid);
        auto list = [](const Ids& ids) {
            std::string out = "[";
            for (const std::string& id : ids) out += (out.size() > 1 ? "," : "") + PlayerRecord(id, 10, false, 5);
            return out + "]";
        };
        if (call.operation == "fetchPlayerList") return Ok(list(call.ids));
        if (call.operation == "fetchRecommendation") return Ok(recommendations);
        if (call.operation == "searchPlayer") return Ok(searchResults);
        if (call.operation == "receiveFP") return Ok(R"({"rewards":[],"itemDatas":[]})");
        return Ok(R"("")");
    }

    // The calls of `operation` so far.
    std::vector<Call> CallsOf(const std::string& operation) {
        std::lock_guard lock(m_CallMutex);
        std::vector<Call> out;
        for (const Call& c : m_Calls)
            if (c.operation == operation) out.push_back(c);
        return out;
    }
    // Past the repeat guard of the call before.
    static void Later() { engine::Clock::Advance(1); }
    // Lets the animations run and the calls made so far arrive.
    void Settle() {
        RunFor(0.5);
        for (int i = 0; i < 2; ++i) {
            auto marker = game::TcbUtil::CallFunctionAsync<std::string>("data", MarkerParams{}, false, false);
            Finish(std::move(marker));
            RunFor(0.2);
        }
        // Calls answered side by side may come back after the markers.
        Until([] { return engine::net::HttpClient::InFlight() == 0; });
        RunFor(0.2);
    }
    // Steps until the last call of `operation` asked for `ids`.
    bool UntilLast(const std::string& operation, const Ids& ids) {
        return Until([&] {
            const auto calls = CallsOf(operation);
            return !calls.empty() && calls.back().ids == ids;
        });
    }
    bool UntilCount(const std::string& operation, std::size_t count) {
        return Until([&] { return CallsOf(operation).size() == count; });
    }

    game::FriendPanel* OpenWindow() {
        game::FriendPanel* panel = Open<game::FriendPanel>();
        Settle();
        return panel;
    }
    static game::FriendData& Data() { return game::GameData::current->friendData; }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }
    static void Tap(engine::GameObject* go, const std::string& what) {
        ASSERT_NE(go, nullptr) << what;
        Later();
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << what << ": " << tapped.message << "\n" << engine::Display::Picture();
    }
    static game::MessageBox* Box() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        return box && box->IsShow() ? box : nullptr;
    }

    std::vector<std::pair<std::string, std::string>> refusals;  // operation and uid ("" for every call)
    std::string recommendations = "[]";
    std::string searchResults = "[]";

private:
    std::mutex m_CallMutex;  // the backend answers on its own thread
    std::vector<Call> m_Calls;
};

}  // namespace friendwindowtest
