// The shapes of the colliders, the tile layer and the confined camera.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/physics2d/CameraConfiner2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Tilemap.hpp"

namespace engine {

namespace {

// Even-odd rule over a closed outline.
bool InsideOutline(const std::vector<Vector2>& pts, Vector2 p) {
    // Flips once per edge crossed by a ray from p towards +x. The one-sided y test counts a shared
    // corner once and skips horizontal edges, so the division never meets zero. For the unit
    // square and (0.5, 0.5) the edge at x = 1 flips and the one at x = 0 does not: inside.
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[i], b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Twice the signed area of the triangle o, a, b: positive when the turn is to the left, zero when
// the points lie on a line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise outlines: (0,0), (2,0), (2,1), (0,1) sums to 4 and
// gives 2.
float SignedArea(const std::vector<Vector2>& pts) {
    float area = 0;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    return area / 2;
}

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple outline (counter-clockwise after the flip), a closing point dropped.
std::vector<std::array<Vector2, 3>> Triangulate(std::vector<Vector2> pts) {
    std::vector<std::array<Vector2, 3>> out;
    if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < 3) return out;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::size_t guard = pts.size() * pts.size();
    // Each pass cuts one ear, so five corners become three triangles: two cut here, and the last
    // three points are added after the loop.
    while (pts.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat
            // An ear may hold no other corner. Points equal to a, b or c are skipped by value, so
            // a repeated corner does not block its own ear.
            bool empty = true;
            for (const Vector2 q : pts)
                if (!(q == a) && !(q == b) && !(q == c) && InTriangle(q, a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: what is left is left out
    }
    if (pts.size() == 3 && Cross(pts[0], pts[1], pts[2]) > 0) out.push_back({pts[0], pts[1], pts[2]});
    return out;
}

bool IsConvex(const std::vector<Vector2>& pts) {
    // Eight is the number of corners a Box2D polygon holds by default; larger outlines go to
    // Triangulate.
    if (pts.size() < 3 || pts.size() > 8) return false;
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const float c = Cross(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]);
        // A convex outline turns one way throughout. Flat corners give zero and count for neither
        // side, while an L shape turns both ways and fails.
        pos = pos || c > 0;
        neg = neg || c < 0;
    }
    return !(pos && neg);
}

Vector2 Local(const Component& c, Vector2 world) {
    const Vector3 p = c.GetTransform()->InverseTransformPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping keeps the nearest point on the segment, and a segment of no length falls back to a.
    // For a = (0,0), b = (4,0), p = (6,0), t is 24/16 clamped to 1 and the distance 2.
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

}  // namespace

// ---- BoxCollider2D ----

void BoxCollider2D::SetSize(Vector2 size) {
    // Only stores the value while the collider is not live, since Rebuild then returns at once;
    // enabling builds from it later.
    m_Size = size;
    Rebuild();
}

void BoxCollider2D::BuildPieces(std::vector<Piece>& out) const {
    const Vector2 h = m_Size * 0.5f, o = offset();
    out.push_back({{{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}}});
}

Rect BoxCollider2D::bounds() const {
    std::vector<Piece> p;
    BuildPieces(p);
    return BoundsOf(p[0].points);
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    // The offset is applied in local space, before rotation and scale, so it is taken off only
    // after the point has been brought there.
    const Vector2 q = Local(*this, point) - offset();
    return std::fabs(q.x) <= m_Size.x * 0.5f && std::fabs(q.y) <= m_Size.y * 0.5f;
}

// ---- PolygonCollider2D ----

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    m_Points = std::move(points);
    Rebuild();
}

void PolygonCollider2D::BuildPieces(std::vector<Piece>& out) const {
    std::vector<Vector2> pts = m_Points;
    for (Vector2& p : pts) p += offset();
    // A repeated closing point would count as a corner: an octagon closed that way has nine points
    // and would miss the convex case.
    if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (IsConvex(pts)) {
        out.push_back({pts});
        return;
    }
    for (const auto& t : Triangulate(pts)) out.push_back({{t[0], t[1], t[2]}});
}

Rect PolygonCollider2D::bounds() const {
    std::vector<Vector2> pts = m_Points;
    for (Vector2& p : pts) p += offset();
    return BoundsOf(pts);
}

bool PolygonCollider2D::OverlapPoint(Vector2 point) const {
    // Tests the outline as given, not the pieces, so a concave shape needs no triangles here.
    if (m_Points.size() < 3) return false;
    return InsideOutline(m_Points, Local(*this, point) - offset());
}

// ---- EdgeCollider2D ----

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_Points = std::move(points);
    Rebuild();
}

