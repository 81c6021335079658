/*
 * Steps a Box2D world at a fixed rate and ties it to the transforms and behaviours of game
 * objects. Each step runs the behaviours' FixedUpdate, copies moved transforms into the bodies,
 * simulates, copies the results back and then delivers contact messages. Those are queued by the
 * listener because Box2D forbids changes to the world while it steps. A collider hangs its
 * fixtures on a Rigidbody2D found through its parents, or on a static body of its own. The world
 * appears on first use and goes on reset, so teardown code asks Existing and copes with null.
 */
#include "engine/physics2d/Physics2D.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include <box2d/box2d.h>

#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics2d/Tilemap.hpp"

namespace engine {

namespace {
// Degrees per radian: Box2D angles are multiplied by it, transform angles divided.
constexpr float DEG = 180.0f / Mathf::PI;
constexpr int MAX_STEPS_PER_FRAME = 16;  // a long frame catches up at most this far
}  // namespace

// The world and what it has told us during a step; messages go out once the step is over, when the
// world may be changed again.
class PhysicsWorld2D final : public b2ContactListener, public FrameSystem {
public:
    enum class Kind : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    // Holds Refs rather than pointers because a handler of an earlier message may destroy a
    // collider named in a later one.
    struct Message {
        Kind kind;
        Ref<Collider2D> a, b;
        int count = 0;
        std::array<Vector2, 2> points{};
        Vector2 normal{};  // from a towards b
    };
    struct Pair {
        Ref<Collider2D> a, b;
    };

    PhysicsWorld2D() {
        m_Messages.reserve(64);
        m_Dispatching.reserve(64);
        m_Triggers.reserve(32);
        m_World.SetContactListener(this);
        Engine::AddSystem(this);
    }
    ~PhysicsWorld2D() override {
        // Detached before the members go, so that no contact callback reaches the message and
        // touch lists during destruction.
        m_World.SetContactListener(nullptr);
        Engine::RemoveSystem(this);
    }

    static PhysicsWorld2D& Get() {
        if (!s_World) s_World = std::make_unique<PhysicsWorld2D>();
        return *s_World;
    }
    // For teardown and queries, which must not bring a world into being.
    static PhysicsWorld2D* Existing() { return s_World.get(); }
    static void Reset() {
        s_World.reset();
        s_FixedDelta = 0.02f;
        s_Auto = true;
    }

    b2World& World() { return m_World; }

    void AddBody(Rigidbody2D* body) { m_Bodies.push_back(body); }
    void RemoveBody(Rigidbody2D* body) { std::erase(m_Bodies, body); }
    void AddCollider(Collider2D* c) {
        // Rebuild passes through here again, so a changed collider gets a new serial and moves to
        // the end of the list.
        c->m_Serial = ++m_Serial;
        m_Colliders.push_back(c);
    }
    void RemoveCollider(Collider2D* c) {
        std::erase(m_Colliders, c);
        for (Pair& p : m_Triggers)
            if (p.a.Get() == c || p.b.Get() == c) p = {};
        std::erase_if(m_Triggers, [](const Pair& p) { return !p.a || !p.b; });
        // Touches hold raw pointers, so they have to be erased before the collider goes.
        std::erase_if(m_Touches, [c](const Touch& t) { return t.a == c || t.b == c; });
    }
    void AddBehaviour(PhysicsBehaviour2D* b) { m_Behaviours.push_back(b); }
    void RemoveBehaviour(PhysicsBehaviour2D* b) {
        auto it = std::find(m_Behaviours.begin(), m_Behaviours.end(), b);
        // The slot is blanked rather than erased because a FixedUpdate may disable behaviours
        // while Step walks the list; erasing would shift the next one into the current index and
        // skip it.
        if (it != m_Behaviours.end()) *it = nullptr;  // compacted after the running pass
        m_Compact = true;
    }
    const std::vector<Collider2D*>& Colliders() const { return m_Colliders; }

