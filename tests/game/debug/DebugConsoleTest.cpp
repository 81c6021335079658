// The administrator console: its typed command forms, the five-finger gesture of its panel, the
// registration of its commands and what they send and mirror against a scripted "admin" function.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "engine/console/Console.hpp"
#include "engine/console/LogWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Input.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/debug/BattleTestEnemyConfig.hpp"
#include "game/debug/DebugConsoleCommands.hpp"
#include "game/debug/DebugPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::DebugConsoleCommands;
using game::DebugPanel;

// Stands the panel up against a server whose "admin" function is a lambda of the fixture. A test
// types a line with Run, waits with Until while frames pass, then compares what reached the
// server, what was logged and what changed in the local game data. Calls and log lines are
// collected in the order they arrive, and Reply sets how later calls are answered.
class DebugConsoleTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        server.SetAdmin("u1", true);
        // The record is stored before the answer is chosen, so a refused call counts in Admin()
        // too; the refusal test relies on that to see its four calls arrive.
        server.Register("admin", "", [this](const backend::CallContext& c) {
            std::lock_guard lock(m_Mutex);
            m_Admin.push_back(json::parse(c.params).as_object());
            return m_Refuse ? Refused("无权限") : Ok(m_Data);
        });
        // Entries are kept as type, colon, message, for example "Error:无权限", so a check also tells
        // the log type. The third argument is dropped.
        m_Log = engine::Log::AddCallback([this](engine::LogType type, const std::string& message, const std::string&) {
            std::lock_guard lock(m_Mutex);
            m_Lines.push_back(std::string(engine::Log::TypeName(type)) + ":" + message);
        });
        game::RegisterPanelContent<DebugPanel>();
        panel = Open<DebugPanel>();
        // A fatal failure here leaves SetUp before the pointer is used, and the test body is then
        // skipped.
        ASSERT_NE(panel, nullptr);
        // A window left open by an earlier test would still be visible, and the gesture timer does
        // not run while it is.
        panel->HideDebugConsole();  // the window is the process's
        Step();  // the commands component registers as it first runs
        DebugConsoleCommands::Reset();
    }
    void TearDown() override {
        // The callback captures this, so it has to be gone before the fixture is destroyed.
        // Removing it first also keeps the base teardown's log lines out of m_Lines.
        engine::Log::RemoveCallback(m_Log);
        ScreenWorldTest::TearDown();
        // Console::Main() outlives the test, so names still registered would reach the next one.
        // The result is ignored because a test may have removed the names itself.
        for (const std::string& name : DebugConsoleCommands::CommandNames()) engine::Console::Main().Unregister(name);
    }
    // Each line after the client's repeat guard for one function has passed.
    engine::CommandResult Run(const std::string& line) {
        Step(15);
        // An ok result means the line matched a form and its handler ran, not that the command
        // succeeded: "addGold 12a" returns ok and fails in the log alone. The call reaches the
        // server later, so callers wait with Until before they look at Admin().
        return engine::Console::Main().Execute(line);
    }
    // Returns a copy made under the lock, so a caller can index and serialize it while the server
    // function may be adding another record.
    std::vector<json::object> Admin() {
        std::lock_guard lock(m_Mutex);
        return m_Admin;
    }
    // Compares the whole entry, type prefix included. m_Lines is not emptied during a test, so a
    // line logged once keeps matching until the test ends.
    bool Logged(const std::string& line) {
        std::lock_guard lock(m_Mutex);
        return std::find(m_Lines.begin(), m_Lines.end(), line) != m_Lines.end();
    }
    // The lock is taken anew for each poll and released between polls, which lets the log callback
    // add its line while frames pass.
    bool UntilLogged(const std::string& line) { return Until([&] { return Logged(line); }); }
    // The answer holds for later calls until Reply is called again. With refuse set, the data is
    // not used. Both values change under one lock, so a call cannot see the new data with the old
    // flag.
    void Reply(std::string data, bool refuse = false) {
        std::lock_guard lock(m_Mutex);
        m_Data = std::move(data);
        m_Refuse = refuse;
    }
    // Five fingers (or `fingers`) on the screen for one frame of `dt` seconds.
    void Hold(int fingers, float dt) {
        // The touches are simulated anew for each frame, with finger ids counting from 0, so
        // Hold(4) after Hold(5) stands for one finger lifted.
        for (int f = 0; f < fingers; ++f)
            engine::Input::SimulateTouch(f, engine::TouchPhase::Stationary, {100.0f + 10 * f, 100});
        Step(1, dt);
    }

    DebugPanel* panel = nullptr;