void EdgeCollider2D::BuildPieces(std::vector<Piece>& out) const {
    // The chain is open: n points give n - 1 segments, and one point gives none. The `true` marks
    // a segment, which CreateFixtures turns into an edge shape.
    for (std::size_t i = 1; i < m_Points.size(); ++i)
        out.push_back({{m_Points[i - 1] + offset(), m_Points[i] + offset()}, true});
}

Rect EdgeCollider2D::bounds() const {
    std::vector<Vector2> pts = m_Points;
    for (Vector2& p : pts) p += offset();
    return BoundsOf(pts);
}

bool EdgeCollider2D::OverlapPoint(Vector2 point) const {
    const Vector2 q = Local(*this, point) - offset();
    for (std::size_t i = 1; i < m_Points.size(); ++i)
        if (SegmentDistance(q, m_Points[i - 1], m_Points[i]) <= m_EdgeRadius) return true;
    return false;
}

// ---- TilemapCollider2D ----

void TilemapCollider2D::BuildPieces(std::vector<Piece>& out) const {
    const Tilemap* map = GetGameObject()->GetComponent<Tilemap>();
    if (!map) return;
    const Vector2 s = map->cellSize(), o = offset();
    // Runs of filled cells along each row make one box each.
    const auto& tiles = map->tiles();
    // Relies on the tiles being ordered by row, then column, so that neighbours in a row follow
    // each other. Cells 2, 3, 4 and 6 of row 0, one unit wide, give one box from 2 to 5 and one
    // from 6 to 7.
    for (auto it = tiles.begin(); it != tiles.end();) {
        const int y = it->first.first, x0 = it->first.second;
        int x1 = x0;
        auto next = std::next(it);
        while (next != tiles.end() && next->first.first == y && next->first.second == x1 + 1) {
            ++x1;
            ++next;
        }
        const float left = static_cast<float>(x0) * s.x + o.x, right = static_cast<float>(x1 + 1) * s.x + o.x;
        const float bottom = static_cast<float>(y) * s.y + o.y, top = static_cast<float>(y + 1) * s.y + o.y;
        out.push_back({{{left, bottom}, {right, bottom}, {right, top}, {left, top}}});
        it = next;
    }
}

Rect TilemapCollider2D::bounds() const {
    // Without filled cells there are no pieces, and BoundsOf returns an empty rectangle at the
    // transform's position.
    std::vector<Piece> pieces;
    BuildPieces(pieces);
    std::vector<Vector2> pts;
    for (const Piece& p : pieces) pts.insert(pts.end(), p.points.begin(), p.points.end());
    return BoundsOf(pts);
}

bool TilemapCollider2D::OverlapPoint(Vector2 point) const {
    const Tilemap* map = GetGameObject()->GetComponent<Tilemap>();
    return map && map->HasTile(map->WorldToCell(point - offset()));
}

// ---- Tilemap ----

void Tilemap::SetCellSize(Vector2 size) {
    m_CellSize = size;
    // The version is how the collider learns of a change: RefreshTilemaps compares it before each
    // physics step.
    ++m_Version;
}

Vector2Int Tilemap::WorldToCell(Vector3 world) const {
    const Vector3 p = GetTransform()->InverseTransformPoint(world);
    // Rounds down rather than towards zero: with unit cells x = -0.5 is in cell -1, where a plain
    // cast would give 0.
    return {static_cast<int>(std::floor(p.x / m_CellSize.x)), static_cast<int>(std::floor(p.y / m_CellSize.y))};
}

