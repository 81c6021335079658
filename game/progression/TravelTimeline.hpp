// The travel animation's timeline, played by every panel that shows a travel: the portal grows and
// swirls, the members fly into it one after another, the screen flashes white and fades to the end
// picture. Waits are real-time, so a slowed game clock does not stretch them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Particles.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

struct CharacterData;
class CharacterAnimator;
class BlackHoleEffect;

struct TravelTimeline {
    engine::Image* portal = nullptr;  // its rectangle scales and moves, its colour fades
    BlackHoleEffect* portalEffect = nullptr;
    engine::GameObject* animsRoot = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::Image* background = nullptr;
    engine::Image* endImage = nullptr;  // its parent is shown at the end
    std::vector<CharacterAnimator*> figures;
    float travelDuration = 1;  // seconds one figure flies

    // Plays the whole timeline for `members`, in list order; ends with `owner`.
    engine::Task<void> PlayAsync(const engine::Object* owner, std::vector<std::shared_ptr<CharacterData>> members,
                                 std::function<engine::Vector2()> randomPosition) const;
    // The animation's tree under `root` ("Bg", "Portal", "AnimsRoot", "ParticleSystem", "End/EndImg"),
    // without figures.
    static TravelTimeline Build(engine::GameObject* root);
    // The wait after member i: the flight time over the square root of i + 1, in whole milliseconds.
    static float DelayAfterMember(float travelDuration, int index);
    // x in [-300, 300), y in [-600, 600).
    static engine::Vector2 RandomPosition(RandomSource& rng = DefaultRandom());

    static constexpr float PORTAL_SCALE = 2.5f;
    static constexpr float PORTAL_END_SCALE = 5;
    static constexpr float PORTAL_HEIGHT = -0.5f;
    static constexpr float DISTORTION = -0.8f;
    static constexpr float SWIRL_SPEED = 5;
    static constexpr float PARTICLE_SPEED = 3;
};

}  // namespace game