    void Step(float dt) {
        ++s_Steps;
        m_InStep = true;
        // Indexed, with the size read anew each time: a FixedUpdate may enable further behaviours,
        // which can reallocate the vector, and those still run in this pass.
        for (std::size_t i = 0; i < m_Behaviours.size(); ++i)
            if (PhysicsBehaviour2D* b = m_Behaviours[i]; b && b->IsActiveAndEnabled()) b->FixedUpdate();
        m_InStep = false;
        if (m_Compact) {
            std::erase(m_Behaviours, nullptr);
            m_Compact = false;
        }
        // Tile layers and hand-moved transforms are brought in after the behaviours and before the
        // simulation, so changes made in FixedUpdate count in this very step.
        RefreshTilemaps();
        for (Rigidbody2D* body : m_Bodies) PullTransform(*body);
        for (Collider2D* c : m_Colliders)
            if (c->m_StaticBody) PullStatic(*c);
        // 8 velocity iterations and 3 position iterations for the solver.
        m_World.Step(dt, 8, 3);
        for (Rigidbody2D* body : m_Bodies) PushTransform(*body);
        // Comes last so that handlers see the final transforms of the step and may create or
        // destroy bodies.
        Dispatch();
    }

    // Contact listener: runs inside the world's step.
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    // Also called outside a step, when a touching fixture is destroyed or its body disabled; the
    // message then waits for the next Dispatch.
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    // FrameSystem
    void OnUpdate() override {
        // With automatic simulation off, time does not pile up either, so switching it on again
        // causes no burst.
        if (!s_Auto) return;
        m_Accumulated += Time::DeltaTime();
        int steps = 0;
        // Whole steps are taken and the rest is carried over: at 0.02 s per step, a frame of 0.05
        // s runs two and leaves 0.01 s.
        while (m_Accumulated >= s_FixedDelta && steps < MAX_STEPS_PER_FRAME) {
            Step(s_FixedDelta);
            m_Accumulated -= s_FixedDelta;
            ++steps;
        }
        // Drops the backlog, or long frames would cause ever longer ones. A frame of 1 s at 0.02 s
        // per step simulates 0.32 s and forgets the rest.
        if (steps == MAX_STEPS_PER_FRAME) m_Accumulated = 0;
    }
    void BoundDue(DueBounds& bounds) const override {
        // Colliders alone do not ask for frames; it takes a body or a behaviour.
        if (!m_Bodies.empty() || !m_Behaviours.empty()) bounds.everyFrame = true;
    }

