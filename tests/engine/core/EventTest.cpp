// Events: subscriptions that remove their listener, and raises that neither copy nor allocate.
#include "engine/core/Event.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/core/AllocationCounter.hpp"

using namespace engine;
using testsupport::AllocationCounter;

TEST(EventTest, ADroppedSubscriptionRemovesItsListener) {
    Event<int> ev;
    std::vector<std::string> seen;
    // The lambdas capture seen by reference, and the subscriptions are declared after both ev and
    // seen, so they are destroyed first and no listener is left pointing at a dead vector.
    Subscription kept = ev.AddListener([&](int v) { seen.push_back("kept " + std::to_string(v)); });
    {
        Subscription scoped = ev.AddListener([&](int v) { seen.push_back("scoped " + std::to_string(v)); });
        ev.Invoke(1);
    }
    ev.Invoke(2);
    Subscription replaced = ev.AddListener([&](int) { seen.push_back("first"); });
    replaced = ev.AddListener([&](int) { seen.push_back("second"); });  // ends the first
    ev.Invoke(3);
    // Raise 1 reaches both listeners. The inner scope then ends "scoped", so raise 2 reaches
    // "kept" alone, and raise 3 reaches "kept" and "second" because the assignment dropped "first"
    // before it ever ran.
    EXPECT_EQ(seen, (std::vector<std::string>{"kept 1", "scoped 1", "kept 2", "kept 3", "second"}));
    EXPECT_EQ(ev.ListenerCount(), 2u);

    // Removal by id stays for callers that need it; the subscription then has nothing left to remove.
    ev.RemoveListener(kept.Id());
    EXPECT_EQ(ev.ListenerCount(), 1u);
    kept.Dispose();
    EXPECT_EQ(ev.ListenerCount(), 1u);
    EXPECT_FALSE(kept.IsActive());
}

TEST(EventTest, ASubscriptionMayOutliveItsEvent) {
    Subscription sub;
    {
        // The event dies at the closing brace while sub lives on, so sub must learn from that
        // point that its event is gone.
        Event<> ev;
        sub = ev.AddListener([] {});
        EXPECT_TRUE(sub.IsActive());
    }
    EXPECT_FALSE(sub.IsActive());
    sub.Dispose();  // nothing left to remove from
}

TEST(EventTest, RaisingWithUnchangedListenersDoesNotAllocate) {
    Event<int> ev;
    int sum = 0;
    std::vector<Subscription> subs;
    for (int i = 0; i < 8; ++i) subs.push_back(ev.AddListener([&sum](int v) { sum += v; }));
    ev.Invoke(1);  // warm
    int allocations = 0;
    {
        // The count is read into a local and the counter ends before the assertion, so only the
        // 100 raises are measured and nothing that the test framework allocates.
        AllocationCounter count;
        for (int i = 0; i < 100; ++i) ev.Invoke(1);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    // One warming raise plus 100 counted ones make 101, and each adds 1 through 8 listeners: 101 *
    // 8 = 808.
    EXPECT_EQ(sum, 808);

    // A change during a raise copies the list once; the raise after it is free again.
    Subscription late;
    Subscription adder = ev.AddListener([&](int) {
        // The guard lets only the first raise add a listener. Without it every raise would change
        // the list, and the measured one would have to copy it again.
        if (!late.IsActive()) late = ev.AddListener([](int) {});
    });
    ev.Invoke(0);
    {
        AllocationCounter count;
        ev.Invoke(0);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextOne) {
    Event<> ev;
    std::vector<std::string> calls;
    Subscription added, second, removedLater;
    Subscription first = ev.AddListener([&] {
        calls.push_back("first");
        // Guarded so that the second raise does not add another listener and a second "added"
        // entry.
        if (!added.IsActive()) added = ev.AddListener([&] { calls.push_back("added"); });
        second.Dispose();  // removed during this raise: not called even now
    });
    second = ev.AddListener([&] { calls.push_back("second"); });
    removedLater = ev.AddListener([&] { calls.push_back("third"); });
    ev.Invoke();
    // "second" was removed before its turn came and "added" arrived after the raise had begun, so
    // neither shows up here. The next raise appends "added" last, in the order of subscription.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(EventTest, AListenerEndingItsOwnSubscriptionKeepsItsCapturesUntilItReturns) {
    Event<> ev;
    Subscription self;
    std::string seen;
    auto payload = std::make_shared<std::string>("a payload long enough to live on the heap");
    // The weak pointer watches the string without keeping it alive, so it tells when the closure
    // has been destroyed.
    std::weak_ptr<std::string> watch = payload;
    self = ev.AddListener([&self, &seen, payload] {
        self.Dispose();
        seen = *payload;
    });
    // After this only the listener's closure owns the string. Were the closure destroyed inside
    // Dispose, the read on the line after it would touch freed memory.
    payload.reset();
    ev.Invoke();
    EXPECT_EQ(seen, "a payload long enough to live on the heap");
    EXPECT_TRUE(watch.expired()) << "the closure goes once the raise is over";
    EXPECT_EQ(ev.ListenerCount(), 0u);
}