private:
    // Guards the two lists and the scripted answer, which the server function, the log callback
    // and the test's own code share.
    std::mutex m_Mutex;
    std::vector<json::object> m_Admin;
    std::vector<std::string> m_Lines;
    // Must be valid JSON text for the success answer; a plain zero serves the grants that mirror
    // their own count.
    std::string m_Data = "0";
    bool m_Refuse = false;
    // The id AddCallback returned, needed to remove the callback in TearDown.
    int m_Log = 0;
};

// Uses a console of its own, so the process-wide one is untouched. Each handler notes its name and
// its arguments, which shows both the form that was picked and the values it was given.
TEST(DebugConsoleFormsTest, FormsAreToldApartByTheirArgumentsAndRemovedTogether) {
    engine::Console console;
    std::vector<std::string> ran;
    // The inner lambda copies `what`, because the parameter is gone once the outer one returns,
    // but refers to `ran` so that the notes of the four forms land in one list.
    auto note = [&](std::string what) {
        return [&ran, what](const engine::TypedArgs& a) {
            std::string line = what;
            // A choice is read with Int, which gives its position in the list: "reset All" is
            // noted as "choice 2".
            for (std::size_t i = 0; i < a.Size(); ++i) line += " " + (what == "text" ? a.Text(i) : std::to_string(a.Int(i)));
            ran.push_back(line);
            return engine::CommandResult{true, {}};
        };
    };
    console.AddForm("give", "gives", {{"id", engine::ArgKind::Int32, {}}}, note("one"));
    // A second form under the same name joins the first instead of replacing it; the number of
    // arguments decides which one runs.
    console.AddForm("give", "gives", {{"id", engine::ArgKind::Int32, {}}, {"count", engine::ArgKind::Int32, {}}}, note("two"));
    console.AddForm("say", "says", {{"words", engine::ArgKind::String, {}}}, note("text"));
    console.AddForm("reset", "resets", {{"skip", engine::ArgKind::Choice, {"None", "First", "All"}}}, note("choice"));
    struct Case {
        const char* line;
        bool ok;
        const char* ran;
    };
    // The number cases sit on the 32-bit limits: -2147483648 is the lowest value that fits, and
    // 2147483648 is one above the highest and is refused, not wrapped. A choice takes its exact
    // name or its index, so "all" fails on case and 3 lies past the last index, 2.
    for (const Case& c : {Case{"give 7", true, "one 7"}, Case{"give 7 3", true, "two 7 3"},
                          Case{"give -2147483648", true, "one -2147483648"}, Case{"give 2147483648", false, ""},
                          Case{"give x", false, ""}, Case{"give 1 2 3", false, ""}, Case{"say 12,,a", true, "text 12,,a"},
                          Case{"reset All", true, "choice 2"}, Case{"reset 1", true, "choice 1"},
                          Case{"reset 3", false, ""}, Case{"reset all", false, ""}}) {
        ran.clear();
        const engine::CommandResult result = console.Execute(c.line);
        EXPECT_EQ(result.ok, c.ok) << c.line << ": " << result.output;
        // A refused line must also leave the list empty, which proves that no handler ran before
        // the refusal.
        EXPECT_EQ(ran, c.ok ? std::vector<std::string>{c.ran} : std::vector<std::string>{}) << c.line;
    }
    // Help joins the forms of one name with a bar, in the order they were added.
    EXPECT_NE(console.Help("give").find("<id:int> | <id:int> <count:int>"), std::string::npos) << console.Help("give");
    // One call removes both forms, so "give 7" has nothing left to match.
    EXPECT_TRUE(console.Unregister("give"));
    EXPECT_FALSE(console.Has("give"));
    EXPECT_FALSE(console.Execute("give 7").ok);
}