    static inline std::unique_ptr<PhysicsWorld2D> s_World;
    static inline float s_FixedDelta = 0.02f;
    static inline bool s_Auto = true;
    static inline std::int64_t s_Steps = 0;

private:
    void Record(b2Contact* contact, bool begin) {
        // CreateFixtures stored the collider's address in the fixture's user data. Contacts
        // between pieces of one collider are ignored.
        auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b || a == b) return;
        // One sensor is enough to make the contact a trigger for both sides.
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (trigger) {
            // A collider cut into several fixtures touches once.
            if (begin) {
                // A body reaching over two boxes of a tile row counts 1, then 2, and enters once;
                // on leaving it counts 1, then 0, and exits once.
                if (TouchCount(a, b, +1) == 1) {
                    m_Triggers.push_back({a, b});
                    m_Messages.push_back({Kind::TriggerEnter, a, b});
                }
            } else if (TouchCount(a, b, -1) == 0) {
                std::erase_if(m_Triggers, [&](const Pair& p) { return p.a.Get() == a && p.b.Get() == b; });
                m_Messages.push_back({Kind::TriggerExit, a, b});
            }
            return;
        }
        // Solid contacts go out one per fixture pair, without the counting done for triggers. An
        // exit carries no points and a zero normal.
        Message m{begin ? Kind::CollisionEnter : Kind::CollisionExit, a, b};
        if (begin) {
            // The points are copied now because the contact may have changed or gone by the time
            // Dispatch runs.
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            m.count = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < m.count; ++i) m.points[static_cast<std::size_t>(i)] = {manifold.points[i].x, manifold.points[i].y};
            m.normal = {manifold.normal.x, manifold.normal.y};
        }
        m_Messages.push_back(m);
    }

    // Touching fixture pairs per collider pair, so a pair enters once and exits once.
    int TouchCount(Collider2D* a, Collider2D* b, int change) {
        for (auto& t : m_Touches)
            if (t.a == a && t.b == b) {
                t.count += change;
                // Copied before the erase, which leaves `t` dangling.
                const int n = t.count;
                if (n <= 0) std::erase_if(m_Touches, [](const Touch& x) { return x.count <= 0; });
                return n;
            }
        if (change > 0) m_Touches.push_back({a, b, change});
        // A pair not on record gives 1 for a begin and 0 for an end, so an exit is still reported
        // when RemoveCollider has already dropped the entry.
        return std::max(change, 0);
    }

    // A trigger pair that ends and begins again within one step (a tile layer rebuilt under a body
    // that stays) never stopped touching: neither message goes out.
    void DropRetouches() {
        for (std::size_t i = 0; i < m_Dispatching.size(); ++i) {
            Message& exit = m_Dispatching[i];
            if (exit.kind != Kind::TriggerExit || !exit.a || !exit.b) continue;
            // Only an enter that follows its exit cancels it; an enter followed by an exit was a
            // real touch, and both go out. Clearing `a` makes Dispatch pass over the message.
            for (std::size_t j = i + 1; j < m_Dispatching.size(); ++j) {
                Message& enter = m_Dispatching[j];
                if (enter.kind != Kind::TriggerEnter || !enter.a || !enter.b) continue;
                // Compared both ways round, as a rebuilt fixture may come back as the other side
                // of the contact.
                const bool same = (enter.a == exit.a && enter.b == exit.b) || (enter.a == exit.b && enter.b == exit.a);
                if (!same) continue;
                exit.a = nullptr;
                enter.a = nullptr;
                break;
            }
        }
    }

    void Dispatch() {
        // Handlers may destroy colliders, which queues new exits. After the swap those land in
        // m_Messages for the next step and leave the list being walked alone.
        std::swap(m_Messages, m_Dispatching);
        m_Messages.clear();
        DropRetouches();
        for (const Message& m : m_Dispatching) {
            Collider2D* a = m.a.Get();
            Collider2D* b = m.b.Get();
            if (!a || !b) continue;
            switch (m.kind) {
            case Kind::CollisionEnter:
            case Kind::CollisionExit: {
                // Each side gets its own view, with the other one's collider and body. The stored
                // normal runs from a to b, so it is negated for b and points towards the other
                // collider in both.
                Collision2D forA{a, b, b->attachedRigidbody(), m.count};
                Collision2D forB{b, a, a->attachedRigidbody(), m.count};
                for (int i = 0; i < m.count; ++i) {
                    forA.contacts[static_cast<std::size_t>(i)] = {m.points[static_cast<std::size_t>(i)], m.normal};
                    forB.contacts[static_cast<std::size_t>(i)] = {m.points[static_cast<std::size_t>(i)], -m.normal};
                }
                const bool enter = m.kind == Kind::CollisionEnter;
                Send(a, [&](PhysicsBehaviour2D* x) { enter ? x->OnCollisionEnter2D(forA) : x->OnCollisionExit2D(forA); });
                // Checked again because a handler on a's side may have destroyed either collider.
                if (m.b.Get() && m.a.Get())
                    Send(b, [&](PhysicsBehaviour2D* x) { enter ? x->OnCollisionEnter2D(forB) : x->OnCollisionExit2D(forB); });
                break;
            }
            case Kind::TriggerEnter:
                Send(a, [&](PhysicsBehaviour2D* x) { x->OnTriggerEnter2D(b); });
                if (m.b.Get() && m.a.Get()) Send(b, [&](PhysicsBehaviour2D* x) { x->OnTriggerEnter2D(a); });
                break;
            case Kind::TriggerExit:
                Send(a, [&](PhysicsBehaviour2D* x) { x->OnTriggerExit2D(b); });
                if (m.b.Get() && m.a.Get()) Send(b, [&](PhysicsBehaviour2D* x) { x->OnTriggerExit2D(a); });
                break;
            }
        }
        m_Dispatching.clear();
        // Stay for every pair still overlapping, entered this step or earlier.
        for (std::size_t i = 0; i < m_Triggers.size(); ++i) {
            // Copied because a handler may remove a collider, which changes m_Triggers under a
            // reference.
            const Pair p = m_Triggers[i];
            Collider2D* a = p.a.Get();
            Collider2D* b = p.b.Get();
            if (!a || !b) continue;
            Send(a, [&](PhysicsBehaviour2D* x) { x->OnTriggerStay2D(b); });
            if (p.a.Get() && p.b.Get()) Send(b, [&](PhysicsBehaviour2D* x) { x->OnTriggerStay2D(a); });
        }
    }

    // To the behaviours of the collider's object, then of its body's object when that is another.
    template <class F>
    static void Send(Collider2D* c, F&& f) {
        // For a collider on a child of the body's object, the child's behaviours hear first, then
        // the body's. Where both are the same object the message is sent once.
        GameObject* own = c->GetGameObject();
        Rigidbody2D* body = c->attachedRigidbody();
        GameObject* bodyObject = body ? body->GetGameObject() : nullptr;
        SendTo(own, f);
        if (bodyObject && bodyObject != own) SendTo(bodyObject, f);
    }
    template <class F>
    static void SendTo(GameObject* o, F& f) {
        if (!o || !o->ActiveInHierarchy()) return;
        const auto& comps = o->Components();
        // Indexed because a handler may add components to its own object and so move the list.
        for (std::size_t i = 0; i < comps.size(); ++i)
            if (auto* b = dynamic_cast<PhysicsBehaviour2D*>(comps[i].get()); b && b->IsActiveAndEnabled()) f(b);
    }

    void RefreshTilemaps() {
        // Rebuild takes the collider out of m_Colliders and appends it again, which would break
        // iterators. Its built version then matches the map's, so meeting it again at the end does
        // nothing.
        for (std::size_t i = 0; i < m_Colliders.size(); ++i)
            if (auto* t = dynamic_cast<TilemapCollider2D*>(m_Colliders[i])) {
                const Tilemap* map = t->GetGameObject()->GetComponent<Tilemap>();
                if (map && map->version() != t->m_BuiltVersion) t->Rebuild();
            }
    }

    // A transform moved by hand (a tween, a parent) moves the body with it.
    static void PullTransform(Rigidbody2D& r) {
        if (!r.m_Body) return;
        const Vector3 p = r.GetTransform()->Position();
        const float angle = r.GetTransform()->Rotation().EulerAngles().z;
        // Compares with what was last exchanged, not with the body, so only changes made from
        // outside reach the simulation. The exact comparison works because PushTransform stores
        // the values it reads back from the transform.
        if (p != r.m_SyncedPosition || angle != r.m_SyncedAngle) {
            r.m_Body->SetTransform({p.x, p.y}, angle / DEG);
            r.m_SyncedPosition = p;
            r.m_SyncedAngle = angle;
            // A move by hand also moves the point at which frozen axes are held.
            r.m_FrozenPosition = {p.x, p.y};
        }
        // Takes the velocity off frozen axes before each step, so one set or gained meanwhile does
        // not carry the body along them.
        if (r.m_Constraints & RigidbodyConstraints2D::FreezePosition) {
            b2Vec2 v = r.m_Body->GetLinearVelocity();
            if (r.m_Constraints & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
            if (r.m_Constraints & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
            r.m_Body->SetLinearVelocity(v);
        }
    }
    static void PullStatic(Collider2D& c) {
        const Vector3 p = c.GetTransform()->Position();
        const float angle = c.GetTransform()->Rotation().EulerAngles().z / DEG;
        const b2Vec2 at = c.m_StaticBody->GetPosition();
        // Writes only on a difference, since setting a transform makes Box2D update its collision
        // tree even for a body that stayed put.
        if (at.x != p.x || at.y != p.y || c.m_StaticBody->GetAngle() != angle) c.m_StaticBody->SetTransform({p.x, p.y}, angle);
    }
    static void PushTransform(Rigidbody2D& r) {
        // Static and disabled bodies are not moved by the simulation, so their transforms stay the
        // authority.
        if (!r.m_Body || !r.m_Body->IsEnabled() || r.m_Type == RigidbodyType2D::Static) return;
        b2Vec2 p = r.m_Body->GetPosition();
        if (r.m_Constraints & RigidbodyConstraints2D::FreezePosition) {
            // Contacts may still push a body whose velocity was cleared, so the frozen coordinate
            // is put back after the step, in the body too.
            if (r.m_Constraints & RigidbodyConstraints2D::FreezePositionX) p.x = r.m_FrozenPosition.x;
            if (r.m_Constraints & RigidbodyConstraints2D::FreezePositionY) p.y = r.m_FrozenPosition.y;
            r.m_Body->SetTransform(p, r.m_Body->GetAngle());
        }
        Transform* t = r.GetTransform();
        const float z = t->Position().z;
        t->SetPosition({p.x, p.y, z});
        t->SetRotation(Quaternion::Euler(0, 0, r.m_Body->GetAngle() * DEG));
        // Read back rather than taken from the body: the trip through parents and quaternions can
        // round, and the next PullTransform would take the difference for a move by hand.
        r.m_SyncedPosition = t->Position();
        r.m_SyncedAngle = t->Rotation().EulerAngles().z;
    }

    struct Touch {
        Collider2D* a;
        Collider2D* b;
        int count;
    };

    // No gravity here, and ApplySettings scales it to zero per body as well: bodies move by
    // velocity, forces and contacts.
    b2World m_World{b2Vec2(0, 0)};
    std::vector<Rigidbody2D*> m_Bodies;
    std::vector<Collider2D*> m_Colliders;
    // May hold null between RemoveBehaviour and the compaction in Step.
    std::vector<PhysicsBehaviour2D*> m_Behaviours;
    std::vector<Message> m_Messages;
    std::vector<Message> m_Dispatching;
    std::vector<Pair> m_Triggers;
    std::vector<Touch> m_Touches;
    double m_Accumulated = 0;
    std::uint64_t m_Serial = 0;
    bool m_InStep = false;
    bool m_Compact = false;
};

namespace {
const ResetHook s_Physics2DReset{"Physics2D", [] { PhysicsWorld2D::Reset(); }};

// Objects with a rect transform belong to the user interface, and TakesPart keeps their colliders
// out of the world.
bool OnUserInterface(const Component& c) { return c.GetGameObject()->GetRectTransform() != nullptr; }
}  // namespace

// ---- Physics2D ----

float Physics2D::FixedDeltaTime() { return PhysicsWorld2D::s_FixedDelta; }
void Physics2D::SetFixedDeltaTime(float seconds) {
    // A step of zero would never use up the accumulated time in OnUpdate.
    assert(seconds > 0);
    PhysicsWorld2D::s_FixedDelta = seconds;
}
bool Physics2D::AutoSimulation() { return PhysicsWorld2D::s_Auto; }
void Physics2D::SetAutoSimulation(bool on) { PhysicsWorld2D::s_Auto = on; }
// One step of the whole length, not cut into fixed ones, and independent of the time accumulated
// by OnUpdate.
void Physics2D::Simulate(float seconds) { PhysicsWorld2D::Get().Step(seconds); }
std::int64_t Physics2D::StepCount() { return PhysicsWorld2D::s_Steps; }

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    PhysicsWorld2D* w = PhysicsWorld2D::Existing();
    if (!w) return nullptr;
    // The first hit in registration order wins. The colliders test against their current
    // transforms, so a move since the last step already counts.
    for (Collider2D* c : w->Colliders())
        if (c->IsActiveAndEnabled() && c->OverlapPoint(point)) return c;
    return nullptr;
}

