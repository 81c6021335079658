// The special event against the local entry service: the detail panel's start, continue and reset,
// the completion prompt and the repeat-mode list, the team sub-panel at a battle point, and the
// amplification box at the start of the map; after each step the stored record is the client's.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/app/TimeManager.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/events/special/AmplificationPanel.hpp"
#include "game/events/special/MonsterMemberItem.hpp"
#include "game/events/special/SpecialEventBattleTeamPanel.hpp"
#include "game/events/special/SpecialEventDetailPanel.hpp"
#include "game/events/special/SpecialEventItem.hpp"
#include "game/events/special/SpecialEventPanel.hpp"
#include "game/events/special/SpecialEventScrollView.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

namespace json = boost::json;
using game::DrivingGameManager;
using game::SpecialEventDetailPanel;

// Fixture for tests that drive the panels through the screen. A test first calls Give, which fills
// the client's GameData and the entry service's record for u1; it then taps real buttons and reads
// the outcome from Data() for the client and StoredRecord() for the service. Changes reach the
// service some time after the tap, so the comparisons poll instead of reading once.
class SpecialEventPanelTest : public testsupport::ScreenWorldTest {
protected:
    // The base fixture comes first, and a panel's content is registered before that panel is shown
    // or preloaded. MessageBox is only preloaded here, which is why Box() tests IsShow as well as
    // existence.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // Some expectations are literal Chinese text, such as the countdown prefix and one toast,
        // so the language is fixed instead of inherited.
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
        game::RegisterPanelContent<game::LoadingPanel>();
        game::RegisterPanelContent<game::MainViewPanel>();
        game::RegisterPanelContent<game::ChatPanel>();
        game::RegisterSpecialEventContent();
        game::RegisterDrivingGameContent();
        for (const char* name : {"MainViewPanel", "ChatPanel"}) {
            auto open = game::UIManager::ShowAsync(name, false);
            ASSERT_TRUE(Until([&] { return open.IsDone(); }));
        }
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync("MessageBox")));
    }
    // The service was built on the fixture's server, so it is destroyed before the base fixture is
    // torn down.
    void TearDown() override {
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // The client and the stored state alike.
    void Give(const std::string& record, const std::string& stored = {}) {
        // The record is spliced in as raw JSON and so must be a complete object. With stored left
        // empty, client and service get the same state. With stored given, the two differ on
        // purpose, and the service's state then holds specialEventData alone, without topChapter
        // and topLevel.
        const std::string state = R"({"topChapter": 9, "topLevel": 1, "specialEventData": )" + record + "}";
        game::GameData::LoadCurrent(std::make_shared<game::GameData>(
            engine::json::FromJsonOrThrow<game::GameData>(state, game::JsonDefaults::Settings())));
        // The service is created by the first call and kept by later ones, so a second Give in the
        // same test replaces u1's data on the running service.
        if (!entry) entry.emplace(server, "assets/Backend");
        entry->SetGameData("u1", stored.empty() ? state : R"({"specialEventData": )" + stored + "}");
    }
    // Parsed anew on each call, so a polling caller sees the latest upload. A stored state without
    // specialEventData makes at() throw.
    json::value StoredRecord() { return json::parse(entry->StoredGameData("u1")).at("specialEventData"); }
    // Both sides are compared as parsed values, so the order of keys doesn't matter, but a key
    // present on one side alone makes them unequal.
    static json::value ClientRecord() {
        return json::parse(engine::json::ToJson(Data(), game::JsonDefaults::Settings()));
    }
    bool StoredIsClients() {
        return Until([this] { return StoredRecord() == ClientRecord(); });
    }
    // The reference points into the current GameData. Give loads a new object, so call this again
    // after it and don't keep the reference.
    static game::SpecialEventData& Data() { return game::GameData::current->specialEventData; }
    // The tap goes through the display by the object's path and not straight to a handler, so a
    // button the display refuses to tap fails here with a picture. The assertions return from this
    // helper alone: the calling test records the failure and carries on.
    static void Tap(engine::GameObject* root, const char* path) {
        engine::GameObject* go = root ? root->Find(path) : nullptr;
        ASSERT_NE(go, nullptr) << path;
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.message << "\n" << engine::Display::Picture();
    }
    // Reads the button's own active flag, not that of its parents. An unbound button counts as not
    // shown, so an EXPECT_FALSE on it passes as well.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->GetGameObject()->ActiveSelf(); }
    static game::MessageBox* Box() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        return box && box->IsShow() ? box : nullptr;
    }
    static std::string BoxText(const char* path) {
        engine::GameObject* go = Box() ? Box()->GetGameObject()->Find(path) : nullptr;
        engine::TextBase* label = go ? go->GetComponent<engine::TextBase>() : nullptr;
        return label ? label->GetText() : std::string("<none>");
    }
    // Waits for the prompt itself, so callers may use it straight after the action that raises it.
    // The half second lies between the box appearing and the tap.
    void Confirm() {
        ASSERT_TRUE(Until([] { return Box() != nullptr; }));
        RunFor(0.5);
        Tap(Box()->GetGameObject(), "Window/ConfirmButton");
    }
    // The configuration is set after the panel is open, as the list would otherwise supply it.
    // gtest's ASSERT macros need a void function, hence EXPECT here, a possible null result, and
    // the null check in the callers.
    SpecialEventDetailPanel* Detail(int eventId) {
        SpecialEventDetailPanel* detail = Open<SpecialEventDetailPanel>();
        EXPECT_NE(detail, nullptr);
        if (detail) detail->SetEventConfig(game::ConfigLoader::GetSpecialEventConfig(eventId));
        RunFor(0.5);
        return detail;
    }
    // isDriving alone is not enough: the loading panel must be gone and the driving panel shown
    // before a test looks for sub-panels or taps on them.
    bool Driving() {
        return Until([] {
            return DrivingGameManager::isDriving && !game::UIManager::IsPanelShow<game::LoadingPanel>() &&
                   game::UIManager::IsPanelShow<game::DrivingGamePanel>();
        });
    }
    static game::DrivingGamePanel* Hud() { return game::UIManager::FindPanel<game::DrivingGamePanel>(); }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }

    // Empty until the first Give, and emptied again in TearDown.
    std::optional<backend::EntryService> entry;
};