// Gives the cell's lower corner in local space, not its centre.
Vector3 Tilemap::CellToWorld(Vector2Int cell) const {
    return GetTransform()->TransformPoint(
        {static_cast<float>(cell.x) * m_CellSize.x, static_cast<float>(cell.y) * m_CellSize.y, 0});
}

const std::string& Tilemap::GetTile(Vector2Int cell) const {
    // Static, so that the reference returned for a missing cell stays valid.
    static const std::string none;
    auto it = m_Tiles.find({cell.y, cell.x});
    return it == m_Tiles.end() ? none : it->second;
}

// An empty name removes the tile. The bounds only grow here, even when an edge tile goes;
// CompressBounds shrinks them.
void Tilemap::SetTile(Vector2Int cell, std::string tile) {
    ++m_Version;
    if (tile.empty()) {
        m_Tiles.erase({cell.y, cell.x});
        return;
    }
    m_Tiles[{cell.y, cell.x}] = std::move(tile);
    if (m_Size.x <= 0 || m_Size.y <= 0) {
        m_Origin = cell;
        m_Size = {1, 1};
        return;
    }
    const int x0 = std::min(m_Origin.x, cell.x), y0 = std::min(m_Origin.y, cell.y);
    // The upper ends are exclusive, hence the + 1. Origin (0,0) with size (1,1) and a tile at
    // (3,-2) give origin (0,-2) and size (4,3).
    const int x1 = std::max(m_Origin.x + m_Size.x, cell.x + 1), y1 = std::max(m_Origin.y + m_Size.y, cell.y + 1);
    m_Origin = {x0, y0};
    m_Size = {x1 - x0, y1 - y0};
}

void Tilemap::FillRect(Vector2Int from, Vector2Int size, const std::string& tile) {
    for (int y = from.y; y < from.y + size.y; ++y)
        for (int x = from.x; x < from.x + size.x; ++x) SetTile({x, y}, tile);
}

void Tilemap::CompressBounds() {
    if (m_Tiles.empty()) {
        m_Origin = {};
        m_Size = {};
        return;
    }
    // The extremes give way to the first tile. The early return for an empty map keeps them out of
    // the subtraction below, which would overflow.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const auto& [cell, tile] : m_Tiles) {
        y0 = std::min(y0, cell.first);
        y1 = std::max(y1, cell.first + 1);
        x0 = std::min(x0, cell.second);
        x1 = std::max(x1, cell.second + 1);
    }
    m_Origin = {x0, y0};
    m_Size = {x1 - x0, y1 - y0};
}

// ---- CameraConfiner2D ----

void CameraConfiner2D::SetBoundingShape(PolygonCollider2D* shape) {
    m_BoundingShape = shape;
    m_Cached.reset();
}

Vector2 CameraConfiner2D::Confine(Vector2 desired) {
    // Nothing is cached while the shape is missing or has under three points, so a later call
    // looks again.
    if (!m_Cached) {
        PolygonCollider2D* shape = m_BoundingShape.Get();
        if (!shape || shape->points().size() < 3) return desired;
        m_Cached = shape->bounds();
    }
    const Rect r = *m_Cached;
    auto axis = [](float want, float lo, float hi, float half) {
        // Also keeps the clamp valid, whose low end must not exceed its high end. With a half
        // extent of 4.5, bounds 0 to 20 move 2 to 4.5 and 19 to 15.5; bounds 0 to 8 are narrower
        // than the view and give 4.
        if (hi - lo <= 2 * half) return (lo + hi) / 2;
        return std::clamp(want, lo + half, hi - half);
    };
    return {axis(desired.x, r.x, r.x + r.width, halfExtents.x), axis(desired.y, r.y, r.y + r.height, halfExtents.y)};
}

void CameraConfiner2D::LateUpdate() {
    Transform* target = follow.Get();
    if (!target) return;
    const Vector3 p = target->Position();
    const Vector2 at = Confine({p.x, p.y});
    // Only x and y follow; the camera keeps its own depth.
    GetTransform()->SetPosition({at.x, at.y, GetTransform()->Position().z});
}

}  // namespace engine