GameObject* Collision2D::gameObject() const { return otherCollider ? otherCollider->GetGameObject() : nullptr; }

// ---- PhysicsBehaviour2D ----

void PhysicsBehaviour2D::OnEnable() {
    if (m_Registered) return;
    PhysicsWorld2D::Get().AddBehaviour(this);
    m_Registered = true;
}

void PhysicsBehaviour2D::OnDisable() {
    if (!m_Registered) return;
    // After a reset the world is gone and its list with it; only the flag needs clearing.
    if (PhysicsWorld2D* w = PhysicsWorld2D::Existing()) w->RemoveBehaviour(this);
    m_Registered = false;
}

// ---- Rigidbody2D ----

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), m_Type(other.m_Type), m_Simulated(other.m_Simulated), m_Mass(other.m_Mass),
      m_Drag(other.m_Drag), m_AngularDrag(other.m_AngularDrag), m_Constraints(other.m_Constraints) {}

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

// Called from OnEnable and from CreateFixtures, since a collider may be enabled before the body
// that carries it. Later calls return the same body.
b2Body* Rigidbody2D::EnsureBody() {
    if (m_Body) return m_Body;
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    b2BodyDef def;
    const Vector3 p = GetTransform()->Position();
    def.position = {p.x, p.y};
    def.angle = GetTransform()->Rotation().EulerAngles().z / DEG;
    def.type = m_Type == RigidbodyType2D::Dynamic ? b2_dynamicBody
               : m_Type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.enabled = false;  // enabled with the component
    // Makes Box2D sweep dynamic bodies against each other too, so that fast ones do not pass
    // through between steps.
    def.bullet = m_Type == RigidbodyType2D::Dynamic;
    m_Body = w.World().CreateBody(&def);
    // Recorded as already exchanged, so the first PullTransform does not see a move.
    m_SyncedPosition = p;
    m_SyncedAngle = GetTransform()->Rotation().EulerAngles().z;
    m_FrozenPosition = {p.x, p.y};
    w.AddBody(this);
    ApplySettings();
    return m_Body;
}

