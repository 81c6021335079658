// A travel through the time portal against the local backend's entry service, and its animation.
#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/graph/GlobalBlackboard.hpp"
#include "engine/json/Json.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/progression/TimePortalAnimationPanel.hpp"
#include "game/progression/TimePortalConfirmPanel.hpp"
#include "game/progression/TimePortalContent.hpp"
#include "game/progression/TimePortalPanel.hpp"
#include "game/progression/TravelTimeline.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;
using game::SpaceTimeIncreaseNameType;

class TimePortalTravelTest : public testsupport::ProgressionWorld {
protected:
    // The two portal levels cost 10 and 30 experience, 40 together, which the main test hits
    // exactly. Tables are written before the portal content is registered, and the message box is
    // preloaded so that the tests can look it up by title.
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("TimePortalConfig", R"([{"level":1,"exp":10,"rate":5},{"level":2,"exp":30,"rate":15}])");
        WriteTable("DailyMissionConfig", R"([{"type":13,"missionParams":[3]}])");
        game::RegisterTimePortalContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    // Returns an empty title while the box is missing or hidden, so `Until` can poll this before
    // the box appears.
    static std::string BoxTitle() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        if (!box || !box->IsShow()) return {};
        return box->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::Text>()->GetText();
    }
    // The same player on both sides: 25 unpurified crystals, research for purse, purification,
    // position and recorder.
    void Player(int unpurifiedOnBackend) {
        // The backend's state is serialized from the same object the client then loads, so both
        // sides start equal except for the crystal count. Passing a different count lets the
        // backend refuse a travel that the client considers possible.
        auto data = std::make_shared<game::GameData>();
        data->unpurifiedSpaceTimeCrystal = 25;
        data->spaceTimeExp = 9;
        data->gold = 2000;
        data->expBook = 100;
        data->currentChapter = 3;
        data->currentLevel = 10;
        data->synchroLevel = 3;
        data->propulsionData.usedBoostFuel = {409023};
        for (const char* uuid : {"a", "b"}) {
            auto m = std::make_shared<game::CharacterData>();
            m->uuid = uuid;
            m->id = 1001;
            m->level = 7;
            data->characterDatas.push_back(m);
        }
        // These research levels produce the figures asserted later: 10 % of the purse kept, 25 %
        // purification, a restart position, the recorder's multiplier and 12 extra engine seconds.
        // This fixture leaves the research tables as packaged, so a change to those would shift
        // the expected values.
        data->spaceTimeIncreaseLevelDict = {{SpaceTimeIncreaseNameType::神奇口袋, 10},
                                            {SpaceTimeIncreaseNameType::深度净化, 5},
                                            {SpaceTimeIncreaseNameType::时空定位, 21},
                                            {SpaceTimeIncreaseNameType::全息记录仪, 1},
                                            {SpaceTimeIncreaseNameType::超速引擎, 2}};
        json::value state = json::parse(engine::json::ToJson(*data, game::JsonDefaults::Settings()));
        state.as_object()["unpurifiedSpaceTimeCrystal"] = unpurifiedOnBackend;
        ServeState(json::serialize(state));
        game::GameData::LoadCurrent(data);
    }
    // Opens the portal and presses travel. It also sets `portal`, which `Animation` dereferences,
    // so it has to run before that. The panel is returned even when it isn't shown.
    game::TimePortalConfirmPanel* Confirm() {
        portal = Open<game::TimePortalPanel>();
        if (!portal) return nullptr;
        portal->OnTravelBtnClick();
        Step(2);
        return portal->FindSubPanel<game::TimePortalConfirmPanel>();
    }
    game::TimePortalAnimationPanel* Animation() { return portal->FindSubPanel<game::TimePortalAnimationPanel>(); }
    // The variable may not have been set yet, which counts as not completed.
    static bool TravelCompleted() {
        return engine::GlobalBlackboard::Find("Global").GetVariable<bool>("travelCompleted").value_or(false);
    }

    // Counts the "data" calls that mention the command by searching the raw parameter text the
    // entry service received.
    int RecordCalls() const {
        int n = 0;
        for (const std::string& p : entry->Params("data")) n += p.find("reachRecordTime") != std::string::npos;
        return n;
    }

    game::TimePortalPanel* portal = nullptr;
};

