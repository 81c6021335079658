// The order guarantees of the waits with waits kept by deadline: in one frame they resume in the
// order they began, whatever their kind or deadline, and never in the frame they began.
#include <string>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

class SchedulerOrderTest : public testsupport::WorldTest {
protected:
    Task<void> Note(std::string name, Wait w) {
        try {
            co_await w;
            order.push_back(name);
        } catch (const OperationCanceledException&) {
            order.push_back(name + " cancelled");
        }
    }
    Names order;
};

TEST_F(SchedulerOrderTest, WaitsResumingInOneFrameGoInTheOrderTheyBeganWhateverTheirDeadline) {
    CancellationTokenSource cts;
    bool flag = false;
    Note("unscaled", DelayUnscaledAsync(0.05f)).Forget();
    Note("frames", DelayFramesAsync(3)).Forget();
    Note("scaled later", DelayScaledAsync(0.055f)).Forget();
    Note("scaled sooner", DelayScaledAsync(0.041f)).Forget();
    Note("long", DelayScaledAsync(100, cts.Token())).Forget();
    Note("until", WaitUntilAsync([&flag] { return flag; })).Forget();
    Note("realtime", DelayRealtimeAsync(0.05f)).Forget();
    Step(2, 0.02f);
    EXPECT_TRUE(order.empty());
    flag = true;
    cts.Cancel();
    Step(1, 0.02f);
    EXPECT_EQ(order,
              (Names{"unscaled", "frames", "scaled later", "scaled sooner", "long cancelled", "until", "realtime"}));
}

TEST_F(SchedulerOrderTest, ACancellationByAnEarlierWaitActsInTheSameFrameByALaterOneInTheNext) {
    CancellationTokenSource first, last;
    Note("cancelled by an earlier wait", DelayScaledAsync(100, first.Token())).Forget();
    [](CancellationTokenSource a, CancellationTokenSource b) -> Task<void> {
        co_await NextFrameAsync();
        a.Cancel();
        b.Cancel();
    }(first, last)
                                                                    .Forget();
    Note("cancelled by a later wait", DelayScaledAsync(100, last.Token())).Forget();
    Step();
    EXPECT_EQ(order, (Names{"cancelled by a later wait cancelled"}));
    Step();
    EXPECT_EQ(order, (Names{"cancelled by a later wait cancelled", "cancelled by an earlier wait cancelled"}));
}

TEST_F(SchedulerOrderTest, AWaitBegunWhileWaitsResumeWaitsForTheNextFrameEvenWhenDue) {
    std::vector<std::int64_t> frames;
    [](std::vector<std::int64_t>& f) -> Task<void> {
        co_await NextFrameAsync();
        f.push_back(Time::FrameCount());
        co_await DelayScaledAsync(0);
        f.push_back(Time::FrameCount());
        co_await DelayUnscaledAsync(-1);
        f.push_back(Time::FrameCount());
    }(frames)
                                            .Forget();
    Step(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

// The waits without a token, awaited in place, keep the same order as the ones with a Wait behind.
Task<void> NoteFrame(Names& order, std::string name) {
    co_await NextFrameAsync();
    order.push_back(name);
}
Task<void> NoteDelay(Names& order, std::string name, float seconds) {
    co_await DelayScaledAsync(seconds);
    order.push_back(name);
}

TEST_F(SchedulerOrderTest, WaitsAwaitedInPlaceResumeInTheOrderTheyBeganAmongAllOthers) {
    CancellationTokenSource cts;
    NoteFrame(order, "frame 1").Forget();
    Note("frames", DelayFramesAsync(1)).Forget();
    NoteDelay(order, "delay", 0.01f).Forget();
    NoteFrame(order, "frame 2").Forget();
    Note("long", DelayScaledAsync(100, cts.Token())).Forget();
    NoteDelay(order, "later delay", 0.03f).Forget();
    NoteFrame(order, "frame 3").Forget();
    cts.Cancel();
    Step(1, 0.02f);
    EXPECT_EQ(order, (Names{"frame 1", "frames", "delay", "frame 2", "long cancelled", "frame 3"}));
    Step(1, 0.02f);
    EXPECT_EQ(order.back(), "later delay");
}

TEST_F(SchedulerOrderTest, AFrameWaitThatCancelsALaterWaitLetsItResumeInItsPlace) {
    CancellationTokenSource cts;
    [](CancellationTokenSource source, Names& o) -> Task<void> {
        co_await NextFrameAsync();
        o.push_back("canceller");
        source.Cancel();
    }(cts, order)
                                                        .Forget();
    NoteFrame(order, "frame 1").Forget();
    Note("cancelled", DelayScaledAsync(100, cts.Token())).Forget();
    NoteFrame(order, "frame 2").Forget();
    Step();
    EXPECT_EQ(order, (Names{"canceller", "frame 1", "cancelled cancelled", "frame 2"}));
}

// Starts a frame wait from its Update, which runs before the waits resume in the same frame.
class FrameWaiter : public Component {
public:
    std::vector<std::int64_t>* resumed = nullptr;
    void Update() override {
        if (m_Started) return;
        m_Started = true;
        [](std::vector<std::int64_t>& r) -> Task<void> {
            co_await NextFrameAsync();
            r.push_back(Time::FrameCount());
        }(*resumed)
                                                .Forget();
        m_Frame = Time::FrameCount();
    }
    std::int64_t m_Frame = 0;

private:
    bool m_Started = false;
};

TEST_F(SchedulerOrderTest, AFrameWaitBegunInAnUpdateResumesInTheNextFrameNotThisOne) {
    std::vector<std::int64_t> resumed;
    auto* waiter = GameObject::Create("Waiter")->AddComponent<FrameWaiter>();
    waiter->resumed = &resumed;
    NoteFrame(order, "earlier").Forget();
    Step();
    EXPECT_EQ(order, (Names{"earlier"}));
    EXPECT_TRUE(resumed.empty()) << "began in this frame";
    Step();
    EXPECT_EQ(resumed, (std::vector<std::int64_t>{waiter->m_Frame + 1}));
}

}  // namespace
