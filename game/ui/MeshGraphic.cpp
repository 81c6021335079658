/*
 * Keeps a mesh and a texture and passes them to the canvas renderer whenever they change. The
 * setters skip equal values, while Render and Clear rebuild unconditionally.
 */
#include "game/ui/MeshGraphic.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace game {

void MeshGraphic::SetMesh(std::shared_ptr<const engine::Mesh> mesh) {
    // Compares pointers, so a mesh edited in place needs Rebuild or Render to be seen.
    if (mesh == m_Mesh) return;
    m_Mesh = std::move(mesh);
    Rebuild();
}

void MeshGraphic::SetTexture(const std::string& texture) {
    if (texture == m_Texture) return;
    m_Texture = texture;
    Rebuild();
}

void MeshGraphic::Render(std::shared_ptr<const engine::Mesh> mesh, const std::string& texture,
                         bool matchRectTransform) {
    m_Mesh = std::move(mesh);
    m_Texture = texture;
    engine::RectTransform* rect = GetRectTransform();
    if (matchRectTransform && m_Mesh && rect) {
        engine::Bounds bounds = m_Mesh->GetBounds();
        if (bounds.size.x > 0 && bounds.size.y > 0) {
            rect->SetSizeDelta({bounds.size.x, bounds.size.y});
            // Bounds of width 4 centred at x = 1 give a pivot of 0.5 - 0.25 = 0.25, so the
            // rectangle runs from -1 to 3, as the mesh does.
            rect->SetPivot({0.5f - bounds.center.x / bounds.size.x, 0.5f - bounds.center.y / bounds.size.y});
        } else {
            // A flat or empty mesh has no pivot to compute.
            engine::Log::Warning("MeshGraphic: the mesh of " + GetGameObject()->Name() +
                                 " has no extent; the rectangle is kept");
        }
    }
    Rebuild();
}

void MeshGraphic::Rebuild() {
    ++m_Rebuilds;
    auto* renderer = GetGameObject()->GetOrAddComponent<engine::CanvasRenderer>();
    // A culled graphic counts as a rebuild, but its renderer keeps what it had.
    if (renderer->Cull()) return;
    renderer->SetMesh(m_Mesh);
    renderer->SetTexture(m_Texture);
    renderer->SetColor(GetColor());
}

void MeshGraphic::Clear() {
    m_Mesh.reset();
    m_Texture.clear();
    Rebuild();
}

}  // namespace game