// Destroying the Box2D body frees its fixtures, so the colliders must forget theirs first or they
// would destroy them a second time. When the world has gone already, the body went with it and
// only the pointers are cleared.
void Rigidbody2D::DestroyBody() {
    if (!m_Body) return;
    PhysicsWorld2D* world = PhysicsWorld2D::Existing();
    for (Collider2D* c : m_Colliders) {
        c->m_Fixtures.clear();  // they go with the body
        c->m_Body = nullptr;
        if (world && c->m_Live) world->RemoveCollider(c);
        c->m_Live = false;
    }
    m_Colliders.clear();
    if (PhysicsWorld2D* w = world) {
        w->RemoveBody(this);
        w->World().DestroyBody(m_Body);
    }
    m_Body = nullptr;
}

void Rigidbody2D::ApplySettings() {
    if (!m_Body) return;
    m_Body->SetLinearDamping(m_Drag);
    m_Body->SetAngularDamping(m_AngularDrag);
    m_Body->SetGravityScale(0);
    m_Body->SetFixedRotation((m_Constraints & RigidbodyConstraints2D::FreezeRotation) != 0);
    b2MassData mass;
    // Starts from the inertia Box2D derived from the fixtures, then puts in the set mass and
    // centres it on the body's origin. Creating fixtures recomputes all of this, so it has to run
    // after each such change.
    m_Body->GetMassData(&mass);
    mass.mass = m_Mass;
    mass.center = b2Vec2_zero;
    // Without an inertia from fixtures a tenth of the mass stands in: mass 2 gives 0.2.
    if (mass.I <= 0) mass.I = m_Mass * 0.1f;
    if (m_Type == RigidbodyType2D::Dynamic) m_Body->SetMassData(&mass);
    m_Body->SetEnabled(m_Simulated && IsActiveAndEnabled());
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    ApplySettings();
    // The transform may have moved while the component was disabled, and the body is placed there
    // before its first step.
    const Vector3 p = GetTransform()->Position();
    m_Body->SetTransform({p.x, p.y}, GetTransform()->Rotation().EulerAngles().z / DEG);
    m_SyncedPosition = p;
    m_SyncedAngle = GetTransform()->Rotation().EulerAngles().z;
}