TEST_F(TimePortalTravelTest, ATravelResetsTheClientAndTheStoredStateAlike) {
    Player(25);
    // If the travel read this field, the kept purse would come out as 10 % of 1 instead of 10 % of
    // 2000.
    game::GameData::current->gold = 1;  // a stale field: the live gold is DataBridge's
    auto* confirm = Confirm();
    ASSERT_NE(confirm, nullptr);
    // Purification 25 %: 25 + 6; 40 experience rises to level 2 with nothing left.
    EXPECT_EQ(confirm->m_CountLabel->GetText(), "×31");
    EXPECT_EQ(confirm->m_SpaceTimeLevelAffterLabel->GetText(), "2");
    EXPECT_EQ(confirm->m_CrystalAddAffterLabel->GetText(), "+1.5%");
    confirm->OnConfirmBtnClick();
    auto* animation = Animation();
    ASSERT_NE(animation, nullptr);
    // The outcome stays empty until the backend has answered, so nothing about the result may be
    // read before this.
    ASSERT_TRUE(Until([&] { return animation->outcome().has_value(); }));
    ASSERT_TRUE(animation->outcome()->succeeded) << animation->outcome()->message;

    const game::GameData& d = *game::GameData::current;
    EXPECT_EQ(d.spaceTimeLevel, 2);
    EXPECT_EQ(d.spaceTimeExp, 0);
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 31);
    EXPECT_EQ(d.unpurifiedSpaceTimeCrystal, 0);
    EXPECT_EQ(d.speedEngineRemainTime, 120 + 12);
    // 10 % kept, and the recorder's extra at 3-10 with level 0's rate.
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(200 + 9 * 36));
    EXPECT_EQ(d.expBook, game::BigInteger(10 + 9 * 51));
    // Chapter 2, level 12 is index 32 at 20 levels a chapter. The research level of 21 is
    // therefore not the index itself; the index comes from that research's gain.
    EXPECT_EQ(std::pair(d.currentChapter, d.currentLevel), std::pair(2, 12));
    EXPECT_TRUE(d.propulsionData.usedBoostFuel.empty());
    EXPECT_EQ(d.travelCount, 1);
    EXPECT_EQ(d.synchroLevel, 1);
    for (const auto& m : d.characterDatas) EXPECT_EQ(m->level, 1);
    EXPECT_EQ(d.flags.dailyMissionProgressDict.at(0), 1);  // the travel is reported
    // The two record calls and their local entries may still be on their way when the outcome is
    // set, so both are waited for.
    EXPECT_TRUE(Until([&] { return RecordCalls() == 2; }));
    EXPECT_TRUE(Until([&] { return d.statData.recordReachingTimeDict.contains("spaceTimeLevel"); }));

    // The backend computed its own result from its own copy of the state. Comparing every field
    // again shows that both sides apply the same rules, for instance 120 + 12 = 132 engine
    // seconds.
    const json::object stored = json::parse(StoredState()).as_object();
    EXPECT_EQ(stored.at("spaceTimeLevel").as_int64(), 2);
    EXPECT_EQ(stored.at("spaceTimeExp").as_int64(), 0);
    EXPECT_EQ(stored.at("unpurifiedSpaceTimeCrystal").to_number<int>(), 0);
    EXPECT_EQ(stored.at("speedEngineRemainTime").as_int64(), 132);
    EXPECT_EQ(stored.at("gold").as_string(), "524");
    EXPECT_EQ(stored.at("expBook").as_string(), "469");
    EXPECT_EQ(stored.at("currentChapter").as_int64(), 2);
    EXPECT_EQ(stored.at("currentLevel").as_int64(), 12);
    EXPECT_EQ(stored.at("travelCount").as_int64(), 1);
    EXPECT_EQ(stored.at("synchroLevel").as_int64(), 1);
    for (const auto& m : stored.at("characterDatas").as_array()) EXPECT_EQ(m.at("level").as_int64(), 1);

    // The completed flag, the message box and the closing of the portal follow only once the
    // animation is ended, and each is polled because none is immediate.
    animation->EndBtnClick();
    EXPECT_TRUE(Until([] { return TravelCompleted(); }));
    EXPECT_TRUE(Until([] { return BoxTitle() == game::StringExtensions::Translate("穿越成功"); }));
    EXPECT_EQ(game::UIManager::FindPanel<game::MessageBox>()->GetType(), game::MessageBoxType::Hint);
    EXPECT_TRUE(Until([&] { return !portal->IsShow(); }));
}

