// Hooks and listeners that change the world while the engine is walking it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {
std::vector<std::string> g_HookCalls;

// Records its hooks and runs an optional action inside OnEnable / OnDisable / OnDestroy.
class Hooked : public Component {
public:
    explicit Hooked(std::string tag) : m_Tag(std::move(tag)) {}
    std::function<void(Hooked&)> onEnable, onDisable, onDestroy;

protected:
    void Awake() override { g_HookCalls.push_back(m_Tag + ".Awake"); }
    void OnEnable() override {
        g_HookCalls.push_back(m_Tag + ".OnEnable");
        // The action is moved out before it runs, so it runs once even if it triggers this same
        // hook again, and the local f keeps the closure alive until it returns. A test that wants
        // it again has to set it again.
        if (auto f = std::exchange(onEnable, nullptr)) f(*this);
    }
    void OnDisable() override {
        g_HookCalls.push_back(m_Tag + ".OnDisable");
        if (auto f = std::exchange(onDisable, nullptr)) f(*this);
    }
    void OnDestroy() override {
        g_HookCalls.push_back(m_Tag + ".OnDestroy");
        if (auto f = std::exchange(onDestroy, nullptr)) f(*this);
    }

private:
    std::string m_Tag;
};

class HookReentryTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_HookCalls.clear();
    }
};
}  // namespace

TEST_F(HookReentryTest, AListenerMayRemoveItselfWhileItRuns) {
    Event<int> ev;
    Subscription sub;
    std::string seen;
    auto payload = std::make_shared<std::string>("a payload long enough to live on the heap");
    // The closure refers to sub before it is assigned. That works because the listener runs only
    // from Invoke, when sub already holds this subscription.
    sub = ev.AddListener([&sub, &seen, payload](int) {
        sub.Dispose();
        seen = *payload;  // the closure must still be alive here
    });
    // Leaves the closure as the only owner of the string, so the read after Dispose depends on the
    // closure still being there.
    payload.reset();
    ev.Invoke(1);
    EXPECT_EQ(seen, "a payload long enough to live on the heap");
    seen.clear();
    ev.Invoke(2);
    EXPECT_TRUE(seen.empty()) << "a removed listener is not called again";
}

TEST_F(HookReentryTest, AChildsOnDestroyMayCreateASiblingWhileTheParentIsDestroyed) {
    auto* parent = GameObject::Create("Parent");
    auto* first = GameObject::Create("First", parent);
    auto* second = GameObject::Create("Second", parent);
    // Adds a child to the parent while the parent's children are being torn down, which would
    // upset a walk over the live child list.
    first->AddComponent<Hooked>("first")->onDestroy = [](Hooked& h) {
        GameObject::Create("Spark", h.GetGameObject()->Parent());
    };
    second->AddComponent<Hooked>("second");
    Ref<GameObject> secondRef(second);
    Object::Destroy(parent);
    Step();
    EXPECT_FALSE(secondRef);
    // The walk still reached the second child after the insertion, and the new object did not
    // survive as a root either.
    EXPECT_EQ(g_HookCalls.back(), "second.OnDestroy");
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 0);
}

