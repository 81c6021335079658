/*
 * Runs the object model frame by frame and checks which hooks ran, in what order, and when a
 * change takes effect, along with transforms, scenes, time, posted actions and saved preferences.
 * Probe writes its tagged hook names into one shared list, which the fixture empties before each
 * test and tests empty again between phases, so that an expectation covers a single step. Work
 * that is deferred to the frame is checked twice, once before Step and once after it.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {
std::vector<std::string> g_Calls;

class Probe : public Component {
public:
    explicit Probe(std::string tag) : m_Tag(std::move(tag)) {}
    // Updates are counted instead of logged, so that running frames does not fill the list of the
    // other hooks.
    int updates = 0;

protected:
    void Awake() override { g_Calls.push_back(m_Tag + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(m_Tag + ".OnEnable"); }
    void Start() override { g_Calls.push_back(m_Tag + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_Calls.push_back(m_Tag + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(m_Tag + ".OnDestroy"); }

private:
    std::string m_Tag;
};

// Fails in its first hook, to show that the engine catches the exception and carries on.
class Thrower : public Component {
protected:
    void Awake() override { throw std::runtime_error("boom"); }
};

class CoreTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Comes after the base set-up, so whatever hooks ran before this point are dropped too.
        g_Calls.clear();
    }
};
}  // namespace

TEST_F(CoreTest, HookOrderUnderParentActivation) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    parent->SetActive(false);
    parent->AddComponent<Probe>("p");
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(g_Calls.empty()) << "inactive objects get no Awake";

    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    g_Calls.clear();
    Step();
    // Activation runs Awake and OnEnable at once, but Start waits for the next frame, parent
    // before child.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"p.Start", "c.Start"}));
    g_Calls.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    g_Calls.clear();
    // The child is already inactive through its parent, so this only changes its own flag and
    // calls no hook.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"p.OnEnable"})) << "an inactive child stays disabled";
}

TEST_F(CoreTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
    auto* go = GameObject::Create("Doomed");
    auto* probe = go->AddComponent<Probe>("d");
    auto* child = GameObject::Create("Kid", go);
    // Refs turn null when their object dies. The raw pointers go, child and probe do not, and must
    // not be used after the Step below.
    Ref<GameObject> handle(go);
    Ref<GameObject> childHandle(child);
    Ref<Probe> probeHandle(probe);

    Object::Destroy(go);
    EXPECT_TRUE(handle) << "still alive until the frame ends";
    EXPECT_TRUE(go->IsPendingDestroy());
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probeHandle);
    // The child carries no component, so the probe's OnDestroy is the last hook of the whole tree.
    EXPECT_EQ(g_Calls.back(), "d.OnDestroy");
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 0);
}

TEST_F(CoreTest, DelayedDestroyUsesScaledTime) {
    Ref<GameObject> go(GameObject::Create("Later"));
    Object::Destroy(go.Get(), 1.0f);
    SetTimeScale(0);
    // At scale 0 five seconds of frames add nothing to scaled time, so the one-second delay has
    // not moved at all.
    RunFor(5);
    EXPECT_TRUE(go);
    SetTimeScale(1);
    // Slightly more than the delay, so the rounding of frame times cannot leave the deadline just
    // out of reach.
    RunFor(1.1);
    EXPECT_FALSE(go);
}

TEST_F(CoreTest, ExceptionInHookIsLoggedAndDoesNotStopOthers) {
    auto* go = GameObject::Create("G");
    // The object is active, so Awake runs and throws inside this call. The engine logs it, and the
    // caller still goes on to the next component.
    go->AddComponent<Thrower>();
    auto* p = go->AddComponent<Probe>("after");
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("boom"));
    Step(3);
    EXPECT_EQ(p->updates, 3);
}

TEST_F(CoreTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
    SceneManager::RegisterScene("A", [](Scene&) {
        GameObject::Create("InA")->AddComponent<Probe>("a");
        EXPECT_TRUE(g_Calls.empty()) << "hooks wait until the builder returns";
    });
    SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("InB"); });
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    auto* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    // A Ref, since the load of "B" destroys this object and the test then asks whether it is gone.
    Ref<GameObject> inA(GameObject::FindGlobal("InA"));
    ASSERT_TRUE(inA);

    auto op = SceneManager::LoadSceneAsync("B");
    // An asynchronous load only starts here. The scene is exchanged in the next frame.
    EXPECT_FALSE(op->IsDone());
    Step();
    EXPECT_TRUE(op->Succeeded());
    EXPECT_FALSE(inA);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    EXPECT_NE(GameObject::FindGlobal("Keeper"), nullptr);

    auto bad = SceneManager::LoadSceneAsync("Missing");
    Step();
    EXPECT_TRUE(bad->IsDone());
    // An unknown name still completes the operation, but as a failure, and the current scene stays
    // as it was. Waiting for IsDone alone does not tell the two apart.
    EXPECT_FALSE(bad->Succeeded());
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
}

TEST_F(CoreTest, HierarchyFindAndSiblings) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* deep = GameObject::Create("Deep", b);
    deep->SetActive(false);
    EXPECT_EQ(root->Find("B/Deep"), deep) << "Find sees inactive objects";
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_EQ(deep->Path(), "Root/B/Deep");
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);
    root->SetParent(deep);  // a cycle is refused
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    deep->AddComponent<Probe>("x");
    // By default the search passes over inactive objects, and Deep is inactive. The flag in the
    // next line includes them.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(CoreTest, TransformsComposeAndRectTransformsAnchor) {
    auto* parent = GameObject::Create("P");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    auto* child = GameObject::Create("C", parent);
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turned by 90 degrees
    // (0, 2, 0), and moved by the parent (10, 2, 0).
    Vector3 w = child->GetTransform()->Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // The second argument keeps the world position, so the local position is recomputed. Without
    // it the child would land at its old local y of 0.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->GetTransform()->Position().y, 2, 1e-4);

    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->GetRectTransform()->SetSizeDelta({1920, 1080});
    auto* full = GameObject::CreateUI("Full", canvas);
    full->GetRectTransform()->StretchToParent();
    // Moves only the lower left corner inwards, so the stretched rect shrinks from 1920 x 1080 to
    // 1910 x 1060.
    full->GetRectTransform()->SetOffsetMin({10, 20});
    Rect r = full->GetRectTransform()->GetRect();
    EXPECT_FLOAT_EQ(r.width, 1910);
    EXPECT_FLOAT_EQ(r.height, 1060);
    auto* corner = GameObject::CreateUI("Corner", canvas);
    auto* rt = corner->GetRectTransform();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 50});
    // The canvas rect is centred on its pivot, so its top right corner is (960, 540). The pivot
    // (1, 1) puts the element's own top right corner there, and its lower left one at (960 - 100,
    // 540 - 50) = (860, 490).
    Rect inCanvas = rt->RectIn(canvas->GetTransform());
    EXPECT_FLOAT_EQ(inCanvas.x, 860);
    EXPECT_FLOAT_EQ(inCanvas.y, 490);
    EXPECT_FLOAT_EQ(inCanvas.width, 100);
}

TEST_F(CoreTest, ARectReportsChangesOfItsOwnSizeSettingsOnly) {
    auto* rect = GameObject::CreateUI("Area")->GetRectTransform();
    int changes = 0;
    Subscription watching = rect->dimensionsChanged.AddListener([&] { ++changes; });
    rect->SetSizeDelta({200, 100});
    rect->SetSizeDelta({200, 100});  // the same size again
    rect->SetAnchoredPosition({5, 5});
    EXPECT_EQ(changes, 1);
    rect->SetAnchorMax({1, 1});
    rect->StretchToParent();
    rect->SetOffsetMin({10, 10});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    // The four calls since the last check add one each to the earlier 1. StretchToParent sets
    // several values but reports a single change.
    EXPECT_EQ(changes, 5);
}

TEST_F(CoreTest, TimeScaleAndPostedActions) {
    SetTimeScale(0.5f);
    Step(2, 0.1f);
    // Two frames of 0.1 at half speed: each delta is 0.05, scaled time reaches 0.1 and unscaled
    // time 0.2.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_NEAR(Time::ElapsedTime(), 0.1, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.2, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
    SetTimeScale(0);
    Step();
    EXPECT_EQ(Time::DeltaTime(), 0);

    std::vector<int> order;
    std::thread t([&] { Engine::Post([&] { order.push_back(1); }); });
    // Joining before the second post fixes the order of the two, so the expected {1, 2} does not
    // depend on thread timing.
    t.join();
    Engine::Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(CoreTest, WaitForPostedSleepsUntilAnotherThreadPosts) {
    EXPECT_FALSE(Engine::WaitForPosted(0));
    int ran = 0;
    std::thread t([&] { Engine::Post([&] { ++ran; }); });
    // Ends when the action comes, long before the bound.
    EXPECT_TRUE(Engine::WaitForPosted(600));
    t.join();
    // Waiting only reports that an action is there. It runs on this thread in the next frame, so
    // reading the plain int here does not race.
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Engine::WaitForPosted(0));  // still waiting for the frame
    Step();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Engine::WaitForPosted(0));
}

TEST_F(CoreTest, PlayerPrefsSurviveAReload) {
    // The equals sign and the line break would break a naive line-based key=value format, so the
    // value must come back unchanged.
    PlayerPrefs::SetString("account", "a=b\nc");
    PlayerPrefs::SetInt("n", 7);
    PlayerPrefs::Save();
    // Drops the values held in memory, so the reads below have to come from what Save stored.
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetString("account"), "a=b\nc");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
}
