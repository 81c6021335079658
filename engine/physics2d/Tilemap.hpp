// A tile layer: named tiles on a grid of cells, with the cell of a world position and the layer's
// cell bounds (origin and size), which grow as tiles are set and shrink on CompressBounds.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Vector2Int {
    int x = 0, y = 0;
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

class Tilemap : public Component {
public:
    Tilemap() = default;
    Tilemap(const Tilemap&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Tilemap>(*this); }

    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size);
    // The cell holding a world position.
    Vector2Int WorldToCell(Vector3 world) const;
    // The world position of a cell's lower-left corner.
    Vector3 CellToWorld(Vector2Int cell) const;
    // The tile's name, empty for none.
    const std::string& GetTile(Vector2Int cell) const;
    bool HasTile(Vector2Int cell) const { return !GetTile(cell).empty(); }
    // An empty name clears the cell.
    void SetTile(Vector2Int cell, std::string tile);
    // Fills the rectangle of cells [from, from + size).
    void FillRect(Vector2Int from, Vector2Int size, const std::string& tile);
    int tileCount() const { return static_cast<int>(m_Tiles.size()); }
    const std::map<std::pair<int, int>, std::string>& tiles() const { return m_Tiles; }

    Vector2Int origin() const { return m_Origin; }
    Vector2Int size() const { return m_Size; }
    void SetOrigin(Vector2Int origin) { m_Origin = origin; }
    void SetSize(Vector2Int size) { m_Size = size; }
    // Bounds fitted to the tiles held (zero for none).
    void CompressBounds();
    // Raised by every change of a tile; colliders rebuild from it.
    std::uint64_t version() const { return m_Version; }

private:
    Vector2 m_CellSize{1, 1};
    std::map<std::pair<int, int>, std::string> m_Tiles;  // (y, x) so rows come in order
    Vector2Int m_Origin{};
    Vector2Int m_Size{};
    std::uint64_t m_Version = 1;
};

}  // namespace engine