// A parked run with its fields filled in, so that whatever a start or a reset drops is visible as
// a change. Rows 1 and 2 of event 1 are received and row 3 is not.
constexpr const char* RUN_OF_EVENT_1 = R"({"currentEventId": 1, "receivedRewardsDict": {"1": [1, 2]}, "posX": 3.5,
    "posY": 7.25, "rotation": 90, "memberHpDict": {"m": 20}, "monsterHpDict": {"1": {"0": 50}}, "amplifications": [4],
    "hiddenComponentIds": ["box-9"], "repeatModeOn": false})";

// The stored run belongs to event 1 while the panel shows event 2, so the panel offers start and
// close, not continue and reset.
TEST_F(SpecialEventPanelTest, StartingAnotherEventDropsTheRunButNotItsRewardsAndTheBoxAtTheStartIsChosen) {
    Give(RUN_OF_EVENT_1);
    SpecialEventDetailPanel* detail = Detail(2);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(Shown(detail->m_StartButton));
    EXPECT_TRUE(Shown(detail->m_CloseButton));
    EXPECT_FALSE(Shown(detail->m_ResetButton));
    EXPECT_FALSE(Shown(detail->m_ContinueButton));
    EXPECT_EQ(detail->m_NameLabel->GetText(), Tr("雪狐行动") + "2");
    Tap(detail->GetGameObject(), "Window/StartButton");
    ASSERT_TRUE(Driving());
    EXPECT_EQ(DrivingGameManager::specialEventId, 2);
    EXPECT_EQ(Data().currentEventId, 2);
    EXPECT_EQ(Data().posX, 0);
    EXPECT_EQ(Data().posY, 0);
    EXPECT_TRUE(Data().memberHpDict.empty());
    EXPECT_TRUE(Data().monsterHpDict.empty());
    EXPECT_TRUE(Data().hiddenComponentIds.empty());
    // Received rewards are keyed by event and outlive the run: the entry for event 1 is untouched
    // though its position, hit points and hidden components are gone.
    EXPECT_EQ(Data().receivedRewardsDict.at(1), (std::vector<int>{1, 2}));

    // The car starts on the map's amplification box: three kinds are offered and one is chosen.
    auto* choice = Hud()->FindSubPanel<game::AmplificationPanel>();
    ASSERT_TRUE(Until([&] { return choice->isShow(); })) << engine::Display::Picture();
    // The car is held as long as the choice is open; the matching check after the selection shows
    // that it is released.
    EXPECT_FALSE(DrivingGameManager::car()->isMoveable());
    // A kind is already selected when the panel opens. It is read before the tap, because the
    // record is later compared with exactly this kind.
    const game::AmplificationType offered = choice->selectedAmplificationType();
    EXPECT_EQ(choice->m_DescriptionLabel->GetText(), game::AmplificationPanel::DescriptionOf(offered));
    RunFor(0.5);
    Tap(choice->GetGameObject(), "Window/SelectButton");
    ASSERT_TRUE(Until([&] { return !choice->isShow(); }));
    // A list of one kind proves two things: the old run's amplification 4 was dropped, and the tap
    // added the selected kind once.
    EXPECT_EQ(Data().amplifications, (std::vector<game::AmplificationType>{offered}));
    // The used box is recorded as hidden. The size of 1 also shows that "box-9" from the old run
    // did not survive.
    ASSERT_EQ(Data().hiddenComponentIds.size(), 1u);
    EXPECT_NE(Data().hiddenComponentIds[0].find("AmplificationBox"), std::string::npos);
    EXPECT_TRUE(DrivingGameManager::car()->isMoveable());
    EXPECT_TRUE(StoredIsClients()) << json::serialize(StoredRecord()) << "\n" << json::serialize(ClientRecord());
}