TEST_F(HookReentryTest, ActivationChangedInsideAHookLeavesEveryComponentConsistent) {
    // Reactivated from OnDisable: every component and child ends enabled, its hooks balanced.
    {
        auto* go = GameObject::Create("Reviving");
        auto* child = GameObject::Create("Child", go);
        auto* r = go->AddComponent<Hooked>("r");
        go->AddComponent<Hooked>("p");
        child->AddComponent<Hooked>("c");
        // Turns the object on again in the middle of its own deactivation, before p and c have had
        // their turn.
        r->onDisable = [](Hooked& h) { h.GetGameObject()->SetActive(true); };
        g_HookCalls.clear();
        go->SetActive(false);
        EXPECT_TRUE(go->ActiveSelf());
        for (const char* tag : {"r", "p", "c"}) {
            // Counts enables minus disables. A component that got neither hook passes just like
            // one that got both, since either way it ends as it began.
            int balance = 0;
            for (auto& call : g_HookCalls) {
                if (call == std::string(tag) + ".OnEnable") ++balance;
                if (call == std::string(tag) + ".OnDisable") --balance;
            }
            EXPECT_EQ(balance, 0) << tag << " must end enabled, as it started";
        }
        g_HookCalls.clear();
        go->SetActive(false);
        // The action was used up the first time, so this is a plain deactivation. One OnDisable
        // from each shows that all three really were enabled.
        EXPECT_EQ(g_HookCalls, (std::vector<std::string>{"r.OnDisable", "p.OnDisable", "c.OnDisable"}));
    }
    // Deactivated from OnEnable: the components after it get no Awake while inactive.
    {
        auto* go = GameObject::Create("Shy");
        go->SetActive(false);
        // The object is inactive here, so no hook runs yet and the action is in place before the
        // first OnEnable.
        go->AddComponent<Hooked>("a")->onEnable = [](Hooked& h) { h.GetGameObject()->SetActive(false); };
        go->AddComponent<Hooked>("b");
        g_HookCalls.clear();
        go->SetActive(true);
        // a is disabled from inside its own OnEnable, and the walk then stops short of b, which is
        // not woken on an inactive object.
        EXPECT_EQ(g_HookCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
        g_HookCalls.clear();
        go->SetActive(true);
        // a has had its Awake and gets only OnEnable, while b gets its first Awake now.
        EXPECT_EQ(g_HookCalls, (std::vector<std::string>{"a.OnEnable", "b.Awake", "b.OnEnable"}));
    }
}

TEST_F(HookReentryTest, WorkPostedByTeardownHooksDoesNotLeakIntoTheNextWorld) {
    int ran = 0;
    auto* go = GameObject::Create("Poster");
    // The action is posted while the world is being torn down, after which no frame of that world
    // will come to run it.
    go->AddComponent<Hooked>("x")->onDestroy = [&ran](Hooked&) { Engine::Post([&ran] { ++ran; }); };
    Engine::Reset();
    Step();
    EXPECT_EQ(ran, 0);
}

TEST_F(HookReentryTest, RepeatedTogglesKeepTheHookOrderWhileNestedWalksGrowTheirSnapshots) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* c = GameObject::Create("C", b);
    auto* a1 = a->AddComponent<Hooked>("a1");
    a->AddComponent<Hooked>("a2");
    b->AddComponent<Hooked>("b");
    c->AddComponent<Hooked>("c");
    // Toggled from a1's hooks: a wide tree whose walk outgrows the snapshots taken so far.
    auto* x = GameObject::Create("X");
    x->AddComponent<Hooked>("x");
    for (int i = 0; i < 64; ++i) GameObject::Create("Leaf", x)->AddComponent<Hooked>("leaf");
    // Starts inactive, so that the first nested toggle, from a1's OnDisable, has 65 components to
    // enable.
    x->SetActive(false);
    // Builds the expected calls: the outer hook, the nested hook of x, 64 leaves, then the rest of
    // the outer walk, 69 entries in all. The nested walk has to finish completely before the outer
    // one resumes.
    const auto order = [](const char* first, const char* nested, const char* leaf, std::vector<std::string> rest) {
        std::vector<std::string> calls{first, nested};
        calls.insert(calls.end(), 64, leaf);
        calls.insert(calls.end(), rest.begin(), rest.end());
        return calls;
    };
    const auto disableOrder =
        order("a1.OnDisable", "x.OnEnable", "leaf.OnEnable", {"a2.OnDisable", "b.OnDisable", "c.OnDisable"});
    const auto enableOrder =
        order("a1.OnEnable", "x.OnDisable", "leaf.OnDisable", {"a2.OnEnable", "b.OnEnable", "c.OnEnable"});
    // Later rounds reuse whatever storage the first one grew, so a mistake in the reuse shows up
    // there. The actions are set in each round because Hooked uses them up.
    for (int round = 0; round < 3; ++round) {
        a1->onDisable = [x](Hooked&) { x->SetActive(true); };
        g_HookCalls.clear();
        a->SetActive(false);
        EXPECT_EQ(g_HookCalls, disableOrder) << "round " << round;
        a1->onEnable = [x](Hooked&) { x->SetActive(false); };
        g_HookCalls.clear();
        a->SetActive(true);
        EXPECT_EQ(g_HookCalls, enableOrder) << "round " << round;
    }
    // A component destroyed by an earlier one's hook is skipped by the walk.
    auto* b2 = b->AddComponent<Hooked>("b2");
    // GetComponent returns the first match, the component tagged "b", which comes before b2 in the
    // walk. It destroys b2 while the walk still has it ahead.
    b->GetComponent<Hooked>()->onDisable = [b2](Hooked&) { Object::DestroyImmediate(b2); };
    g_HookCalls.clear();
    a->SetActive(false);
    // b2 gets its OnDisable from the destruction itself, followed by OnDestroy, and no second
    // OnDisable when the walk reaches its place.
    EXPECT_EQ(g_HookCalls, (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "b.OnDisable", "b2.OnDisable",
                                                     "b2.OnDestroy", "c.OnDisable"}));
    // A child made by a hook activates itself once; the walk of the children then finds it enabled.
    a1->onEnable = [a](Hooked&) { GameObject::Create("Late", a)->AddComponent<Hooked>("late"); };
    g_HookCalls.clear();
    a->SetActive(true);
    // The hooks of "late" run inside a1's OnEnable and appear only once, although the new child is
    // also among the children that the walk visits afterwards.
    EXPECT_EQ(g_HookCalls, (std::vector<std::string>{"a1.OnEnable", "late.Awake", "late.OnEnable", "a2.OnEnable",
                                                     "b.OnEnable", "c.OnEnable"}));
}
