/*
 * Turns the player car's place on the map's tile layers into effects on the car and the fog. Ice
 * and holes work by trigger contact: entering rearms a flag, staying fires the effect once when
 * the car is far enough in, and leaving undoes it. A fall also picks a nearby cell and puts the
 * car back there after a wait. Fog uses no contacts but polls the car's cell each update and
 * clears tiles when the cell changes.
 */
#include "game/driving/map/Terrains.hpp"

#include <cmath>

#include "engine/async/Waits.hpp"
#include "engine/core/Transform.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/driving/map/ActivityScore.hpp"

namespace game {

using engine::Vector2Int;
using engine::Vector3;

// The tag is read from the collider itself, but the Car may sit on the collider's object or on the
// object of its rigidbody, so both are tried. The result is null for other tags and when neither
// object has a Car.
Car* PlayerCarOf(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return nullptr;
    if (Car* car = other->GetGameObject()->GetComponent<Car>()) return car;
    engine::Rigidbody2D* body = other->attachedRigidbody();
    return body ? body->GetGameObject()->GetComponent<Car>() : nullptr;
}

// ---- ice ----

void IceTerrain::Awake() { m_Collider2D = GetGameObject()->GetComponent<engine::Collider2D>(); }

// Relies on OnTriggerEnter2D having stored the car; without one the call does nothing.
void IceTerrain::OnCarEnter() {
    if (m_Car) m_Car->SetIsSlipping(true);
}

void IceTerrain::OnCarExit() {
    if (m_Car) m_Car->SetIsSlipping(false);
}

// Touching the ice does not make the car slip yet. The car is only remembered here, and
// OnTriggerStay2D waits until it is inside.
void IceTerrain::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    m_HasTriggerEvent = false;
    m_Car = PlayerCarOf(other);
}

// Works on the stored car, not on the collider passed in. The flag keeps the slip to one start per
// entry, though stay events keep coming.
void IceTerrain::OnTriggerStay2D(engine::Collider2D*) {
    if (m_HasTriggerEvent || !m_Car || !m_Car->IsInsideOtherCollider(m_Collider2D.Get())) return;
    OnCarEnter();
    m_HasTriggerEvent = true;
}

// The slip ends before the car is forgotten, as OnCarExit needs m_Car.
void IceTerrain::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (m_Car) OnCarExit();
    m_Car = nullptr;
    m_HasTriggerEvent = false;
}

// ---- holes ----

void HoleTerrain::Awake() {
    m_Collider2D = GetGameObject()->GetComponent<engine::Collider2D>();
    // Layers set beforehand are kept. The copy constructor does not carry layers over, so a cloned
    // map's holes find the layers of their own map here and not those of the template.
    if (!m_HoleTilemap) m_HoleTilemap = GetGameObject()->GetComponent<engine::Tilemap>();
    engine::Transform* parent = GetTransform()->Parent();
    if (!parent) return;
    auto layer = [parent](const char* name) -> engine::Tilemap* {
        engine::GameObject* o = parent->GetGameObject()->FindChild(name);
        return o ? o->GetComponent<engine::Tilemap>() : nullptr;
    };
    if (!m_GroundTilemap) m_GroundTilemap = layer("Ground");
    if (!m_IceTilemap) m_IceTilemap = layer("Ice");
    if (!m_SnowTilemap) m_SnowTilemap = layer("Snow");
}

void HoleTerrain::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag("Player")) m_HasTriggerEvent = false;
}

// Half of the car over the hole is enough for a fall, while ice asks for the car to be inside. The
// flag stops a second fall from starting during the same contact.
void HoleTerrain::OnTriggerStay2D(engine::Collider2D* other) {
    Car* car = PlayerCarOf(other);
    if (m_HasTriggerEvent || !car || !car->IsHalfInsideCollider(m_Collider2D.Get())) return;
    OnCarEnter(car);
    m_HasTriggerEvent = true;
}

