// The regiment hub over a seeded "regiment" collection and scripted "data" "regiment" answers, with
// the message box loaded: the world of the list, member, application and affairs tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace regimentjoin {

class RegimentJoinWorld : public testsupport::ScreenWorldTest {
protected:
    using Reply = std::function<std::string(const std::string& params)>;

    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        // Level 1 holds 3 members, level 2 holds 5.
        std::ofstream(configs / "RegimentLevelConfig.json", std::ios::binary)
            << R"([{"level":1,"activity":100,"buildAdditions":[3,0]},{"level":2,"activity":200,"buildAdditions":[5,0]}])";
        server.SetCollectionAccess("regiment", backend::CollectionAccess::PublicRead);
        game::RegisterRegimentPanelContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        game::GameData::current->uid = "u1";
        game::GameData::current->commanderLevel = 9;
        game::GameData::current->userInfo.username = "甲";
        Answer("data", "regiment", [this](const backend::CallContext& c) { return reply ? reply(c.params) : Ok("[]"); });
    }
    // The calls of `operation`, in order.
    std::vector<std::string> CallsOf(const std::string& operation) const {
        std::vector<std::string> out;
        for (const std::string& p : Calls("regiment"))
            if (p.find("\"operation\":\"" + operation + "\"") != std::string::npos) out.push_back(p);
        return out;
    }
    // The player in regiment "r1" whose members are `members` (JSON records).
    void JoinSeeded(const std::string& members, const std::string& applications = "[]") {
        server.AddDocument("game", "regiment",
                           R"({"_id":"r1","name":"雪狐战团","members":)" + members + R"(,"applications":)" + applications + "}");
        game::GameData::current->regimentData.regimentId = "r1";
    }
    game::RegimentPanel* OpenHub() {
        game::RegimentPanel* hub = Open<game::RegimentPanel>();
        EXPECT_NE(hub, nullptr);
        Step(10);
        return hub;
    }
    // The text of a label under `go` by its path.
    static std::string TextAt(engine::GameObject* go, const std::string& path) {
        engine::GameObject* found = go ? go->Find(path) : nullptr;
        auto* text = found ? found->GetComponent<engine::TextBase>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The toast shows within a few frames.
    bool Hinted(const std::string& text) {
        return Until([&] { return HintShown(text); });
    }
    // Past the repeat guard of the cloud calls (200 ms between guarded calls).
    void PastRepeatGuard() { Step(20); }
    static void ConfirmBox(bool confirm) {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        ASSERT_TRUE(box && box->IsShow());
        (confirm ? box->GetConfirmButton() : box->GetCancelButton())->onClick.Invoke();
    }

    Reply reply;  // the answer of every "data" "regiment" call; none: an empty list
};

}  // namespace regimentjoin