TEST_F(TimePortalTravelTest, ARefusedTravelChangesNothingAndEndsWithAFailureMessage) {
    // The client still holds 25 crystals, so the confirmation opens and the call goes out; the
    // refusal comes from the backend alone. The client must not have applied anything ahead of the
    // answer, which the old level, gold and member levels below prove.
    Player(0);  // the backend holds no crystals and refuses
    auto* confirm = Confirm();
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirmBtnClick();
    auto* animation = Animation();
    ASSERT_TRUE(Until([&] { return animation->outcome().has_value(); }));
    EXPECT_FALSE(animation->outcome()->succeeded);
    const game::GameData& d = *game::GameData::current;
    EXPECT_EQ(d.unpurifiedSpaceTimeCrystal, 25);
    EXPECT_EQ(d.spaceTimeLevel, 0);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(2000));
    EXPECT_EQ(d.characterDatas.front()->level, 7);
    EXPECT_EQ(d.travelCount, 0);
    animation->EndBtnClick();
    ASSERT_TRUE(Until([] { return BoxTitle() == game::StringExtensions::Translate("穿越失败"); }));
    EXPECT_FALSE(TravelCompleted());
}

TEST_F(TimePortalTravelTest, NoCrystalsShowTheRefusalBoxInsteadOfTheConfirmation) {
    Player(0);
    // Here the client knows it has no crystals, so the refusal comes before any confirmation. The
    // sub-panel exists but stays hidden, hence the check for non-null followed by the check on
    // `isShow`.
    game::GameData::current->unpurifiedSpaceTimeCrystal = 0;
    auto* confirm = Confirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isShow());
    EXPECT_TRUE(Until([] { return BoxTitle() == game::StringExtensions::Translate("无法穿越"); }));
}

// The place counts from 0 and the divisor is the root of place + 1: 1.2 / sqrt(4) = 0.6 for place
// 3, and 1 / sqrt(3) = 0.57735 is cut to 0.577.
TEST(TravelTimelineTest, TheDelayAfterAMemberShrinksWithTheSquareRootOfItsPlace) {
    EXPECT_FLOAT_EQ(game::TravelTimeline::DelayAfterMember(1.2f, 0), 1.2f);
    EXPECT_FLOAT_EQ(game::TravelTimeline::DelayAfterMember(1.2f, 3), 0.6f);
    EXPECT_FLOAT_EQ(game::TravelTimeline::DelayAfterMember(1.0f, 2), 0.577f);  // whole milliseconds
}