void HoleTerrain::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (Car* car = PlayerCarOf(other)) {
        // Lifts the stop that OnCarEnter set; FallAsync has no such call of its own.
        OnCarExit(car);
        GainPoint(car);
    }
    m_HasTriggerEvent = false;
}

// The heading is the car's up direction turned by its z angle: 0 degrees gives (0, 1) and 90
// degrees gives (-1, 0), so that car skids 0.2 to the left. The respawn place is worked out before
// FallInHole, from where the car stands now, so the skid cannot change it.
void HoleTerrain::OnCarEnter(Car* car) {
    car->SetIsMoveable(false);
    const float r = car->GetTransform()->LocalEulerAngles().z * engine::Mathf::PI / 180;
    const Vector3 heading = Vector3{0, 1, 0} * std::cos(r) + Vector3{-1, 0, 0} * std::sin(r);
    const Vector3 target = car->GetTransform()->LocalPosition() + heading * FALL_SKID_DISTANCE;
    const Vector3 respawn = GetRespawnPosition(car);
    car->FallInHole(target);
    auto fall = FallAsync(car, respawn);
    fall.Forget();
}

// Static and given its own values, so it needs nothing of the terrain after the wait. The car may
// be gone by then, hence the check.
engine::Task<void> HoleTerrain::FallAsync(engine::Ref<Car> car, Vector3 respawn) {
    co_await engine::DelayScaledAsync(FALL_TIME_SECONDS);
    if (car) car->BreakFromHole(respawn);
}

void HoleTerrain::OnCarExit(Car* car) { car->SetIsMoveable(true); }

void HoleTerrain::GainPoint(Car* car) {
    if (car->playerEnum() != Car::PlayerEnum::P1) return;
    GainActivityPoint(m_Point, car->GetTransform());
}

// Holes and snow are asked first because the ground also has tiles under them: a cell with both
// road and hole is refused. A layer that is not there counts as having no tile.
bool HoleTerrain::CheckCellCanRespawn(Vector2Int cell) const {
    if ((m_HoleTilemap && m_HoleTilemap->HasTile(cell)) || (m_SnowTilemap && m_SnowTilemap->HasTile(cell))) return false;
    return (m_GroundTilemap && m_GroundTilemap->HasTile(cell)) || (m_IceTilemap && m_IceTilemap->HasTile(cell));
}

Vector3 HoleTerrain::GetRespawnPosition(const Car* car) const { return GetRespawnPosition(car->GetTransform()->Position()); }

Vector3 HoleTerrain::GetRespawnPosition(Vector3 position) const {
    const engine::Tilemap* holes = m_HoleTilemap.Get();
    // Without a hole layer the cell comes from floor, not a plain cast, so that x -0.5 falls in
    // cell -1 and not 0.
    const Vector2Int c = holes ? holes->WorldToCell(position) : Vector2Int{static_cast<int>(std::floor(position.x)),
                                                                          static_cast<int>(std::floor(position.y))};
    const Vector3 centre{static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f, 0};
    const float dx = position.x - centre.x, dy = position.y - centre.y;
    auto cellAt = [&](Vector2Int step) { return Vector2Int{c.x + step.x, c.y + step.y}; };
    auto placeAt = [&](Vector2Int step) {
        return centre + Vector3{static_cast<float>(step.x), static_cast<float>(step.y), 0};
    };
    // The edge quarter of the car's place in its cell first.
    Vector2Int edge{};
    // The cell's two diagonals cut it into four quarters. At (5.2, 12.4) the cell is (5, 12), dx
    // is -0.3 and dy -0.1, so the left quarter is chosen and the car comes back at (4.5, 12.5) if
    // cell (4, 12) is firm.
    if (dy - dx >= 0 && dy + dx >= 0) edge = {0, 1};
    else if (dy - dx < 0 && dy + dx < 0) edge = {0, -1};
    else if (dy + dx < 0 && dy - dx >= 0) edge = {-1, 0};
    else edge = {1, 0};
    if (CheckCellCanRespawn(cellAt(edge))) return placeAt(edge);
    // Then the corner quadrant: the diagonal, the nearer side, else the other side untested.
    const Vector2Int v{0, dy >= 0 ? 1 : -1};
    // With the same position and (4, 12) refused, the diagonal (4, 11) is tried, then the left
    // side, and at last (5.5, 11.5) is returned.
    const Vector2Int h{dx >= 0 ? 1 : -1, 0};
    const Vector2Int diagonal{h.x, v.y};
    if (CheckCellCanRespawn(cellAt(diagonal))) return placeAt(diagonal);
    const bool horizontalFirst = std::abs(dy) <= std::abs(dx);
    const Vector2Int first = horizontalFirst ? h : v;
    if (CheckCellCanRespawn(cellAt(first))) return placeAt(first);
    return placeAt(horizontalFirst ? v : h);
}

