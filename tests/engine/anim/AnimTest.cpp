/*
 * Drives the animator's state machine, skeleton tracks and particle playback through time and
 * compares states, event order and clock readings with values worked out by hand. MakeFigure
 * builds the small skeleton behind most of the skeleton tests, and Recorder turns an
 * AnimationState's events into one list whose order can be compared. Some tests own a bare
 * AnimationState and call Update themselves; others go through a SkeletonGraphic, where game time
 * scale, component scale and freezing also count. Subscriptions are held in locals or in Recorder
 * for as long as events are expected.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

class AnimTest : public testsupport::WorldTest {};

TEST_F(AnimTest, AnimatorPlaysStatesWithNormalisedTimeLengthsAndTriggers) {
    auto* go = GameObject::Create("Book");
    auto* anim = go->AddComponent<Animator>();
    anim->AddState(0, "Closed", 1, true);
    anim->AddState(0, "Open", 2);
    anim->AddState(0, "Idle", 4, true);
    anim->AddTransition(0, {"Closed", "Open", {{AnimatorConditionMode::If, "Open"}}});
    // No condition here: the last two arguments make the transition wait for exit time 1, the end
    // of Open's first play-through.
    anim->AddTransition(0, {"Open", "Idle", {}, true, 1});
    std::vector<std::string> calls;
    auto enteredListener = anim->stateEntered.AddListener([&](int, const std::string& s) { calls.push_back("+" + s); });
    auto exitedListener = anim->stateExited.AddListener([&](int, const std::string& s) { calls.push_back("-" + s); });

    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Closed") << "the default state before the first frame";
    Step(1, 0.5f);
    EXPECT_EQ(anim->GetStateLength(0, "Open"), 2);
    EXPECT_EQ(anim->GetStateLength(0, "Missing"), 0);
    // Starts Open a quarter of the way in, at 0.5 s of its 2 s.
    anim->Play("Open", 0, 0.25f);
    SetTimeScale(2);
    Step(1, 0.25f);
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Open");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f) << "0.5 s of a 2 s state from a quarter";
    EXPECT_EQ(info.length, 2);
    // Animator speed multiplies with the game's time scale: 0.5 s × 2 × 0.5 is 0.5 s of animation,
    // a quarter of Open, so the time goes from 0.5 to 0.75. One more such step reaches 1 and the
    // exit transition.
    anim->SetSpeed(0.5f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    Step(1, 0.5f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle") << "exit time reached";

    SetTimeScale(1);
    anim->SetSpeed(1);
    // Both scales go back to 1 first, so the default step is too short to carry Open on to its
    // exit time in the frame that enters it.
    anim->Play("Closed");
    anim->SetTrigger("Open");
    Step();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Open");
    EXPECT_FALSE(anim->GetTrigger("Open")) << "a trigger is consumed by its transition";
    // An exit comes before the matching entry on both paths, Play and transitions. The default
    // state's own entry is in the list too, so the listeners have to be added before the first
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"+Closed", "-Closed", "+Open", "-Open", "+Idle", "-Idle", "+Closed",
                                               "-Closed", "+Open"}));

    // An unknown state is reported in the log by its name and leaves the current state as it was.
    anim->Play("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Open");
}

std::shared_ptr<SkeletonData> MakeFigure() {
    auto data = std::make_shared<SkeletonData>();
    int root = data->AddBone("root", -1, 0, 0);
    int arm = data->AddBone("arm", root, 1, 2);
    data->AddSlot("Body", root, "body");
    data->AddSlot("AttackPoint", arm, "AttackPoint");
    data->AddAttachment("Body", {"body", AttachmentType::Region, 0, 1, 2, 2, "body"});
    data->AddAttachment("AttackPoint", {"AttackPoint", AttachmentType::Point, 0.5f, 0, 0, 0, ""});
    data->AddAnimation("Attack", 1, {{"OnAttack", 0.4f}});
    data->AddAnimation("Shoot", 0.5f, {{"OnShoot", 0.25f}});
    data->AddAnimation("Idle", 2);
    return data;
}

// Its listeners capture this, so a Recorder must not be copied or moved once attached, and must
// stay alive while the state can still raise events.
struct Recorder {
    std::vector<std::pair<std::string, double>> events;  // name, scaled game time when seen
    std::vector<Subscription> listeners;
    void Attach(AnimationState& state) {
        listeners.push_back(state.eventRaised.AddListener([this](TrackEntry&, const SkeletonEvent& e) {
            events.push_back({e.name, Time::ElapsedTime()});
        }));
        listeners.push_back(state.completed.AddListener([this](TrackEntry& t) {
            events.push_back({"complete:" + t.AnimationName(), Time::ElapsedTime()});
        }));
        listeners.push_back(state.started.AddListener([this](TrackEntry& t) {
            events.push_back({"start:" + t.AnimationName(), Time::ElapsedTime()});
        }));
    }
};

TEST_F(AnimTest, SkeletonEventsFireAtTheirTimesUnderTrackAndGameTimeScales) {
    struct Case {
        const char* name;
        float trackScale, gameScale, componentScale;
        // The event's 0.4 s divided by all three scales, which multiply: with 2, 2 and 2 that is
        // 0.4 / 8 = 0.05.
        double attackAt;  // unscaled seconds after the play
    };
    const Case cases[] = {
        {"normal", 1, 1, 1, 0.4},
        {"track at 2", 2, 1, 1, 0.2},
        {"game at 0.5", 1, 0.5f, 1, 0.8},
        {"both", 2, 2, 2, 0.05},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case lets the unscaled clock be compared with attackAt directly,
        // without subtracting a start time.
        Engine::Reset();
        auto* go = GameObject::Create("Figure");
        auto* graphic = go->AddComponent<SkeletonGraphic>();
        graphic->Initialize(MakeFigure());
        graphic->SetTimeScale(c.componentScale);
        SetTimeScale(c.gameScale);
        AnimationState& state = *graphic->GetAnimationState();
        double shotAt = -1, completeAt = -1;
        auto eventListener = state.eventRaised.AddListener([&](TrackEntry&, const SkeletonEvent& e) {
            if (e.name == "OnAttack" && shotAt < 0) shotAt = Time::UnscaledTime();
        });
        auto entry = state.SetAnimation(0, "Attack", false);
        entry->SetTimeScale(c.trackScale);
        // Listens on the entry and not on the state, so the play-throughs of the queued Idle can't
        // overwrite completeAt.
        auto completeListener = entry->completed.AddListener([&](TrackEntry&) { completeAt = Time::UnscaledTime(); });
        state.AddAnimation(0, "Idle", true, 0);
        // Long enough for the slowest case: at game scale 0.5 Attack takes 2 s, after which Idle
        // must be current.
        RunFor(3, 0.01f);
        EXPECT_NEAR(shotAt, c.attackAt, 0.011);
        // Attack ends at 1 s and its event is at 0.4 s, so completion comes 1 / 0.4 = 2.5 times as
        // late whatever the scales. The tolerance is one 0.01 s frame and a little rounding.
        EXPECT_NEAR(completeAt, c.attackAt * 2.5, 0.011);
        EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "Idle");
    }
}

TEST_F(AnimTest, LoopingTracksRaiseEventsEachPlayThroughAndQueuesWaitForTheFirst) {
    AnimationState state(MakeFigure());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation(0, "Shoot", true);
    // With delay 0 the queued entry takes over at the end of a play-through, even though the
    // current track loops: Shoot runs once, to 0.5 s.
    state.AddAnimation(0, "Attack", false, 0);
    // An unknown animation name throws, and the event list below shows no trace of it.
    EXPECT_THROW(state.SetAnimation(1, "Dance", false), std::invalid_argument);
    for (int i = 0; i < 12; ++i) state.Update(0.1f);  // 1.2 s: one shot, then 0.7 s of Attack
    std::vector<std::string> names;
    for (auto& e : rec.events) names.push_back(e.first);
    EXPECT_EQ(names,
              (std::vector<std::string>{"start:Shoot", "OnShoot", "complete:Shoot", "start:Attack", "OnAttack"}));
    // 1.2 s less the 0.5 s of Shoot. Attack lasts 1 s, so its event has been raised but its
    // completion has not.
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 0.7f, 1e-4);

    AnimationState loop(MakeFigure());
    int shots = 0;
    auto shotListener = loop.eventRaised.AddListener([&](TrackEntry&, const SkeletonEvent&) { ++shots; });
    loop.SetAnimation(0, "Shoot", true);
    loop.Update(1.3f);  // one long frame still raises every play-through's event
    // The event falls at 0.25, 0.75 and 1.25 s, all within the 1.3 s.
    EXPECT_EQ(shots, 3);
}

// A listener that starts a higher track grows the track list while the lower track is advancing.
TEST_F(AnimTest, ListenerStartingANewTrackKeepsTheQueueOfTheCurrentOne) {
    AnimationState state(MakeFigure());
    auto shoot = state.SetAnimation(0, "Shoot", false);
    state.AddAnimation(0, "Attack", false, 0);
    auto completeListener = shoot->completed.AddListener([&](TrackEntry&) {
        for (int track = 1; track <= 8; ++track) state.SetAnimation(track, "Idle", true);
    });
    // Passes the end of Shoot by 0.1 s. The listener runs inside this call, and the overshoot must
    // still reach Attack as its track time.
    state.Update(0.6f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "Attack");
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 0.1f, 1e-5);
    // Track 0 and the eight the listener started.
    EXPECT_EQ(state.TrackCount(), 9);
}

// A short pose looped for days passes 2^24 play-throughs; counting them must still move on.
TEST_F(AnimTest, LongLoopsOfAShortAnimationKeepCompleting) {
    auto data = std::make_shared<SkeletonData>();
    data->AddBone("root", -1, 0, 0);
    data->AddAnimation("Pose", 1.0f / 30);
    AnimationState state(data);
    int completions = 0;
    auto completeListener = state.completed.AddListener([&](TrackEntry&) { ++completions; });
    state.SetAnimation(0, "Pose", true);
    state.Update(600000);
    // 600000 s at 30 poses a second is 18 million play-throughs, above 2^24 = 16777216. From there
    // a float can no longer count up by one.
    EXPECT_GT(completions, 1 << 24);
    completions = 0;
    state.Update(0.25f);
    // 0.25 s holds about seven poses, but a float near 600000 moves in steps of 0.0625 s, so the
    // check asks for one completion and not for an exact number.
    EXPECT_GE(completions, 1);
}

TEST_F(AnimTest, AFrozenRendererHoldsItsPoseAndRaisesNoEventUntilThawed) {
    auto* graphic = GameObject::Create("Figure")->AddComponent<SkeletonGraphic>();
    graphic->Initialize(MakeFigure());
    AnimationState& state = *graphic->GetAnimationState();
    int attacks = 0;
    auto listener =
        state.eventRaised.AddListener([&](TrackEntry&, const SkeletonEvent& e) { attacks += e.name == "OnAttack"; });
    TrackEntryPtr entry = state.SetAnimation(0, "Attack", false);
    // Stops near 0.2 s, before the event at 0.4 s, so the frozen second would pass the event if
    // time still ran.
    RunFor(0.2, 0.01f);
    const float pose = entry->TrackTime();
    EXPECT_GT(pose, 0.15f);
    graphic->SetFreeze(true);
    RunFor(1, 0.01f);
    EXPECT_EQ(entry->TrackTime(), pose);
    EXPECT_EQ(attacks, 0);
    graphic->SetFreeze(false);
    // Goes on from the held pose to about 0.5 s, past the event exactly once.
    RunFor(0.3, 0.01f);
    EXPECT_EQ(attacks, 1);
}

TEST_F(AnimTest, SlotsPointsAndBoundsInSkeletonAndWorldSpace) {
    auto* go = GameObject::Create("Figure");
    go->GetTransform()->SetLocalPosition({10, 0, 0});
    auto* graphic = go->AddComponent<SkeletonGraphic>();
    graphic->Initialize(MakeFigure());
    Skeleton& sk = *graphic->GetSkeleton();
    Slot* slot = sk.FindSlot("AttackPoint");
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->GetAttachment()->type, AttachmentType::Point);
    Vector2 p = ComputeWorldPosition(*slot->GetAttachment(), slot->GetBone());
    // The arm at (1, 2) plus the point's own offset (0.5, 0).
    EXPECT_EQ(p, (Vector2{1.5f, 2}));
    // One skeleton unit is 100 world units here, and the object's position is added after scaling:
    // 1.5 × 100 + 10 = 160 and 2 × 100 = 200.
    EXPECT_EQ(graphic->SkeletonToWorld(p), (Vector3{160, 200, 0}));
    // The 2 by 2 region is centred on (0, 1), so it spans x from -1 to 1 and y from 0 to 2. The
    // point attachment at (1.5, 2) doesn't widen the bounds.
    EXPECT_EQ(sk.GetBounds(), (Rect{-1, 0, 2, 2}));
    EXPECT_EQ(sk.FindBone("missing"), nullptr);
    EXPECT_EQ(sk.GetAttachment("Body", "missing"), nullptr);
}

TEST_F(AnimTest, ParticlesPlayForTheirDurationAtTheirSpeed) {
    auto* root = GameObject::Create("FX");
    // Kept inactive while the components are added, so that outer can be told not to play before
    // activation wakes it.
    root->SetActive(false);
    auto* outer = root->AddComponent<ParticleSystem>();
    auto* inner = GameObject::Create("Sparks", root)->AddComponent<ParticleSystem>();
    outer->SetPlayOnAwake(false);
    root->SetActive(true);
    EXPECT_FALSE(outer->IsPlaying());
    EXPECT_TRUE(inner->IsPlaying()) << "plays on awake";
    inner->SetDuration(1);
    inner->SetSimulationSpeed(2);
    inner->SetUseUnscaledTime(true);
    SetTimeScale(0);
    RunFor(0.4, 0.1f);
    // Unscaled time ignores the stopped game: 0.4 s at speed 2 gives 0.8 s. Another 0.2 s makes
    // 1.2 s, past the duration of 1 s.
    EXPECT_NEAR(inner->Time(), 0.8f, 1e-4);
    RunFor(0.2, 0.1f);
    EXPECT_FALSE(inner->IsPlaying());
    outer->Play();
    // Play and Stop without arguments reach the child system as well.
    EXPECT_TRUE(outer->IsPlaying() && inner->IsPlaying());
    outer->Stop();
    EXPECT_FALSE(outer->IsPlaying() || inner->IsPlaying());
}

}  // namespace
