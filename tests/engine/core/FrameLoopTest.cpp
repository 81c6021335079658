// The frame loop walks only the parts of the tree with per-frame work, in hierarchy order, and keeps
// that right as objects move, gain or lose components and die, also after frames in which the tree
// stood still and its list was kept.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace engine;

std::vector<std::string> s_Calls;

class Ticker final : public Component {
protected:
    void Start() override { s_Calls.push_back("start " + GetGameObject()->Name()); }
    void Update() override { s_Calls.push_back("update " + GetGameObject()->Name()); }
};

class Late final : public Component {
protected:
    void LateUpdate() override { s_Calls.push_back("late " + GetGameObject()->Name()); }
};

class Quiet final : public Component {};

class FrameLoopTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        s_Calls.clear();
    }
    std::vector<std::string> Frame() {
        s_Calls.clear();
        Step();
        return s_Calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(FrameLoopTest, ComponentsMovedIntoQuietTreesKeepTheirHooksInHierarchyOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* quiet = GameObject::Create("Quiet");
    GameObject* b = GameObject::Create("B", quiet);
    GameObject* c = GameObject::Create("C", a);
    a->AddComponent<Ticker>();
    quiet->AddComponent<Quiet>();
    b->AddComponent<Quiet>();
    c->AddComponent<Late>();
    EXPECT_EQ(Frame(), (Calls{"start A", "update A", "late C"}));

    // C (with its LateUpdate) moves under the quiet tree, and a ticker arrives there during Update.
    c->SetParent(b);
    b->AddComponent<Ticker>();
    EXPECT_EQ(Frame(), (Calls{"start B", "update A", "update B", "late C"}));
    quiet->SetAsFirstSibling();
    EXPECT_EQ(Frame(), (Calls{"update B", "update A", "late C"}));
}

TEST_F(FrameLoopTest, RemovedWorkLeavesNothingToCall) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    auto* ticker = child->AddComponent<Ticker>();
    root->AddComponent<Late>();
    EXPECT_EQ(Frame(), (Calls{"start Child", "update Child", "late Root"}));
    Object::Destroy(ticker);
    EXPECT_EQ(Frame(), (Calls{"late Root"}));
    Object::Destroy(root->GetComponent<Late>());
    Frame();
    Frame();  // the task scheduler looks for tasks of the dead in the frame after a death

    // Nothing has per-frame work any more, so a fast-forward runs no frame at all.
    auto r = Engine::FastForward(1);
    EXPECT_EQ(r.stepped, 0);
    EXPECT_EQ(r.skipped, 60);

    // A new object under the tree brings work back.
    GameObject::Create("Late", child)->AddComponent<Ticker>();
    EXPECT_EQ(Frame(), (Calls{"start Late", "update Late"}));
}

TEST_F(FrameLoopTest, AnInactiveTreeKeepsItsWorkForWhenItComesBack) {
    GameObject* root = GameObject::Create("Root");
    GameObject::Create("Child", root)->AddComponent<Ticker>();
    root->SetActive(false);
    EXPECT_EQ(Frame(), Calls{});
    root->SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"start Child", "update Child"}));
}

// After frames with no change in the tree, each kind of change shows in the very next frame.
TEST_F(FrameLoopTest, AChangeAfterStillFramesShowsInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(GameObject* a, GameObject* b)> change;
        Calls next;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](GameObject* a, GameObject*) { a->SetActive(false); }, {"update B"}},
        {"destroyed", [](GameObject* a, GameObject*) { Object::Destroy(a); }, {"update B"}},
        {"reordered", [](GameObject*, GameObject* b) { b->SetAsFirstSibling(); }, {"update B", "update A"}},
        {"moved under the other", [](GameObject* a, GameObject* b) { b->SetParent(a); }, {"update A", "update B"}},
        {"component added", [](GameObject* a, GameObject*) { a->AddComponent<Late>(); },
         {"update A", "update B", "late A"}},
        {"component disabled", [](GameObject*, GameObject* b) { b->GetComponent<Ticker>()->SetEnabled(false); },
         {"update A"}},
        {"object created",
         [](GameObject*, GameObject* b) { GameObject::Create("C", b)->AddComponent<Ticker>(); },
         {"start C", "update A", "update B", "update C"}},
    };
    for (const Case& c : cases) {
        GameObject* holder = GameObject::Create("Holder");
        GameObject* a = GameObject::Create("A", holder);
        GameObject* b = GameObject::Create("B", holder);
        a->AddComponent<Ticker>();
        b->AddComponent<Ticker>();
        Frame();
        ASSERT_EQ(Frame(), (Calls{"update A", "update B"})) << c.name;
        ASSERT_EQ(Frame(), (Calls{"update A", "update B"})) << c.name;
        c.change(a, b);
        EXPECT_EQ(Frame(), c.next) << c.name;
        Object::Destroy(holder);
        Frame();
    }
}

}  // namespace
