// Stopping particle systems: cleared at once, or fading for their particles' lifetime; line widths.
#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/World.hpp"

namespace {

class ParticleStopTest : public testsupport::WorldTest {};

TEST_F(ParticleStopTest, AStopClearsOrLetsTheParticlesFadeWithTheChildren) {
    // The flag is expected both right after the stop and 0.4 s later, as the lifetime set below is
    // 0.5 s.
    const struct {
        engine::ParticleSystemStopBehavior behavior;
        bool aliveAfterStop;
    } cases[] = {{engine::ParticleSystemStopBehavior::StopEmittingAndClear, false},
                 {engine::ParticleSystemStopBehavior::StopEmitting, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        engine::GameObject* o = engine::GameObject::Create("FX");
        auto* fx = o->AddComponent<engine::ParticleSystem>();
        // Looping keeps both systems emitting until Stop, so a duration running out can't be what
        // ends them.
        fx->SetLoop(true);
        fx->SetStartLifetime(0.5f);
        auto* child = engine::GameObject::Create("Sparks", o)->AddComponent<engine::ParticleSystem>();
        child->SetLoop(true);
        child->SetStartLifetime(0.5f);
        Step(2, 0.1f);
        ASSERT_TRUE(fx->IsPlaying());
        // The first argument takes the child system along, which is why both are checked.
        fx->Stop(true, c.behavior);
        EXPECT_FALSE(fx->IsEmitting());
        EXPECT_FALSE(child->IsEmitting());
        EXPECT_EQ(fx->IsAlive(), c.aliveAfterStop);
        EXPECT_EQ(child->IsAlive(), c.aliveAfterStop);
        Step(4, 0.1f);
        EXPECT_EQ(child->IsAlive(), c.aliveAfterStop);
        // Brings the time since the stop to 0.6 s, past the 0.5 s lifetime, so the last faded
        // particles are gone.
        Step(2, 0.1f);
        EXPECT_FALSE(child->IsAlive());
        // Destroy takes effect during a frame, so the Step after it clears this pair away before
        // the next case creates its own.
        engine::Object::Destroy(o);
        Step();
    }
}

TEST_F(ParticleStopTest, PlayingAgainEndsTheFadeAndClearEmptiesIt) {
    auto* fx = engine::GameObject::Create("FX")->AddComponent<engine::ParticleSystem>();
    fx->SetLoop(true);
    Step();
    // With no behavior given, Stop lets the particles fade: the system is still alive until Clear
    // removes them.
    fx->Stop(false);
    EXPECT_TRUE(fx->IsAlive());
    fx->Clear(false);
    EXPECT_FALSE(fx->IsAlive());
    fx->Play(false);
    fx->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleStopTest, ALineIsAsWideAsItsEndsTimesTheMultiplier) {
    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetStartWidth(2);
    line->SetEndWidth(1);
    line->SetWidthMultiplier(0.5f);
    EXPECT_FLOAT_EQ(line->WidthAt(0), 1);
    EXPECT_FLOAT_EQ(line->WidthAt(1), 0.5f);
    // The width runs linearly between the ends before the multiplier applies: halfway from 2 to 1
    // is 1.5, times 0.5 is 0.75.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.75f);
}

}  // namespace