TEST_F(DebugConsoleTest, FiveFingersHeldHalfASecondOpenTheLogWindow) {
    ASSERT_TRUE(panel->consoleWindow);
    EXPECT_EQ(panel->mobileAwakeConsoleTouchCount, 5);
    EXPECT_FLOAT_EQ(panel->mobileAwakeConsoleTime, 0.5f);
    // An eighth of a second is exact in binary, so four frames add up to exactly 0.5 and the timer
    // can be compared without tolerance.
    const float dt = 0.125f;
    // Three frames make 0.375 s, short of the half second.
    for (int i = 0; i < 3; ++i) Hold(5, dt);
    EXPECT_FALSE(panel->consoleWindow->IsVisible());
    Hold(4, dt);  // one finger lifted: the timer starts again
    EXPECT_EQ(panel->touchTimer(), 0.0f);
    // Had the four-finger frame kept the earlier 0.375 s, the window would open within these three
    // frames.
    for (int i = 0; i < 3; ++i) Hold(5, dt);
    EXPECT_FALSE(panel->consoleWindow->IsVisible());
    // The fourth frame brings the timer to 0.5, so reaching the limit is enough to open the
    // window.
    Hold(5, dt);
    EXPECT_TRUE(panel->consoleWindow->IsVisible());
    // While the window is visible the timer does not run.
    for (int i = 0; i < 3; ++i) Hold(5, dt);
    EXPECT_EQ(panel->touchTimer(), 0.0f);
    panel->HideDebugConsole();
    Hold(5, dt);
    // Exactly one frame's time shows that the timer started from zero after the window was hidden.
    EXPECT_EQ(panel->touchTimer(), dt);
    // The visible window shows in the screen picture with the log's last lines.
    panel->ShowDebugConsole();
    engine::Log::Info("console line");
    const std::string picture = engine::Display::Picture();
    EXPECT_NE(picture.find("console: log window shown"), std::string::npos) << picture;
    EXPECT_NE(picture.find("[Info] console line"), std::string::npos) << picture;
}

TEST_F(DebugConsoleTest, TheCommandsAreRegisteredInOrderAndRemovedWithTheComponent) {
    const std::vector<std::string> expected = {
        "addGold",         "addBadge",     "addUSTC",           "addSTC",         "addSTE",     "addItem",
        "addEquipment",    "addMember",    "clearMembers",      "addExpBook",     "reloadData", "resetData",
        "adTest",          "jumpLevel",    "setForceGuideIndex", "pushTest",      "addCommanderExp", "finishCoreRD",
        "addCar",          "finishDailyMission", "exclusiveBoost", "battleTest",  "setSynchroLevel",
        "teamEquipmentPullFull"};
    // Comparing the vectors checks the order as well as the names, so a command added or moved in
    // the component needs the same change in this list.
    EXPECT_EQ(DebugConsoleCommands::CommandNames(), expected);
    for (const std::string& name : expected) EXPECT_TRUE(engine::Console::Main().Has(name)) << name;
    engine::Object::Destroy(panel->GetGameObject()->GetComponent<DebugConsoleCommands>());
    // Gives the destroyed component a frame to take its commands out of the console.
    Step();
    for (const std::string& name : expected) EXPECT_FALSE(engine::Console::Main().Has(name)) << name;
}

TEST_F(DebugConsoleTest, GrantsSendTheirRecordAndMirrorASuccess) {
    // The value from before is kept, so the check is on the gain of 10 and does not depend on what
    // the game data starts with.
    const int badges = game::DataBridge::snowFoxBadge.Value();
    ASSERT_TRUE(Run("addBadge 10").ok);
    ASSERT_TRUE(Until([&] { return Admin().size() == 1; }));
    // The name sent is not the name typed: "addBadge" goes out as "addSnowFoxBadge".
    EXPECT_EQ(json::serialize(Admin()[0]), R"({"command":"addSnowFoxBadge","count":10})");
    // The local value changes after the server has answered, later than the record arrives, so it
    // needs its own wait.
    ASSERT_TRUE(Until([&] { return game::DataBridge::snowFoxBadge.Value() == badges + 10; }));
    const std::string gainHint = game::Tr("获得") + " " + game::Tr("雪狐徽章") + " ×10";
    EXPECT_TRUE(Until([&] { return HintShown(gainHint); })) << "the gain hint";

    Reply(R"({"$type":"MaterialData","id":400001,"count":1})");
    ASSERT_TRUE(Run("addItem 400001").ok);
    ASSERT_TRUE(Until([&] { return Admin().size() == 2; }));
    // The line gave no count, and the record carries 1.
    EXPECT_EQ(json::serialize(Admin()[1]), R"({"command":"addItem","id":400001,"count":1})");

    const game::BigInteger gold = game::DataBridge::gold.Value();
    // Thirty digits are far beyond 64 bits, so the amount shows whether any step narrows it. It is
    // sent as a JSON string, while the badge count is a number.
    const std::string thirty = "123456789012345678901234567890";
    Reply("0");
    ASSERT_TRUE(Run("addGold " + thirty).ok);
    ASSERT_TRUE(Until([&] { return Admin().size() == 3; }));
    EXPECT_EQ(json::serialize(Admin()[2]), R"({"command":"addGold","count":")" + thirty + "\"}");
    ASSERT_TRUE(Until([&] { return game::DataBridge::gold.Value() == gold + game::BigInteger(thirty); }));

    // A text that is no integer sends nothing and logs the exception.
    for (const char* bad : {"12a", "1.5", "+", "--3"}) {
        // The line itself is accepted, since the form takes the amount as text; the text is parsed
        // in the command, where the exception arises.
        ASSERT_TRUE(Run(std::string("addGold ") + bad).ok);
        Step(3);
        EXPECT_TRUE(Logged(std::string("Exception:addGold: not a decimal integer: \"") + bad + "\"")) << bad;
    }
    // Still the three records of the successful grants above.
    EXPECT_EQ(Admin().size(), 3u);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + game::BigInteger(thirty));
}