// Here the run and the panel are both on event 1 with no drive going on, which gives the reset and
// continue pair.
TEST_F(SpecialEventPanelTest, AParkedRunContinuesOrResetsAndAResetKeepsTheReceivedRewards) {
    Give(RUN_OF_EVENT_1);
    SpecialEventDetailPanel* detail = Detail(1);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(Shown(detail->m_StartButton));
    EXPECT_FALSE(Shown(detail->m_CloseButton));
    EXPECT_TRUE(Shown(detail->m_ResetButton));
    EXPECT_TRUE(Shown(detail->m_ContinueButton));
    // A row's two rewards sit side by side, so row n fills items 2n-2 and 2n-1. With rows 1 and 2
    // received, items 0 to 3 are marked; item 3 is the last of row 2 and item 4 the first of row
    // 3.
    ASSERT_EQ(detail->rewardItems().size(), 6u) << "two rewards a row, three rows";
    EXPECT_TRUE(detail->rewardItems()[0]->hasGot());
    EXPECT_TRUE(detail->rewardItems()[3]->hasGot());
    EXPECT_FALSE(detail->rewardItems()[4]->hasGot());

    // Reset asks for confirmation first, and the record is dropped after the confirm button.
    Tap(detail->GetGameObject(), "Window/ResetButton");
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_EQ(BoxText(game::MessageBox::TITLE), Tr("重置事件"));
    Confirm();
    // The start button coming back is the sign that the reset has gone through, so the checks on
    // the record wait for it.
    ASSERT_TRUE(Until([&] { return Shown(detail->m_StartButton); }));
    EXPECT_TRUE(Shown(detail->m_CloseButton));
    EXPECT_FALSE(Shown(detail->m_ResetButton));
    EXPECT_FALSE(Shown(detail->m_ContinueButton));
    // -1 stands for no event in progress.
    EXPECT_EQ(Data().currentEventId, -1);
    EXPECT_TRUE(Data().amplifications.empty());
    EXPECT_EQ(Data().receivedRewardsDict.at(1), (std::vector<int>{1, 2}));
    EXPECT_TRUE(detail->rewardItems()[0]->hasGot());
    EXPECT_TRUE(StoredIsClients());
}

