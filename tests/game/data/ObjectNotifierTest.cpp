#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/data/ObjectNotifier.hpp"
#include "tests/support/World.hpp"

namespace {
using game::ObjectNotifier;
using List = std::vector<int>;

// A panel that redraws from the notifier while it lives.
struct ListView : engine::Component {
    void Bind(ObjectNotifier<List>& notifier) {
        m_Subscription = notifier.Subscribe([this](const std::shared_ptr<List>& list) {
            ++redraws;
            shown = list ? static_cast<int>(list->size()) : -1;
        });
    }
    int redraws = 0;
    int shown = 0;

private:
    engine::Disposable m_Subscription;  // ends when the view is destroyed
};

class ObjectNotifierTest : public testsupport::WorldTest {};

TEST_F(ObjectNotifierTest, CallsAtOnceThenOnlyWhenAChangeIsReported) {
    auto first = std::make_shared<List>(List{1, 2});
    ObjectNotifier<List> notifier(first);  // watching without a report

    std::vector<std::shared_ptr<List>> seen;
    engine::Disposable subscription = notifier.Subscribe([&](const auto& list) { seen.push_back(list); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], first);

    first->push_back(3);  // an in-place change is not seen until it is reported
    EXPECT_EQ(seen.size(), 1u);
    notifier.Report();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1]->size(), 3u);

    auto second = std::make_shared<List>();
    EXPECT_EQ(&notifier.SetReferenceObject(second), &notifier);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], second);
    EXPECT_EQ(notifier.value(), second);

    subscription.Dispose();
    notifier.Report();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(notifier.HasObservers());
}

TEST_F(ObjectNotifierTest, EarlySubscribersSeeNullAndEverySubscriberIsCalled) {
    ObjectNotifier<List> notifier;
    std::vector<std::string> calls;
    engine::Disposable a = notifier.Subscribe([&](const auto& list) { calls.push_back(list ? "a" : "a-null"); });
    notifier.SetReferenceObject(std::make_shared<List>(List{7}));
    engine::Disposable b = notifier.Subscribe([&](const auto& list) { calls.push_back(list ? "b" : "b-null"); });
    notifier.Report();
    EXPECT_EQ(calls, (std::vector<std::string>{"a-null", "a", "b", "a", "b"}));
}

TEST_F(ObjectNotifierTest, SubscriptionsEndWithTheirOwner) {
    ObjectNotifier<List> notifier(std::make_shared<List>(List{1}));
    auto* object = engine::GameObject::Create("MemberPanel");
    auto* view = object->AddComponent<ListView>();
    view->Bind(notifier);
    EXPECT_EQ(view->redraws, 1);
    notifier.Report();
    EXPECT_EQ(view->redraws, 2);
    EXPECT_EQ(view->shown, 1);

    engine::Object::Destroy(object);
    Step();  // destruction takes effect at the end of the frame
    EXPECT_FALSE(notifier.HasObservers());
    notifier.SetReferenceObject(std::make_shared<List>(List{1, 2, 3}));  // would call into a dead view

    // A subscription tied to an object ends with it without a member to hold it.
    int tied = 0;
    auto* owner = engine::GameObject::Create("Owner");
    notifier.Subscribe([&](const auto&) { ++tied; }).AddTo(owner);
    notifier.Report();
    EXPECT_EQ(tied, 2);
    engine::Object::Destroy(owner);
    Step();
    notifier.Report();
    EXPECT_EQ(tied, 2);
}

TEST_F(ObjectNotifierTest, ANotifierDyingFirstLeavesItsHandlesSafe) {
    engine::Disposable handle;
    int calls = 0;
    {
        ObjectNotifier<List> notifier;
        handle = notifier.Subscribe([&](const auto&) { ++calls; });
    }
    handle.Dispose();  // the notifier is gone; ending the subscription must not touch it
    EXPECT_EQ(calls, 1);
}

}  // namespace
