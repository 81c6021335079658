/*
 * Checks properties, subjects and timers, and above all when a subscription ends. A subscription
 * lives in a disposable handle, which can end it by hand, at the end of its scope, with a group or
 * with a game object. Timers hand out the same kind of handle and are driven by stepping frames of
 * a chosen length. Allocation counts show that a notification leaves the list of observers in
 * place unless it changes meanwhile.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "tests/engine/core/AllocationCounter.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

using ReactiveTest = testsupport::WorldTest;

TEST_F(ReactiveTest, PropertyDeliversItsCurrentValueOnSubscribeAndThenEachChange) {
    ReactiveProperty<int> speed(1);
    std::vector<int> seen, changes;
    Disposable sub = speed.Subscribe([&](const int& v) { seen.push_back(v); });
    Disposable onlyChanges = speed.SubscribeChanges([&](const int& v) { changes.push_back(v); });
    speed.SetValue(2);
    speed.SetValue(2);  // no change, no notification
    // Sends 2 once more without a change, which explains the double 2 in both lists. The 3 reaches
    // only the second list, as the first handle is disposed by then.
    speed.SetValueAndForceNotify(2);
    sub.Dispose();
    speed.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 3}));
}

TEST_F(ReactiveTest, NotifyingCopiesTheObserversOnlyWhenTheyChangeMeanwhile) {
    Subject<int> subject;
    ReactiveProperty<int> property(0);
    int sum = 0;
    std::vector<Disposable> subs;
    for (int i = 0; i < 8; ++i) {
        subs.push_back(subject.Subscribe([&sum](const int& v) { sum += v; }));
        subs.push_back(property.SubscribeChanges([&sum](const int& v) { sum += v; }));
    }
    // The counter lives only around the call, so what the test macros and the vectors elsewhere
    // allocate is not counted.
    auto allocationsOf = [](auto&& notify) {
        testsupport::AllocationCounter count;
        notify();
        return count.Count();
    };
    EXPECT_EQ(allocationsOf([&] {
                  for (int i = 1; i <= 10; ++i) {
                      subject.OnNext(1);
                      // The property starts at 0 and takes 1 to 10, so each call is a real change.
                      // Its eight observers add 1 + 2 + ... + 10 = 55 each, those of the subject
                      // 10 each.
                      property.SetValue(i);
                  }
              }),
              0);
    EXPECT_EQ(sum, 8 * 10 + 8 * 55);

    // An observer added during a notification hears the next one; the list is copied once for it.
    Disposable late;
    std::vector<int> lateSeen;
    subs.push_back(subject.Subscribe([&](const int&) {
        // An empty handle counts as disposed, which serves as the "not yet subscribed" mark. Once
        // assigned it no longer does, so later notifications add no further observer.
        if (late.IsDisposed()) late = subject.Subscribe([&](const int& v) { lateSeen.push_back(v); });
    }));
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(lateSeen, (std::vector<int>{3}));
    // Room made beforehand, so that the test's own push_back doesn't show up in the count.
    lateSeen.reserve(8);
    EXPECT_EQ(allocationsOf([&] { subject.OnNext(0); }), 0);

    // One ended during a notification is not called even in it, and the list is compacted after.
    std::vector<int> order;
    Subject<int> ordered;
    // Declared ahead of the first handler, which captures it by reference, and filled after it, so
    // that the first observer runs first and can end the second in the same notification. Without
    // that, -1 would be in the list.
    Disposable second;
    Disposable first = ordered.Subscribe([&](const int& v) {
        order.push_back(v);
        second.Dispose();
    });
    second = ordered.Subscribe([&](const int& v) { order.push_back(-v); });
    ordered.OnNext(1);
    ordered.OnNext(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.reserve(8);
    EXPECT_EQ(allocationsOf([&] { ordered.OnNext(3); }), 0);
}

TEST_F(ReactiveTest, SubjectSubscriptionsEndWithTheirOwners) {
    Subject<std::string> subject;
    std::vector<std::string> seen;
    CompositeDisposable group;
    subject.Subscribe([&](const std::string& s) { seen.push_back("group " + s); }).AddTo(group);
    auto* owner = GameObject::Create("Owner");
    subject.Subscribe([&](const std::string& s) { seen.push_back("object " + s); }).AddTo(owner);
    {
        // The handle is destroyed at the closing brace, so this observer hears "a" and nothing
        // later.
        Disposable scoped = subject.Subscribe([&](const std::string& s) { seen.push_back("scoped " + s); });
        subject.OnNext("a");
    }
    Object::DestroyImmediate(owner);
    subject.OnNext("b");  // the dead owner's handler is not called, even before the frame loop notices
    group.Dispose();
    subject.OnNext("c");
    // The group is already disposed, so a subscription added to it ends at once and "d" finds no
    // observer.
    group.Add(subject.Subscribe([&](const std::string& s) { seen.push_back("late " + s); }));
    subject.OnNext("d");
    EXPECT_EQ(seen, (std::vector<std::string>{"group a", "object a", "scoped a", "group b"}));
    EXPECT_FALSE(subject.HasObservers());
}

// Time scale 0 stops the scaled clock while the other two go on. At 0.25 s a frame a 1 s timer
// fires in frame 4, and eight frames, 2 s in all, give a 0.5 s interval four ticks. An expected -1
// means that the timer never fired.
TEST_F(ReactiveTest, TimersRunOnTheirOwnClock) {
    struct Case {
        TimeKind clock;
        int onceFiredAfterFrames;  // at time scale 0, frames of 0.25 s
    };
    for (Case c : {Case{TimeKind::Scaled, -1}, Case{TimeKind::Unscaled, 4}, Case{TimeKind::Realtime, 4}}) {
        Engine::Reset();
        SetTimeScale(0);
        int frames = 0, firedAt = -1;
        std::vector<std::int64_t> ticks;
        Disposable once = Timer::Once(c.clock, 1.0f, [&] { firedAt = frames; });
        Disposable every = Timer::Every(c.clock, 0.5f, [&](std::int64_t t) { ticks.push_back(t); });
        // The counter is shared with the callback above, so it starts at 1 and holds the number of
        // the running frame when the timer fires.
        for (frames = 1; frames <= 8; ++frames) Step(1, 0.25f);
        EXPECT_EQ(firedAt, c.onceFiredAfterFrames) << static_cast<int>(c.clock);
        EXPECT_EQ(ticks.size(), c.clock == TimeKind::Scaled ? 0u : 4u) << static_cast<int>(c.clock);
    }
}

TEST_F(ReactiveTest, IntervalSkipsMissedTicksAndStopsWhenDisposedOrItsObjectDies) {
    std::vector<std::int64_t> ticks;
    Disposable every = Timer::Every(TimeKind::Unscaled, 1.0f, [&](std::int64_t t) { ticks.push_back(t); });
    Step(1, 1.0f);
    Step(1, 5.0f);  // a long pause: one tick, not five
    Step(1, 1.0f);
    // The ticks are numbered as they are delivered, not by elapsed intervals, so the long pause
    // leaves no gap.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
    every.Dispose();
    Step(2, 1.0f);
    EXPECT_EQ(ticks.size(), 3u);

    auto* owner = GameObject::Create("Owner");
    int fired = 0;
    // The returned handle is a temporary. Without AddTo it would be destroyed at the end of this
    // statement and take the timer with it.
    Timer::Every(TimeKind::Scaled, 0.25f, [&](std::int64_t) { ++fired; }).AddTo(owner);
    Step(2, 0.25f);
    Object::Destroy(owner);
    Step(4, 0.25f);
    EXPECT_EQ(fired, 3);  // the frame of Destroy still ticks; the object dies at its end
}

TEST_F(ReactiveTest, OneShotCancelsBeforeFiringAndLogsAFailingAction) {
    int fired = 0;
    Disposable cancelled = Timer::Once(TimeKind::Scaled, 0.5f, [&] { ++fired; });
    Disposable failing = Timer::Once(TimeKind::Scaled, 0.5f, [] { throw std::runtime_error("bad action"); });
    Disposable frames = Timer::AfterFrames(2, [&] { fired += 10; });
    Step(1, 0.25f);
    cancelled.Dispose();
    EXPECT_EQ(fired, 0);
    Step(1, 0.25f);
    // Exactly 10 says two things: the canceled timer didn't add its 1, and the exception in the
    // failing one, due in this same frame, didn't keep the frame timer from running.
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("bad action"));
}

}  // namespace
