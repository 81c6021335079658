/*
 * Builds whole driving maps in code as trees of game objects and hands them to the manager as
 * templates. Small helpers each make one piece under the map object, and the map builders place
 * these by cell or position, the ground layer first and the terrain layers over it. Layers are
 * found by child name, so `Ground`, `Ice` and `Snow` are names HoleTerrain relies on. The story
 * side is a dialogue graph of one task, put on a controller under the root.
 */
#include "game/driving/map/TerrainMapContent.hpp"

#include <string>

#include "engine/anim/Particles.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/graph/Dialogue.hpp"
#include "engine/graph/Graph.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Tilemap.hpp"
#include "engine/tween/PathCreator.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/driving/map/ActivityPieces.hpp"
#include "game/driving/map/Robots.hpp"
#include "game/driving/map/Terrains.hpp"

namespace game {

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// The stand-in plot: tells which plot plays and ends after two seconds of game time.
class PlotTask : public engine::ActionTask {
protected:
    void OnExecute() override {
        // A missing blackboard and an unset variable both count as plot 0, so the task still runs
        // and logs.
        const int plot = blackboard() ? blackboard()->GetVariable<int>(engine::DialogueTreeController::PLOT_ID).value_or(0) : 0;
        engine::Log::Info("剧情" + std::to_string(plot));
    }
    void OnUpdate(float elapsed) override {
        // The first update at or past 2 ends the task as a success: with updates at 1.9 and 2.1 it
        // ends at 2.1.
        if (elapsed >= 2) EndAction(true);
    }
};

// The position is local, so the object must already hang under its parent. The same object comes
// back so that calls can be chained.
GameObject* At(GameObject* o, Vector3 p) {
    o->GetTransform()->SetLocalPosition(p);
    return o;
}

// The box reports contacts without blocking the car; the caller adds the component that reacts to
// them.
GameObject* Trigger(const char* name, GameObject* parent, Vector3 at, engine::Vector2 size) {
    GameObject* o = At(GameObject::Create(name, parent), at);
    auto* area = o->AddComponent<engine::BoxCollider2D>();
    area->SetSize(size);
    area->SetIsTrigger(true);
    return o;
}

// HoleTerrain looks up its sibling by the name `Ground` to find firm cells. A size of {12, 24}
// fills x 0 to 11 and y 0 to 23, also under ice and holes, which are laid over it as layers of
// their own.
GameObject* Ground(GameObject* map, Vector2Int size) {
    GameObject* ground = GameObject::Create("Ground", map);
    ground->AddComponent<engine::Tilemap>()->FillRect({0, 0}, size, "Road");
    return ground;
}

// The part that missile and laser robots share. A kinematic body is not pushed about by forces,
// and the trigger box lets the car overlap the robot instead of bumping into it.
GameObject* RobotBody(const char* name, GameObject* parent, Vector3 at) {
    GameObject* o = At(GameObject::Create(name, parent), at);
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = o->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.8f, 0.8f});
    area->SetIsTrigger(true);
    GameObject::Create("Skeleton", o)->AddComponent<engine::SkeletonGraphic>();
    return o;
}

// Only the shoot point takes `rotation`, in degrees about z, while `facing` goes to the robot
// component. Nothing here checks that the two agree, so the caller must pass a matching pair.
void AddMissileRobot(GameObject* map, Vector3 at, ComponentBase::Direction facing, float rotation) {
    GameObject* o = RobotBody("MissileRobot", map, at);
    GameObject* point = GameObject::Create("ShootPoint", o);
    point->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, rotation));
    GameObject::Create("MuzzleFX", o)->AddComponent<engine::ParticleSystem>();
    auto* robot = o->AddComponent<MissileRobot>();
    robot->SetDirection(facing);
    robot->launchDelay = 0.5f;
    robot->launchInterval = 2;
    robot->bulletSpeed = 4;
}