void Rigidbody2D::OnDisable() {
    // The body and its fixtures are kept for the next enable. Disabling ends its contacts, which
    // queues the exit messages.
    if (m_Body) m_Body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_Type = type;
    if (m_Body) {
        m_Body->SetType(type == RigidbodyType2D::Dynamic ? b2_dynamicBody
                        : type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
        // Changing the type makes Box2D recompute the mass from the fixtures, so the set mass must
        // be put back.
        ApplySettings();
    }
}

void Rigidbody2D::SetSimulated(bool on) {
    m_Simulated = on;
    if (m_Body) m_Body->SetEnabled(on && IsActiveAndEnabled());
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the mass positive, as Box2D replaces zero or less by 1: SetMass(0) stores 0.0001.
    m_Mass = std::max(mass, 0.0001f);
    ApplySettings();
}
void Rigidbody2D::SetDrag(float drag) {
    m_Drag = drag;
    if (m_Body) m_Body->SetLinearDamping(drag);
}
void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = drag;
    if (m_Body) m_Body->SetAngularDamping(drag);
}
void Rigidbody2D::SetConstraints(int constraints) {
    m_Constraints = constraints;
    if (m_Body) {
        m_Body->SetFixedRotation((constraints & RigidbodyConstraints2D::FreezeRotation) != 0);
        const b2Vec2 p = m_Body->GetPosition();
        // PushTransform holds frozen axes at this point, the body's place at the time of the call.
        m_FrozenPosition = {p.x, p.y};
        if (constraints & RigidbodyConstraints2D::FreezePosition) m_Body->SetLinearVelocity({0, 0});
        if (constraints & RigidbodyConstraints2D::FreezeRotation) m_Body->SetAngularVelocity(0);
    }
}

