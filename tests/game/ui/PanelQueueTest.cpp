/*
 * Runs the static panel queue against real panels and the manager, and checks when one panel gives
 * way to the next. A test queues names, starts the display, then steps frames until the manager
 * reports a panel showing. The entry of the open panel stays queued, so Count tells how far the
 * display has come. Hiding moves the display on: a successor queued beforehand appears while the
 * fade still runs, but the queue empties only after the last fade has ended.
 */
#include <gtest/gtest.h>

#include "game/ui/UIPanelQueue.hpp"
#include "tests/game/ui/PanelFixture.hpp"

using namespace paneltest;
using game::PanelName;
using game::UIManager;
using game::UIPanelQueue;
using State = game::UIPanelBase::State;

namespace {

class PanelQueueTest : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        // With the panels loaded here, the one-second limits in the tests cover showing rather
        // than loading. A failed ASSERT in SetUp makes gtest skip the test body.
        for (const std::string& name :
             {PanelName<AlphaPanel>(), PanelName<BetaPanel>(), PanelName<SurvivorPanel>(), PanelName<PlainPanel>()})
            ASSERT_TRUE(Await(UIManager::PreloadPanelAsync(name)));
    }
};

TEST_F(PanelQueueTest, OnAnEmptyQueueTheDisplayEndsAtOnce) {
    EXPECT_TRUE(UIPanelQueue::isEmpty());
    UIPanelQueue::StartDisplay();
    Step(3);
    EXPECT_TRUE(UIManager::ShowingPanels().empty());
}

TEST_F(PanelQueueTest, EachPanelShowsWhenThePreviousStartsHidingAndTheQueueEmptiesAfterTheLastHid) {
    UIPanelQueue::Enqueue<AlphaPanel>();
    UIPanelQueue::Enqueue<BetaPanel>();
    UIPanelQueue::Enqueue<SurvivorPanel>();
    UIPanelQueue::StartDisplay();
    ASSERT_TRUE(RunUntil([] { return UIManager::IsPanelShow<AlphaPanel>(); }, 1));
    // A further second with AlphaPanel open shows that time alone does not advance the queue.
    RunFor(1);
    EXPECT_FALSE(UIManager::IsPanelShow<BetaPanel>());
    EXPECT_EQ(UIPanelQueue::Count(), 3);

    auto* alpha = UIManager::FindPanel<AlphaPanel>();
    UIManager::Hide(alpha);
    ASSERT_TRUE(RunUntil([] { return UIManager::IsPanelShow<BetaPanel>(); }, 1));
    EXPECT_EQ(alpha->GetState(), State::Hiding);  // the next one did not wait for the fade
    EXPECT_EQ(UIPanelQueue::Count(), 2);

    UIManager::Hide<BetaPanel>();
    ASSERT_TRUE(RunUntil([] { return UIManager::IsPanelShow<SurvivorPanel>(); }, 1));
    EXPECT_EQ(UIPanelQueue::Count(), 1);

    auto* last = UIManager::FindPanel<SurvivorPanel>();
    UIManager::Hide(last);
    // Two frames are shorter than the fade, so this catches the panel midway: hiding, with its
    // entry still queued.
    Step(2);
    EXPECT_EQ(last->GetState(), State::Hiding);
    EXPECT_FALSE(UIPanelQueue::isEmpty());
    ASSERT_TRUE(RunUntil([] { return UIPanelQueue::isEmpty(); }, 1));
    EXPECT_FALSE(last->IsShow());
}

TEST_F(PanelQueueTest, APanelThatHidesWithoutAnimationStillLetsTheNextShow) {
    UIPanelQueue::Enqueue<PlainPanel>();
    UIPanelQueue::Enqueue<BetaPanel>();
    UIPanelQueue::StartDisplay();
    ASSERT_TRUE(RunUntil([] { return UIManager::IsPanelShow<PlainPanel>(); }, 1));
    auto* plain = UIManager::FindPanel<PlainPanel>();
    UIManager::Hide(plain);
    EXPECT_EQ(plain->GetState(), State::Hide);  // passed through Hiding within the call
    ASSERT_TRUE(RunUntil([] { return UIManager::IsPanelShow<BetaPanel>(); }, 1));
    EXPECT_EQ(UIPanelQueue::Count(), 1);
}

TEST_F(PanelQueueTest, ANameQueuedWhileTheLastPanelIsOpenWaitsUntilItHasCompletelyHidden) {
    UIPanelQueue::Enqueue<AlphaPanel>();
    UIPanelQueue::StartDisplay();
    ASSERT_TRUE(RunUntil([] { return UIManager::IsPanelShow<AlphaPanel>(); }, 1));
    UIPanelQueue::Enqueue<BetaPanel>();
    UIPanelQueue::StartDisplay();  // the running display takes it; it is not shown twice
    auto* alpha = UIManager::FindPanel<AlphaPanel>();
    UIManager::Hide(alpha);
    // AlphaPanel was the last entry when it opened, so the display waits for its full hide; a name
    // queued before the start would have appeared during the fade.
    Step(3);
    EXPECT_FALSE(UIManager::IsPanelShow<BetaPanel>());
    ASSERT_TRUE(RunUntil([] { return UIManager::IsPanelShow<BetaPanel>(); }, 1));
    EXPECT_FALSE(alpha->IsShow());
    EXPECT_EQ(UIManager::FindPanel<BetaPanel>()->shows, 1);
}

TEST_F(PanelQueueTest, AMissingPanelIsSkippedAndAShowingOneIsWaitedFor) {
    auto* alpha = Open<AlphaPanel>();
    ASSERT_NE(alpha, nullptr);
    UIPanelQueue::Enqueue("NoSuchPanel");
    UIPanelQueue::Enqueue<AlphaPanel>();
    UIPanelQueue::Enqueue<BetaPanel>();
    UIPanelQueue::StartDisplay();
    RunFor(0.5);
    // NoSuchPanel has been dropped, which leaves AlphaPanel, already open when the queue reached
    // it, and BetaPanel behind it.
    EXPECT_EQ(UIPanelQueue::Count(), 2);
    EXPECT_EQ(alpha->shows, 1);  // returned unchanged by the manager
    EXPECT_FALSE(UIManager::IsPanelShow<BetaPanel>());
    alpha->HideSelf();
    EXPECT_TRUE(RunUntil([] { return UIManager::IsPanelShow<BetaPanel>(); }, 1));
}

}  // namespace