TEST_F(SpecialEventPanelTest, TheCompletionPromptOpensTheRepeatModeAndARefusalOnlyToasts) {
    // Rows 1 to 3 are received for events 1 to 7. Event 2 lists them as 3, 2, 1, so completeness
    // must not depend on the order in which they were received.
    const std::string all = R"({"currentEventId": -1, "receivedRewardsDict": {"1": [1, 2, 3], "2": [3, 2, 1],
        "3": [1, 2, 3], "4": [1, 2, 3], "5": [1, 2, 3], "6": [1, 2, 3], "7": [1, 2, 3]}})";
    // The client holds the complete record in both cases, so the prompt appears in both. What
    // differs is the stored record, and the service decides by that: with one row of event 1
    // received it refuses, with the full record it accepts.
    const struct {
        std::string stored;
        bool opens;
    } cases[] = {{R"({"receivedRewardsDict": {"1": [1]}})", false}, {all, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens ? "accepted" : "refused");
        Give(all, c.stored);
        auto* list = Open<game::SpecialEventPanel>();
        ASSERT_NE(list, nullptr);
        // Refreshing after Give makes the list judge the record just loaded, in the second pass
        // too.
        list->Refresh();
        ASSERT_TRUE(Until([] { return Box() != nullptr; }));
        EXPECT_EQ(BoxText(game::MessageBox::TITLE), Tr("阶段完成"));
        Confirm();
        if (!c.opens) {
            // A refusal must leave the client as it was: the mode stays off, the seven reward
            // entries remain and the ordinary list stays visible.
            EXPECT_TRUE(Until([] { return HintShown("还有未领取的宝箱奖励"); }));
            EXPECT_FALSE(Data().repeatModeOn);
            EXPECT_EQ(Data().receivedRewardsDict.size(), 7u);
            EXPECT_TRUE(list->m_ScrollView->GetGameObject()->ActiveSelf());
            // The toast gets time to pass and the list is hidden, so that the accepted case starts
            // by opening the list afresh.
            RunFor(3);
            game::UIManager::Hide<game::SpecialEventPanel>();
            RunFor(1);
            continue;
        }
        // Turning the mode on also empties the received rewards, so progress starts again from
        // nothing. The client waits for the service's answer, hence the poll.
        ASSERT_TRUE(Until([] { return Data().repeatModeOn; }));
        EXPECT_TRUE(Data().receivedRewardsDict.empty());
        EXPECT_FALSE(list->m_ScrollView->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(list->m_RepeatModeScrollView->GetGameObject()->ActiveSelf());
        EXPECT_EQ(StoredRecord().at("repeatModeOn"), json::value(true));
        EXPECT_EQ(StoredRecord().at("receivedRewardsDict"), json::object());
    }
}

