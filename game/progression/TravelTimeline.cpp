/*
 * Plays the travel animation as one coroutine: it puts the parts into a start state, then starts
 * tweens and waits between them on real time. The tweens are not awaited; the waits alone set the
 * pace, so a tween may still run when a later step begins. The parts are optional and tested
 * before use, and a missing one leaves the fixed waits as they are. Build makes the tree to play
 * on, DelayAfterMember spaces the members, and RandomPosition yields start points that a caller
 * can wrap for PlayAsync.
 */
#include "game/progression/TravelTimeline.hpp"

#include <cmath>
#include <random>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "game/progression/BlackHoleEffect.hpp"
#include "game/roster/CharacterAnimator.hpp"

namespace game {

namespace {

engine::Task<void> WaitRealtime(float seconds) { co_await engine::DelayRealtimeAsync(seconds); }

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

// Tweens run on real time too: the battle screen may run at 2x or 3x.
engine::Tween Realtime(engine::Tween tween) {
    tween.SetClock(engine::TimeKind::Realtime);
    return tween;
}

engine::Tween ColorTo(engine::Image* image, engine::Color end, float seconds) {
    return Realtime(engine::Tweens::To([image] { return image->GetColor(); },
                                       [image](engine::Color c) { image->SetColor(c); }, end, seconds)
                        .SetTarget(image));
}

engine::Tween FloatTo(const engine::Object* target, std::function<float()> get, std::function<void(float)> set,
                      float end, float seconds) {
    return Realtime(engine::Tweens::To(std::move(get), std::move(set), end, seconds).SetTarget(target));
}

}  // namespace

float TravelTimeline::DelayAfterMember(float travelDuration, int index) {
    // The index must be 0 or more. With a 1 s flight the waits are 1000 ms for index 0, 707 ms for
    // index 1 and 500 ms for index 3.
    const int ms = engine::SaturatingToInt(travelDuration / std::sqrt(static_cast<float>(index + 1)) * 1000.0f);
    return static_cast<float>(ms) / 1000.0f;
}

engine::Vector2 TravelTimeline::RandomPosition(RandomSource& rng) {
    // Both bounds of this distribution are inclusive, so 299 and 599 are the largest values drawn.
    std::uniform_int_distribution<int> x(-300, 299);
    std::uniform_int_distribution<int> y(-600, 599);
    const int px = x(rng);
    return {static_cast<float>(px), static_cast<float>(y(rng))};
}

// The coroutine reads this object's fields again after its waits, so the timeline must outlive the
// playback. The member list is taken by value and lives in the coroutine itself.
engine::Task<void> TravelTimeline::PlayAsync(const engine::Object* owner,
                                             std::vector<std::shared_ptr<CharacterData>> members,
                                             std::function<engine::Vector2()> randomPosition) const {
    co_await engine::BindTo(owner);
    engine::Transform* portalRect = portal ? portal->GetGameObject()->GetTransform() : nullptr;
    // 1. Set-up.
    if (animsRoot) animsRoot->SetActive(false);
    // A finished run leaves the portal at scale 5 and transparent, and the particles at speed 3;
    // the set-up undoes that before the same parts play again.
    if (portalRect) portalRect->SetLocalScale({1, 1, 1});
    if (particles) {
        particles->GetGameObject()->SetActive(false);
        particles->SetVelocitySpeedModifier(1);
    }
    for (CharacterAnimator* figure : figures)
        if (figure) figure->GetGameObject()->SetActive(false);
    if (background) background->SetColor(engine::Color::Black());
    if (portal) portal->SetColor(WithAlpha(portal->GetColor(), 1));
    if (endImage) {
        // The picture is made transparent while hidden, so that switching its parent on at the end
        // shows nothing until the fade-in starts.
        endImage->SetColor(WithAlpha(endImage->GetColor(), 0));
        if (engine::Transform* parent = endImage->GetGameObject()->GetTransform()->Parent())
            parent->GetGameObject()->SetActive(false);
    }
    // 2. to 6. The portal grows, sinks and swirls.
    co_await WaitRealtime(0.5f);
    if (portalRect) {
        // Growing and sinking take 3 s, but the first member starts 1.5 s from here, while the
        // portal still moves.
        Realtime(engine::Tweens::Scale(portalRect, PORTAL_SCALE, 3).SetTarget(portalRect));
        const engine::Vector3 at = portalRect->Position();
        // x and z are passed through as they are now, so only the height changes.
        Realtime(engine::Tweens::Move(portalRect, {at.x, PORTAL_HEIGHT, at.z}, 3).SetTarget(portalRect));
    }
    co_await WaitRealtime(0.5f);
    // The lambdas hold this local copy of the pointer and not the timeline, because the 10 s swirl
    // tween can run on after the coroutine has ended.
    if (BlackHoleEffect* effect = portalEffect) {
        FloatTo(effect, [effect] { return effect->Distortion(); }, [effect](float v) { effect->SetDistortion(v); },
                DISTORTION, 3);
        FloatTo(effect, [effect] { return effect->Speed(); }, [effect](float v) { effect->SetSpeed(v); }, SWIRL_SPEED,
                10);
    }
    co_await WaitRealtime(1);
    // 7. and 8. The members fly in, faster and faster; figures are reused in turn.
    if (animsRoot && !members.empty()) animsRoot->SetActive(true);
    // With 3 figures, member 3 takes figure 0 again. The test for an empty figure list also keeps
    // the modulo from dividing by zero. A null figure is skipped but its wait is kept, so the
    // rhythm stays the same.
    for (std::size_t i = 0; i < members.size() && !figures.empty(); ++i) {
        CharacterAnimator* figure = figures[i % figures.size()];
        if (figure) {
            figure->GetGameObject()->SetActive(true);
            figure->InitAsync(members[i]).Forget();
            auto* rect = figure->GetGameObject()->GetRectTransform();
            engine::Transform* t = figure->GetGameObject()->GetTransform();
            // The figure's last flight shrank it to 0, so a reused one needs its full size back.
            t->SetLocalScale({1, 1, 1});
            if (rect) {
                // A reused figure may still be flying. With 2 figures and a 1 s flight, member 6
                // takes figure 0 only 447 + 408 = 855 ms after member 4 did; the old tweens would
                // go on pulling it to the centre.
                engine::Tweens::Kill(rect);
                rect->SetAnchoredPosition(randomPosition());
                Realtime(engine::Tweens::AnchorPos(rect, {0, 0}, travelDuration).SetTarget(rect));
                Realtime(engine::Tweens::Scale(rect, 0, travelDuration).SetTarget(rect));
            }
        }
        // The last member is followed by a wait too. With 4 members and a 1 s flight, the flash
        // starts 500 ms after the last one sets off, when that figure is halfway through its time.
        co_await WaitRealtime(DelayAfterMember(travelDuration, static_cast<int>(i)));
    }
    // 9. and 10. The flash.
    if (portalRect) {
        engine::ParticleSystem* shown = particles;
        // The callback belongs to the tween and not to this coroutine, so the binding to the owner
        // does not cover it and it asks for the owner's life itself.
        Realtime(engine::Tweens::Scale(portalRect, PORTAL_END_SCALE, 1).SetTarget(portalRect).OnComplete([shown, owner] {
            if (shown && owner->Life().IsAlive()) shown->GetGameObject()->SetActive(true);
        }));
    }
    // The fade to white takes as long as the wait below, so the screen is white when the end
    // picture begins. The particles appear after the first of these 5 s.
    if (background) ColorTo(background, engine::Color::White(), 5);
    if (engine::ParticleSystem* p = particles)
        FloatTo(p, [p] { return p->VelocitySpeedModifier(); }, [p](float v) { p->SetVelocitySpeedModifier(v); },
                PARTICLE_SPEED, 2);
    co_await WaitRealtime(5);
    // 11. The end picture.
    if (particles) particles->GetGameObject()->SetActive(false);
    // The task completes right after starting these fades: the picture needs 1 s more, the portal
    // 2 s and the background 4 s. A caller that tears the screen down on completion cuts them off.
    if (portal) ColorTo(portal, WithAlpha(portal->GetColor(), 0), 2);
    if (background) ColorTo(background, engine::Color::Black(), 4);
    if (endImage) {
        if (engine::Transform* parent = endImage->GetGameObject()->GetTransform()->Parent())
            parent->GetGameObject()->SetActive(true);
        ColorTo(endImage, WithAlpha(endImage->GetColor(), 1), 1);
    }
}

TravelTimeline TravelTimeline::Build(engine::GameObject* root) {
    TravelTimeline parts;
    auto* bg = engine::GameObject::CreateUI("Bg", root)->AddComponent<engine::Image>();
    bg->GetGameObject()->GetRectTransform()->StretchToParent();
    engine::GameObject* portalObject = engine::GameObject::CreateUI("Portal", root);
    parts.background = bg;
    parts.portal = portalObject->AddComponent<engine::Image>();
    parts.portalEffect = portalObject->AddComponent<BlackHoleEffect>();
    parts.animsRoot = engine::GameObject::CreateUI("AnimsRoot", root);
    parts.particles = engine::GameObject::CreateUI("ParticleSystem", root)->AddComponent<engine::ParticleSystem>();
    // The picture gets a parent of its own because PlayAsync switches that parent off and on;
    // directly under the root it would hide the whole animation.
    engine::GameObject* end = engine::GameObject::CreateUI("End", root);
    end->GetRectTransform()->StretchToParent();
    parts.endImage = engine::GameObject::CreateUI("EndImg", end)->AddComponent<engine::Image>();
    return parts;
}

}  // namespace game