// Builds the timeline's objects by hand, without the panel, so that its timing can be checked
// alone. Two figures serve any number of members, and a flight of one second makes the waits after
// three members 1, 0.707 and 0.577 seconds.
class TravelTimelineWorld : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        owner = engine::GameObject::CreateUI("Stage", nullptr);
        timeline.background = engine::GameObject::CreateUI("Bg", owner)->AddComponent<engine::Image>();
        timeline.animsRoot = engine::GameObject::CreateUI("AnimsRoot", owner);
        engine::GameObject* end = engine::GameObject::CreateUI("End", owner);
        timeline.endImage = engine::GameObject::CreateUI("EndImg", end)->AddComponent<engine::Image>();
        for (int i = 0; i < 2; ++i)
            timeline.figures.push_back(
                engine::GameObject::CreateUI("Figure", timeline.animsRoot)->AddComponent<game::CharacterAnimator>());
        timeline.travelDuration = 1;
    }
    engine::Task<void> Play(int members) {
        std::vector<std::shared_ptr<game::CharacterData>> list;
        for (int i = 0; i < members; ++i) list.push_back(std::make_shared<game::CharacterData>());
        // The callback supplies where a figure's flight begins, (10, 20); the x checks below tell
        // by it whether a figure is near its start or near the centre.
        return timeline.PlayAsync(owner, list, [] { return engine::Vector2{10, 20}; });
    }
    bool EndShown() const { return end()->ActiveSelf(); }
    // `endImage` sits under the "End" object, and it is this parent that the timeline switches on.
    engine::GameObject* end() const { return timeline.endImage->GetGameObject()->GetTransform()->Parent()->GetGameObject(); }

    engine::GameObject* owner = nullptr;
    game::TravelTimeline timeline;
};

TEST_F(TravelTimelineWorld, WithoutMembersTheFiguresStayHiddenAndTheFlashFollowsAtOnce) {
    auto play = Play(0);
    // Just short of the two seconds of portal. The next run brings the total to 7.9 seconds, past
    // the 7 that portal and flash need together.
    RunFor(1.9);
    EXPECT_FALSE(timeline.animsRoot->ActiveSelf());
    RunFor(6.0);  // 2 s of portal, then straight to the five seconds of the flash
    EXPECT_TRUE(EndShown());
    EXPECT_FALSE(timeline.animsRoot->ActiveSelf());
}

TEST_F(TravelTimelineWorld, FiguresAreReusedInTurn) {
    auto play = Play(3);
    RunFor(2.05);
    EXPECT_TRUE(timeline.animsRoot->ActiveSelf());
    EXPECT_TRUE(timeline.figures[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(timeline.figures[1]->GetGameObject()->ActiveSelf());
    // At 2.95 seconds the first flight is almost over: x has fallen from 10 to below 2, and the
    // second figure must still wait.
    RunFor(0.9);  // figure 0 flies to the centre for the first member's full flight time
    EXPECT_FALSE(timeline.figures[1]->GetGameObject()->ActiveSelf());
    EXPECT_LT(timeline.figures[0]->GetGameObject()->GetRectTransform()->AnchoredPosition().x, 2);
    RunFor(0.1);
    EXPECT_TRUE(timeline.figures[1]->GetGameObject()->ActiveSelf());
    // The third member is due at 3.707 seconds and takes figure 2 % 2 = 0. At 3.77 seconds its new
    // flight has barely begun, so x is back above 5.
    RunFor(0.72);  // 0.707 s later the third member takes figure 0 again, back at its start
    EXPECT_GT(timeline.figures[0]->GetGameObject()->GetRectTransform()->AnchoredPosition().x, 5);
}

TEST_F(TravelTimelineWorld, ASlowedGameClockDoesNotStretchTheWaits) {
    // The waits add up to 9.284 seconds, and the checks at 9.2 and 9.4 enclose that moment. Had
    // the waits followed the game clock, slowed to a tenth, the end would still be far off at the
    // second check.
    SetTimeScale(0.1f);
    auto play = Play(3);
    RunFor(9.2);  // 2 + 1 + 0.707 + 0.577 + 5 seconds of real time
    EXPECT_FALSE(EndShown());
    RunFor(0.2);
    EXPECT_TRUE(EndShown());
}

}  // namespace