// Opening four days ago puts the clock in the second three-day window, which runs from day 3 to
// day 6. The zero-based index is therefore 1 and the open event is number 2.
TEST_F(SpecialEventPanelTest, InRepeatModeOnlyTheOpenEventCanBeEnteredAndTheOthersReadClosed) {
    game::ServerConfig config;
    config.openingTime = engine::Clock::UtcNow() - std::chrono::hours(24 * 4);
    game::ServerConfig::LoadCurrent(config);
    Give(R"({"currentEventId": -1, "repeatModeOn": true, "receivedRewardsDict": {"2": [1]}})");
    auto* list = Open<game::SpecialEventPanel>();
    ASSERT_NE(list, nullptr);
    RunFor(1);
    EXPECT_FALSE(list->m_ScrollView->GetGameObject()->ActiveSelf());
    EXPECT_EQ(game::SpecialEventPanel::GetActiveEventIndex(), 1);
    // Two of the window's days are left, so the text starts just under 48 hours. The prefix 47:5
    // accepts anything from 47:50 to 47:59, which leaves room for the time the test itself takes.
    EXPECT_EQ(list->m_CountDownLabel->GetText().rfind("时空乱流倒计时 47:5", 0), 0u) << list->m_CountDownLabel->GetText();
    int cells = 0;
    for (game::SpecialEventItem* cell :
         list->m_RepeatModeScrollView->GetGameObject()->GetComponentsInChildren<game::SpecialEventItem>()) {
        ASSERT_NE(cell->config(), nullptr);
        ++cells;
        // The event's number is the active index plus one.
        const bool open = cell->config()->eventId == 2;
        SCOPED_TRACE(cell->config()->eventId);
        EXPECT_EQ(cell->m_EnterButton->Interactable(), open);
        EXPECT_EQ(cell->m_EnterButtonLabel->GetText(), Tr(open ? "进入行动" : "时空混乱"));
        // A closed event is not a locked one: the lock object stays off, and the disabled button
        // with its own label tells them apart.
        EXPECT_FALSE(cell->m_LockedObject->ActiveSelf());
        // One of event 2's three rows is received, 1/3, shown as 33%. The other events have no
        // entry and read 0%.
        EXPECT_EQ(cell->m_ProgressLabel->GetText(), open ? "33%" : "0%") << "repeat-mode rows";
    }
    // Also guards the loop above, which would pass without checking anything if no cell were
    // found.
    EXPECT_EQ(cells, 5) << "the rows the list shows within the window";
}

