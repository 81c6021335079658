// A cold-area battle on the battle sandbox's tables against the local backend's entry service: the
// won last wave of the current area reports "finished", the stored progress moves to the next area,
// and the edge-zone page lists it once the battle hands the screen back.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/media/Audio.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/GameData.hpp"
#include "game/debug/BattleConsoleCommands.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/progression/WinPanel.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;
using game::EdgeZoneType;

// Client and backend each keep their own copy of the zone progress. The fixture starts both at
// area 1, wave 1, so the test can follow one win through the live dictionary, the stored record
// and the page's list.
class EdgeZoneBattleTest : public testsupport::ScreenWorldTest {
protected:
    static constexpr std::uint64_t EDGE_ZONE_BATTLE_SEED = 20260101;

    void SetUp() override {
        ScreenWorldTest::SetUp();
        battletest::RoundLoopContent::Register(DataPath());
        battletest::RoundLoopContent::WriteSpawnTable(DataPath(), 2);
        // Eight areas of one wave, two wolves each.
        std::string rows = "[";
        // One JSON object per area with a comma before each but the first. The table has to be
        // written before Preload below reads the tables.
        for (int area = 1; area <= 8; ++area)
            rows += std::string(area > 1 ? "," : "") + R"({"index":)" + std::to_string(area) +
                    R"(,"wave":1,"attrRate":1,"level":1,"rarity":1,"position1":2001,"position2":2001})";
        battletest::WriteConfigTable(DataPath(), "ColdAreaConfig", rows + "]");
        ASSERT_TRUE(battletest::RoundLoopContent::Preload());
        game::RegisterBattleExecuterContent();
        game::RegisterEdgeZoneContent();
        for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
        Finish(game::BattleUnitShell::EnsurePoolsAsync());
        // Two sources of chance are fixed, the default random and the seed of the next executer,
        // so that the battle runs the same way each time. The executer's seed must be set before
        // the executer is created.
        game::SeedDefaultRandom(EDGE_ZONE_BATTLE_SEED);
        BattleExecuter::SetNextSeed(EDGE_ZONE_BATTLE_SEED);
        canvas = testsupport::MakeCanvas("BattleCanvas");
        // The backend reads its configs from under the same data root that the tables were written
        // to, so both sides judge the battle by the same areas.
        entry.emplace(server, "assets/Backend", DataPath() + "/Configs");
        std::string members;
        // Six members, member-0 to member-5, all with the same id and rarity.
        for (int slot = 0; slot < 6; ++slot)
            members += std::string(slot ? "," : "") + R"({"uuid":"member-)" + std::to_string(slot) + R"(","id":3001,"rarity":1})";
        entry->SetGameData("u1", R"({"gold":"0","characterDatas":[)" + members +
                                     R"(],"flags":{"edgeZoneProgressDict":{"0":[1,1]}}})");
    }
    void TearDown() override {
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // Parses the record afresh on each call, so the result is what the backend holds at that
    // moment. A missing key throws and fails the test.
    std::string StoredProgress() {
        const boost::json::value state = boost::json::parse(entry->StoredGameData("u1"));
        return boost::json::serialize(state.at("flags").at("edgeZoneProgressDict").at("0"));
    }

    engine::GameObject* canvas = nullptr;
    std::optional<backend::EntryService> entry;
};

TEST_F(EdgeZoneBattleTest, TheWonLastWaveMovesTheStoredProgressAndTheList) {
    // Matches the [1,1] stored under key "0" for the backend.
    game::GameData::current->flags.edgeZoneProgressDict[EdgeZoneType::极寒区域] = {1, 1};
    battletest::RoundLoopContent::Team(BattleFieldType::极寒区域, 6);
    auto* page = Open<game::EdgeZonePanel>();
    ASSERT_NE(page, nullptr);
    page->EnterZone(EdgeZoneType::极寒区域);
    Step(2);
    // The list reaches five areas past the current one: area 1 gives 6 rows, and area 2 gives the
    // 7 expected at the end.
    ASSERT_EQ(page->currentDisplayDatas().size(), 6u);

    BattleExecuter* executer =
        Finish(BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::极寒区域, canvas->GetTransform(), nullptr));
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(executer->Run());
    // A reference, not a copy, so the wait below sees the battle's change.
    const auto& progress = game::GameData::current->flags.edgeZoneProgressDict;
    ASSERT_TRUE(Until([&] { return progress.at(EdgeZoneType::极寒区域)[0] == 2; }, 60)) << game::BattleStatusLine(*executer);
    // Area 1 has a single wave, so winning it moves on to area 2 and starts again at wave 1.
    EXPECT_EQ(progress.at(EdgeZoneType::极寒区域), (std::vector<int>{2, 1}));
    EXPECT_EQ(StoredProgress(), "[2,1]");

    // The win screen holds the run; the player leaves from it and the page comes back with the next area.
    game::WinPanel* win = executer->battleUI()->winPanel.Get();
    ASSERT_TRUE(Until([&] { return win->isShow(); }, 10));
    executer->Quit();
    win->Hide();
    // The page is checked only after the run has ended and the screen has had time to change back.
    ASSERT_TRUE(Until([&] { return !executer->IsRunning(); }, 60));
    RunFor(3);
    EXPECT_EQ(page->currentDisplayDatas().size(), 7u);
    // Leaving the battle must not move the progress a second time.
    EXPECT_EQ(StoredProgress(), "[2,1]");
}

}  // namespace
