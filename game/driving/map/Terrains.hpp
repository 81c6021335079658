// The terrain layers of a driving map: ice makes the car slip, holes swallow it and put it back on
// firm ground (and cost points in the activity centre), snow only marks cells where a fallen car
// may not come back, and fog hides the map until the car has driven near.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Tilemap.hpp"

namespace game {

class Car;

// The car on an object of a trigger contact, when the object is the player's tag.
Car* PlayerCarOf(engine::Collider2D* other);

class IceTerrain : public engine::PhysicsBehaviour2D {
public:
    IceTerrain() = default;
    IceTerrain(const IceTerrain& other) : PhysicsBehaviour2D(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<IceTerrain>(*this); }

    void OnCarEnter();
    void OnCarExit();

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::Ref<engine::Collider2D> m_Collider2D;
    engine::Ref<Car> m_Car;
    bool m_HasTriggerEvent = false;
};

class HoleTerrain : public engine::PhysicsBehaviour2D {
public:
    static constexpr float FALL_TIME_SECONDS = 1.0f;
    static constexpr float FALL_SKID_DISTANCE = 0.2f;
    static constexpr float FALL_OVERLAP_RADIUS = 0.1f;

    HoleTerrain() = default;
    HoleTerrain(const HoleTerrain& other)
        : PhysicsBehaviour2D(other), m_Point(other.m_Point) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<HoleTerrain>(*this); }

    // The fall: stopped, sliding on into the hole, and put back after a second of game time.
    void OnCarEnter(Car* car);
    void OnCarExit(Car* car);
    // The activity centre's score change of leaving the hole (player P1 only).
    void GainPoint(Car* car);
    engine::Vector3 GetRespawnPosition(const Car* car) const;
    // The firm cell next to the car's cell where a car at `position` comes back.
    engine::Vector3 GetRespawnPosition(engine::Vector3 position) const;
    bool CheckCellCanRespawn(engine::Vector2Int cell) const;

    // Unset layers are found on creation: its own, and the siblings "Ground", "Ice" and "Snow".
    engine::Ref<engine::Tilemap> m_HoleTilemap, m_GroundTilemap, m_IceTilemap, m_SnowTilemap;
    int m_Point = -50;

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    static engine::Task<void> FallAsync(engine::Ref<Car> car, engine::Vector3 respawn);
    engine::Ref<engine::Collider2D> m_Collider2D;
    bool m_HasTriggerEvent = false;
};

// A marker layer: its tiles forbid respawning.
class SnowTerrain : public engine::Component {
public:
    SnowTerrain() = default;
    SnowTerrain(const SnowTerrain& other) : Component(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SnowTerrain>(*this); }
};

class FogTerrain : public engine::Component {
public:
    FogTerrain() = default;
    FogTerrain(const FogTerrain& other) : Component(other), m_NoFogRadius(other.m_NoFogRadius) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FogTerrain>(*this); }

    engine::Vector2Int currentCell() const { return m_CurrentCell; }
    // Clears the fog around a new cell once the car has stood in the start point's cell.
    void SetCurrentCell(engine::Vector2Int cell);
    engine::Transform* startPoint();
    bool initialized() const { return m_Initialized; }
    void OnPositionChanged(engine::Vector2Int cell);
    // The fog cells of the disc of radius `radius` (cells) centred on the lower-left corner of `centre`.
    const std::vector<engine::Vector2Int>& GetCellsInRange(engine::Vector2Int centre, float radius);

    float m_NoFogRadius = 4.5f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Tilemap> m_Tilemap;
    engine::Ref<Car> m_Car;
    bool m_Initialized = false;
    engine::Vector2Int m_CurrentCell{};
    engine::Ref<engine::Transform> m_StartPoint;
    std::vector<engine::Vector2Int> m_InsideCellsTemp;
};

}  // namespace game
