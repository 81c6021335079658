/*
 * Checks tweens by stepping a test world and comparing what their setters wrote with values worked
 * out by hand. A tween gets its start from a getter and hands each new value to a setter, here
 * working on a plain variable or a transform. Values move only when the world steps, whereas Kill
 * and Complete act inside the call itself. Many frame lengths are exact in binary, so loop
 * boundaries and ends fall exactly on a frame. The curves are also tested directly through
 * EaseValue, without any world.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class TweenTest : public testsupport::WorldTest {
protected:
    float value = 0;
    // Getter and setter both go through `this` to `value`, so a test can change the start just by
    // assigning `value`. The ease is left at its default; tests that compare values between the
    // ends set one themselves.
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Steps of 0.25 s (exact in binary), recording the value after each.
    std::vector<float> Track(int steps) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i) {
            Step(1, 0.25f);
            out.push_back(value);
        }
        return out;
    }
};

TEST_F(TweenTest, EasingsMatchTheStandardFormulasAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Mirrored curves check each other: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and
    // InOutBounce at 0.25 is half of that, 0.1171875. The Back curves leave the range 0 to 1 on
    // purpose, so a clamp in EaseValue would fail here.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
        // Both ends are held to a tighter tolerance than the middle, since a curve that misses 0
        // or 1 would make a tween jump at its start or end.
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6f) << static_cast<int>(c.ease);
    }
    // A tween reads its curve at elapsed / duration and starts from the value it finds.
    value = 10;
    bool completed = false;
    FloatTo(20, 1).SetEase(Ease::InCubic).OnComplete([&] { completed = true; });
    value = 12;  // read at the first update, not at creation
    std::vector<float> seen = Track(4);
    // Half way, InCubic gives 0.125 of the distance from 12 to 20: 12 + 8 * 0.125 = 13. A start
    // captured at creation would give 10 + 10 * 0.125 = 11.25.
    EXPECT_FLOAT_EQ(seen[1], 12 + 8 * 0.125f);
    EXPECT_FLOAT_EQ(seen[3], 20);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        LoopType type;
        std::vector<float> values;
    };
    for (const Case& c :
         {Case{LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}}, Case{LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}}}) {
        value = 0;
        int completions = 0;
        Tween t = FloatTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completions; });
        // Two loops of 0.5 s end at the fourth step; the fifth shows that the final value stays
        // and that the completion is not called again.
        std::vector<float> seen = Track(5);
        // At a loop boundary a restarting tween is already back at its start.
        EXPECT_EQ(seen, c.values) << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
    }
    value = 0;
    Tween endless = FloatTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 41 steps make 10.25 s. There and back takes 1 s, so the tween is 0.25 s into a forward leg
    // of 0.5 s, at 0.5.
    Step(41, 0.25f);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// The frame walk moves a plain tween from its slot (durations of 2^k by a multiplication), a tween
// with an update callback through Goto: frame by frame both set the same bits.
TEST_F(TweenTest, TheFrameWalkSetsWhatGotoSets) {
    // 0.0009765625 is 2^-10 and 1024 is 2^10, the extremes of the power-of-two group; 0.3, 1.7 and
    // 3 are not powers of two and so cover the other way of working out progress.
    const float durations[] = {1, 0.5f, 2, 0.25f, 0.0009765625f, 1024, 0.3f, 1.7f, 3};
    const int count = static_cast<int>(std::size(durations));
    // Each duration takes two slots, the even one for Restart and the odd one for Yoyo. The
    // setters index into these vectors by reference, so they are given their full size before any
    // tween is made.
    std::vector<float> walked(count * 2), stepped(count * 2);
    for (int i = 0; i < count * 2; ++i) {
        const float duration = durations[i / 2];
        const LoopType loop = i % 2 ? LoopType::Yoyo : LoopType::Restart;
        Tweens::To([] { return 0.0f; }, [&walked, i](float v) { walked[i] = v; }, 1.0f, duration)
            .SetEase(Ease::OutQuad)
            .SetDelay(0.1f)
            .SetLoops(-1, loop);
        // Same tween as above except for the empty update callback, which is what sends it down
        // the other route.
        Tweens::To([] { return 0.0f; }, [&stepped, i](float v) { stepped[i] = v; }, 1.0f, duration)
            .SetEase(Ease::OutQuad)
            .SetDelay(0.1f)
            .SetLoops(-1, loop)
            .OnUpdate([] {});
    }
    for (int frame = 0; frame < 400; ++frame) {
        // Every third frame, the first included, lasts 0.37 s and the rest 1/60 s. The long ones
        // overrun the 0.1 s delay at once and cross more than one loop of the 0.25 s tweens, while
        // the short ones land inside loops.
        Step(1, frame % 3 ? 1.0f / 60 : 0.37f);
        // Bits are compared rather than values, so that even 0 and -0 count as different. The
        // assertion stops at the first mismatch, because later frames would only repeat it.
        for (int i = 0; i < count * 2; ++i)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(walked[i]), std::bit_cast<std::uint32_t>(stepped[i]))
                << "duration " << durations[i / 2] << " frame " << frame;
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompletingAndByTarget) {
    auto* go = GameObject::Create("Window");
    Transform* tr = go->GetTransform();
    std::vector<std::string> calls;
    Tween moved = Tweens::LocalMove(tr, {8, 0, 0}, 1)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { calls.push_back("move done"); })
                      .OnKill([&] { calls.push_back("move killed"); });
    Tween scaled = Tweens::Scale(tr, 3.0f, 1).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("scale done"); });
    // The wait begins before the kill, so the check below shows that Kill itself finishes a
    // pending wait, with no further frame.
    Task<void> waitMove = moved.AwaitCompletionAsync();
    Step(1, 0.25f);
    EXPECT_TRUE(Tweens::IsTweening(tr));
    moved.Kill();
    EXPECT_TRUE(waitMove.IsDone());
    // A quarter of the way to 8 is 2: Kill leaves the target where the last frame put it instead
    // of moving it to the end.
    EXPECT_EQ(tr->LocalPosition(), (Vector3{2, 0, 0}));
    // Only the scale tween is left to count, as the move was killed. Complete puts it at its end
    // value at once and runs its completion callback.
    EXPECT_EQ(Tweens::Complete(tr), 1);
    EXPECT_EQ(tr->LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_FALSE(Tweens::IsTweening(tr));
    EXPECT_EQ(calls, (std::vector<std::string>{"move killed", "scale done"}));
    Step(4, 0.25f);
    EXPECT_EQ(tr->LocalPosition(), (Vector3{2, 0, 0}));

    // A tween of a destroyed target ends without calling back; its awaiter still goes on.
    bool called = false;
    Tween orphan =
        Tweens::LocalRotate(tr, {0, 0, 90}, 1).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    Task<void> waitOrphan = orphan.AwaitCompletionAsync();
    Object::Destroy(go);
    Step(2, 0.25f);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_TRUE(waitOrphan.IsDone());
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, ClocksSpeedFactorDelayAndConstantSpeed) {
    float scaled = 0, unscaled = 0, fast = 0, late = 0, bySpeed = 0;
    auto make = [](float& v, float end, float d) {
        // Capturing `v` by reference binds to the caller's variable, not to the parameter, so the
        // lambdas stay valid after `make` returns. The variables must outlive the steps.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, d).SetEase(Ease::Linear);
    };
    make(scaled, 1, 1);
    make(unscaled, 1, 1).SetClock(TimeKind::Unscaled);
    make(fast, 1, 1).SetClock(TimeKind::Realtime).SetTimeScale(2);
    make(late, 1, 1).SetClock(TimeKind::Unscaled).SetDelay(0.5f);
    Tween speed = make(bySpeed, 100, 200).SetClock(TimeKind::Unscaled).SetSpeedBased();
    // Stops scaled time only. In the 0.5 s that follow, `scaled` stays at 0, `unscaled` gets half
    // way, and `fast` reaches its end because its own factor doubles 0.5 s to 1 s.
    SetTimeScale(0);
    Step(2, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(fast, 1);
    // The delay has just run out after 0.5 s, so the value is still at its start; the next 0.25 s
    // of a 1 s tween bring it to 0.25.
    EXPECT_EQ(late, 0);
    EXPECT_FLOAT_EQ(bySpeed, 100);  // 100 units at 200 a second take 0.5 s
    EXPECT_FLOAT_EQ(speed.Duration(), 0.5f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(late, 0.25f);
}

TEST_F(TweenTest, SequencesAppendJoinInsertAndCallBackInOrder) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    auto make = [](float& v, float end, float d) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, d).SetEase(Ease::Linear);
    };
    Sequence seq = Sequence::Create();
    // Timeline: `a` runs from 0 to 0.5, `b` joins it at 0 and runs to 1, the appended callback
    // waits for the longer of the two and sits at 1, and `c` runs from 1 to 1.5. The inserted
    // callback has the absolute time 0.25, so it comes first although it is added last.
    seq.Append(make(a, 1, 0.5f))
        .Join(make(b, 2, 1))
        .AppendCallback([&] { calls.push_back("after b " + std::to_string(c)); })
        .Append(make(c, 1, 0.5f))
        .InsertCallback(0.25f, [&] { calls.push_back("early"); });
    seq.OnComplete([&] { calls.push_back("done"); });
    Task<void> finished = seq.AwaitCompletionAsync();
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(calls.size(), 2u);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_TRUE(finished.IsDone());
    // The text "0.000000" is `c` as std::to_string prints it: the callback at 1 s ran before `c`
    // had moved.
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "after b 0.000000", "done"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeComesBackAndPathPassesItsWaypoints) {
    auto* go = GameObject::CreateUI("Map");
    RectTransform* rt = go->GetRectTransform();
    rt->SetAnchoredPosition({10, 10});
    Tweens::ShakeAnchorPos(rt, 1, 5);
    float maxOffset = 0;
    for (int i = 0; i < 16; ++i) {
        Step(1, 1.0f / 16);
        maxOffset = std::max(maxOffset, Vector2::Distance(rt->AnchoredPosition(), {10, 10}));
    }
    EXPECT_GT(maxOffset, 1);
    // A strength of 5 bounds each axis, so the farthest corner is 5 * sqrt(2), about 7.07, away.
    // The lower bound above shows that it really shook, and the exact comparison below that no
    // offset is left over.
    EXPECT_LE(maxOffset, 5 * std::sqrt(2.0f) + 1e-4f);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{10, 10}));

    Vector3 pos{};
    auto path =
        Tweens::Path([&] { return pos; }, [&](Vector3 v) { pos = v; }, {{3, 0, 0}, {3, 1, 0}}, 1).SetEase(Ease::Linear);
    // The legs are 3 and 1 long. Progress goes by length, not by leg, so 0.75 of the way is 3
    // units: exactly the corner.
    Step(3, 0.25f);  // three quarters of a path 4 long
    EXPECT_NEAR(pos.x, 3, 1e-5f);
    EXPECT_NEAR(pos.y, 0, 1e-5f);
    Vector3 curved{};
    Tweens::Path([&] { return curved; }, [&](Vector3 v) { curved = v; }, {{1, 1, 0}, {2, 0, 0}}, 1,
                 PathType::CatmullRom)
        .SetEase(Ease::Linear);
    Step(2, 0.25f);
    EXPECT_NEAR(curved.x, 1, 0.05f);  // the middle of a symmetric arc is its middle waypoint
    EXPECT_NEAR(curved.y, 1, 0.05f);
    Step(2, 0.25f);
    EXPECT_EQ(curved, (Vector3{2, 0, 0}));
}

}  // namespace

namespace {
// The awaiting task may hold the last handle of the tween it waits for.
Task<void> FadeAndForget(float* value, bool* resumed, Tween* killer) {
    Tween t = Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f);
    *killer = t;
    // The handles are dropped after this wait, while the tween is still busy ending and resuming
    // its awaiter. The tween's state must therefore survive until that work is done, even with no
    // handle left.
    co_await t.AwaitCompletionAsync();
    t = Tween();
    *killer = Tween();
    *resumed = true;
}

TEST_F(TweenTest, AwaitingTaskMayDropTheLastHandleWhenTheTweenEnds) {
    bool resumed = false;
    Tween handle;
    Task<void> finishes = FadeAndForget(&value, &resumed, &handle);
    handle = Tween();
    RunFor(1);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(finishes.IsDone());

    resumed = false;
    Tween killer;
    Task<void> killed = FadeAndForget(&value, &resumed, &killer);
    Step();
    // Kill resumes the task before it returns, and the task overwrites `killer`, the very handle
    // Kill was called on. Kill therefore cannot rely on that handle once it has resumed an
    // awaiter.
    killer.Kill();
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(killed.IsDone());
}
}  // namespace

namespace {
// The curves with cubes and fourth powers give std::pow's results to the last bit (battle replays
// compare positions bit for bit), also next to halfway points between floats, where a power worked
// out by multiplying rounds the other way. A square is one rounded product at every optimisation
// level (the library's powf may round it differently, and the optimiser replaces pow(x, 2) by x * x).
TEST(TweenEasing, PowersAreThoseOfTheLibraryToTheLastBit) {
    // Being constexpr, these can be used in the lambda below without a capture, which it needs to
    // convert to a plain function pointer.
    constexpr float C1 = 1.70158f;
    constexpr float C3 = C1 + 1;
    struct Curve {
        Ease ease;
        float (*reference)(float);
    };
    const Curve curves[] = {
        {Ease::OutCubic, [](float t) { return 1 - std::pow(1 - t, 3.0f); }},
        {Ease::InOutCubic, [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }},
        {Ease::OutQuart, [](float t) { return 1 - std::pow(1 - t, 4.0f); }},
        {Ease::InOutQuart, [](float t) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2; }},
        {Ease::OutBack, [](float t) { return 1 + C3 * std::pow(t - 1, 3.0f) + C1 * ((t - 1) * (t - 1)); }},
    };
    std::vector<float> ts = {0.0f, 1.0f, 0.5f, 0x1.b85cp-11f, 0x1.b85c02p-11f};  // the last two: near halfway
    // Stepping through bit patterns up to just below 1.0f gives about 1.07 million points, spread
    // over every exponent, so tiny inputs are tested as densely as those near 1.
    for (std::uint32_t bits = 0; bits < 0x3F800000u; bits += 997) ts.push_back(std::bit_cast<float>(bits));
    for (const Curve& c : curves) {
        // Mismatches are counted, so a curve that is off reports one line with its total rather
        // than one failure per point.
        int differing = 0;
        for (float t : ts)
            differing +=
                std::bit_cast<std::uint32_t>(EaseValue(c.ease, t)) != std::bit_cast<std::uint32_t>(c.reference(t));
        EXPECT_EQ(differing, 0) << static_cast<int>(c.ease) << " over " << ts.size() << " points";
    }
}
}  // namespace