// Member a is at 0, b at 35, and c has no entry. For the monsters, position 1 kept 30 and the
// others have no entry.
TEST_F(SpecialEventPanelTest, TheTeamLeavesOutMembersAtZeroAndTheMonstersShowWhatTheyKept) {
    Give(R"({"currentEventId": 1, "memberHpDict": {"a": 0, "b": 35}, "monsterHpDict": {"1": {"1": 30}}})");
    // The factories are loaded before their configurations are looked up; the members below are
    // built from them.
    Finish(game::CharacterFactory::PreloadAsync(), 5);
    const std::pair<const char*, int> members[] = {{"a", 1001}, {"b", 1002}, {"c", 2001}};
    for (const auto& [uuid, id] : members) {
        auto member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
        member->uuid = uuid;
        member->level = 10;
        game::GameData::current->characterDatas.push_back(member);
    }
    // A reference to the saved team itself, so what the panel changes is visible here and what the
    // test writes is seen by the panel.
    game::DataBridge::Team& team = game::DataBridge::GetBattleTeam(game::BattleFieldType::雪狐行动);
    team[0] = "a";
    team[1] = "b";
    Finish(game::MonsterFactory::PreloadAsync(), 5);
    // The event is chosen before StartGame, which is given the mode alone.
    DrivingGameManager::specialEventId = 1;
    DrivingGameManager::StartGame(game::DrivingGameMode::SpeciaEvent);
    ASSERT_TRUE(Driving());
    auto* point = DrivingGameManager::instance()->m_MapRoot->GetComponentInChildren<game::BattlePoint>();
    ASSERT_NE(point, nullptr);
    // The battle point is set before the sub-panel is shown, because ShowSubPanel is not told
    // which point is meant.
    DrivingGameManager::battlePointComponent = point;
    auto* panel = Hud()->ShowSubPanel<game::SpecialEventBattleTeamPanel>();
    ASSERT_NE(panel, nullptr);
    RunFor(0.5);
    EXPECT_FALSE(team[0].has_value()) << "a member at 0 % leaves the saved team";
    EXPECT_EQ(team[1], std::optional<std::string>("b"));
    // The slot of the removed member stays empty; b keeps position 1 and doesn't move up.
    EXPECT_EQ(panel->battleMemberItems()[0]->data(), nullptr);
    ASSERT_NE(panel->battleMemberItems()[1]->data(), nullptr);
    EXPECT_FALSE(DrivingGameManager::car()->isMoveable());

    const auto& monsters = panel->monsterMemberItems();
    ASSERT_EQ(monsters.size(), 6u);
    const auto row = game::ConfigLoader::GetSpecialEventMonsterSpawnConfig(1, 1);
    ASSERT_NE(row, nullptr);
    // Works out the expected figures from the configuration: the base attribute grows by level and
    // rarity, then by the rate, and the combat figure is formatted from the result. A change to
    // the config tables therefore doesn't break the test, while a skipped growth step does.
    auto expectSlot = [&](int k, int level, int rarity, float rate, int hp) {
        SCOPED_TRACE(k);
        const game::MonsterMemberItem* slot = monsters[static_cast<std::size_t>(k)];
        const auto config = game::MonsterFactory::FindMonsterConfig((*row)[k]);
        ASSERT_NE(config, nullptr);
        game::UnitAttribute grown;
        game::UnitAttribute::CalculateAttributeGrowth(config->baseAttribute, level, rarity, grown);
        grown.Growth(rate);
        EXPECT_TRUE(slot->m_InfoRoot->ActiveSelf());
        EXPECT_EQ(slot->m_LevelLabel->GetText(), std::to_string(level));
        EXPECT_EQ(slot->m_RarityItem->rarity(), rarity);
        EXPECT_EQ(slot->m_CELabel->GetText(), game::BigIntegerExtensions::ToUnitString(grown.CalculateCE(), 6));
        EXPECT_EQ(slot->m_HpPercentSlider->Value(), static_cast<float>(hp));
    };
    // Position 0 has no kept value and counts as full, 100. Position 1 shows the 30 stored under
    // key "1", so the keys are zero-based positions.
    expectSlot(0, row->level, row->rarity, row->attrRate, 100);
    expectSlot(1, row->level, row->rarity, row->attrRate, 30);
    EXPECT_FALSE(monsters[2]->m_InfoRoot->ActiveSelf()) << "an empty position";

    // Repeat mode replaces the row's own values with level 200, rarity 10 and rate 3. The panel
    // has already drawn the old ones, so it must be refreshed.
    Data().repeatModeOn = true;
    panel->Refresh();
    expectSlot(0, 200, 10, 3.0f, 100);
    expectSlot(5, 200, 10, 3.0f, 100);

    RunFor(0.5);
    Tap(panel->GetGameObject(), "Window/AutoConfigButton");
    RunFor(0.5);
    for (const auto& uuid : team) EXPECT_NE(uuid, std::optional<std::string>("a")) << "the automatic set-up skips a";
    // Of three members a is at 0 and skipped, which leaves two. c is taken although it has no
    // entry: a missing value counts as able to fight.
    EXPECT_EQ(game::DataBridge::GetBattleTeamMemberCount(game::BattleFieldType::雪狐行动), 2) << "b and c";

    // Clearing the saved team directly leaves nobody to fight, so the button must end in a toast
    // with no battle created.
    team.fill(std::nullopt);
    RunFor(0.5);
    Tap(panel->GetGameObject(), "Window/ConfirmFightButton");
    EXPECT_TRUE(Until([] { return HintShown(Tr("出战人数错误")); }));
    EXPECT_EQ(game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::雪狐行动), nullptr);
}

}  // namespace

