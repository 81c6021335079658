// Tweens changed, read, killed or re-targeted while they run: a running tween that only moves is
// advanced without its callbacks, and must notice every such change at once.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class TweenRunningTest : public testsupport::WorldTest {
protected:
    std::vector<float> values = std::vector<float>(4, 0.0f);
    Tween Linear(int i, float end, float duration) {
        return Tweens::To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

}  // namespace

TEST_F(TweenRunningTest, ChangesMadeWhileRunningTakeEffectAtTheNextFrame) {
    struct Case {
        const char* name;
        void (*change)(Tween&);
        float expected;  // after 4 frames of 0.25 s, the change made after the second
    };
    const Case cases[] = {
        {"none", [](Tween&) {}, 1.0f},
        {"time scale", [](Tween& t) { t.SetTimeScale(0.5f); }, 0.75f},
        {"paused", [](Tween& t) { t.Pause(); }, 0.5f},
        {"paused and played",
         [](Tween& t) {
             t.Pause();
             t.Play();
         },
         1.0f},
        {"ease", [](Tween& t) { t.SetEase(Ease::InQuad); }, 1.0f},
        {"killed", [](Tween& t) { t.Kill(); }, 0.5f},
        {"completed", [](Tween& t) { t.Complete(); }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values[0] = 0;
        Tween t = Linear(0, 1, 1);
        Step(2, 0.25f);
        EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
        c.change(t);
        Step(1, 0.25f);
        Step(1, 0.25f);
        EXPECT_FLOAT_EQ(values[0], c.expected);
        Engine::Reset();
    }
    // An ease changed half way reads the new curve at the same progress.
    values[0] = 0;
    Tween t = Linear(0, 1, 1).SetLoops(-1);
    Step(2, 0.25f);
    t.SetEase(Ease::InQuad);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(values[0], 0.5625f);
}

TEST_F(TweenRunningTest, ElapsedAndCallbacksAddedWhileRunning) {
    Tween t = Linear(0, 1, 1).SetLoops(3, LoopType::Yoyo);
    Step(5, 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.25f);
    EXPECT_FLOAT_EQ(values[0], 0.75f) << "on its way back";
    int updates = 0, completions = 0;
    t.OnUpdate([&updates] { ++updates; }).OnComplete([&completions] { ++completions; });
    Step(3, 0.25f);
    EXPECT_EQ(updates, 3);
    t.OnUpdate(nullptr);
    Step(4, 0.25f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(values[0], 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRunningTest, ASetterMayMakeKillOrResetTweens) {
    // A setter that makes a tween in every frame (the list grows under the walk) and kills a later one.
    std::vector<Tween> made;
    Tween victim;
    Tween maker = Tweens::To([] { return 0.0f; },
                             [&](float) {
                                 made.push_back(Linear(2, 1, 10));
                                 victim.Kill();
                             },
                             1.0f, 1.0f)
                      .SetLoops(-1);
    victim = Linear(1, 1, 1);
    Step(4, 0.25f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(values[1], 0) << "killed in the first frame by the earlier tween";
    EXPECT_EQ(made.size(), 4u);
    EXPECT_TRUE(made[0].IsActive());
    EXPECT_FLOAT_EQ(made[0].Elapsed(), 0.75f) << "made during a frame, it starts in the next";
    EXPECT_EQ(Tweens::ActiveCount(), 5);

    // A setter that resets the world (here in its second frame) stops the walk; nothing of the old
    // world runs again.
    int resetterCalls = 0;
    int after = 0;
    Tweens::To([] { return 0.0f; },
               [&resetterCalls](float) {
                   if (++resetterCalls == 2) Engine::Reset();
               },
               1.0f, 1.0f)
        .SetLoops(-1);
    Tweens::To([] { return 0.0f; }, [&after](float) { ++after; }, 1.0f, 1.0f);  // walked after the resetter
    Step(2, 0.25f);
    EXPECT_EQ(resetterCalls, 2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(maker.IsActive());
    Step(2, 0.25f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(resetterCalls, 2);
}

TEST_F(TweenRunningTest, ATargetThatDiesWhileItsTweenRunsEndsIt) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    Tween moveA = Tweens::LocalMove(a->GetTransform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
    Tween watched = Linear(0, 1, 10).OnUpdate([] {});
    // B dies in the middle of a frame, from the setter of a tween walked before B's.
    bool destroyB = false;
    Tween destroyer = Tweens::To([] { return 0.0f; },
                                 [b, &destroyB](float) {
                                     if (destroyB) Object::DestroyImmediate(b);
                                 },
                                 1.0f, 10.0f);
    Tween moveB = Tweens::LocalMove(b->GetTransform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
    bool called = false;
    moveB.OnComplete([&called] { called = true; }).OnKill([&called] { called = true; });
    Step(2, 0.25f);
    EXPECT_EQ(a->GetTransform()->LocalPosition(), (Vector3{2, 0, 0}));
    Object::DestroyImmediate(a);
    Step(1, 0.25f);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_EQ(b->GetTransform()->LocalPosition(), (Vector3{3, 0, 0}));
    destroyB = true;
    Step(1, 0.25f);
    EXPECT_FALSE(moveB.IsActive()) << "ended in the frame its target died, before its setter ran";
    EXPECT_FALSE(called) << "a tween of a dead target ends without calling back";
    EXPECT_TRUE(destroyer.IsActive());
    EXPECT_TRUE(watched.IsActive());
}

TEST_F(TweenRunningTest, ByTargetCallsFindEachTargetsTweensInTheOrderTheyWereMade) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    std::vector<std::string> calls;
    auto make = [&](const char* name, Object* target) {
        return Linear(0, 1, 1).SetTarget(target).OnComplete([&calls, name] { calls.push_back(name); });
    };
    make("a1", a);
    Tween moved = make("moved", b);
    make("b1", b);
    make("a2", a);
    Tween ended = make("ended", a);
    Tween sequenced = make("sequenced", a);
    Sequence::Create().Append(sequenced);
    Step(1, 0.25f);
    ended.Kill();
    moved.SetTarget(a);  // filed under its new target, but still second in the order
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Complete(a), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "moved", "a2"}));
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_TRUE(sequenced.IsActive()) << "the sequence drives it";
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    Step(1, 0.25f);
    EXPECT_EQ(Tweens::Kill(b), 1);
    EXPECT_EQ(Tweens::Kill(b), 0);
    // A tween of a target that ended is forgotten by the index; one made later for it is found.
    Step(1, 0.25f);
    make("a3", a);
    EXPECT_EQ(Tweens::Complete(a), 1);
    EXPECT_EQ(calls.back(), "a3");
}