Vector2 Rigidbody2D::position() const {
    if (!m_Body) {
        const Vector3 p = GetTransform()->Position();
        return {p.x, p.y};
    }
    const b2Vec2 p = m_Body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform* t = GetTransform();
    t->SetPosition({position.x, position.y, t->Position().z});
    // Transform, body and synced value change together, so the next PullTransform finds nothing to
    // do; the frozen point moves along, or a frozen body would jump back.
    m_SyncedPosition = t->Position();
    m_FrozenPosition = position;
    if (m_Body) m_Body->SetTransform({position.x, position.y}, m_Body->GetAngle());
}

float Rigidbody2D::rotation() const {
    return m_Body ? m_Body->GetAngle() * DEG : GetTransform()->Rotation().EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = GetTransform();
    t->SetRotation(Quaternion::Euler(0, 0, degrees));
    // Taken as the transform reports it, which need not be the number passed in; comparing with
    // `degrees` could look like a move by hand.
    m_SyncedAngle = t->Rotation().EulerAngles().z;
    if (m_Body) m_Body->SetTransform(m_Body->GetPosition(), degrees / DEG);
}

Vector2 Rigidbody2D::velocity() const {
    if (!m_Body) return {};
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Without a body the value is dropped, not kept for later.
    if (m_Body) m_Body->SetLinearVelocity({velocity.x, velocity.y});
}
float Rigidbody2D::angularVelocity() const { return m_Body ? m_Body->GetAngularVelocity() * DEG : 0; }
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (m_Body) m_Body->SetAngularVelocity(degreesPerSecond / DEG);
}
void Rigidbody2D::AddForce(Vector2 force) {
    // Wakes a sleeping body. Box2D clears forces after each step, so a lasting push has to be
    // applied again every step.
    if (m_Body && m_Body->IsEnabled()) m_Body->ApplyForceToCenter({force.x, force.y}, true);
}
bool Rigidbody2D::IsAwake() const { return m_Body && m_Body->IsAwake(); }

// ---- Collider2D ----

Collider2D::~Collider2D() { DestroyFixtures(); }

bool Collider2D::TakesPart() const { return !OnUserInterface(*this); }

void Collider2D::OnEnable() {
    if (!TakesPart()) return;
    if (!m_Live) {
        PhysicsWorld2D::Get().AddCollider(this);
        m_Live = true;
    }
    CreateFixtures();
}

void Collider2D::OnDisable() {
    // Colliders that never took part, such as those on the user interface, were never live and
    // have nothing to undo.
    if (!m_Live) return;
    DestroyFixtures();
}

void Collider2D::OnDestroy() { OnDisable(); }

void Collider2D::Rebuild() {
    // Setters called before enabling only store their value; OnEnable builds from it.
    if (!m_Live) return;
    // Bodies touching the old shape are woken so that the new shape finds them in the next step.
    std::vector<b2Body*> touching;
    // Collected before DestroyFixtures, which ends these contacts and empties the list. The
    // neighbours' bodies outlive it, so the pointers stay valid.
    if (b2Body* carrier = m_Body ? m_Body->m_Body : m_StaticBody)
        for (b2ContactEdge* e = carrier->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching()) touching.push_back(e->other);
    DestroyFixtures();
    CreateFixtures();
    for (b2Body* other : touching) other->SetAwake(true);
}

