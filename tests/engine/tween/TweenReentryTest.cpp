// Tweens whose callbacks kill or complete them, sequences whose children lose their target, and
// callbacks of looping sequences.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

// The tweens write into the fixture's own fields: `value` shows where a tween got to, `sets` how
// often it wrote.
class TweenReentryTest : public testsupport::WorldTest {
public:
    float value = 0;
    int sets = 0;
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++sets;
                          },
                          end, duration);
    }
};

}  // namespace

TEST_F(TweenReentryTest, ACallbackThatKillsItsTweenEndsItWithoutCompleting) {
    struct Case {
        const char* name;
        // `self` is passed by reference because the callback needs the handle of the tween that is
        // still being built.
        std::function<Tween(TweenReentryTest&, Tween&)> make;
        int setsAfterKill;  // -1: not checked
    };
    std::vector<Case> cases = {
        {"OnUpdate of the last step",
         [](TweenReentryTest& t, Tween& self) { return t.FloatTo(1, 0).OnUpdate([&self] { self.Kill(); }); }, -1},
        {"OnStart", [](TweenReentryTest& t, Tween& self) { return t.FloatTo(1, 1).OnStart([&self] { self.Kill(); }); },
         0},
        {"last callback of a sequence",
         [](TweenReentryTest& t, Tween& self) {
             Sequence s = Sequence::Create();
             s.Append(t.FloatTo(1, 0.1f)).AppendCallback([&self] { self.Kill(); });
             return Tween(s);
         },
         -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        sets = 0;
        int completed = 0, killed = 0;
        Tween self;
        // The lambdas hold a reference to `self`, which is filled only here. That is in time,
        // since they first run during the steps below.
        self = c.make(*this, self);
        self.OnComplete([&completed] { ++completed; }).OnKill([&killed] { ++killed; });
        Step(30);
        EXPECT_EQ(completed, 0);
        // The kill comes from inside the tween's own update, yet it must be reported exactly once.
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(self.IsActive());
        // A kill in OnStart must come before the first write, so that case expects 0 sets.
        if (c.setsAfterKill >= 0) {
            EXPECT_EQ(sets, c.setsAfterKill);
        }
    }
}

TEST_F(TweenReentryTest, CompleteFromItsOwnOnUpdateCompletesOnce) {
    int completed = 0;
    Tween self = FloatTo(1, 1);
    self.OnUpdate([&self] { self.Complete(); }).OnComplete([&completed] { ++completed; });
    // One step is far less than the duration of 1, so the end value can only come from Complete.
    // Calling it inside OnUpdate must not lead to a second completion.
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenReentryTest, ASequenceStopsDrivingAChildWhoseTargetWasDestroyed) {
    auto* go = GameObject::Create("Mover");
    Tween move = Tweens::LocalMove(go->GetTransform(), {10, 0, 0}, 1);
    Sequence seq = Sequence::Create();
    seq.Append(move).Append(FloatTo(1, 1));
    // Lets the move begin, so that its target disappears while the sequence is driving it.
    Step(10);
    Object::Destroy(go);
    Step(150);  // would write into the freed transform
    EXPECT_FALSE(move.IsActive());
    EXPECT_FLOAT_EQ(value, 1) << "the rest of the sequence goes on";
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenReentryTest, LoopingSequencesRunTheirLastCallbackInEveryForwardLoop) {
    struct Case {
        LoopType type;
        int expected;
    };
    // Restart plays all three loops forward and calls three times. Yoyo plays the second loop
    // backward, where the callback stays silent, leaving loops 1 and 3.
    for (Case c : {Case{LoopType::Restart, 3}, Case{LoopType::Yoyo, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        int calls = 0;
        Sequence seq = Sequence::Create();
        seq.AppendInterval(1).AppendCallback([&calls] { ++calls; });
        seq.SetLoops(3, c.type);
        // Three loops of one second end at 3, so 4 leaves a margin for the sequence to finish.
        RunFor(4);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(calls, c.expected);
    }
}