// The beam is a child with its own trigger box, apart from the box on the robot's body, so beam
// and body keep separate contact areas.
void AddLaserRobot(GameObject* map, Vector3 at, ComponentBase::Direction facing) {
    GameObject* o = RobotBody("LaserRobot", map, at);
    GameObject* laser = GameObject::Create("Laser", o);
    laser->AddComponent<engine::LineRenderer>();
    laser->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    GameObject::Create("LaserStartFX", o)->AddComponent<engine::ParticleSystem>()->SetLoop(true);
    GameObject::Create("LaserEndFX", o)->AddComponent<engine::ParticleSystem>()->SetLoop(true);
    auto* robot = o->AddComponent<LaserRobot>();
    robot->SetDirection(facing);
    robot->laserDuration = 2;
}

// Path and body are separate children, so the anchors are not carried along when the body moves.
// The collider sits on `Body` but PatrolRobot sits on the parent, hence the RobotContactRelay on
// the body.
void AddPatrolRobot(GameObject* map, std::vector<Vector3> path, bool closed) {
    GameObject* o = GameObject::Create("PatrolRobot", map);
    GameObject::Create("Path", o)->AddComponent<engine::PathCreator>()->SetAnchors(std::move(path), closed);
    GameObject* body = GameObject::Create("Body", o);
    body->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = body->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.8f, 0.8f});
    area->SetIsTrigger(true);
    body->AddComponent<RobotContactRelay>();
    body->AddComponent<engine::SkeletonGraphic>();
    o->AddComponent<PatrolRobot>();
}

void AddCola(GameObject* map, Vector3 at) {
    GameObject* o = Trigger("Cola", map, at, {1, 1});
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<ActivityCola>();
}

// Cola collecting: a field of 12 by 24 with bottles, a pond of ice and two holes.
GameObject* BuildColaMap(GameObject* parent) {
    GameObject* map = GameObject::Create("ActivityMap01", parent);
    Ground(map, {12, 24});
    // The rectangle is given as first cell and size: {3, 10} with {6, 4} covers x 3 to 8 and y 10
    // to 13.
    BuildTileLayer("Ice", map, true)->GetComponent<engine::Tilemap>()->FillRect({3, 10}, {6, 4}, "Ice");
    map->FindChild("Ice")->AddComponent<IceTerrain>();
    GameObject* holes = BuildTileLayer("Hole", map, true);
    holes->GetComponent<engine::Tilemap>()->FillRect({2, 18}, {2, 2}, "Hole");
    holes->GetComponent<engine::Tilemap>()->FillRect({8, 5}, {2, 2}, "Hole");
    // Added after the ground and ice layers because its Awake looks for them once. This map has no
    // `Snow` layer, which simply forbids no cells.
    holes->AddComponent<HoleTerrain>();
    At(GameObject::Create("StartPoint", map), {6, 2, 0})->AddComponent<StartPoint>();
    // The spots keep clear of the hole cells, which are x 2 to 3 with y 18 to 19 and x 8 to 9 with
    // y 5 to 6.
    const Vector3 spots[] = {{2, 4, 0}, {10, 3, 0}, {6, 8, 0}, {1, 14, 0}, {11, 16, 0}, {6, 21, 0}};
    for (Vector3 p : spots) AddCola(map, p);
    return map;
}

// A special map: fog over the upper half, snow, ice, holes, robots and a plot at the top.
GameObject* BuildSpecialTerrainMap(GameObject* parent) {
    GameObject* map = GameObject::Create("SpecialMap02", parent);
    Ground(map, {12, 24});
    BuildTileLayer("Ice", map, true)->GetComponent<engine::Tilemap>()->FillRect({0, 6}, {12, 3}, "Ice");
    map->FindChild("Ice")->AddComponent<IceTerrain>();
    // Snow gets no collider, since its tiles are only looked up by cell when a fallen car needs a
    // place to come back. It must exist before HoleTerrain looks for it.
    GameObject* snow = BuildTileLayer("Snow", map, false);
    snow->GetComponent<engine::Tilemap>()->FillRect({0, 9}, {3, 2}, "Snow");
    snow->AddComponent<SnowTerrain>();
    GameObject* holes = BuildTileLayer("Hole", map, true);
    holes->GetComponent<engine::Tilemap>()->FillRect({5, 12}, {2, 2}, "Hole");
    holes->AddComponent<HoleTerrain>();
    GameObject* fog = GameObject::Create("Fog", map);
    // The fog fills the whole 12 by 24 field, the start cell included, and FogTerrain opens it
    // from there.
    fog->AddComponent<engine::Tilemap>()->FillRect({0, 0}, {12, 24}, "Fog");
    fog->AddComponent<FogTerrain>();
    At(GameObject::Create("StartPoint", map), {6, 2, 0})->AddComponent<StartPoint>();
    // The two shooting robots stand in the outermost columns, 0 and 11, and face inward. The
    // patrol path is open and runs along y 14, the upper edge of the hole.
    AddMissileRobot(map, {0.5f, 16, 0}, ComponentBase::Direction::Right, 0);
    AddLaserRobot(map, {11.5f, 19, 0}, ComponentBase::Direction::Left);
    AddPatrolRobot(map, {{2, 14, 0}, {10, 14, 0}}, false);
    GameObject* plot = Trigger("DialogueTrigger", map, {6, 22, 0}, {4, 1});
    auto* trigger = plot->AddComponent<DialogueTrigger>();
    trigger->SetUuid("SpecialMap02-Plot01");
    trigger->plotId = 1;
    return map;
}

}  // namespace

