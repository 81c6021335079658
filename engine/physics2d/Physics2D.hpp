// 2D physics over Box2D: rigid bodies, box, polygon, edge and tile-layer colliders, triggers and
// collisions, stepped at a fixed step of scaled time so a drive is the same for the same inputs.
//
//   auto* body = car->AddComponent<engine::Rigidbody2D>();    // dynamic, no gravity
//   car->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1});
//   class Hole : public engine::PhysicsBehaviour2D { void OnTriggerEnter2D(engine::Collider2D* other) override; };
//
// Each fixed step runs, in order: FixedUpdate of every enabled PhysicsBehaviour2D (in the order they
// were enabled), the world's step, the bodies' poses written to their transforms, then the contact
// messages of the step (collision enter / exit, trigger enter / exit, then trigger stay for every
// pair still overlapping) to the behaviours on the collider's object and on its body's object.
// A collider on a user-interface element is a touch area only and takes no part in the world.
// Main thread only; the world is rebuilt by Engine::Reset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Tilemap;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Freeze flags of a body (combinable).
struct RigidbodyConstraints2D {
    enum : int { None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezePosition = 3, FreezeRotation = 4, FreezeAll = 7 };
};

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from this collider towards the other
};

// One collision as the behaviours of `collider` see it.
struct Collision2D {
    Collider2D* collider = nullptr;       // ours
    Collider2D* otherCollider = nullptr;  // what we hit
    Rigidbody2D* otherRigidbody = nullptr;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};
    GameObject* gameObject() const;  // the other collider's object
};

// The fixed-step world.
class Physics2D {
public:
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // With auto-simulation (the default) the frame loop steps the world by the frame's scaled time.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    // One fixed step of `seconds`, whatever the clocks say (benchmarks, tools).
    static void Simulate(float seconds);
    // Fixed steps run since start-up.
    static std::int64_t StepCount();
    // The first enabled collider (in creation order) whose shape holds the point; null for none.
    static Collider2D* OverlapPoint(Vector2 point);
};

// A component with the physics callbacks.
class PhysicsBehaviour2D : public Component {
public:
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

protected:
    PhysicsBehaviour2D() = default;
    PhysicsBehaviour2D(const PhysicsBehaviour2D& other) : Component(other) {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    friend class PhysicsWorld2D;
    bool m_Registered = false;
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Rigidbody2D>(*this); }

    RigidbodyType2D bodyType() const { return m_Type; }
    void SetBodyType(RigidbodyType2D type);
    // Off: the body neither moves nor touches anything; its contacts end.
    bool simulated() const { return m_Simulated; }
    void SetSimulated(bool on);
    float mass() const { return m_Mass; }
    void SetMass(float mass);
    float drag() const { return m_Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    int constraints() const { return m_Constraints; }
    void SetConstraints(int constraints);

    Vector2 position() const;
    void SetPosition(Vector2 position);  // moves the body and its transform at once
    float rotation() const;              // degrees, counter-clockwise
    void SetRotation(float degrees);
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees a second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force);
    bool IsAwake() const;

protected:
    void Awake() override { EnsureBody(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    b2Body* EnsureBody();
    void DestroyBody();
    void ApplySettings();

    RigidbodyType2D m_Type = RigidbodyType2D::Dynamic;
    bool m_Simulated = true;
    float m_Mass = 1;
    float m_Drag = 0;
    float m_AngularDrag = 0.05f;
    int m_Constraints = RigidbodyConstraints2D::None;
    b2Body* m_Body = nullptr;
    std::vector<Collider2D*> m_Colliders;  // attached, with fixtures on this body
    Vector3 m_SyncedPosition{};            // the transform as the last step wrote it
    float m_SyncedAngle = 0;
    Vector2 m_FrozenPosition{};
};

class Collider2D : public Component {
public:
    ~Collider2D() override;
    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return m_Offset; }
    void SetOffset(Vector2 offset);
    // Friction and bounce of the contact material.
    float friction() const { return m_Friction; }
    void SetFriction(float f);
    float bounciness() const { return m_Bounciness; }
    void SetBounciness(float b);

    // The world-space axis-aligned box around the shape.
    virtual Rect bounds() const = 0;
    // Whether the world point lies inside the shape (edges: within their radius).
    virtual bool OverlapPoint(Vector2 point) const = 0;
    Rigidbody2D* attachedRigidbody() const { return m_Body; }
    bool CompareTag(std::string_view tag) const { return GetGameObject()->CompareTag(tag); }
    // Builds the shape again after its settings changed (done by the setters).
    void Rebuild();

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other)
        : Component(other), m_IsTrigger(other.m_IsTrigger), m_Offset(other.m_Offset), m_Friction(other.m_Friction),
          m_Bounciness(other.m_Bounciness) {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The shape's outlines in the collider's local space (offset applied): each a convex polygon of
    // 3 to 8 points, or (for edges) a segment of 2 points.
    struct Piece {
        std::vector<Vector2> points;
        bool segment = false;
    };
    virtual void BuildPieces(std::vector<Piece>& out) const = 0;
    // World-space corners of local points.
    Rect BoundsOf(const std::vector<Vector2>& localPoints) const;

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;
    void CreateFixtures();
    void DestroyFixtures();
    bool TakesPart() const;

    bool m_IsTrigger = false;
    Vector2 m_Offset{};
    float m_Friction = 0.4f;
    float m_Bounciness = 0;
    Rigidbody2D* m_Body = nullptr;  // the body carrying the fixtures, ours or the own static one
    b2Body* m_StaticBody = nullptr;  // for a collider without a rigid body above it
    std::vector<b2Fixture*> m_Fixtures;
    std::uint64_t m_Serial = 0;  // creation order, for OverlapPoint
    bool m_Live = false;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size);
    Vector2 Offset() const { return offset(); }
    Rect bounds() const override;
    bool OverlapPoint(Vector2 point) const override;

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    Vector2 m_Size{1, 1};
};

// A closed outline of any shape (concave ones are cut into triangles for the world).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PolygonCollider2D>(*this); }
    const std::vector<Vector2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);
    Rect bounds() const override;
    bool OverlapPoint(Vector2 point) const override;

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    std::vector<Vector2> m_Points;
};

// An open or closed line of segments: a wall with no inside.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    EdgeCollider2D(const EdgeCollider2D&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EdgeCollider2D>(*this); }
    const std::vector<Vector2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);
    float edgeRadius() const { return m_EdgeRadius; }
    void SetEdgeRadius(float r) { m_EdgeRadius = r; }
    Rect bounds() const override;
    bool OverlapPoint(Vector2 point) const override;

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    std::vector<Vector2> m_Points;
    float m_EdgeRadius = 0.01f;
};

// One box per run of filled cells of the Tilemap on the same object; follows the layer's changes.
class TilemapCollider2D : public Collider2D {
public:
    TilemapCollider2D() = default;
    TilemapCollider2D(const TilemapCollider2D& other) : Collider2D(other) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TilemapCollider2D>(*this); }
    Rect bounds() const override;
    bool OverlapPoint(Vector2 point) const override;

protected:
    void BuildPieces(std::vector<Piece>& out) const override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    std::uint64_t m_BuiltVersion = 0;
};

}  // namespace engine
