// The order guarantees of the waits with waits kept by deadline: in one frame they resume in the
// order they began, whatever their kind or deadline, and never in the frame they began.
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

// Collects the names of waits as they resume; the tests compare this list with the order in which
// the waits began.
class SchedulerOrderTest : public testsupport::WorldTest {
protected:
    // Records a normal end and a cancellation alike, so a cancelled wait's place in the order can
    // be checked too. The name is taken by value because the coroutine outlives the call that
    // starts it.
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
    // Begun before a delay with an earlier deadline. Both fall due in the third frame, so a queue
    // sorted by deadline alone would resume them the wrong way round.
    Note("scaled later", DelayScaledAsync(0.055f)).Forget();
    Note("scaled sooner", DelayScaledAsync(0.041f)).Forget();
    Note("long", DelayScaledAsync(100, cts.Token())).Forget();
    Note("until", WaitUntilAsync([&flag] { return flag; })).Forget();
    Note("realtime", DelayRealtimeAsync(0.05f)).Forget();
    // Reaches 0.04 s, just short of the earliest deadline of 0.041 s. The third frame, at 0.06 s,
    // passes all the short deadlines at once.
    Step(2, 0.02f);
    EXPECT_TRUE(order.empty());
    flag = true;
    cts.Cancel();
    Step(1, 0.02f);
    EXPECT_EQ(order,
              (Names{"unscaled", "frames", "scaled later", "scaled sooner", "long cancelled", "until", "realtime"}));
}

