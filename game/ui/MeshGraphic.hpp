// A user-interface graphic that draws an arbitrary mesh with a texture (a copy of a skeleton's last
// mesh, for unit avatars and ghost trails).
#pragma once

#include <memory>
#include <string>

#include "engine/ui/CanvasRenderer.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class MeshGraphic : public engine::Graphic {
public:
    const std::shared_ptr<const engine::Mesh>& mesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<const engine::Mesh> mesh);
    const std::string& texture() const { return m_Texture; }
    void SetTexture(const std::string& texture);
    // With `matchRectTransform` the rectangle takes the mesh bounds' size and a pivot that puts the
    // mesh's origin at the object's position; a mesh without extent keeps the rectangle and is logged.
    void Render(std::shared_ptr<const engine::Mesh> mesh, const std::string& texture, bool matchRectTransform);
    // Hands the mesh, texture and colour to the canvas renderer unless it culls the graphic.
    virtual void Rebuild();
    void Clear();
    int RebuildCount() const { return m_Rebuilds; }

private:
    std::shared_ptr<const engine::Mesh> m_Mesh;
    std::string m_Texture;
    int m_Rebuilds = 0;
};

}  // namespace game