// ---- fog ----

void FogTerrain::Awake() {
    m_Tilemap = GetGameObject()->GetComponent<engine::Tilemap>();
    m_Car = DrivingGameManager::car();
}

void FogTerrain::Update() {
    // The car may not exist yet when Awake runs, so the lookup is repeated until it succeeds.
    if (!m_Car) m_Car = DrivingGameManager::car();
    if (!m_Car || !m_Tilemap) return;
    SetCurrentCell(m_Tilemap->WorldToCell(m_Car->GetTransform()->Position()));
}

// Searched for under the parent, which is the map, and kept once found. It is null while there is
// no parent or no start point.
engine::Transform* FogTerrain::startPoint() {
    if (!m_StartPoint)
        if (engine::Transform* parent = GetTransform()->Parent())
            if (StartPoint* point = parent->GetGameObject()->GetComponentInChildren<StartPoint>(true))
                m_StartPoint = point->GetTransform();
    return m_StartPoint.Get();
}

// The old cell is compared before it is overwritten, and the new one is stored even while the fog
// is not yet started. Reaching the start cell from another cell therefore starts the fog and
// clears around it in the same call.
void FogTerrain::SetCurrentCell(Vector2Int cell) {
    const bool changed = !(cell == m_CurrentCell);
    m_CurrentCell = cell;
    if (!m_Initialized && m_Tilemap)
        if (engine::Transform* start = startPoint())
            if (cell == m_Tilemap->WorldToCell(start->Position())) m_Initialized = true;
    if (m_Initialized && changed && GetGameObject()->ActiveInHierarchy()) OnPositionChanged(cell);
}

void FogTerrain::OnPositionChanged(Vector2Int cell) {
    if (!m_Tilemap) return;
    // The loop walks the shared buffer m_InsideCellsTemp, so GetCellsInRange must not be called
    // again inside it.
    for (Vector2Int c : GetCellsInRange(cell, m_NoFogRadius)) m_Tilemap->SetTile(c, "");
}

// The returned buffer is valid only until the next call, which empties it.
const std::vector<Vector2Int>& FogTerrain::GetCellsInRange(Vector2Int centre, float radius) {
    m_InsideCellsTemp.clear();
    if (!m_Tilemap) return m_InsideCellsTemp;
    const int from = static_cast<int>(-radius);
    for (int x = from; static_cast<float>(x) <= radius; ++x)
        for (int y = from; static_cast<float>(y) <= radius; ++y) {
            // Steps above 0 move back by one, so the disc lies evenly about the corner: radius 4.5
            // runs from -4 to 4 and reaches four cells left and three right of `centre`. Steps 0
            // and 1 give the same cell, so a cell can be listed more than once.
            const Vector2Int cell{centre.x + (x > 0 ? x - 1 : x), centre.y + (y > 0 ? y - 1 : y)};
            if (m_Tilemap->HasTile(cell) && static_cast<float>(x * x + y * y) < radius * radius)
                m_InsideCellsTemp.push_back(cell);
        }
    return m_InsideCellsTemp;
}

}  // namespace game