TEST_F(DebugConsoleTest, ARefusedCommandChangesNoLocalData) {
    Reply("", true);
    const game::BigInteger gold = game::DataBridge::gold.Value();
    const int badges = game::DataBridge::snowFoxBadge.Value();
    const game::BigInteger books = game::GameData::current->expBook;
    for (const char* line : {"addGold 100", "addBadge 5", "addExpBook 7", "finishDailyMission"}) ASSERT_TRUE(Run(line).ok);
    // Refused calls are recorded too, so four records mean that each command really asked the
    // server before the local data is checked.
    ASSERT_TRUE(Until([&] { return Admin().size() == 4; }));
    ASSERT_TRUE(UntilLogged("Error:无权限"));
    // The log wait ends at the first refusal; these frames leave time for the other answers to be
    // handled, so a wrong change would show.
    Step(5);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges);
    EXPECT_EQ(game::GameData::current->expBook, books);
    EXPECT_TRUE(game::GameData::current->flags.dailyMissionProgressDict.empty());
}

TEST_F(DebugConsoleTest, FinishDailyMissionSetsTheTenKeysAlsoWithFewerMissions) {
    // Starts with three entries, one already at 1, so both adding missing keys and overwriting
    // present ones are covered.
    game::GameData::current->flags.dailyMissionProgressDict = {{0, 0}, {1, 0}, {2, 1}};
    Reply(R"("ok")");
    ASSERT_TRUE(Run("finishDailyMission").ok);
    // Key 2 was already done, so the size of the map is the sign that the answer has been handled.
    ASSERT_TRUE(Until([&] { return game::GameData::current->flags.dailyMissionProgressDict.size() == 10; }));
    for (int key = 0; key <= 9; ++key) EXPECT_EQ(game::GameData::current->flags.dailyMissionProgressDict.at(key), 1);
}

TEST_F(DebugConsoleTest, ExclusiveBoostBeforeTheCollectionStartedSendsNothing) {
    ASSERT_TRUE(Run("exclusiveBoost 30").ok);
    ASSERT_TRUE(Until([&] { return HintShown(DebugConsoleCommands::EXCLUSIVE_NOT_STARTED); }));
    // A call sent late would still arrive within these frames.
    Step(5);
    EXPECT_TRUE(Admin().empty());
    // Once started, the start moves earlier by the minutes.
    const auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56));
    game::GameData::current->exclusiveCollectData.startTime = start;
    ASSERT_TRUE(Run("exclusiveBoost 30").ok);
    // The start is a fixed time point, so moving it back by 30 minutes can be compared exactly.
    ASSERT_TRUE(Until([&] { return game::GameData::current->exclusiveCollectData.startTime == start - std::chrono::minutes(30); }));
    // Index 0 is this call, because the first attempt sent nothing.
    EXPECT_EQ(json::serialize(Admin().at(0)), R"({"command":"exclusiveBoost","minutes":30})");
}

