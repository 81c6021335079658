// From the main view to a battle of the main field by taps: the battle entrance's start button, the
// team panel's auto-fill and confirm; the battle runs and the local backend stores the team it used.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/screen/Display.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;
using game::BattleFieldType;

// Plays the whole start of a battle through screen taps. SetUp registers the content that the
// tapped screens are built from, the test gives backend and client the same two characters, and
// Tap then walks from the main view over the entrance to the team panel. The team the client holds
// after auto-fill is the reference, and StoredTeam reads the backend's copy to compare with it.
// Each tap needs the panel opened by the one before, so the order is fixed.
class BattleTeamFlowTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        game::RegisterMainViewContent();
        game::RegisterPanelContent<game::MainViewPanel>([](engine::GameObject* root) { game::BuildMainViewContent(root); });
        game::RegisterBattleExecuterContent();
        game::BattleUnitShell::RegisterContent();
        game::UnlockManager::SetUnlockConfigs({});
        game::GameData::current->flags.skipNoviceGuide = true;
    }
    // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well. The half second afterwards gives the tapped panel time to open.
    void Tap(const std::string& pathOrLabel) {
        const engine::DisplayResult tapped = engine::Display::Tap(pathOrLabel);
        ASSERT_TRUE(tapped.ok) << tapped.message;
        RunFor(0.5);
    }
    // The stored team of the main field as "uuid uuid - ...".
    std::string StoredTeam() {
        const json::object stored = json::parse(StoredState()).as_object();
        std::string text;
        // A null slot becomes "-" and every slot ends in a space, so s2 followed by five empty
        // slots reads "s2 - - - - - ".
        for (const json::value& slot : stored.at("battleTeamDict").at("0").as_array())
            text += (slot.is_string() ? std::string(slot.as_string()) : "-") + " ";
        return text;
    }
};

TEST_F(BattleTeamFlowTest, FromMainTheTeamPanelAutoFillsConfirmsAndTheBackendStoresTheTeam) {
    ServeState(R"({"flags":{"skipNoviceGuide":true},"currentChapter":1,"currentLevel":1,
        "characterDatas":[{"uuid":"s1","id":1001,"level":1,"rarity":4,"career":101},
                          {"uuid":"s2","id":2001,"level":5,"rarity":3,"career":301}],
        "battleTeamDict":{"0":[null,null,null,null,null,null]}})");
    // Repeats uuid, id, level and rarity from the JSON above so that client and backend start with
    // the same roster; change both together.
    for (const auto& [uuid, id, level, rarity] : {std::tuple{"s1", 1001, 1, 4}, std::tuple{"s2", 2001, 5, 3}}) {
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = uuid;
        member->id = id;
        member->level = level;
        member->rarity = rarity;
        game::GameData::current->characterDatas.push_back(member);
    }
    Open<game::MainViewPanel>();
    RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(Tap("BattleItem"));
    ASSERT_TRUE(game::UIManager::IsPanelShow<game::BattleEntrancePanel>());
    ASSERT_NO_FATAL_FAILURE(Tap("StartBattleButton"));
    auto* panel = game::UIManager::FindPanel<game::BattleTeamPanel>();
    ASSERT_TRUE(panel && game::UIManager::IsPanelShow<game::BattleTeamPanel>());
    EXPECT_EQ(panel->battleFieldType(), BattleFieldType::主战场);
    ASSERT_NO_FATAL_FAILURE(Tap("AutoConfigButton"));
    // Held by value before the confirm tap, so it keeps the auto-filled team whatever happens to
    // the panel or the battle later.
    const game::DataBridge::Team team = game::DataBridge::GetBattleTeam(BattleFieldType::主战场);
    ASSERT_EQ(game::DataBridge::GetBattleTeamMemberCount(BattleFieldType::主战场), 2);
    ASSERT_NO_FATAL_FAILURE(Tap("ConfirmButton"));
    ASSERT_TRUE(Until([] {
        // The executer may not exist yet in the first rounds of waiting, hence the null test
        // before IsRunning.
        auto* executer = game::BattleExecuter::FindBattleExecuter(BattleFieldType::主战场);
        return executer && executer->IsRunning();
    }));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::BattleTeamPanel>());

    std::string expected;
    // Uses the same "-" and trailing space as StoredTeam, so the two strings compare directly.
    for (const auto& uuid : team) expected += uuid.value_or("-") + " ";
    std::string stored;
    // Waits for the store in steps of 0.2 s, 4 s at the longest, and stops at the first match.
    // After a timeout the check below prints both teams.
    for (int i = 0; i < 20 && stored != expected; ++i) {
        RunFor(0.2);
        stored = StoredTeam();
    }
    EXPECT_EQ(stored, expected);
}

}  // namespace