// The canceller's wait began between the two delays, and a frame goes through its waits in the
// order they began. The delay begun after it is still to come, so it ends in this frame; the one
// begun before has already been passed over and ends in the next.
TEST_F(SchedulerOrderTest, ACancellationByAnEarlierWaitActsInTheSameFrameByALaterOneInTheNext) {
    CancellationTokenSource first, last;
    Note("cancelled by an earlier wait", DelayScaledAsync(100, first.Token())).Forget();
    // The sources are passed by value, and cancelling these copies still reaches the tokens handed
    // out by the originals.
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
    // Takes what it needs as a parameter and captures nothing: the closure is a temporary that
    // dies at the end of this statement, while parameters live on in the coroutine's frame.
    [](std::vector<std::int64_t>& f) -> Task<void> {
        co_await NextFrameAsync();
        f.push_back(Time::FrameCount());
        co_await DelayScaledAsync(0);
        f.push_back(Time::FrameCount());
        // A deadline already in the past is treated like a zero delay and still costs one frame.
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
    // Cancelled before the frame runs, yet "long" doesn't jump ahead: it resumes in its place
    // between "frame 2" and "frame 3".
    cts.Cancel();
    Step(1, 0.02f);
    // At 0.02 s the 0.01 s delay is due and the 0.03 s one is not; the next step, to 0.04 s,
    // brings that one.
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
    // The cancelled wait ends neither inside Cancel nor at the end of the frame, but between the
    // two frame waits it began between.
    EXPECT_EQ(order, (Names{"canceller", "frame 1", "cancelled cancelled", "frame 2"}));
}

// Starts a frame wait from its Update, which runs before the waits resume in the same frame.
class FrameWaiter : public Component {
public:
    // Must be set before the first Update, which binds a reference to it.
    std::vector<std::int64_t>* resumed = nullptr;
    void Update() override {
        if (m_Started) return;
        m_Started = true;
        [](std::vector<std::int64_t>& r) -> Task<void> {
            co_await NextFrameAsync();
            r.push_back(Time::FrameCount());
        }(*resumed)
                                                .Forget();
        // The coroutine above has already run up to its first wait and returned, so this is still
        // the frame in which that wait began.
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
    // Begun before the frame, it resumes in it. That shows this frame did resume waits after the
    // Update, and left the new one alone.
    NoteFrame(order, "earlier").Forget();
    Step();
    EXPECT_EQ(order, (Names{"earlier"}));
    EXPECT_TRUE(resumed.empty()) << "began in this frame";
    Step();
    EXPECT_EQ(resumed, (std::vector<std::int64_t>{waiter->m_Frame + 1}));
}

// Delays of every length on both frame clocks, begun between frames and while waits resume, across
// frames of any length and a paused time scale: each resumes in the first frame after the one it
// began in whose clock reading reaches its deadline, and those of one frame in the order they began.
struct DelayRun {
    struct Delay {
        double due;
        TimeKind clock;
        std::int64_t began;  // frame
        // Stays -1 for a delay that has not ended, which then fails the check that it resumed
        // after it began.
        std::int64_t resumed = -1;
    };
    std::mt19937 random{20260101};
    std::vector<Delay> delays;                  // in order of beginning
    std::vector<std::size_t> resumes;           // indices, in order of resuming
    std::vector<std::array<double, 2>> clocks;  // scaled and unscaled reading of each frame

    // One draw in four is already due, as zero or negative. The others are spread evenly over the
    // logarithm from 0.0001 to 60 s, so delays shorter than a frame are as well covered as long
    // ones.
    float Seconds() {
        switch (random() % 8) {
            case 0:
                return 0;
            case 1:
                return -0.5f;
            default:
                return static_cast<float>(
                    std::exp(std::uniform_real_distribution<>(std::log(1e-4), std::log(60))(random)));
        }
    }
    // Indexes clocks by frame number, so there must be one entry for each frame, starting with
    // frame 0.
    double Reading(std::int64_t frame, TimeKind clock) const {
        return clocks[static_cast<std::size_t>(frame)][clock == TimeKind::Scaled ? 0 : 1];
    }
};

Task<void> DelayThrice(DelayRun& run) {
    for (int i = 0; i < 3; ++i) {
        const float seconds = run.Seconds();
        const TimeKind clock = run.random() % 2 ? TimeKind::Scaled : TimeKind::Unscaled;
        // Kept as an index and not a reference: other coroutines add to delays during the wait,
        // which can move its elements.
        const std::size_t index = run.delays.size();
        // Noted directly before the wait begins, with nothing in between that could start another
        // delay, so positions in delays are the order of beginning.
        run.delays.push_back({Now(clock) + static_cast<double>(seconds), clock, Time::FrameCount()});
        co_await DelayAsync(seconds, clock);
        run.delays[index].resumed = Time::FrameCount();
        run.resumes.push_back(index);
    }
}

TEST_F(SchedulerOrderTest, DelaysOfAnyLengthResumeInTheFirstFrameTheirClockReachesInTheOrderTheyBegan) {
    DelayRun run;
    // The entry for frame 0, before any step.
    run.clocks.push_back({Time::ElapsedTime(), Time::UnscaledTime()});
    const float lengths[] = {1.0f / 60, 1.0f / 30, 0.25f, 3.0f};
    for (int frame = 0; frame < 400; ++frame) {
        // The last 100 frames of 2 s add up to 200 s, enough for a chain begun at the very end:
        // three delays of at most 60 s each, and up to a frame more for each.
        const bool starting = frame < 300;  // then long frames until every delay is over
        if (starting)
            for (int i = 0; i < 4; ++i) DelayThrice(run).Forget();
        // Pauses scaled time for the last 20 of every 100 frames while delays are still being
        // started; unscaled delays have to go on through the pause.
        SetTimeScale(!starting || frame % 100 < 80 ? 1.0f : 0.0f);
        Step(1, starting ? lengths[run.random() % 4] : 2.0f);
        run.clocks.push_back({Time::ElapsedTime(), Time::UnscaledTime()});
    }
    // 300 frames with four coroutines of three delays each, 3600 in all.
    ASSERT_EQ(run.delays.size(), 300u * 4 * 3);
    for (const auto& d : run.delays) {
        ASSERT_GT(d.resumed, d.began);
        EXPECT_GE(run.Reading(d.resumed, d.clock), d.due);
        // A delay that resumed in the very next frame had no earlier chance, so it may have been
        // due all along. One begun in frame 5 and resumed in frame 9 must not yet have been due in
        // frame 8.
        if (d.resumed - 1 > d.began) {
            EXPECT_LT(run.Reading(d.resumed - 1, d.clock), d.due);
        }
    }
    // Comparing neighbours is enough: if each pair within a frame ascends, the whole frame does.
    for (std::size_t i = 1; i < run.resumes.size(); ++i) {
        if (run.delays[run.resumes[i]].resumed == run.delays[run.resumes[i - 1]].resumed) {
            EXPECT_LT(run.resumes[i - 1], run.resumes[i]);
        }
    }
}

}  // namespace