TEST_F(DebugConsoleTest, ResetDataAsksFirstThenSendsItsSkipType) {
    struct Case {
        const char* line;
        int skipType;
    };
    // The box is loaded beforehand, so the question does not have to wait for its content.
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    std::size_t sent = 0;
    // Without an argument the type is 0; a name and an index both work, "All" giving 2 and "1"
    // giving 1.
    for (const Case& c : {Case{"resetData", 0}, Case{"resetData All", 2}, Case{"resetData 1", 1}}) {
        // The window is opened first so that its closing before the question can be seen.
        panel->ShowDebugConsole();
        ASSERT_TRUE(Run(c.line).ok) << c.line;
        ASSERT_TRUE(Until([&] { return engine::Display::Picture().find("确认要重置所有数据吗？") != std::string::npos; }))
            << c.line;
        EXPECT_FALSE(panel->consoleWindow->IsVisible()) << "the window goes before the question";
        EXPECT_EQ(Admin().size(), sent) << "nothing is sent before the confirmation";
        ASSERT_TRUE(engine::Display::Tap(game::Tr("确认")).ok);
        ASSERT_TRUE(Until([&] { return Admin().size() == sent + 1; })) << c.line;
        EXPECT_EQ(json::serialize(Admin()[sent]), std::string(R"({"command":"resetData","skipType":)") +
                                                      std::to_string(c.skipType) + "}");
        // Counts the confirmed resets and so doubles as the index of the next record.
        ++sent;
        ASSERT_TRUE(UntilLogged("Log:数据重置完成"));
        // The reset goes to "Home": its load, which may start a frame later, replaces the console's
        // scene before the next command.
        Until([] { return game::SceneLoader::isLoading(); }, 1);
        ASSERT_TRUE(Until([] { return !game::SceneLoader::isLoading(); })) << c.line;
        // A box still closing would let the next round find the old question in the picture and
        // tap it.
        Until([] { return !game::UIManager::IsPanelShow<game::MessageBox>(); });
    }
}

TEST_F(DebugConsoleTest, JumpLevelLogsTheStageThenReloadsTheData) {
    Reply("null");
    // The answer is fixed at chapter 3, level 5, so these values in the game data can be traced to
    // a reload.
    server.Register("fetchGameData", "", [](const backend::CallContext&) {
        return Ok(R"({"currentChapter":3,"currentLevel":5})");
    });
    ASSERT_TRUE(Run("jumpLevel 3 5").ok);
    ASSERT_TRUE(UntilLogged("Log:跳关至3-5"));
    // The two timeline values were not typed and go out as 0.
    EXPECT_EQ(json::serialize(Admin().at(0)),
              R"({"command":"jumpLevel","chapter":3,"level":5,"timeline":0,"timelineLevel":0})");
    ASSERT_TRUE(Until([] { return game::GameData::current && game::GameData::current->currentChapter == 3; }));
    EXPECT_EQ(game::GameData::current->currentLevel, 5);
}

TEST_F(DebugConsoleTest, GenerateBattleTeamFillsOnlyThePositionsTheListNames) {
    // The list is filled by hand because GenerateBattleTeam is called directly here, without the
    // command that would come before it.
    DebugConsoleCommands::s_BattleTestEnemyConfigs = *game::ConfigLoader::Load<game::BattleTestEnemyConfig>();
    game::CharacterTeam team{};
    auto kept = std::make_shared<game::CharacterData>();
    team[2] = kept;
    team[4] = kept;
    team[5] = kept;
    // Splits into four parts for positions 0 to 3. The empty third part clears position 2, while
    // positions 4 and 5 lie past the list and keep their members.
    DebugConsoleCommands::GenerateBattleTeam("a,b,,c", team);
    ASSERT_TRUE(team[0] && team[1] && team[3]);
    EXPECT_EQ(team[0]->id, 1001);
    EXPECT_EQ(team[1]->id, 1002);
    EXPECT_EQ(team[3]->id, 2001);
    EXPECT_EQ(team[2], nullptr);
    EXPECT_EQ(team[4], kept);
    EXPECT_EQ(team[5], kept);
    // Eight ids meet six positions, so "g" and "h" are left over and ignored.
    DebugConsoleCommands::GenerateBattleTeam("a,b,c,d,e,f,g,h", team);
    for (std::size_t i = 0; i < team.size(); ++i) ASSERT_TRUE(team[i]) << i;
    EXPECT_EQ(team[5]->level, 20) << "the sixth id is the last one used";
    DebugConsoleCommands::GenerateBattleTeam("A, b", team);  // neither trimmed nor case-folded
    // An id that matches no entry empties its position; the member from the call before does not
    // stay.
    EXPECT_EQ(team[0], nullptr);
    EXPECT_EQ(team[1], nullptr);
}

TEST_F(DebugConsoleTest, AConfiguredTestBattleWithoutAnOwnMemberStartsNothingAndSaysNothing) {
    // The first list is the own team and the second the enemies; "x" and "y" match no entry, so
    // the own team stays empty.
    ASSERT_TRUE(Run("battleTest x,y a,b").ok);
    Step(10);
    // The flag says that a team was given, not that it has members.
    EXPECT_TRUE(DebugConsoleCommands::isBlueTeamConfigured);
    EXPECT_EQ(DebugConsoleCommands::enemies[0]->id, 1001);
    EXPECT_EQ(game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::测试场景), nullptr);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::EmptyPanel>());
    EXPECT_TRUE(Hints().empty());
}

}  // namespace