// The layer starts empty and the caller fills in the tiles. Without `trigger` it has no collider
// at all, so it can only be asked about its cells.
GameObject* BuildTileLayer(const char* name, GameObject* parent, bool trigger) {
    GameObject* layer = GameObject::Create(name, parent);
    layer->AddComponent<engine::Tilemap>();
    if (trigger) layer->AddComponent<engine::TilemapCollider2D>()->SetIsTrigger(true);
    return layer;
}

// The floe: a square of ice with its centre point, holes around it and the crate on it.
GameObject* BuildFloeMap(GameObject* parent, int size, int breakTileCount) {
    GameObject* map = GameObject::Create("ActivityMap02", parent);
    map->SetActive(false);  // woken whole, once its parts are in
    // Two cells of hole lie on each side of the ice: size 8 gives a side of 12, ice on cells 2 to
    // 9, 80 hole cells around it and the middle at 6.
    const int side = size + 4;
    Ground(map, {side, side});
    BuildTileLayer("Ice", map, true)->GetComponent<engine::Tilemap>()->FillRect({2, 2}, {size, size}, "Ice");
    map->FindChild("Ice")->AddComponent<IceTerrain>();
    GameObject* holes = BuildTileLayer("Hole", map, true);
    auto* holeTiles = holes->GetComponent<engine::Tilemap>();
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (x < 2 || y < 2 || x >= size + 2 || y >= size + 2) holeTiles->SetTile({x, y}, "Hole");
    holes->AddComponent<HoleTerrain>();
    const float middle = static_cast<float>(side) * 0.5f;
    At(GameObject::Create("Center", map), {middle, middle, 0});
    At(GameObject::Create("StartPoint", map), {middle, middle, 0})->AddComponent<StartPoint>();
    Trigger("Supply", map, {middle, middle, 0}, {0.8f, 0.8f})->AddComponent<ActivitySupply>();
    // The count is set while the map is still inactive, so it is in place before the map is
    // switched on.
    map->AddComponent<ActivityMap02>()->m_BreakTileCount = breakTileCount;
    map->SetActive(true);
    return map;
}

void AddTerrainMapTemplates(DrivingGameManager& manager, GameObject* root, GameObject* templates) {
    // Only the activity list is emptied, then filled with cola at 0 and the floe at 1. The special
    // map is appended, so a second call would add it and the dialogue controller again.
    manager.m_ActivityMaps.clear();
    manager.m_ActivityMaps.emplace_back(BuildColaMap(templates));
    manager.m_ActivityMaps.emplace_back(BuildFloeMap(templates, 8, 2));
    manager.m_SpecialMaps.emplace_back(BuildSpecialTerrainMap(templates));
    auto* dialogue = GameObject::Create("DialogueController", root)->AddComponent<engine::DialogueTreeController>();
    // The node owns its task and the controller takes over the node, so nothing here has to keep
    // them.
    dialogue->SetGraph(std::make_unique<engine::ActionNode>(std::make_unique<PlotTask>()));
}

}  // namespace game