void Collider2D::CreateFixtures() {
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    // DestroyFixtures unregisters the collider, so on the way through Rebuild it has to be added
    // again; coming from OnEnable it is already listed.
    if (std::find(w.Colliders().begin(), w.Colliders().end(), this) == w.Colliders().end()) w.AddCollider(this);
    m_Live = true;
    Rigidbody2D* body = GetGameObject()->GetComponentInParent<Rigidbody2D>();
    b2Body* b = nullptr;
    if (body) {
        b = body->EnsureBody();
        m_Body = body;
        body->m_Colliders.push_back(this);
    } else {
        b2BodyDef def;
        const Vector3 p = GetTransform()->Position();
        def.position = {p.x, p.y};
        def.angle = GetTransform()->Rotation().EulerAngles().z / DEG;
        // A body definition is static by default. PullStatic moves this one when the transform
        // moves.
        m_StaticBody = w.World().CreateBody(&def);
        b = m_StaticBody;
        m_Body = nullptr;
    }
    // Local points into the carrying body's frame.
    Transform* own = GetTransform();
    // Each point goes from local to world and then into the body's frame, which bakes scale and
    // child placement into the fixture. Unrotated, with the body at (10,0) and the collider at
    // (11,0) scaled by 2, the point (0.5,0) becomes (12,0) in the world and (2,0) in the frame.
    const b2Transform frame = b->GetTransform();
    std::vector<Piece> pieces;
    BuildPieces(pieces);
    for (const Piece& piece : pieces) {
        std::array<b2Vec2, b2_maxPolygonVertices> pts{};
        const std::size_t n = std::min<std::size_t>(piece.points.size(), b2_maxPolygonVertices);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 world = own->TransformPoint({piece.points[i].x, piece.points[i].y, 0});
            pts[i] = b2MulT(frame, b2Vec2(world.x, world.y));
        }
        b2FixtureDef fd;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        if (piece.segment) {
            // Segments shorter than Box2D's own length tolerance are left out.
            if (n < 2 || b2DistanceSquared(pts[0], pts[1]) < b2_linearSlop * b2_linearSlop) continue;
            edge.SetTwoSided(pts[0], pts[1]);
            fd.shape = &edge;
        } else {
            if (n < 3) continue;
            // The sum is twice the area, and its sign does not matter because Set orders the
            // points itself. A box of 0.002 by 0.002 gives 8e-6 and is skipped, as Box2D cannot
            // build a hull without area.
            float area = 0;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
            if (std::fabs(area) < 1e-5f) continue;  // degenerate: no area
            polygon.Set(pts.data(), static_cast<int>(n));
            fd.shape = &polygon;
        }
        fd.isSensor = m_IsTrigger;
        fd.friction = m_Friction;
        fd.restitution = m_Bounciness;
        fd.density = 1;
        // Record reads this back to find the collider, so the fixture must be gone before the
        // collider is.
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        m_Fixtures.push_back(b->CreateFixture(&fd));
    }
    if (body) body->ApplySettings();  // the fixtures' density must not change the set mass
    // Noting the version built from keeps RefreshTilemaps from rebuilding until the map changes
    // again.
    if (auto* t = dynamic_cast<TilemapCollider2D*>(this))
        if (const Tilemap* map = GetGameObject()->GetComponent<Tilemap>()) t->m_BuiltVersion = map->version();
}

// Works from any state and does nothing the second time. Fixtures on a shared body go one by one,
// while an own static body takes its fixtures with it.
void Collider2D::DestroyFixtures() {
    PhysicsWorld2D* w = PhysicsWorld2D::Existing();
    if (m_Body) {
        if (w && m_Body->m_Body)
            for (b2Fixture* f : m_Fixtures) m_Body->m_Body->DestroyFixture(f);
        std::erase(m_Body->m_Colliders, this);
        m_Body = nullptr;
    }
    if (m_StaticBody) {
        if (w) w->World().DestroyBody(m_StaticBody);
        m_StaticBody = nullptr;
    }
    m_Fixtures.clear();
    // Unregistering comes after the fixtures are destroyed: their ending contacts still need the
    // touch counts, or a collider of two touching pieces would send two exits.
    if (w && m_Live) w->RemoveCollider(this);
    m_Live = false;
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Fixtures carry a copy of these settings, so each setter builds them anew, and an unchanged
    // trigger overlap survives that through DropRetouches.
    m_IsTrigger = trigger;
    Rebuild();
}
void Collider2D::SetOffset(Vector2 offset) {
    m_Offset = offset;
    Rebuild();
}
void Collider2D::SetFriction(float f) {
    m_Friction = f;
    Rebuild();
}
void Collider2D::SetBounciness(float b) {
    m_Bounciness = b;
    Rebuild();
}

Rect Collider2D::BoundsOf(const std::vector<Vector2>& localPoints) const {
    if (localPoints.empty()) {
        const Vector3 p = GetTransform()->Position();
        return {p.x, p.y, 0, 0};
    }
    // Corners are transformed first and then measured, so a turned shape gets a larger box: a unit
    // square at 45 degrees measures about 1.41 each way.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vector2 q : localPoints) {
        const Vector3 w = GetTransform()->TransformPoint({q.x, q.y, 0});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine
