// Which guide may run, the state conditions, recording a finished guide and the normal guides'
// awakening.
#include <memory>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/data/MaterialData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/UIPanelQueue.hpp"
#include "game/ui/guide/FinishGuide.hpp"
#include "game/ui/guide/GuideConditions.hpp"
#include "tests/game/ui/guide/GuideFixture.hpp"
#include "tests/support/Await.hpp"

using namespace guidetest;
using game::CheckGuideAvailable;
using game::FinishGuide;

namespace {

// Calls the conditions directly and runs FinishGuide through a real graph, so both sides work on
// the same player flags that SetUp put in place.
class GuideConditionsTest : public GuideWorld {
protected:
    game::FlagCollection& Flags() { return player->flags; }
    // Check() runs here without a graph and without Init, so the answer depends on the flags as
    // they stand at the moment of the call. Set them first.
    bool Available(int index, bool isForce) {
        CheckGuideAvailable check;
        check.index = index;
        check.isForce = isForce;
        return check.Check();
    }
    // Two calls mean two separate tasks on two new graph objects. The upload may still be under
    // way on return, so a test that looks at the backend has to wait with CallsBecome first.
    void Finish(int index, bool isForce) {
        auto task = std::make_unique<FinishGuide>();
        task->guideIndex = index;
        task->isForce = isForce;
        engine::GraphOwner* owner = nullptr;
        Start(std::move(task), &owner);
        GuideWorld::Step();
        EXPECT_EQ(owner->status(), engine::GraphStatus::Success) << "ends at once, without waiting for the upload";
    }
};

TEST_F(GuideConditionsTest, TheAvailabilityOfForcedAndNormalGuides) {
    struct Case {
        bool skip;
        int forceIndex;
        std::vector<int> finished;
        int index;
        bool isForce;
        bool available;
    } cases[] = {
        {false, 0, {}, 0, true, true},        // a new player's first forced guide
        {false, 0, {}, 1, true, false},       // ... and no other
        {false, 4, {}, 4, true, true},        //
        {false, 4, {2, 5}, 5, false, false},  // a finished normal guide stays finished
        {false, 4, {2, 5}, 3, false, true},   //
        {true, 0, {}, 0, true, false},        // skipping the guide hides every kind
        {true, 0, {}, 3, false, false},
    };
    // A forced guide needs an exact match: with forceIndex 0, index 0 passes and index 1 does not.
    // A normal guide is looked up in the finished list instead: with {2, 5}, index 5 is refused,
    // while 3 passes although it is below the forced index 4.
    for (const auto& c : cases) {
        Flags().skipNoviceGuide = c.skip;
        Flags().forceGuideIndex = c.forceIndex;
        Flags().normalGuideIndexs = c.finished;
        EXPECT_EQ(Available(c.index, c.isForce), c.available) << c.index << (c.isForce ? " forced" : " normal");
    }
}

TEST_F(GuideConditionsTest, FinishingANormalGuideTwiceRecordsAndSendsItOnce) {
    Finish(5, false);
    Finish(5, false);
    EXPECT_EQ(Flags().normalGuideIndexs, std::vector<int>{5});
    ASSERT_TRUE(CallsBecome(1));
    // Guide 6 marks the end of the sequence. Had the second finish of guide 5 been uploaded too,
    // it would show up as calls[1] or as a third call, and the checks below would fail.
    Finish(6, false);
    ASSERT_TRUE(CallsBecome(2));
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u) << "the repeated guide sent nothing";
    EXPECT_EQ(calls[0].params, R"({"command":"finishGuide","isForce":false,"index":5})");
    EXPECT_EQ(calls[1].params, R"({"command":"finishGuide","isForce":false,"index":6})");
}

TEST_F(GuideConditionsTest, FinishingAForcedGuideMakesTheNextOneAvailableWhateverTheIndexWas) {
    int requests = 0;
    // The counter is declared before the subscription, so it outlives the listener that refers to
    // it.
    auto sub = game::TcbUtil::OnRequest.AddListener([&] { ++requests; });
    // The new index comes from the finished guide and not from the stored one: finishing 3 gives 3
    // + 1 = 4, even though that lowers the stored 7.
    Flags().forceGuideIndex = 7;
    Finish(3, true);
    EXPECT_EQ(Flags().forceGuideIndex, 4);
    EXPECT_TRUE(Available(4, true));
    ASSERT_TRUE(CallsBecome(1));
    EXPECT_EQ(Calls()[0].params, R"({"command":"finishGuide","isForce":true,"index":3})");
    // Checked after the backend has received the call, so zero means that no event was raised, not
    // that the upload is still to come.
    EXPECT_EQ(requests, 0) << "sent without the request events";
}

TEST_F(GuideConditionsTest, ARefusedUploadIsOnlyLoggedAndTheGuideStaysFinished) {
    // Takes the place of the accepting answer from SetUp. This handler records nothing, so the
    // test waits for the log message rather than for CallsBecome.
    server.Register("data", "finishGuide", [](const backend::CallContext&) {
        return std::string(R"({"code":0,"msg":"记录失败","data":null})");
    });
    Finish(2, false);
    ASSERT_TRUE(testsupport::StepUntil([&] { return log.Contains("记录失败"); }));
    // By now the refusal has come back and been logged, so this shows that the local record is not
    // rolled back.
    EXPECT_EQ(Flags().normalGuideIndexs, std::vector<int>{2});
}

TEST_F(GuideConditionsTest, StateConditionsReadThePlayerAndTheScreen) {
    auto item = std::make_shared<game::MaterialData>();
    item->id = 400101;
    item->count = 3;
    player->itemDataDict[game::ItemType::材料].push_back(item);
    game::CheckItemCount count;
    count.itemId = 400101;
    // The required count is inclusive: with 3 held, asking for 3 passes and asking for 4 fails.
    count.itemCount = 3;
    EXPECT_TRUE(count.Check());
    count.itemCount = 4;
    EXPECT_FALSE(count.Check());
    count.itemId = 400102;
    count.itemCount = 1;
    EXPECT_FALSE(count.Check()) << "an item the warehouse does not hold";

    // The two level conditions read different fields. Level 2-5 has begun because it is the
    // current one, but the highest level is 2-4, so 2-4 counts as finished and 2-5 does not.
    player->currentChapter = 2;
    player->currentLevel = 5;
    player->topChapter = 2;
    player->topLevel = 4;
    game::CheckLevelBegin begin;
    begin.chapter = 2;
    begin.level = 5;
    EXPECT_TRUE(begin.Check());
    game::CheckLevelFinished finished;
    finished.chapter = 2;
    finished.level = 4;
    EXPECT_TRUE(finished.Check());
    finished.level = 5;
    EXPECT_FALSE(finished.Check());

    game::CheckInBattle inBattle;
    EXPECT_FALSE(inBattle.Check()) << "no battle controller for the field";
    game::CheckPanelQueueEmpty queue;
    // Compared with the live state of the queue, so the test does not depend on whether something
    // is waiting in it.
    EXPECT_EQ(queue.Check(), game::UIPanelQueue::isEmpty());
}

TEST_F(GuideConditionsTest, CheckPanelShowFollowsAPanelAndASubPanelFoundByItsObjectName) {
    game::CheckPanelShow plain;
    plain.panelName = std::string("ProbeGuidePanel");
    game::CheckPanelShow sub;
    sub.panelName = std::string("ProbeGuidePanel/Detail");  // the object's name, not its class
    // Init has to succeed before the panel has been opened, since a condition may be set up long
    // before its panel appears.
    EXPECT_EQ(plain.Init(), std::nullopt);
    EXPECT_EQ(sub.Init(), std::nullopt);
    EXPECT_FALSE(plain.Check());
    auto* panel = Open<ProbeGuidePanel>();
    EXPECT_TRUE(plain.Check());
    EXPECT_FALSE(sub.Check()) << "the inactive sub-panel is found but hidden";
    panel->FindSubPanel<DetailSubPanel>()->Show();
    EXPECT_TRUE(sub.Check());
    game::UIManager::Hide(panel);
    // Lets the hiding run its course. The sub-panel itself was never hidden again, so its false
    // result below comes from the main panel.
    RunFor(0.5);
    EXPECT_FALSE(plain.Check());
    EXPECT_FALSE(sub.Check()) << "false while the main panel is hidden";
}

// Counts the starts of the graph it sits in.
class CountStarts : public engine::ActionTask {
public:
    explicit CountStarts(int& starts) : m_Starts(starts) {}

protected:
    // Counts without ending the task, so the node keeps running and the number grows only when the
    // graph is started afresh.
    void OnExecute() override { ++m_Starts; }

private:
    int& m_Starts;
};

TEST_F(GuideConditionsTest, TheAwakerStartsTheNormalGuidesAgainWhenTheMaskHidesOrALevelIsPassed) {
    int starts = 0;
    engine::GameObject* go = engine::GameObject::Create("NormalGuides");
    go->AddComponent<game::NormalGuideAwaker>();
    go->AddComponent<engine::GraphOwner>()->SetGraph(
        std::make_unique<engine::ActionNode>(std::make_unique<CountStarts>(starts)));
    GuideWorld::Step();
    EXPECT_EQ(starts, 1);
    GuideWorld::Step(3);
    EXPECT_EQ(starts, 1) << "a running step is not started again";
    // Showing the mask must not restart anything; the change back to hidden does, which takes the
    // count from 1 to 2. The passed level then makes it 3 without any change of the mask.
    game::GuideMask::Active();
    GuideWorld::Step();
    EXPECT_EQ(starts, 1);
    game::GuideMask::Deactive();
    GuideWorld::Step();
    EXPECT_EQ(starts, 2);
    game::BattleExecuter::OnNewMainLevelPassed.Invoke();
    GuideWorld::Step();
    EXPECT_EQ(starts, 3);
    engine::Object::Destroy(go);
    // The step lets the destruction take effect before the event is raised again. A listener left
    // behind would be called for an object that is gone.
    GuideWorld::Step();
    game::BattleExecuter::OnNewMainLevelPassed.Invoke();
    EXPECT_EQ(game::BattleExecuter::OnNewMainLevelPassed.ListenerCount(), 0u);
}

}  // namespace
