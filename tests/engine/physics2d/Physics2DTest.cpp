/*
 * Drives the 2D physics through its public calls and checks what scripts and the camera would see
 * of it. Most tests build a small scene from bodies that move and walls that have no rigidbody,
 * then run fixed steps of 0.02 s and read positions, recorded callbacks or point queries. A probe
 * component on an object turns callbacks into a list of strings, so order and repetition are
 * compared in one go. The allocation test switches automatic simulation off and steps the world by
 * hand. The step counter and the point query are static, so they speak for the whole world and not
 * for one object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/physics2d/CameraConfiner2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Tilemap.hpp"
#include "tests/engine/core/AllocationCounter.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;

// Notes what the physics tells it.
class PhysicsProbe : public engine::PhysicsBehaviour2D {
public:
    std::vector<std::string> events;
    // Stored by value, so the tests can look at a collision after the step that reported it has
    // ended.
    std::vector<engine::Collision2D> hits;
    int fixedSteps = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
    // The name logged is that of the other side: a probe on the car that runs into the wall logs
    // "hit Wall".
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        hits.push_back(c);
        events.push_back("hit " + c.gameObject()->Name());
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override { Note("enter", other); }
    // Folds a run of stay callbacks into one entry by comparing with the last event only, so a
    // test needn't know how many steps an overlap lasted. With two tagged bodies inside at once
    // the entries could alternate and would not fold.
    void OnTriggerStay2D(engine::Collider2D* other) override {
        if (events.empty() || events.back() != "stay " + other->GetGameObject()->Name()) Note("stay", other);
    }
    void OnTriggerExit2D(engine::Collider2D* other) override { Note("exit", other); }

private:
    // Drops whatever is not tagged "Player". Untagged visitors leave no entry, which lets a test
    // prove that the tag can be used to tell colliders apart.
    void Note(const char* what, engine::Collider2D* other) {
        if (other->CompareTag("Player")) events.push_back(std::string(what) + " " + other->GetGameObject()->Name());
    }
};

class Physics2DTest : public testsupport::WorldTest {
protected:
    // Makes a box that the physics moves, centred on the given point: size {1, 1} at {0, 0}
    // reaches from -0.5 to 0.5 on both axes. The expected contact positions below are worked out
    // from that.
    GameObject* Body(const std::string& name, Vector2 at, Vector2 size = {1, 1}) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }
    // Has no rigidbody, so it stays where it is put while bodies run into it or, as a trigger,
    // pass through.
    GameObject* Wall(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // Fixed steps of 0.02 s, one a frame.
    void Steps(int n) { Step(n, 0.02f); }
};

// The force is given anew before each of the 50 steps, one second in all. For a mass of 1 without
// drag that would end near speed 10 and height 5, so the limits of 5 and 2 leave room for other
// settings while still proving real motion.
TEST_F(Physics2DTest, AForcePushesTheBodyAndItsTransformFollows) {
    GameObject* car = Body("Car", {0, 0});
    auto* body = car->GetComponent<engine::Rigidbody2D>();
    auto* probe = car->AddComponent<PhysicsProbe>();
    for (int i = 0; i < 50; ++i) {
        body->AddForce({0, 10});
        Steps(1);
    }
    EXPECT_EQ(probe->fixedSteps, 50);
    EXPECT_GT(body->velocity().y, 5);
    EXPECT_GT(car->GetTransform()->Position().y, 2);
    // The transform must show the body's own position once the step is over, not a value one step
    // behind.
    EXPECT_FLOAT_EQ(car->GetTransform()->Position().y, body->position().y);
    EXPECT_FLOAT_EQ(body->position().x, 0);
}

TEST_F(Physics2DTest, PausedTimeRunsNoStepAndAFrozenBodyStaysPut) {
    GameObject* car = Body("Car", {0, 0});
    auto* body = car->GetComponent<engine::Rigidbody2D>();
    // The counter is static and may already stand above zero, so the test compares with its value
    // here.
    const auto before = engine::Physics2D::StepCount();
    // At time scale 0 the ten frames still run but bring no game time, so no fixed step may come
    // due.
    SetTimeScale(0);
    body->SetVelocity({0, 3});
    Steps(10);
    EXPECT_EQ(engine::Physics2D::StepCount(), before);
    SetTimeScale(1);
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    body->SetVelocity({0, 3});
    Steps(10);
    // Zero here covers both phases: neither the paused frames nor the frozen steps have moved the
    // body.
    EXPECT_FLOAT_EQ(body->position().y, 0);
    body->SetConstraints(engine::RigidbodyConstraints2D::None);
    // The velocity is set again after the constraints are lifted, so the result doesn't hang on
    // whether a frozen body keeps its speed.
    body->SetVelocity({0, 3});
    Steps(10);
    // Ten steps at speed 3 cover about 10 * 0.02 * 3 = 0.6, twice the limit.
    EXPECT_GT(body->position().y, 0.3f);
}

// The area covers y from 2.5 to 3.5. The car, 0.25 high on either side of its centre, touches it
// at y = 2.25 and leaves at 3.75, which at speed 5 is after about 0.45 s and 0.75 s. Sixty steps
// last 1.2 s, so the whole passage fits in.
TEST_F(Physics2DTest, TriggersEnterStayAndExitForTheTaggedCollider) {
    GameObject* area = Wall("Area", {0, 3}, {4, 1}, true);
    auto* probe = area->AddComponent<PhysicsProbe>();
    GameObject* car = Body("Car", {0, 0}, {0.5f, 0.5f});
    car->SetTag("Player");
    // The crate crosses the area too, since it lies within x from -2 to 2, but it has no "Player"
    // tag. It is far enough from the car that the two don't touch.
    GameObject* other = Body("Crate", {1.5f, 0}, {0.5f, 0.5f});
    for (GameObject* o : {car, other}) o->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 5});
    Steps(60);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter Car", "stay Car", "exit Car"}));
}

// The wall's lower face is at y = 4.5 and the car's upper edge is 0.5 above its centre, so they
// meet when the car is at y = 4, after about one second at speed 4. The second second would show a
// repeated enter callback if the resting contact were reported again.
TEST_F(Physics2DTest, ACollisionReportsItsContactPointToBothSides) {
    GameObject* wall = Wall("Wall", {0, 5}, {6, 1});
    auto* wallProbe = wall->AddComponent<PhysicsProbe>();
    GameObject* car = Body("Car", {0, 0});
    auto* carProbe = car->AddComponent<PhysicsProbe>();
    car->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 4});
    Steps(100);
    // Asserted, not just expected, because the lines below index the first hit and would read past
    // an empty vector.
    ASSERT_EQ(carProbe->hits.size(), 1u);
    ASSERT_EQ(wallProbe->hits.size(), 1u);
    const engine::Collision2D& hit = carProbe->hits[0];
    EXPECT_EQ(hit.gameObject(), wall);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].point.y, 4.5f, 0.05f);
    // The normal points from the object that receives the callback towards the other one: up for
    // the car below, down for the wall above.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-4f);
    EXPECT_NEAR(wallProbe->hits[0].contacts[0].normal.y, -1, 1e-4f);
    // Unhindered, the car would be near y = 8 by now, so 4.1 shows that the wall held it, with
    // some slack for overlap.
    EXPECT_LT(car->GetTransform()->Position().y, 4.1f);
}

// Asks the shapes without running a step, so the answers must follow from the current transform
// and points alone.
TEST_F(Physics2DTest, ShapesAnswerPointsAndBounds) {
    GameObject* boxObject = Wall("Box", {2, 2}, {2, 1});
    // A quarter turn makes the 2 by 1 box 1 wide and 2 tall: x from 1.5 to 2.5, y from 1 to 3. The
    // point {2, 2.9} is inside only if the rotation counts, and {2.9, 2} only if it is ignored.
    boxObject->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    auto* box = boxObject->GetComponent<engine::BoxCollider2D>();
    auto* polygon = GameObject::Create("L")->AddComponent<engine::PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // concave
    auto* edge = GameObject::Create("Edge")->AddComponent<engine::EdgeCollider2D>();
    edge->SetPoints({{0, 0}, {4, 0}});
    GameObject* layer = GameObject::Create("Ground");
    auto* map = layer->AddComponent<engine::Tilemap>();
    // The second argument is a size, not a far corner: cells {1, 1} and {2, 1} are filled, so the
    // layer covers x from 1 to 3 and y from 1 to 2.
    map->FillRect({1, 1}, {2, 1}, "Rock");
    auto* tiles = layer->AddComponent<engine::TilemapCollider2D>();
    // The point {1.5, 1.5} lies in the notch of the L, which tells a concave shape from its
    // bounding box. An edge has no area, yet a point 0.005 away from it still counts as on it,
    // while 0.5 does not.
    const struct {
        const engine::Collider2D* collider;
        Vector2 point;
        bool inside;
    } cases[] = {{box, {2, 2.9f}, true},     {box, {2.9f, 2}, false},    {polygon, {0.5f, 1.5f}, true},
                 {polygon, {1.5f, 1.5f}, false}, {polygon, {1.5f, 0.5f}, true}, {edge, {2, 0.005f}, true},
                 {edge, {2, 0.5f}, false},   {tiles, {2.5f, 1.5f}, true}, {tiles, {3.5f, 1.5f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collider->GetGameObject()->Name());
        EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // Compared with a tolerance because the rotation goes through floating point; the tile bounds
    // below are whole cells and must match exactly.
    const engine::Rect b = box->bounds();
    EXPECT_NEAR(b.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.y, 1, 1e-5f);
    EXPECT_NEAR(b.width, 1, 1e-5f);
    EXPECT_NEAR(b.height, 2, 1e-5f);
    EXPECT_EQ(tiles->bounds(), (engine::Rect{1, 1, 2, 1}));
}

TEST_F(Physics2DTest, ATileLayerKeepsCellsAndBoundsAndItsColliderFollows) {
    GameObject* layer = GameObject::Create("Ground");
    layer->GetTransform()->SetPosition({10, 0, 0});
    auto* map = layer->AddComponent<engine::Tilemap>();
    // The layer stands at x = 10, so the local point is {1.5, -0.5}. It has to be rounded down,
    // giving row -1; cutting off the fraction would give row 0.
    EXPECT_EQ(map->WorldToCell({11.5f, -0.5f, 0}), (engine::Vector2Int{1, -1}));
    map->SetTile({2, 3}, "Ice");
    map->SetTile({-1, 0}, "Rock");
    EXPECT_EQ(map->GetTile({2, 3}), "Ice");
    EXPECT_FALSE(map->HasTile({0, 0}));
    // The bounds span both cells: from {-1, 0} to {2, 3} inclusive makes 2 - (-1) + 1 = 4 columns
    // and 3 - 0 + 1 = 4 rows.
    EXPECT_EQ(map->origin(), (engine::Vector2Int{-1, 0}));
    EXPECT_EQ(map->size(), (engine::Vector2Int{4, 4}));
    // An empty name clears the cell. The test then calls CompressBounds before it expects the
    // bounds to fit the one tile left.
    map->SetTile({-1, 0}, "");
    map->CompressBounds();
    EXPECT_EQ(map->origin(), (engine::Vector2Int{2, 3}));
    EXPECT_EQ(map->size(), (engine::Vector2Int{1, 1}));
    auto* tiles = layer->AddComponent<engine::TilemapCollider2D>();
    GameObject* car = Body("Car", {12.5f, 0}, {0.5f, 0.5f});
    auto* probe = car->AddComponent<PhysicsProbe>();
    map->SetTile({2, 2}, "Rock");  // a wall put in the way after the collider was built
    car->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 3});
    Steps(60);
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_EQ(probe->hits[0].otherCollider, tiles);
    // Tile {2, 2} starts at world y = 2, so the car stops at about 2 - 0.25 = 1.75. Had the
    // collider kept its old shape, the car would have gone on to tile {2, 3} and stopped near
    // 2.75.
    EXPECT_LT(car->GetTransform()->Position().y, 1.8f);
}

// The view is 6 wide and 16 high, so inside the 9 by 48 shape its centre can move between x = 3
// and 6 and between y = 8 and 40. A target at {9, 48} therefore puts the camera at {6, 40}.
TEST_F(Physics2DTest, TheCameraStaysInsideItsPolygonUntilTheShapeIsDroppedAndRead) {
    auto* shape = GameObject::Create("Bounds")->AddComponent<engine::PolygonCollider2D>();
    shape->SetIsTrigger(true);
    shape->SetPoints({{0, 0}, {9, 0}, {9, 48}, {0, 48}, {0, 0}});
    GameObject* target = GameObject::Create("Target");
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::CameraConfiner2D>();
    camera->follow = target->GetTransform();
    camera->halfExtents = {3, 8};
    camera->SetBoundingShape(shape);
    const struct {
        Vector2 want, got;
    } cases[] = {{{4, 20}, {4, 20}}, {{0, 0}, {3, 8}}, {{9, 48}, {6, 40}}};
    for (const auto& c : cases) {
        target->GetTransform()->SetPosition({c.want.x, c.want.y, 0});
        Step();
        EXPECT_EQ(Vector2(cameraObject->GetTransform()->Position()), c.got);
    }
    // Changing the points alone doesn't reach the camera: it goes on using the shape it has read
    // until the cache is invalidated.
    shape->SetPoints({{0, 0}, {4, 0}, {4, 10}, {0, 10}});
    EXPECT_TRUE(camera->HasCachedShape());
    EXPECT_EQ(camera->Confine({9, 48}), (Vector2{6, 40}));  // the cached shape
    camera->InvalidateCache();
    EXPECT_FALSE(camera->HasCachedShape());
    EXPECT_EQ(camera->Confine({9, 48}), (Vector2{2, 5}));  // narrower than the view: its centre
}

// Runs one drive twice and compares the end state bit for bit, without tolerance, so any
// dependence on leftover state or order shows up.
TEST_F(Physics2DTest, TheSameDriveEndsAtTheSamePlace) {
    auto drive = [this] {
        // Each run needs a fresh engine; otherwise the second would share its world with the first
        // wall and car.
        engine::Engine::Reset();
        Wall("Wall", {1, 6}, {3, 1});
        GameObject* car = Body("Car", {0, 0}, {0.6f, 1});
        auto* body = car->GetComponent<engine::Rigidbody2D>();
        body->SetDrag(2);
        for (int i = 0; i < 200; ++i) {
            // The steering adds 0.7 degrees a step up to 70, then takes off 0.4 a step down to 30,
            // collisions aside, so the path bends both ways.
            body->SetRotation(body->rotation() + (i < 100 ? 0.7f : -0.4f));
            // Pushes with force 12 along the body's own up direction. 57.29578 is the number of
            // degrees in a radian: at rotation 0 the force is {0, 12}, at 90 it is {-12, 0}.
            body->AddForce({-std::sin(body->rotation() / 57.29578f) * 12, std::cos(body->rotation() / 57.29578f) * 12});
            Steps(1);
        }
        return std::vector<float>{body->position().x, body->position().y, body->rotation(), body->velocity().x};
    };
    const std::vector<float> first = drive();
    EXPECT_EQ(drive(), first);
    // Two runs in which nothing happened would be equal too; a sideways shift proves that the
    // drive took place.
    EXPECT_NE(first[0], 0);
}

TEST_F(Physics2DTest, ADestroyedOrInactiveBodyLeavesTheWorld) {
    GameObject* car = Body("Car", {0, 0});
    GameObject* bumper = GameObject::Create("Bumper", car);
    bumper->GetTransform()->SetLocalPosition({0, 1, 0});
    bumper->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.5f});
    Steps(1);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 1}), bumper->GetComponent<engine::Collider2D>());
    car->SetActive(false);
    // No step runs between switching the object off or on and asking, so the world must answer for
    // the new state at once.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), nullptr);
    car->SetActive(true);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), car->GetComponent<engine::Collider2D>());
    engine::Object::Destroy(car);
    Steps(2);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 1}), nullptr);
    // A new body in the same place must be found as itself, not hidden by or mistaken for what was
    // there before.
    GameObject* next = Body("Next", {0, 0});
    Steps(1);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), next->GetComponent<engine::Collider2D>());
}

TEST_F(Physics2DTest, AWarmStepAllocatesNothing) {
    // The points close a 6 by 6 room, so the driven car keeps meeting walls instead of flying off
    // without contacts.
    auto* walls = GameObject::Create("Walls")->AddComponent<engine::EdgeCollider2D>();
    walls->SetPoints({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}});
    GameObject* car = Body("Car", {0, 0}, {0.6f, 1});
    auto* body = car->GetComponent<engine::Rigidbody2D>();
    // With automatic steps off, only the Simulate calls below move the world, and the count covers
    // the physics without the rest of a frame.
    engine::Physics2D::SetAutoSimulation(false);
    // The warm-up pushes the car towards a corner, so buffers for contacts can grow to their
    // working size before counting starts.
    for (int i = 0; i < 200; ++i) {
        body->AddForce({30, 20});
        engine::Physics2D::Simulate(0.02f);
    }
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) {
        // The sideways push turns round every 25 steps, so contacts should come and go while
        // allocations are counted.
        body->AddForce({i % 50 < 25 ? 30.0f : -30.0f, 20});
        engine::Physics2D::Simulate(0.02f);
    }
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