namespace {

// No frame runs between the three asks, so the second and third meet an upload still under way.
// They merge into one follow-up, which takes the record as it is when sent: 1 goes out, 2 is never
// sent, 3 follows.
TEST_F(SpecialEventPanelTest, UploadsAskedForWhileOneRunsGoAfterItAndTheLatestRecordIsKept) {
    Give(R"({"currentEventId": 1})");
    // Uploads made before the asks are counted so that they can be cut from the front of the list
    // later.
    std::size_t before = 0;
    for (const std::string& p : entry->Params("battle")) before += p.find("uploadSpecialEventData") != std::string::npos;
    for (float x : {1.0f, 2.0f, 3.0f}) {
        Data().posX = x;
        DrivingGameManager::UploadSpecialEventData(false);
    }
    // The stored record starts without posX, so its absence means not yet and is no error. The
    // number may be stored as an integer or a double, hence to_number.
    ASSERT_TRUE(Until([this] {
        const json::value record = StoredRecord();
        const json::value* x = record.as_object().if_contains("posX");
        return x && x->is_number() && x->to_number<double>() == 3.0;
    }));
    // The wanted value has arrived, but a surplus upload could still follow; a further second lets
    // it show up in the list.
    RunFor(1);
    std::vector<double> sent;
    for (const std::string& p : entry->Params("battle"))
        if (p.find("uploadSpecialEventData") != std::string::npos)
            sent.push_back(json::parse(p).at("specialEventData").at("posX").to_number<double>());
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(sent, (std::vector<double>{1, 3})) << "the first, then the record as it stood after the last ask";
    EXPECT_TRUE(StoredIsClients());
}

}  // namespace

namespace {

// The count is compared with its value before the list opened, since other actions may be
// registered already. Opening plus two refreshes must add exactly one.
TEST_F(SpecialEventPanelTest, TheDailyActionIsRegisteredOnceAndEndsWithTheList) {
    Give(R"({"currentEventId": -1})");
    const std::size_t before = game::TimeManager::TimeActionCount();
    auto* list = Open<game::SpecialEventPanel>();
    ASSERT_NE(list, nullptr);
    list->Refresh();
    list->Refresh();
    EXPECT_EQ(game::TimeManager::TimeActionCount(), before + 1);
    // The panel is released and not just hidden, because the action lasts as long as the list
    // does. Leaving it registered would show in the final count.
    game::UIManager::ReleasePanel(list);
    RunFor(0.5);
    EXPECT_EQ(game::TimeManager::TimeActionCount(), before);
}

// Same event as the running drive, so the panel gives information only: start, reset and continue
// are hidden.
TEST_F(SpecialEventPanelTest, TheDetailsOverARunningDriveOnlyCloseAndHoldTheCar) {
    Give(R"({"currentEventId": 1})");
    DrivingGameManager::specialEventId = 1;
    DrivingGameManager::StartGame(game::DrivingGameMode::SpeciaEvent);
    ASSERT_TRUE(Driving());
    // The amplification choice holds the car too. It is finished first, so that the car held later
    // can be put down to the detail panel alone.
    auto* choice = Hud()->FindSubPanel<game::AmplificationPanel>();
    ASSERT_TRUE(Until([&] { return choice->isShow(); }));
    RunFor(0.5);
    Tap(choice->GetGameObject(), "Window/SelectButton");
    ASSERT_TRUE(Until([] { return DrivingGameManager::car()->isMoveable(); }));
    RunFor(0.5);
    Tap(Hud()->GetGameObject(), "SpecialEventLayer/EventInfoButton");
    SpecialEventDetailPanel* detail = nullptr;
    // The panel is opened by the button in the driving panel, so the test waits until it is shown
    // and has its event configuration before reading either.
    ASSERT_TRUE(Until([&] {
        detail = game::UIManager::FindPanel<SpecialEventDetailPanel>();
        return detail && detail->IsShow() && detail->eventConfig();
    }));
    RunFor(0.5);
    EXPECT_EQ(detail->eventConfig()->eventId, 1);
    EXPECT_TRUE(Shown(detail->m_CloseButton));
    EXPECT_FALSE(Shown(detail->m_StartButton));
    EXPECT_FALSE(Shown(detail->m_ResetButton));
    EXPECT_FALSE(Shown(detail->m_ContinueButton));
    EXPECT_FALSE(DrivingGameManager::car()->isMoveable());
    Tap(detail->GetGameObject(), "Window/CloseButton");
    EXPECT_TRUE(Until([] { return DrivingGameManager::car()->isMoveable(); }));
}

}  // namespace

